#pragma once
// Bounds of authored artwork, for hit tests, overlap and the renderer's surface sizes.

#include "engine/content/symbol.h"
#include "engine/display/geometry.h"

namespace engine {

// Bounds of a shape in its artwork's coordinates: the path's points and control points (a
// safe hull of the curves), widened by half the stroke width when stroked; text is estimated
// from its font size and length (0.6 em per character, an em high, above the baseline).
Rect shapeBounds(const ShapeDef& shape);
// The union of its shapes' bounds; empty for artwork without shapes.
Rect artworkBounds(const ArtworkDef& artwork);
// Bounds that surely hold every pixel the artwork draws, for leaving off-screen art
// unrasterised: paths as above, text given an em per byte, an em on either side, and room
// above the ascenders and below the descenders.
Rect artworkInkBounds(const ArtworkDef& artwork);

}  // namespace engine
