#pragma once
// The devices of a headless run (tests, demos, CI).
// Supports: the file store and the photo folder in a temporary folder removed at the end (or in
// store.dir / gallery.dir when set), a gallery whose permission a test sets, recorded links,
// the real network loader.
// Lacks: sound (the audio engineer's headless mixer is attached by the driver) and any window.

#include <memory>

#include "engine/device/curl_network.h"
#include "engine/device/devices.h"
#include "engine/device/file_store.h"
#include "engine/device/headless/gallery_recorder.h"
#include "engine/device/headless/opener_recorder.h"
#include "engine/device/headless/temp_dir.h"
#include "engine/device/log.h"

namespace engine {

class HeadlessDevices {
  public:
    // `post` (the Runtime's) must stay callable until this is destroyed: destroy this before
    // the Runtime. `now` names the photos (tests fix it).
    HeadlessDevices(const Settings& settings, Post post,
                    PhotoFolder::Clock now = &PhotoFolder::systemTime);

    // The interfaces for the Runtime; `audio` is the driver's.
    Devices devices(Audio* audio = nullptr);

    Log& log() { return log_; }
    FileStore& store() { return store_; }
    HeadlessGallery& gallery() { return gallery_; }
    HeadlessOpener& opener() { return opener_; }
    CurlNetwork& network() { return network_; }

  private:
    const Settings& settings_;
    Log log_;
    TempDir temp_;
    FileStore store_;
    HeadlessGallery gallery_;
    HeadlessOpener opener_;
    CurlNetwork network_;
};

}  // namespace engine
