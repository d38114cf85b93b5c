/*
 * Hands a photo to the folder only when the permission status and the gallery's availability both
 * allow it.
 */
#include "engine/device/headless/gallery_recorder.h"

#include "engine/device/log.h"

namespace engine {

void HeadlessGallery::addImage(Image image) {
    // Prefix match, so any status that begins with "granted" passes.
    if (status_.rfind("granted", 0) != 0) {
        log_.failure("gallery", "photo not stored: permission is " + status_);
        return;
    }
    if (!canAddImages()) return;
    photos_.add(std::move(image));
}

}  // namespace engine
