/*
 * Classifies a link, maps a store link to its web page and hands the result to SDL, logging each
 * refusal or failure.
 */
#include "engine/device/sdl/opener_url.h"

#include <SDL.h>

#include "engine/device/log.h"

namespace engine {

bool DesktopOpener::open(std::string_view url) {
    std::string target;
    switch (classifyLink(url)) {
        case LinkKind::Refused:
            log_.failure("opener", "refused link \"" + std::string(url) + "\"");
            return false;
        case LinkKind::Web:
            target = std::string(url);
            break;
        case LinkKind::Market:
            // marketToWeb returns nothing only for links that are not Market, so there is a value
            // here.
            target = *marketToWeb(url, marketWebBase_);
            break;
    }
    if (SDL_OpenURL(target.c_str()) != 0) {
        log_.failure("opener", "cannot open " + target + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
