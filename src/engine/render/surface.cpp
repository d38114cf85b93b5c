/*
 * Owns a cairo image surface through a move-only handle and copies pixels between it, packed
 * images and straight-alpha buffers. A null pointer with zero sizes is the empty state, which
 * creation falls back to on failure and which the methods check for. Direct access goes through
 * words(), which flushes cairo's drawing first; after writing, markDirty() must follow before
 * cairo draws again. Rows are addressed by stride, which may exceed the width.
 */
#include "engine/render/surface.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/device/png_encoder.h"

namespace engine {

Surface::Surface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    *this = adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Surface Surface::adopt(cairo_surface_t* surface) {
    Surface s;
    if (surface == nullptr) return s;
    // On failure cairo returns a surface in an error state, not null, so the status decides.
    // Ownership has already passed here, hence the release before returning empty.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return s;
    }
    s.surface_ = surface;
    s.width_ = cairo_image_surface_get_width(surface);
    s.height_ = cairo_image_surface_get_height(surface);
    return s;
}

// Pixels are copied unconverted, so the image must already be premultiplied and hold width *
// height words. Going row by row allows for a stride wider than the image.
Surface Surface::fromImage(const Image& image) {
    Surface s(image.width, image.height);
    if (s.empty()) return s;
    std::uint32_t* out = s.words();
    const int stride = s.strideWords();
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * stride,
                    image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<std::size_t>(image.width) * 4);
    s.markDirty();
    return s;
}

Surface::~Surface() {
    if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without this check, a self-move would destroy the surface and then keep the pointer to it.
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

int Surface::strideWords() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) / 4 : 0;
}

std::uint32_t* Surface::words() {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

const std::uint32_t* Surface::words() const {
    if (!surface_) return nullptr;
    cairo_surface_flush(surface_);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

void Surface::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
}

// Each call inside the bounds flushes through words(); a loop over many pixels is cheaper taking
// words() and strideWords() once, as toImage() does.
std::uint32_t Surface::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return words()[static_cast<std::size_t>(y) * strideWords() + x];
}

void Surface::clear() {
    if (!surface_) return;
    std::uint32_t* w = words();
    std::memset(w, 0, static_cast<std::size_t>(strideWords()) * height_ * 4);
    markDirty();
}

// Packs the rows without stride padding and leaves the pixels premultiplied. An empty surface
// gives a 0 x 0 image.
Image Surface::toImage() const {
    Image image{.width = width_, .height = height_, .pixels = {}};
    if (!surface_) return image;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_);
    const std::uint32_t* in = words();
    const int stride = strideWords();
    for (int y = 0; y < height_; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * width_,
                    in + static_cast<std::size_t>(y) * stride,
                    static_cast<std::size_t>(width_) * 4);
    return image;
}

// `out` needs room for height rows of outStrideWords, which must be at least the width. Words past
// the width are left alone, and an empty surface writes nothing.
void Surface::copyStraight(std::uint32_t* out, int outStrideWords) const {
    if (!surface_) return;
    const std::uint32_t* in = words();
    const int stride = strideWords();
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = in + static_cast<std::size_t>(y) * stride;
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * outStrideWords;
        for (int x = 0; x < width_; ++x) dst[x] = unpremultiply(row[x]);
    }
}

bool Surface::writePng(const std::string& path) const {
    return surface_ && writePngFile(toImage(), path);
}

// Adding a / 2 rounds to nearest: 0x80400000 has alpha 128 and red 64, and (64 * 255 + 64) / 128 =
// 128 gives 0x80800000. The cap at 255 keeps a channel larger than its alpha from spilling into
// its neighbour. Zero alpha loses its colour.
std::uint32_t unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

// Rounds to nearest as well: red 128 at alpha 128 becomes (128 * 128 + 127) / 255 = 64, which
// unpremultiply() turns back into 128.
std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
           channel(p & 0xFF);
}

}  // namespace engine
