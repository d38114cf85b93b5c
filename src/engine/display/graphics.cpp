/*
 * Records drawing calls as commands while tracking the pen, line style, open fill and bounds they
 * imply. Changes to the command list raise revision_, while clear() and a new visible area also
 * raise generation_ to force a full redraw. bounds_ only grows between clears. The pen may be
 * somewhere the list does not record, which penStored_ tracks, so that a MoveTo is written only
 * when a visible segment needs it.
 */
#include "engine/display/graphics.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Graphics::push(const GraphicsCommand& command) {
    commands_.push_back(command);
    ++revision_;
}

void Graphics::grow(const Rect& r) {
    bounds_ = bounds_.unite(r);
}

void Graphics::lineStyle(double thickness, Argb color) {
    // A negative thickness becomes 0, which makes lines invisible just as clearLineStyle does.
    lineThickness_ = std::max(0.0, thickness);
    lineColor_ = color;
    push({.kind = GraphicsCommand::Kind::LineStyle, .thickness = lineThickness_, .color = color});
}

void Graphics::clearLineStyle() {
    if (lineThickness_ == 0) return;
    lineThickness_ = 0;
    push({.kind = GraphicsCommand::Kind::ClearLineStyle});
}

void Graphics::moveTo(double x, double y) {
    pen_ = {x, y};
    // Consecutive moves collapse into one: only the last can start a segment.
    if (!commands_.empty() && commands_.back().kind == GraphicsCommand::Kind::MoveTo) {
        commands_.back().x = x;
        commands_.back().y = y;
        ++revision_;
    } else {
        push({.kind = GraphicsCommand::Kind::MoveTo, .x = x, .y = y});
    }
    penStored_ = true;
}

void Graphics::lineTo(double x, double y) {
    if (x == pen_.x && y == pen_.y) return;
    if (lineThickness_ <= 0) {
        // Invisible: the pen moves, nothing is stored until a visible segment needs a start.
        pen_ = {x, y};
        penStored_ = false;
        return;
    }
    // The pen got here without a stored command, through an invisible line or a rectangle, so the
    // segment's start is written first.
    if (!penStored_) push({.kind = GraphicsCommand::Kind::MoveTo, .x = pen_.x, .y = pen_.y});
    double half = lineThickness_ / 2;
    double l = std::min(pen_.x, x), t = std::min(pen_.y, y);
    // Padding by half the thickness on every side covers the round caps and keeps a level line
    // from having empty bounds: thickness 4 from (10, 10) to (30, 10) gives {8, 8, 24, 4}.
    grow({l - half, t - half, std::abs(x - pen_.x) + lineThickness_,
          std::abs(y - pen_.y) + lineThickness_});
    push({.kind = GraphicsCommand::Kind::LineTo, .x = x, .y = y});
    pen_ = {x, y};
    penStored_ = true;
}

void Graphics::beginFill(Argb color) {
    fillOpen_ = true;
    push({.kind = GraphicsCommand::Kind::BeginFill, .color = color});
}

void Graphics::drawRect(double x, double y, double w, double h) {
    // A negative size extends the other way: x 50 with w -20 becomes x 30 with w 20.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    // A rectangle flat in one direction only is still stored, since its outline can show. Its fill
    // adds nothing to the bounds, as unite ignores an empty rectangle.
    if (w == 0 && h == 0) return;
    push({.kind = GraphicsCommand::Kind::Rect, .x = x, .y = y, .w = w, .h = h});
    if (fillOpen_) grow({x, y, w, h});
    if (lineThickness_ > 0) {
        double half = lineThickness_ / 2;
        grow({x - half, y - half, w + lineThickness_, h + lineThickness_});
    }
    pen_ = {x, y};
    // The pen now rests on the rectangle's top left corner, which no MoveTo recorded, so the next
    // visible line must store its own start.
    penStored_ = false;
}

void Graphics::endFill() {
    if (!fillOpen_) return;
    fillOpen_ = false;
    push({.kind = GraphicsCommand::Kind::EndFill});
}

// Ends with no fill open, even if one was open before the call.
void Graphics::fillRect(double x, double y, double w, double h, Argb color) {
    beginFill(color);
    drawRect(x, y, w, h);
    endFill();
}

void Graphics::setVisibleArea(const Rect& area) {
    // Setting the same area again costs nothing, whereas a new generation makes the renderer
    // replay every command.
    if (area == visibleArea_) return;
    visibleArea_ = area;
    ++generation_;
    ++revision_;
}

// Resets all drawing state but leaves visibleArea_ in force. The counters go up rather than back
// to 0, so a renderer cannot mistake the new list for the one it saw.
void Graphics::clear() {
    commands_.clear();
    bounds_ = {};
    lineThickness_ = 0;
    lineColor_ = 0;
    fillOpen_ = false;
    pen_ = {};
    penStored_ = false;
    ++generation_;
    ++revision_;
}

}  // namespace engine
