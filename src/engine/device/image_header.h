#pragma once
// Picture dimensions read from the first bytes of a file, before any decoding: a picture
// whose header claims more pixels than allowed is refused before a decoder allocates for it.

#include <optional>
#include <string_view>

namespace engine {

struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format;
    int width = 0, height = 0;
};

// The format and size stated by a PNG (IHDR) or JPEG (first start-of-frame) header; nothing for
// another format, a truncated header or a zero dimension.
std::optional<ImageHeader> readImageHeader(std::string_view bytes);

}  // namespace engine
