#pragma once
// The photo: "photoBut" stays hidden until the scene offers it; each tap captures the whole
// screen as it stands (before the flash starts, so the flash is not in the photo), stores it in
// the device gallery when the permission is granted (asking for it, without waiting, when it is
// not), then plays the camera flash "flash" from its label "flash" and watches for its frame 30.
// The flash rests on frame 1 until it is played; it takes no taps.

#include <functional>

#include "engine/display/clip.h"
#include "game/app/scene.h"

namespace game {

class PhotoCamera {
  public:
    static constexpr int kFlashWatchFrame = 30;
    static constexpr int kFlashRestFrame = 1;
    static constexpr const char* kFlashLabel = "flash";

    // `photoBut` may be null (a scene without a photo button); "flash" is looked up only when
    // there is one. `onFlashEnd` runs when a flash passes its frame 30.
    PhotoCamera(Scene& scene, engine::Element* photoBut, std::function<void()> onFlashEnd);

    // Shows the button; `takeScreenshot` is what the scene wires to its click.
    void offer();
    bool offered() const { return offered_; }
    void takeScreenshot();
    // Per-tick while armed: once "flash" shows frame 30 or a later one, disarms and reports.
    void checkFlash();
    bool flashWatched() const;

    engine::Element* photoBut() const { return photoBut_; }
    engine::Clip* flash() const { return flash_; }

  private:
    void storePhoto();

    Scene& scene_;
    engine::Element* photoBut_;
    engine::Clip* flash_ = nullptr;
    std::function<void()> onFlashEnd_;
    bool offered_ = false;
};

}  // namespace game
