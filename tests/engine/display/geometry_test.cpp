/*
 * Checks rectangle overlap and union, and matrices composed, inverted and applied, as plain values
 * without a stage. Callers can rely on two conventions: a rectangle without area neither meets nor
 * extends another, and y grows downwards.
 */
#include "engine/display/geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, IntersectsIsStrictAndEmptyMeetsNothing) {
    struct Case {
        Rect a, b;
        bool meet;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},  // shared edge only
        {{0, 0, 10, 10}, {2, 2, 1, 1}, true},      // inside
        {{0, 0, 10, 10}, {5, 5, 0, 0}, false},     // empty
        {{0, 0, 10, 10}, {-5, 20, 30, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.meet) << c.b.x << "," << c.b.y;
        EXPECT_EQ(c.b.intersects(c.a), c.meet);
    }
}

TEST(Rect, UniteIgnoresEmpty) {
    // The union runs to the far edges, 20 + 5 = 25 on both axes.
    EXPECT_EQ((Rect{0, 0, 10, 10}.unite(Rect{20, 20, 5, 5})), (Rect{0, 0, 25, 25}));
    EXPECT_EQ((Rect{}.unite(Rect{3, 4, 5, 6})), (Rect{3, 4, 5, 6}));
    // The position of an empty rectangle is ignored too, otherwise (100, 100) would stretch the
    // result.
    EXPECT_EQ((Rect{3, 4, 5, 6}.unite(Rect{100, 100, 0, 0})), (Rect{3, 4, 5, 6}));
}

TEST(Matrix, ComposeInvertRoundTrip) {
    struct Case {
        double x, y, sx, sy, rot;
    } cases[] = {{10, 20, 1, 1, 0},
                 {10, 20, -1, 1, 0},
                 {-5, 7, 2, -0.5, 0},
                 {3, 4, 1.5, 1.5, 90},
                 {0, 0, -2, 3, 33}};
    for (const Case& c : cases) {
        Matrix m = Matrix::compose(c.x, c.y, c.sx, c.sy, c.rot);
        Point p{12.5, -7};
        Point back = m.invert().apply(m.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
}

TEST(Matrix, RotationIsClockwiseOnScreen) {
    // The angle is in degrees.
    Point p = Matrix::compose(0, 0, 1, 1, 90).apply(Point{10, 0});
    EXPECT_NEAR(p.x, 0, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);  // +x turns towards +y (down)
}

TEST(Matrix, SingularInvertsToIdentity) {
    // A zero x scale sends all points to x 5, so no inverse exists. The fallback is the full
    // identity, which drops the (5, 5) offset as well; callers that care must ask invertible()
    // first.
    Matrix m = Matrix::compose(5, 5, 0, 1, 0);
    EXPECT_FALSE(m.invertible());
    EXPECT_EQ(m.invert(), Matrix{});
}

}  // namespace
}  // namespace engine
