#pragma once
// The photo gallery in the browser.
// Supports: each photo a PNG offered to the player (the share sheet where the browser shares
// files, a download otherwise); the permission as on a desktop (the gallery.permission setting,
// "prompt" answered "granted" on the next tick: a download needs no permission).
// Lacks: the phone's photo library itself (the browser reaches it only through the sheet or the
// downloads), and a thread: the photo is encoded on the frame loop, on the tick after the call.

#include <memory>
#include <string>

#include "engine/device/gallery.h"
#include "engine/device/post.h"

namespace engine {

class Log;
class Settings;

class WebGallery final : public Gallery {
  public:
    WebGallery(const Settings& settings, Log& log, Post post);
    bool canAddImages() override { return true; }
    std::string permissionStatus() const override { return *status_; }
    void requestPermission() override;
    void addImage(Image image) override;

  private:
    Log& log_;
    Post post_;
    // Shared with a posted answer, which may arrive after this is gone.
    std::shared_ptr<std::string> status_;
};

}  // namespace engine
