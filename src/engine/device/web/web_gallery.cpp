/*
 * Keeps a permission text and posts the slow or delayed work, so that neither call finishes its
 * job before returning.
 */
#include "engine/device/web/web_gallery.h"

#include "engine/device/log.h"
#include "engine/device/png_encoder.h"
#include "engine/device/settings.h"
#include "engine/device/web/web_page.h"

namespace engine {

WebGallery::WebGallery(const Settings& settings, Log& log, Post post)
    : log_(log),
      post_(std::move(post)),
      status_(std::make_shared<std::string>(settings.galleryPermission())) {}

void WebGallery::requestPermission() {
    if (*status_ != "prompt") return;
    // The task holds the shared status and not `this`. It tests again because several requests may
    // be posted before the first one runs.
    post_([status = status_] {
        if (*status == "prompt") *status = "granted";
    });
}

void WebGallery::addImage(Image image) {
    if (status_->rfind("granted", 0) != 0) {
        log_.failure("gallery", "photo not stored: permission is " + *status_);
        return;
    }
    // The lambda owns the image and is mutable because encoding works inside the image's own
    // memory.
    post_([image = std::move(image)]() mutable {
        const std::string png = encodePngInPlace(image);
        pelloria_page_save_photo(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    });
}

}  // namespace engine
