#include "engine/device/sdl/desktop_devices.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/device/settings.h"

namespace engine {

std::filesystem::path desktopStoreFolder(Log& log) {
    if (char* pref = SDL_GetPrefPath("Kestrow", "Pelloria")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder;
    }
    log.failure("store", std::string("no preference path: ") + SDL_GetError());
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/Kestrow/Pelloria";
}

DesktopDevices::DesktopDevices(const Settings& settings, Post post)
    : settings_(settings),
      log_(settings.verbose()),
      store_(settings.storeDir() ? *settings.storeDir() : desktopStoreFolder(log_), log_),
      gallery_(settings, log_, post),
      opener_(settings.marketWebBase(), log_),
      network_(NetworkLimits::from(settings), log_, std::move(post)) {}

Devices DesktopDevices::devices(Audio* audio) {
    return {.store = &store_,
            .gallery = &gallery_,
            .opener = &opener_,
            .network = &network_,
            .audio = audio,
            .log = &log_,
            .settings = &settings_};
}

}  // namespace engine
