/*
 * Builds rectangles and ellipses as closed runs of path commands appended to the caller's list,
 * through small helpers that fill in the fields one kind of command needs. Both shapes run
 * clockwise where y grows downwards, and both end in a close that repeats their start point.
 */
#include "engine/content/primitive_paths.h"

#include <algorithm>

namespace engine {

namespace {

// Control arm of the cubic nearest to a quarter circle of radius 1.
constexpr double kQuarterArm = 0.5522847498307936;

PathOp moveTo(double x, double y) {
    return PathOp{.kind = PathOp::Kind::Move, .x = x, .y = y};
}
PathOp lineTo(double x, double y) {
    return PathOp{.kind = PathOp::Kind::Line, .x = x, .y = y};
}
PathOp cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return PathOp{.kind = PathOp::Kind::Cubic,
                  .x = x,
                  .y = y,
                  .c1x = c1x,
                  .c1y = c1y,
                  .c2x = c2x,
                  .c2y = c2y};
}
PathOp closeAt(double x, double y) {
    return PathOp{.kind = PathOp::Kind::Close, .x = x, .y = y};
}

}  // namespace

void appendRect(double x, double y, double w, double h, double radius, std::vector<PathOp>& out) {
    // A radius of 3 on a 10 by 4 rectangle becomes 2, so the two arcs on a short side meet in its
    // middle and do not cross. Zero or less takes the plain branch, without empty curves.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (r <= 0) {
        out.push_back(moveTo(x, y));
        out.push_back(lineTo(x + w, y));
        out.push_back(lineTo(x + w, y + h));
        out.push_back(lineTo(x, y + h));
        out.push_back(closeAt(x, y));
        return;
    }
    // Distance from the square corner to a control point: for r = 10 about 4.48, which leaves an
    // arm of about 5.52 from the end of the straight side.
    double k = r * (1 - kQuarterArm);
    double right = x + w, bottom = y + h;
    out.push_back(moveTo(x + r, y));
    out.push_back(lineTo(right - r, y));
    out.push_back(cubicTo(right - k, y, right, y + k, right, y + r));
    out.push_back(lineTo(right, bottom - r));
    out.push_back(cubicTo(right, bottom - k, right - k, bottom, right - r, bottom));
    out.push_back(lineTo(x + r, bottom));
    out.push_back(cubicTo(x + k, bottom, x, bottom - k, x, bottom - r));
    out.push_back(lineTo(x, y + r));
    out.push_back(cubicTo(x, y + k, x + k, y, x + r, y));
    out.push_back(closeAt(x + r, y));
}

void appendEllipse(double cx, double cy, double rx, double ry, std::vector<PathOp>& out) {
    // Each axis scales the unit circle's arm by its own radius.
    double kx = rx * kQuarterArm, ky = ry * kQuarterArm;
    out.push_back(moveTo(cx + rx, cy));
    out.push_back(cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry));
    out.push_back(cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy));
    out.push_back(cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry));
    out.push_back(cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy));
    out.push_back(closeAt(cx + rx, cy));
}

}  // namespace engine
