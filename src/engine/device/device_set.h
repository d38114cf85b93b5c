#pragma once
// The devices a backend owns, wired alike by every backend: the log first (every device reports
// to it), the file store, the backend's gallery and opener, and the backend's network last, so
// that its loads are the first to stop; and the table of them handed to the Runtime. A backend
// says only where its store lives, how its gallery and opener are made and which network it
// loads with.

#include <filesystem>
#include <utility>

#include "engine/device/devices.h"
#include "engine/device/file_store.h"
#include "engine/device/log.h"
#include "engine/device/network.h"
#include "engine/device/post.h"
#include "engine/device/settings.h"

namespace engine {

template <class GalleryT, class OpenerT, class NetworkT>
class DeviceSet {
  public:
    // The interfaces for the Runtime; `audio` is the backend's.
    Devices devices(Audio* audio = nullptr) {
        return {.store = &store_,
                .gallery = &gallery_,
                .opener = &opener_,
                .network = &network_,
                .audio = audio,
                .log = &log_,
                .settings = &settings_};
    }

    Log& log() { return log_; }
    FileStore& store() { return store_; }
    GalleryT& gallery() { return gallery_; }
    OpenerT& opener() { return opener_; }
    NetworkT& network() { return network_; }

  protected:
    // `storeFolder(log)` names the store's folder, `makeGallery(log, post)` and
    // `makeOpener(log)` make the backend's gallery and opener. `post` (the Runtime's) must stay
    // callable until this is destroyed.
    template <class StoreFolder, class MakeGallery, class MakeOpener>
    DeviceSet(const Settings& settings, Post post, StoreFolder storeFolder, MakeGallery makeGallery,
              MakeOpener makeOpener)
        : settings_(settings),
          log_(settings.verbose()),
          store_(storeFolder(log_), log_),
          gallery_(makeGallery(log_, post)),
          opener_(makeOpener(log_)),
          network_(NetworkLimits::from(settings), log_, std::move(post)) {}

  private:
    const Settings& settings_;
    Log log_;
    FileStore store_;
    GalleryT gallery_;
    OpenerT opener_;
    NetworkT network_;
};

}  // namespace engine
