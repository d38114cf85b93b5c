#pragma once
// Desktop photo gallery.
// Supports: PNG photos in the user's Pictures folder under "Pelloria" (the gallery.dir setting
// overrides it), never overwriting, written atomically off the frame loop.
// The permission is the gallery.permission setting; a request in "prompt" is answered "granted"
// on the next tick (a desktop has no permission dialogue), "denied" stays denied.
// Lacks: a system photo library (MediaStore on Android).

#include <memory>

#include "engine/device/gallery.h"
#include "engine/device/photo_folder.h"

namespace engine {

class Settings;

class DesktopGallery final : public Gallery {
  public:
    DesktopGallery(const Settings& settings, Log& log, Post post);

    bool canAddImages() override { return photos_.usable(); }
    std::string permissionStatus() const override { return *status_; }
    void requestPermission() override;
    void addImage(Image image) override;

  private:
    Log& log_;
    Post post_;
    // Shared with a posted answer, which may arrive after this is gone.
    std::shared_ptr<std::string> status_;
    PhotoFolder photos_;
};

}  // namespace engine
