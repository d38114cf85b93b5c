/*
 * Reads the four limits from the settings into a plain value that does not follow later changes.
 */
#include "engine/device/network.h"

#include "engine/device/settings.h"

namespace engine {

NetworkLimits NetworkLimits::from(const Settings& settings) {
    return {.connectTimeout = settings.networkConnectTimeout(),
            .totalTimeout = settings.networkTotalTimeout(),
            .maxBytes = settings.networkMaxBytes(),
            .maxImagePixels = settings.networkMaxImagePixels()};
}

}  // namespace engine
