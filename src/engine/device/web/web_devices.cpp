/*
 * Builds the browser's devices from the settings and hands out pointers to them, with the audio
 * device supplied by the caller. The pointers are good only while this object lives.
 */
#include "engine/device/web/web_devices.h"

#include "engine/device/settings.h"

namespace engine {

// Members are built in the order the class declares them: log_ must precede the devices that take
// it, and network_ must come last because it moves `post` away after gallery_ has copied it.
WebDevices::WebDevices(const Settings& settings, Post post)
    : settings_(settings),
      log_(settings.verbose()),
      store_(settings.storeDir().value_or(kWebStoreFolder), log_),
      gallery_(settings, log_, post),
      opener_(settings.marketWebBase(), log_),
      network_(NetworkLimits::from(settings), log_, std::move(post)) {}

Devices WebDevices::devices(Audio* audio) {
    return {.store = &store_,
            .gallery = &gallery_,
            .opener = &opener_,
            .network = &network_,
            .audio = audio,
            .log = &log_,
            .settings = &settings_};
}

}  // namespace engine
