/*
 * Replays drawing commands with cairo into a raster that persists between updates, starting at the
 * first command not yet replayed. update() decides whether the raster must start over, has cover()
 * enlarge it for the drawing's bounds, then strokes and fills the new commands and reports the
 * changed pixels to the sprite. Pen, line style and fill outlive a call because a later command
 * may depend on a style set several updates earlier. Restarting has to precede covering, since
 * pixel bounds are computed from the scale that restart() stores.
 */
#include "engine/render/stroke_layer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Splits a straight-alpha 0xAARRGGBB value into the 0..1 channels cairo expects: 0x80FF0000 gives
// red 1.0 at alpha 128/255, about 0.5.
void setColor(cairo_t* cr, Argb c) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
}

// Device-pixel bounds touched while replaying, grown point by point.
struct Damage {
    // Starts inside out, so the first point sets all four sides and empty() holds until then.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y, double pad) {
        x0 = std::min(x0, x - pad), y0 = std::min(y0, y - pad);
        x1 = std::max(x1, x + pad), y1 = std::max(y1, y + pad);
    }
    bool empty() const { return x1 < x0; }
};

}  // namespace

// Forgets the drawn commands together with the pen and styles they left behind: replay begins
// again at command 0, and a leftover thickness would stroke lines that precede the first line
// style. The scale in use is the quantised one, so a change too small to alter the quantised
// value, such as 1 to 1.0001, keeps the raster.
void StrokeLayer::restart(double scaleX, double scaleY) {
    started_ = true;
    qx_ = TextureCache::quantise(scaleX);
    qy_ = TextureCache::quantise(scaleY);
    scaleX_ = static_cast<double>(qx_) / 4096.0;
    scaleY_ = static_cast<double>(qy_) / 4096.0;
    sprite_.reset(Raster{}, scaleX_, scaleY_);
    drawn_ = 0;
    thickness_ = 0;
    lineColor_ = 0;
    fillOpen_ = false;
    fillColor_ = 0;
    pen_ = {};
    ++restarts_;
}

// The result is half-open, x1 and y1 lying one past the last pixel. At scale 2, a rect from x =
// 10.3 to 15.2 spans 20.6 to 30.4, which gives 19 to 32 with the slack.
StrokeLayer::PixelArea StrokeLayer::pixelsOf(const Rect& r) const {
    return {toPixel(std::floor(r.x * scaleX_)) - 1, toPixel(std::floor(r.y * scaleY_)) - 1,
            toPixel(std::ceil(r.right() * scaleX_)) + 1,
            toPixel(std::ceil(r.bottom() * scaleY_)) + 1};
}

void StrokeLayer::cover(const Rect& bounds) {
    if (bounds.empty()) return;
    auto [nx0, ny0, nx1, ny1] = pixelsOf(bounds);
    if (bounded_) {
        nx0 = std::max(nx0, visible_.x0), ny0 = std::max(ny0, visible_.y0);
        nx1 = std::min(nx1, visible_.x1), ny1 = std::min(ny1, visible_.y1);
        // What falls wholly outside the visible area needs no raster, so the present one stays as
        // it is.
        if (nx1 <= nx0 || ny1 <= ny0) return;
    }
    const Raster& old = sprite_.raster();
    const int ox0 = old.originX, oy0 = old.originY;
    const int ox1 = ox0 + old.surface.width(), oy1 = oy0 + old.surface.height();
    if (!old.empty() && nx0 >= ox0 && ny0 >= oy0 && nx1 <= ox1 && ny1 <= oy1) return;

    int x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    if (!old.empty()) {
        x0 = std::min(x0, ox0), y0 = std::min(y0, oy0);
        x1 = std::max(x1, ox1), y1 = std::max(y1, oy1);
        // Grow with room to spare, so that a stroke wandering outwards does not reallocate
        // the raster at every segment.
        const int padX = std::max(64, (x1 - x0) / 4), padY = std::max(64, (y1 - y0) / 4);
        // Room is added just on the sides that were outgrown. A raster spanning 0 to 400 asked to
        // reach 410 gets a quarter of 410, 102, as padding and ends at 512, unless the visible
        // area or the side limit stops it sooner.
        if (nx0 < ox0) x0 -= padX;
        if (nx1 > ox1) x1 += padX;
        if (ny0 < oy0) y0 -= padY;
        if (ny1 > oy1) y1 += padY;
        if (bounded_) {
            x0 = std::max(x0, visible_.x0), y0 = std::max(y0, visible_.y0);
            x1 = std::min(x1, visible_.x1), y1 = std::min(y1, visible_.y1);
        }
    }
    x1 = std::min(x1, x0 + kMaxRasterSide);
    y1 = std::min(y1, y0 + kMaxRasterSide);
    Raster grown{.surface = Surface(x1 - x0, y1 - y0), .originX = x0, .originY = y0};
    // The old pixels move by whole pixels, so copying does not blur them. This must come before
    // the reset below, because `old` refers to the raster that the reset replaces.
    if (!old.empty() && !grown.empty()) {
        cairo_t* cr = cairo_create(grown.surface.get());
        cairo_set_source_surface(cr, old.surface.get(), ox0 - x0, oy0 - y0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    sprite_.reset(std::move(grown), scaleX_, scaleY_);
}

void StrokeLayer::update(const Graphics& graphics, double scaleX, double scaleY) {
    if (!started_ || graphics.generation() != generation_ ||
        TextureCache::quantise(scaleX) != qx_ || TextureCache::quantise(scaleY) != qy_ ||
        graphics.commandCount() < drawn_) {
        restart(scaleX, scaleY);
        generation_ = graphics.generation();
        bounded_ = !graphics.visibleArea().empty();
        // Converted after restart(), as pixelsOf() works with the scale just stored there.
        if (bounded_) visible_ = pixelsOf(graphics.visibleArea());
    }
    const auto commands = graphics.commands();
    // Graphics folds a move that follows a move into the last command, so a move already
    // replayed may have changed since; it draws nothing, only the pen needs it.
    if (drawn_ > 0 && commands[drawn_ - 1].kind == GraphicsCommand::Kind::MoveTo)
        pen_ = {commands[drawn_ - 1].x, commands[drawn_ - 1].y};
    if (drawn_ >= commands.size()) return;
    cover(graphics.bounds());
    Surface& surface = sprite_.surface();
    // Nothing visible yet (a style and a move): the commands wait, they draw nothing anyway.
    if (surface.empty()) return;

    const Raster& raster = sprite_.raster();
    cairo_t* cr = cairo_create(surface.get());
    // Being set before the scale, the translation counts in device pixels: with scale 2 and origin
    // -5, x = 10 lands on pixel column 25. Line widths given in element units are scaled along
    // with the path.
    cairo_translate(cr, -raster.originX, -raster.originY);
    cairo_scale(cr, scaleX_, scaleY_);
    Damage damage;
    const double padScale = std::max(scaleX_, scaleY_);
    bool pathOpen = false;
    // Strokes the lines gathered so far as one path, so that they join smoothly. It has to run
    // before a style changes, since cairo applies colour and width when stroking, not when a line
    // is added.
    auto flush = [&] {
        if (!pathOpen) return;
        setColor(cr, lineColor_);
        cairo_set_line_width(cr, thickness_);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        pathOpen = false;
    };
    // Pads by half the line width at the larger scale plus two pixels: a width of 4 at scales 1.5
    // and 2 gives 2 * 2 + 2 = 6.
    auto touch = [&](double x, double y, double halfWidth) {
        damage.add(x * scaleX_, y * scaleY_, halfWidth * padScale + 2);
    };

    for (std::size_t i = drawn_; i < commands.size(); ++i) {
        const GraphicsCommand& c = commands[i];
        switch (c.kind) {
            case GraphicsCommand::Kind::LineStyle:
                flush();
                thickness_ = c.thickness;
                lineColor_ = c.color;
                break;
            case GraphicsCommand::Kind::ClearLineStyle:
                flush();
                thickness_ = 0;
                break;
            case GraphicsCommand::Kind::MoveTo:
                pen_ = {c.x, c.y};
                // With a path open, the move starts a new subpath of the same stroke; otherwise
                // the next line starts from the pen.
                if (pathOpen) cairo_move_to(cr, c.x, c.y);
                break;
            case GraphicsCommand::Kind::LineTo:
                if (thickness_ > 0) {
                    if (!pathOpen) cairo_move_to(cr, pen_.x, pen_.y);
                    cairo_line_to(cr, c.x, c.y);
                    pathOpen = true;
                    touch(pen_.x, pen_.y, thickness_ / 2);
                    touch(c.x, c.y, thickness_ / 2);
                }
                pen_ = {c.x, c.y};
                break;
            case GraphicsCommand::Kind::BeginFill:
                flush();
                fillOpen_ = true;
                fillColor_ = c.color;
                break;
            case GraphicsCommand::Kind::Rect:
                // Pending lines are stroked first, so that the rectangle paints over them in
                // command order and does not join their path.
                flush();
                cairo_new_path(cr);
                cairo_rectangle(cr, c.x, c.y, c.w, c.h);
                if (fillOpen_) {
                    setColor(cr, fillColor_);
                    // Keeps the path for the outline, which is drawn over the fill.
                    cairo_fill_preserve(cr);
                }
                if (thickness_ > 0) {
                    setColor(cr, lineColor_);
                    cairo_set_line_width(cr, thickness_);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke_preserve(cr);
                }
                // Drops the preserved rectangle, which would otherwise be stroked again with the
                // next lines.
                cairo_new_path(cr);
                touch(c.x, c.y, thickness_ / 2);
                touch(c.x + c.w, c.y + c.h, thickness_ / 2);
                break;
            case GraphicsCommand::Kind::EndFill:
                flush();
                fillOpen_ = false;
                break;
        }
    }
    flush();
    cairo_destroy(cr);
    drawn_ = commands.size();
    if (!damage.empty()) {
        // Damage is gathered in device pixels, while the sprite is told of it relative to the
        // raster's corner.
        const int x0 = toPixel(std::floor(damage.x0)) - raster.originX;
        const int y0 = toPixel(std::floor(damage.y0)) - raster.originY;
        const int x1 = toPixel(std::ceil(damage.x1)) - raster.originX;
        const int y1 = toPixel(std::ceil(damage.y1)) - raster.originY;
        sprite_.touched(x0, y0, x1 - x0, y1 - y0);
    }
}

}  // namespace engine
