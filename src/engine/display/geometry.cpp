/*
 * Does the rectangle and matrix arithmetic behind positions, bounds and hit tests. The matrix
 * functions share one convention, in which the left operand of multiply is applied last, and
 * compose builds matrices that fit it. Degenerate input gives a defined result: empty rectangles
 * drop out of unions and a singular matrix inverts to the identity.
 */
#include "engine/display/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

bool Rect::intersects(const Rect& o) const {
    if (empty() || o.empty()) return false;
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool Rect::contains(Point p) const {
    return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
}

Rect Rect::unite(const Rect& o) const {
    if (o.empty()) return *this;
    // An empty rectangle must not pull the union towards its position. Otherwise {0, 0, 10, 10}
    // and {20, 5, 10, 10} give {0, 0, 30, 15}.
    if (empty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Matrix Matrix::multiply(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

bool Matrix::invertible() const {
    double det = a * d - b * c;
    // The finite test also rejects NaN and infinite fields. The limit is on the area scale: 1e-7
    // on both axes gives 1e-14 and counts as singular.
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

Matrix Matrix::invert() const {
    double det = a * d - b * c;
    if (!invertible()) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is the original one mapped through the inverted linear part and negated, so
    // that the two cancel.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Point Matrix::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Matrix::apply(const Rect& r) const {
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}),
                  apply(Point{r.x, r.bottom()}), apply(Point{r.right(), r.bottom()})};
    // Starts from a real corner, not from 0, which would wrongly stretch the bounds to the origin.
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    // Skips the sine and cosine for unrotated elements.
    if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    double rad = rotationDegrees * std::numbers::pi / 180.0;
    double cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

}  // namespace engine
