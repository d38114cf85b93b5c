#pragma once
// Decoding of downloaded pictures into premultiplied ARGB32, after the header's dimensions have
// been checked against a pixel cap: PNG through SDL2_image, JPEG through libjpeg-turbo with a
// bound on its scans, since a progressive JPEG of a few kilobytes may hold hundreds of thousands
// of empty scans that cost seconds each thousand.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/display/image.h"

namespace engine {

inline constexpr int kMaxJpegScans = 100;  // a progressive JPEG of any camera has about 10

// The picture in `bytes` (PNG or JPEG), or the reason it was refused: another format, more than
// `maxPixels` pixels by its header, more than kMaxJpegScans scans, or data the decoder rejects.
// A JPEG is abandoned as soon as `stop` (when given) answers true, which it is asked often
// while decoding. Safe on any thread.
std::variant<Image, std::string> decodeImage(std::string_view bytes, std::int64_t maxPixels,
                                             const std::function<bool()>& stop = {});

// Frees what decoding left in the calling thread's local storage (SDL's error text); a thread
// that is not SDL's own calls it before it ends.
void releaseDecoderThreadState();

}  // namespace engine
