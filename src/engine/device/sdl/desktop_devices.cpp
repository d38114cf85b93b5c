/*
 * Chooses the desktop store folder and gives DeviceSet the functions that make the store path, the
 * gallery and the opener.
 */
#include "engine/device/sdl/desktop_devices.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/device/settings.h"

namespace engine {

std::filesystem::path desktopStoreFolder(Log& log) {
    if (char* pref = SDL_GetPrefPath("Kestrow", "Pelloria")) {
        std::filesystem::path folder(pref);
        // The path has its own copy by now, and memory from SDL goes back through SDL_free.
        SDL_free(pref);
        return folder;
    }
    log.failure("store", std::string("no preference path: ") + SDL_GetError());
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives /tmp/.local/share/Kestrow/Pelloria.
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/Kestrow/Pelloria";
}

DesktopDevices::DesktopDevices(const Settings& settings, Post post)
    : DeviceSet(
          settings, std::move(post),
          [&](Log& log) {
              // SDL is asked only when the settings name no folder.
              return settings.storeDir() ? *settings.storeDir() : desktopStoreFolder(log);
          },
          [&](Log& log, const Post& toLoop) { return DesktopGallery(settings, log, toLoop); },
          [&](Log& log) { return DesktopOpener(settings.marketWebBase(), log); }) {}

}  // namespace engine
