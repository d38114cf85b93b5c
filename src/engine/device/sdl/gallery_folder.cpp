/*
 * Checks the permission and the folder before passing a photo to PhotoFolder, which does the
 * writing.
 */
#include "engine/device/sdl/gallery_folder.h"

#include "engine/device/log.h"
#include "engine/device/settings.h"

namespace engine {

// post_ takes its copy before photos_ moves `post` away, an order set by the member declarations.
DesktopGallery::DesktopGallery(const Settings& settings, Log& log, Post post)
    : log_(log),
      post_(post),
      status_(std::make_shared<std::string>(settings.galleryPermission())),
      photos_(settings.galleryDir().value_or(userPicturesFolder() / "Pelloria"), log,
              std::move(post)) {}

void DesktopGallery::requestPermission() {
    if (*status_ != "prompt") return;
    post_([status = status_] {
        // Checked again because two requests may both be posted before either runs.
        if (*status == "prompt") *status = "granted";
    });
}

void DesktopGallery::addImage(Image image) {
    // A prefix test: any status that begins with "granted" passes.
    if (status_->rfind("granted", 0) != 0) {
        log_.failure("gallery", "photo not stored: permission is " + *status_);
        return;
    }
    if (!photos_.usable()) return;
    photos_.add(std::move(image));
}

}  // namespace engine
