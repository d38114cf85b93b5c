/*
 * Takes a photo of the screen, hands it to the gallery and plays a flash, then tells the scene
 * when the flash has run far enough. The button appears through offer, but its click is wired by
 * the scene. A photo that cannot be stored does not stop the flash, so the scene's next step does
 * not depend on the gallery. The watch on the flash is a ticker entry, added by each shot and
 * removed by checkFlash.
 */
#include "game/scenes/kit/photo_camera.h"

#include <optional>

#include "engine/device/gallery.h"
#include "engine/render/capture.h"

namespace game {

PhotoCamera::PhotoCamera(Scene& scene, engine::Element* photoBut, std::function<void()> onFlashEnd)
    : scene_(scene), photoBut_(photoBut), onFlashEnd_(std::move(onFlashEnd)) {
    if (photoBut_) {
        photoBut_->visible = false;
        flash_ = &scene.child<engine::Clip>("flash");
        flash_->gotoAndStop(kFlashRestFrame);
        // The flash covers the whole screen, faded out or not: every tap passes through it.
        flash_->mouseEnabled = false;
        flash_->mouseChildren = false;
    }
}

void PhotoCamera::offer() {
    if (!photoBut_) return;
    photoBut_->visible = true;
    offered_ = true;
}

void PhotoCamera::takeScreenshot() {
    scene_.context().sounds().getSound("Click").play();
    storePhoto();
    // Without a button no flash was looked up, so `onFlashEnd_` is not called either.
    if (!flash_) return;
    flash_->gotoAndPlay(kFlashLabel);
    scene_.runtime().ticker().add(scene_.scope(), this, &PhotoCamera::checkFlash);
}

void PhotoCamera::storePhoto() {
    engine::Devices& devices = scene_.context().devices();
    engine::Gallery* gallery = devices.gallery;
    if (!gallery || !gallery->canAddImages()) return;
    if (gallery->permissionStatus().find("granted") == std::string::npos)
        gallery->requestPermission();
    // The status is read again after the request. Unless it now starts with "granted" this photo
    // is dropped, and a later tap tries again.
    if (gallery->permissionStatus().rfind("granted", 0) != 0) return;
    if (!devices.capture) {
        scene_.context().reportFailure("photo", "no screen to capture");
        return;
    }
    engine::Image screen = devices.capture->captureScreen();
    // An empty capture is dropped without a report, unlike a missing capture device.
    if (screen.empty()) return;
    gallery->addImage(std::move(screen));
}

void PhotoCamera::checkFlash() {
    // The test accepts later frames as well, so a tick that skips frame 30 does not lose the end
    // of the flash.
    if (!flash_ || !flash_->reached(kFlashWatchFrame)) return;
    // Disarmed before the callback, so that one flash reports once and the callback may start
    // another shot.
    scene_.runtime().ticker().remove(this, &PhotoCamera::checkFlash);
    if (onFlashEnd_) onFlashEnd_();
}

bool PhotoCamera::flashWatched() const {
    return scene_.runtime().ticker().has(const_cast<PhotoCamera*>(this), &PhotoCamera::checkFlash);
}

}  // namespace game
