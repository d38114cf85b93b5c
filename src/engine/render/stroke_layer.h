#pragma once
// The raster of an element's vector drawing (Graphics), kept up to date incrementally: each
// update draws only the commands appended since the previous one, so a growing stroke costs a
// segment per tick, never the whole layer. clear() on the Graphics, or a new device scale,
// starts the raster over.

#include <cstddef>
#include <cstdint>

#include "engine/display/graphics.h"
#include "engine/render/sprite.h"

namespace engine {

class StrokeLayer {
  public:
    // Brings the raster up to date with `graphics` drawn at (|scaleX|, |scaleY|) device pixels
    // per unit of the element.
    void update(const Graphics& graphics, double scaleX, double scaleY);
    Sprite& sprite() { return sprite_; }
    const Sprite& sprite() const { return sprite_; }
    // Commands replayed since the layer started over; for tests of incremental drawing.
    std::size_t commandsDrawn() const { return drawn_; }
    std::uint64_t restarts() const { return restarts_; }

  private:
    void restart(double scaleX, double scaleY);
    // Makes the raster cover `bounds` (element units) within the visible area, keeping what
    // is drawn.
    void cover(const Rect& bounds);
    struct PixelArea {
        int x0, y0, x1, y1;
    };
    // The device pixels of `r` with a pixel of slack for anti-aliasing on each side.
    PixelArea pixelsOf(const Rect& r) const;

    Sprite sprite_;
    bool started_ = false;
    std::uint64_t generation_ = 0;
    std::int64_t qx_ = 0, qy_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    // The Graphics' visible area in device pixels, when it has one.
    bool bounded_ = false;
    PixelArea visible_{};
    std::size_t drawn_ = 0;
    std::uint64_t restarts_ = 0;
    // Replay state carried from one update to the next.
    double thickness_ = 0;
    Argb lineColor_ = 0;
    bool fillOpen_ = false;
    Argb fillColor_ = 0;
    Point pen_;
};

}  // namespace engine
