// The settings reader on any bytes: an error text or settings whose every value is in range.

#include "engine/device/settings.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Settings settings;
    if (settings.loadText(std::string(fuzz::text(data, size)), "fuzz.json")) return 0;
    fuzz::require(settings.tickRate() >= 1 && settings.tickRate() <= 1000, "tick.rate in range");
    fuzz::require(settings.windowWidth() >= 64 && settings.windowHeight() >= 64, "window in range");
    fuzz::require(settings.networkMaxBytes() >= 1, "network.maxBytes in range");
    const std::string& url = settings.promoBaseUrl();
    fuzz::require(url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0,
                  "promo.baseUrl is http(s)");
    fuzz::require(url.back() != '/', "promo.baseUrl has no trailing slash");
    return 0;
}
