#pragma once
// The devices of the browser: the store in IndexedDB (web_store.h), photos offered as PNG
// downloads or shares (web_gallery.h), links through SDL_OpenURL, which opens a new tab
// ("market:" links mapped by market.webBase as on a desktop), and the browser's fetch
// (web_network.h). The log first, the network last, as on every backend.

#include "engine/device/devices.h"
#include "engine/device/log.h"
#include "engine/device/post.h"
#include "engine/device/sdl/opener_url.h"
#include "engine/device/web/web_gallery.h"
#include "engine/device/web/web_network.h"
#include "engine/device/web/web_store.h"

namespace engine {

// The folder the page keeps in IndexedDB.
inline constexpr const char* kWebStoreFolder = "/store";

class WebDevices {
  public:
    // `post` (the Runtime's) must stay callable until this is destroyed.
    WebDevices(const Settings& settings, Post post);
    Devices devices(Audio* audio);
    Log& log() { return log_; }

  private:
    const Settings& settings_;
    Log log_;
    WebStore store_;
    WebGallery gallery_;
    DesktopOpener opener_;
    WebNetwork network_;
};

}  // namespace engine
