// Picture decoding on any bytes, PNG or JPEG: an image of the size its header states, or a
// reason; never more work than the scan bound allows.

#include "engine/device/image_decoder.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = engine::decodeImage(fuzz::text(data, size), 1 << 20);
    if (auto* image = std::get_if<engine::Image>(&decoded)) {
        fuzz::require(image->width > 0 && image->height > 0, "a decoded picture has pixels");
        fuzz::require(
            image->pixels.size() == static_cast<std::size_t>(image->width) * image->height,
            "one word per pixel");
    } else {
        fuzz::require(!std::get<std::string>(decoded).empty(), "a refusal gives its reason");
    }
    return 0;
}
