// SVG path data and colours as the content writes them.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/color.h"
#include "engine/content/svg_path.h"

namespace engine {
namespace {

using K = PathOp::Kind;

PathOp mv(double x, double y) {
    return {.kind = K::Move, .x = x, .y = y};
}
PathOp ln(double x, double y) {
    return {.kind = K::Line, .x = x, .y = y};
}
PathOp cu(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    return {.kind = K::Cubic, .x = x, .y = y, .c1x = c1x, .c1y = c1y, .c2x = c2x, .c2y = c2y};
}
PathOp cl(double x, double y) {
    return {.kind = K::Close, .x = x, .y = y};
}

std::string describe(const std::vector<PathOp>& ops) {
    std::string out;
    for (const PathOp& op : ops) {
        const char* k = op.kind == K::Move    ? "M"
                        : op.kind == K::Line  ? "L"
                        : op.kind == K::Cubic ? "C"
                                              : "Z";
        out += k;
        if (op.kind == K::Cubic)
            out += " " + std::to_string(op.c1x) + "," + std::to_string(op.c1y) + " " +
                   std::to_string(op.c2x) + "," + std::to_string(op.c2y);
        out += " " + std::to_string(op.x) + "," + std::to_string(op.y) + "; ";
    }
    return out;
}

bool same(const std::vector<PathOp>& a, const std::vector<PathOp>& b) {
    if (a.size() != b.size()) return false;
    auto near = [](double x, double y) { return std::fabs(x - y) < 1e-9; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || !near(a[i].x, b[i].x) || !near(a[i].y, b[i].y)) return false;
        if (a[i].kind == K::Cubic && (!near(a[i].c1x, b[i].c1x) || !near(a[i].c1y, b[i].c1y) ||
                                      !near(a[i].c2x, b[i].c2x) || !near(a[i].c2y, b[i].c2y)))
            return false;
    }
    return true;
}

struct PathCase {
    const char* data;
    std::vector<PathOp> expected;
};

TEST(SvgPath, NormalisesEveryCommandToAbsoluteMovesLinesCubicsAndCloses) {
    const PathCase cases[] = {
        {"M10 20L30 40", {mv(10, 20), ln(30, 40)}},
        {"m10 20 l5 5 h5 v-5 z", {mv(10, 20), ln(15, 25), ln(20, 25), ln(20, 20), cl(10, 20)}},
        {"M0 0 H 7 V 8", {mv(0, 0), ln(7, 0), ln(7, 8)}},
        // Coordinates after a move are lines, absolute after M and relative after m.
        {"M0 0 10 0 10 10", {mv(0, 0), ln(10, 0), ln(10, 10)}},
        {"m1 1 2 2", {mv(1, 1), ln(3, 3)}},
        // Numbers without separators: signs and a second point start a new number.
        {"M-.5.5L1e1-5", {mv(-0.5, 0.5), ln(10, -5)}},
        {"M1e-3,2E+1", {mv(0.001, 20)}},
        {"M10-5", {mv(10, -5)}},
        {"M 0,0\n\tL+3 , 4", {mv(0, 0), ln(3, 4)}},
        // A command letter repeats for every further argument group.
        {"M0 0 l1 1 1 1", {mv(0, 0), ln(1, 1), ln(2, 2)}},
        // S reflects the previous cubic's second control point; after anything else it uses the
        // current point.
        {"M0 0 C 10 0 20 10 20 20 S 30 40 40 40",
         {mv(0, 0), cu(10, 0, 20, 10, 20, 20), cu(20, 30, 30, 40, 40, 40)}},
        {"M5 5 S 10 10 20 5", {mv(5, 5), cu(5, 5, 10, 10, 20, 5)}},
        {"M0 0 c 10 0 20 10 20 20 s 10 20 20 20",
         {mv(0, 0), cu(10, 0, 20, 10, 20, 20), cu(20, 30, 30, 40, 40, 40)}},
        // Quadratics are raised to cubics; T reflects the previous quadratic control point.
        {"M0 0 Q 30 30 60 0", {mv(0, 0), cu(20, 20, 40, 20, 60, 0)}},
        {"M0 0 Q 30 30 60 0 T 120 0",
         {mv(0, 0), cu(20, 20, 40, 20, 60, 0), cu(80, -20, 100, -20, 120, 0)}},
        {"M0 0 q 30 30 60 0 t 60 0",
         {mv(0, 0), cu(20, 20, 40, 20, 60, 0), cu(80, -20, 100, -20, 120, 0)}},
        // After a close the current point is the subpath's start.
        {"M10 10 l10 0 z l0 10", {mv(10, 10), ln(20, 10), cl(10, 10), ln(10, 20)}},
        // A zero radius makes an arc a line; an arc to its own start draws nothing.
        {"M0 0 A 0 5 0 0 1 10 10", {mv(0, 0), ln(10, 10)}},
        {"M3 3 A 5 5 0 0 1 3 3", {mv(3, 3)}},
    };
    for (const PathCase& c : cases) {
        std::vector<PathOp> ops;
        auto error = parseSvgPath(c.data, ops);
        EXPECT_FALSE(error) << c.data << ": " << error->message;
        EXPECT_TRUE(same(ops, c.expected))
            << c.data << "\n got      " << describe(ops) << "\n expected " << describe(c.expected);
    }
}

// A point of a cubic at t.
void cubicAt(double x0, double y0, const PathOp& op, double t, double& x, double& y) {
    double u = 1 - t;
    x = u * u * u * x0 + 3 * u * u * t * op.c1x + 3 * u * t * t * op.c2x + t * t * t * op.x;
    y = u * u * u * y0 + 3 * u * u * t * op.c1y + 3 * u * t * t * op.c2y + t * t * t * op.y;
}

struct ArcCase {
    const char* data;
    double cx, cy, r;    // the circle the arc lies on
    std::size_t cubics;  // quarter turns or less each
    double midX, midY;   // the end of the first cubic
};

TEST(SvgPath, ArcsBecomeCubicsOnTheirCircle) {
    const ArcCase cases[] = {
        // Half circle over the top: sweep 1 turns clockwise on a y-down screen.
        {"M0 0 A 10 10 0 0 1 20 0", 10, 0, 10, 2, 10, -10},
        {"M0 0 A 10 10 0 0 0 20 0", 10, 0, 10, 2, 10, 10},
        // Flags written without separators, relative end point.
        {"M0 0 a10 10 0 0120 0", 10, 0, 10, 2, 10, -10},
        // Radii too small for the end points grow until they fit.
        {"M0 0 A 1 1 0 0 1 20 0", 10, 0, 10, 2, 10, -10},
        // The large arc between two points a quarter apart: three quarter turns, three cubics,
        // around the centre that leaves the short way to the other one.
        {"M10 0 A 10 10 0 1 1 0 10", 10, 10, 10, 3, 20, 10},
        {"M10 0 A 10 10 0 0 1 0 10", 0, 0, 10, 1, 0, 10},
    };
    for (const ArcCase& c : cases) {
        std::vector<PathOp> ops;
        ASSERT_FALSE(parseSvgPath(c.data, ops)) << c.data;
        ASSERT_EQ(ops.size(), 1 + c.cubics) << c.data << ": " << describe(ops);
        EXPECT_NEAR(ops[1].x, c.midX, 1e-9) << c.data;
        EXPECT_NEAR(ops[1].y, c.midY, 1e-9) << c.data;
        double x0 = ops[0].x, y0 = ops[0].y;
        for (std::size_t i = 1; i < ops.size(); ++i) {
            ASSERT_EQ(ops[i].kind, K::Cubic);
            for (double t : {0.25, 0.5, 0.75}) {
                double x, y;
                cubicAt(x0, y0, ops[i], t, x, y);
                EXPECT_NEAR(std::hypot(x - c.cx, y - c.cy), c.r, c.r * 1e-3)
                    << c.data << " cubic " << i;
            }
            x0 = ops[i].x;
            y0 = ops[i].y;
        }
    }
}

TEST(SvgPath, ArcsAtTheLimitsOfADoubleStayFinite) {
    // Radii that underflow when squared, or overflow: no coordinate is infinite or NaN, and an
    // arc that cannot be computed is drawn straight to its end.
    for (const char* data :
         {"M0 0 A 1e-300 1e-300 0 0 1 1e300 1e300", "M0 0 A 1e300 1e300 0 0 1 1e300 1e300",
          "M-1e300 0 A 1e300 1 90 1 0 1e300 0"}) {
        std::vector<PathOp> ops;
        ASSERT_FALSE(parseSvgPath(data, ops)) << data;
        ASSERT_GE(ops.size(), 2u) << data;
        for (const PathOp& op : ops)
            for (double v : {op.x, op.y, op.c1x, op.c1y, op.c2x, op.c2y})
                EXPECT_TRUE(std::isfinite(v)) << data;
    }
    std::vector<PathOp> tiny;
    ASSERT_FALSE(parseSvgPath("M0 0 A 1e-300 1e-300 0 0 1 1e300 1e300", tiny));
    ASSERT_EQ(tiny.size(), 2u);
    EXPECT_EQ(tiny[1].kind, K::Line);
    EXPECT_EQ(tiny[1].x, 1e300);
}

TEST(SvgPath, BadDataNamesWhereItWentWrongAndLeavesTheOutputAlone) {
    struct Bad {
        const char* data;
        std::size_t position;
        const char* message;
    };
    const Bad cases[] = {
        {"L 10 10", 0, "must start with M"},
        {"10 10", 0, "must start with M"},
        {"M 10", 4, "expected a number"},
        {"M 0 0 X 5", 6, "expected a number"},
        {"M 0 0 L 5 .", 10, "expected a number"},
        {"M 0 0 A 1 1 0 2 1 5 5", 14, "arc flag"},
        {"M0 0 Z 5", 7, "after Z"},
        {"M 1e999 0", 2, "out of range"},
        {"M 0 0 C 1 2 3", 13, "expected a number"},
    };
    for (const Bad& c : cases) {
        std::vector<PathOp> ops{mv(1, 1)};
        auto error = parseSvgPath(c.data, ops);
        ASSERT_TRUE(error) << c.data;
        EXPECT_EQ(error->position, c.position) << c.data;
        EXPECT_NE(error->message.find(c.message), std::string::npos)
            << c.data << ": " << error->message;
        EXPECT_EQ(ops.size(), 1u) << c.data;
    }
}

TEST(Color, ReadsTheThreeFormsAndRejectsTheRest) {
    EXPECT_EQ(parseColor("#fff"), 0xFFFFFFFFu);
    EXPECT_EQ(parseColor("#f80"), 0xFFFF8800u);
    EXPECT_EQ(parseColor("#12ab9F"), 0xFF12AB9Fu);
    EXPECT_EQ(parseColor("#11223344"), 0x44112233u);
    for (const char* bad : {"", "#", "fff", "#ff", "#ggg", "#1234", "#12345", "#1234567",
                            "#123456789", "red", " #fff", "#fff "})
        EXPECT_FALSE(parseColor(bad)) << bad;
}

}  // namespace
}  // namespace engine
