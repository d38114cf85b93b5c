#include "engine/device/headless/headless_devices.h"

#include "engine/device/settings.h"

namespace engine {

HeadlessDevices::HeadlessDevices(const Settings& settings, Post post, PhotoFolder::Clock now)
    : settings_(settings),
      log_(settings.verbose()),
      store_(settings.storeDir().value_or(temp_.path() / "store"), log_),
      gallery_(settings.galleryDir().value_or(temp_.path() / "gallery"),
               settings.galleryPermission(), log_, post, std::move(now)),
      opener_(log_),
      network_(NetworkLimits::from(settings), log_, std::move(post)) {}

Devices HeadlessDevices::devices(Audio* audio) {
    return {.store = &store_,
            .gallery = &gallery_,
            .opener = &opener_,
            .network = &network_,
            .audio = audio,
            .log = &log_,
            .settings = &settings_};
}

}  // namespace engine
