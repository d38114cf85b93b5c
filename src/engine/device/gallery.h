#pragma once
// The device photo gallery: where the player's photos of a finished look are kept.

#include <filesystem>
#include <string>

#include "engine/display/image.h"

namespace engine {

class Gallery {
  public:
    virtual ~Gallery() = default;
    // Whether photos can be stored at all on this device.
    virtual bool canAddImages() = 0;
    // "granted", "denied" or "prompt" (not asked yet).
    virtual std::string permissionStatus() const = 0;
    // Asks for the permission; returns at once, the answer (if any) arrives on a later tick.
    virtual void requestPermission() = 0;
    // Stores `image` as a new photo. Encoding and writing run off the frame loop; only the move
    // of the pixels happens in the call. Without the permission nothing is stored.
    virtual void addImage(Image image) = 0;
};

// The user's pictures folder on a Linux desktop: XDG_PICTURES_DIR from
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else ~/Pictures.
std::filesystem::path userPicturesFolder();

}  // namespace engine
