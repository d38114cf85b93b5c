#pragma once
// The primitive shapes of the content format, rect (with rounded corners), circle and ellipse,
// as path commands, so that the rasteriser draws only paths.

#include <vector>

#include "engine/content/symbol.h"

namespace engine {

// A closed rectangle from (x, y), corners rounded by `radius` (clamped to half the shorter side).
void appendRect(double x, double y, double w, double h, double radius, std::vector<PathOp>& out);
// A closed ellipse of radii rx, ry around (cx, cy), as four cubics starting at its right end.
void appendEllipse(double cx, double cy, double rx, double ry, std::vector<PathOp>& out);

}  // namespace engine
