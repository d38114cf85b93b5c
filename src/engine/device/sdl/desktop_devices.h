#pragma once
// The devices of the desktop window backend.
// Supports: the store as files under SDL's preference path ("Kestrow"/"Pelloria"; store.dir
// overrides it), photos in the user's Pictures folder (gallery.dir overrides it), links opened
// with SDL_OpenURL (market links through market.webBase), the curl network loader.
// Lacks: sound (the audio engineer's SDL mixer is attached by the backend).

#include "engine/device/curl_network.h"
#include "engine/device/devices.h"
#include "engine/device/file_store.h"
#include "engine/device/log.h"
#include "engine/device/sdl/gallery_folder.h"
#include "engine/device/sdl/opener_url.h"

namespace engine {

class DesktopDevices {
  public:
    // `post` (the Runtime's) must stay callable until this is destroyed: destroy this before
    // the Runtime.
    DesktopDevices(const Settings& settings, Post post);

    // The interfaces for the Runtime; `audio` is the backend's.
    Devices devices(Audio* audio = nullptr);
    Log& log() { return log_; }

  private:
    const Settings& settings_;
    Log log_;
    FileStore store_;
    DesktopGallery gallery_;
    DesktopOpener opener_;
    CurlNetwork network_;
};

// SDL's preference path for the game, or ~/.local/share/Kestrow/Pelloria when SDL has none.
std::filesystem::path desktopStoreFolder(Log& log);

}  // namespace engine
