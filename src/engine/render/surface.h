#pragma once
// An owned cairo image surface in premultiplied ARGB32: the raster every piece of artwork, stroke
// layer, mask and capture is drawn into before it becomes a texture or an Image.

#include <cstdint>
#include <string>

#include "engine/display/image.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

class Surface {
  public:
    Surface() = default;
    // A transparent surface; a size of 0 or less gives an empty surface.
    Surface(int width, int height);
    // Takes ownership of an image surface created by cairo.
    static Surface adopt(cairo_surface_t* surface);
    static Surface fromImage(const Image& image);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool empty() const { return surface_ == nullptr; }
    cairo_surface_t* get() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Row length in 32-bit words.
    int strideWords() const;
    // The pixels after cairo's pending drawing is flushed; mark dirty after writing to them.
    std::uint32_t* words();
    const std::uint32_t* words() const;
    void markDirty();
    // Premultiplied 0xAARRGGBB; (0, 0, 0, 0) outside the surface.
    std::uint32_t pixel(int x, int y) const;
    void clear();

    Image toImage() const;
    // Straight-alpha copy of the pixels (rows of width words), what SDL's default blend expects.
    void copyStraight(std::uint32_t* out, int outStrideWords) const;
    bool writePng(const std::string& path) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Premultiplied to straight alpha for one pixel; exact inverse of cairo's rounding where it can be.
std::uint32_t unpremultiply(std::uint32_t argb);
// Straight to premultiplied alpha for one pixel.
std::uint32_t premultiply(std::uint32_t argb);

}  // namespace engine
