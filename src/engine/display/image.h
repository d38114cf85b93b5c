#pragma once
// Pixels in memory: what a capture produces and a bitmap shows.

#include <cstdint>
#include <vector>

namespace engine {

// Premultiplied ARGB32 in native-endian 32-bit words (cairo's CAIRO_FORMAT_ARGB32), row-major,
// stride = width. An image of 0 x 0 is empty.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int px, int py) const {
        return pixels[static_cast<std::size_t>(py) * width + px];
    }
};

}  // namespace engine
