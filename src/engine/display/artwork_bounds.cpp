/*
 * Estimates rectangles from path points and font sizes, without measuring glyphs or solving
 * curves. shapeBounds gives the close estimate that artworkBounds unites; artworkInkBounds takes
 * it over for paths but gives text a far roomier box.
 */
#include "engine/display/artwork_bounds.h"

#include <algorithm>

namespace engine {

Rect shapeBounds(const ShapeDef& shape) {
    if (!shape.text.empty()) {
        // Five bytes at size 20 give w = 60: centred on textX 100 the box starts at 70,
        // right-aligned at 40. It reaches from 20 above the baseline to 4 below.
        double w = 0.6 * shape.fontSize * static_cast<double>(shape.text.size());
        double left = shape.textX;
        if (shape.align == ShapeDef::Align::Center) left -= w / 2;
        if (shape.align == ShapeDef::Align::Right) left -= w;
        return {left, shape.textY - shape.fontSize, w, shape.fontSize * 1.2};
    }
    if (shape.path.empty()) return {};
    // Starts from a real point: starting from 0 would stretch the box to the origin.
    double l = shape.path[0].x, t = shape.path[0].y, r = l, b = t;
    auto take = [&](double px, double py) {
        l = std::min(l, px);
        t = std::min(t, py);
        r = std::max(r, px);
        b = std::max(b, py);
    };
    for (const PathOp& op : shape.path) {
        // Closing returns to a point already taken, so the op's own coordinates must not count.
        if (op.kind == PathOp::Kind::Close) continue;
        take(op.x, op.y);
        if (op.kind == PathOp::Kind::Cubic) {
            take(op.c1x, op.c1y);
            take(op.c2x, op.c2y);
        }
    }
    double half = shape.stroke.kind != Paint::Kind::None ? shape.strokeWidth / 2 : 0;
    return {l - half, t - half, r - l + 2 * half, b - t + 2 * half};
}

Rect artworkBounds(const ArtworkDef& artwork) {
    Rect all;
    for (const ShapeDef& shape : artwork.shapes) all = all.unite(shapeBounds(shape));
    return all;
}

Rect artworkInkBounds(const ArtworkDef& artwork) {
    Rect all;
    for (const ShapeDef& shape : artwork.shapes) {
        if (shape.text.empty()) {
            all = all.unite(shapeBounds(shape));
            continue;
        }
        const double em = shape.fontSize;
        const double half = shape.stroke.kind != Paint::Kind::None ? shape.strokeWidth / 2 : 0;
        const double w = em * static_cast<double>(shape.text.size());
        double left = shape.textX;
        if (shape.align == ShapeDef::Align::Center) left -= w / 2;
        if (shape.align == ShapeDef::Align::Right) left -= w;
        // Five bytes at size 20 without stroke: w = 100, the box is 140 wide and runs from 30
        // above the baseline to 15 below.
        all = all.unite(Rect{left - em - half, shape.textY - 1.5 * em - half, w + 2 * em + 2 * half,
                             2.25 * em + 2 * half});
    }
    return all;
}

}  // namespace engine
