#pragma once
// Decoding of downloaded pictures (SDL2_image) into premultiplied ARGB32, after the header's
// dimensions have been checked against a pixel cap.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/display/image.h"

namespace engine {

// The picture in `bytes` (PNG or JPEG), or the reason it was refused: another format, more than
// `maxPixels` pixels by its header, or data the decoder rejects. Safe on any thread.
std::variant<Image, std::string> decodeImage(std::string_view bytes, std::int64_t maxPixels);

// Frees what decoding left in the calling thread's local storage (SDL's error text); a thread
// that is not SDL's own calls it before it ends.
void releaseDecoderThreadState();

}  // namespace engine
