#pragma once
// The devices of the desktop window backend.
// Supports: the store as files under SDL's preference path ("Kestrow"/"Pelloria"; store.dir
// overrides it), photos in the user's Pictures folder (gallery.dir overrides it), links opened
// with SDL_OpenURL (market links through market.webBase), the curl network loader.
// Lacks: sound (the audio engineer's SDL mixer is attached by the backend).

#include "engine/device/curl_network.h"
#include "engine/device/device_set.h"
#include "engine/device/sdl/gallery_folder.h"
#include "engine/device/sdl/opener_url.h"

namespace engine {

class DesktopDevices : public DeviceSet<DesktopGallery, DesktopOpener, CurlNetwork> {
  public:
    // `post` (the Runtime's) must stay callable until this is destroyed: destroy this before
    // the Runtime. devices() takes the backend's audio.
    DesktopDevices(const Settings& settings, Post post);
};

// SDL's preference path for the game, or ~/.local/share/Kestrow/Pelloria when SDL has none.
std::filesystem::path desktopStoreFolder(Log& log);

}  // namespace engine
