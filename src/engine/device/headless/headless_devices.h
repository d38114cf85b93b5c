#pragma once
// The devices of a headless run (tests, demos, CI).
// Supports: the file store and the photo folder in a temporary folder removed at the end (or in
// store.dir / gallery.dir when set), a gallery whose permission a test sets, recorded links,
// the platform's real network loader (curl, or the browser's fetch in a page).
// Lacks: sound (the audio engineer's headless mixer is attached by the driver) and any window.

#include "engine/device/device_set.h"
#ifdef __EMSCRIPTEN__
#include "engine/device/web/web_network.h"
#else
#include "engine/device/curl_network.h"
#endif
#include "engine/device/headless/gallery_recorder.h"
#include "engine/device/headless/opener_recorder.h"
#include "engine/device/headless/temp_dir.h"

namespace engine {

#ifdef __EMSCRIPTEN__
using HeadlessNetwork = WebNetwork;
#else
using HeadlessNetwork = CurlNetwork;
#endif

// The temporary folder comes before the devices that keep their files in it, and goes after.
struct HeadlessFolder {
    TempDir temp;
};

class HeadlessDevices : private HeadlessFolder,
                        public DeviceSet<HeadlessGallery, HeadlessOpener, HeadlessNetwork> {
  public:
    // `post` (the Runtime's) must stay callable until this is destroyed: destroy this before
    // the Runtime. `now` names the photos (tests fix it). devices() takes the driver's audio.
    HeadlessDevices(const Settings& settings, Post post,
                    PhotoFolder::Clock now = &PhotoFolder::systemTime);
};

}  // namespace engine
