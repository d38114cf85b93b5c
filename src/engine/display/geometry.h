#pragma once
// Points, rectangles and 2D affine matrices: the arithmetic of the display tree.

namespace engine {

// A pixel position from any coordinate, for where a cast to int would be undefined: NaN becomes
// 0 and the rest is clamped to within 2^30, so the difference of two such values still fits.
int toPixel(double v);

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; w or h of 0 or less is empty.
struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Strict: rectangles that only share an edge do not intersect; an empty one meets nothing.
    bool intersects(const Rect& o) const;
    // True for a point inside or on the edge.
    bool contains(Point p) const;
    // The smallest rectangle holding both; an empty operand is ignored.
    Rect unite(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty), the convention of 2D vector libraries.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The transform that applies `inner` first, then *this.
    Matrix multiply(const Matrix& inner) const;
    // Identity when the matrix is singular (a scale of 0), so that callers never divide by 0.
    Matrix invert() const;
    bool invertible() const;
    Point apply(Point p) const;
    // The axis-aligned bounds of `r` after mapping its four corners.
    Rect apply(const Rect& r) const;

    // Scale, then rotate (degrees, clockwise on a y-down screen), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDegrees);
    bool operator==(const Matrix&) const = default;
};

}  // namespace engine
