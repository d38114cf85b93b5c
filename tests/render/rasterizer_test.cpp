// The cairo rasteriser on its own: scale, strokes, gradients, text.
#include "engine/render/rasterizer.h"

#include <gtest/gtest.h>

#include "engine/display/artwork_bounds.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// A different factor on each axis shows any mix-up of the two: with 2.0 and 0.5 swapped, the 100 x
// 100 square would come out 50 wide and 200 high.
TEST(Rasterizer, NonUniformScaleIsRasterisedAtDevicePixels) {
    const ArtworkDef art = rectArt(10, 20, 100, 100, 0xFFFF0000);
    const Raster r = rasterize(art, 2.0, 0.5);
    // The rectangle spans x 20..220 and y 10..60 in device pixels, edges on whole pixels.
    EXPECT_EQ(r.originX, 20);
    EXPECT_EQ(r.originY, 10);
    EXPECT_EQ(r.surface.width(), 200);
    EXPECT_EQ(r.surface.height(), 50);
    // Pixels are counted from the surface's own corner, not from the artwork's: (199, 49) is
    // device pixel (219, 59), the last one covered. Full colour in both corners shows that no edge
    // was blended with its surroundings.
    EXPECT_EQ(r.surface.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(r.surface.pixel(199, 49), 0xFFFF0000u);
}

TEST(Rasterizer, NothingToDrawGivesAnEmptyRaster) {
    EXPECT_TRUE(rasterize(ArtworkDef{}, 1, 1).empty());
    // A zero scale on one axis is enough to leave nothing, even though the other axis is at full
    // size.
    EXPECT_TRUE(rasterize(rectArt(0, 0, 10, 10, 0xFFFFFFFF), 0, 1).empty());
    ShapeDef unpainted = rectShape(0, 0, 10, 10, 0);
    // The shape keeps its 10 x 10 size but has no paint, so the result must be empty because of
    // the paint and not the geometry.
    unpainted.fill = {};
    EXPECT_TRUE(rasterize(ArtworkDef{.shapes = {unpainted}}, 1, 1).empty());
}

TEST(Rasterizer, StrokesHaveTheirWidthAndRoundEnds) {
    ShapeDef line;
    line.path = {{.kind = PathOp::Kind::Move, .x = 20, .y = 50},
                 {.kind = PathOp::Kind::Line, .x = 80, .y = 50}};
    line.stroke = solid(0xFF0000FF);
    line.strokeWidth = 20;
    const Raster r = rasterize(ArtworkDef{.shapes = {line}}, 1, 1);
    ASSERT_FALSE(r.empty());
    // Takes artwork coordinates, which match device pixels at scale 1, and moves them onto the
    // surface. Probes may fall outside it: with originY 40, (50, 38) is row -2, and the test
    // counts on that reading as transparent.
    auto at = [&](int x, int y) {
        return channels(r.surface.pixel(x - r.originX, y - r.originY)).a;
    };
    // Width: 10 units either side of the line.
    EXPECT_EQ(at(50, 41), 255);
    EXPECT_EQ(at(50, 58), 255);
    EXPECT_EQ(at(50, 38), 0);
    EXPECT_EQ(at(50, 61), 0);
    // Round end: the cap reaches 10 units past the end on the axis...
    EXPECT_EQ(at(11, 50), 255);
    EXPECT_EQ(at(8, 50), 0);
    // ...but not into the corner a square cap would fill.
    EXPECT_EQ(at(11, 41), 0);
    EXPECT_EQ(at(88, 58), 0);
    // Raster bounds hug the round caps.
    EXPECT_EQ(r.originX, 10);
    EXPECT_EQ(r.originY, 40);
    EXPECT_EQ(r.surface.width(), 80);
}

TEST(Rasterizer, LinearGradientRunsBetweenItsStops) {
    ShapeDef s = rectShape(0, 0, 100, 10, 0);
    s.fill = Paint{.kind = Paint::Kind::Linear,
                   .x1 = 0,
                   .y1 = 0,
                   .x2 = 100,
                   .y2 = 0,
                   .stops = {{0, 0xFFFF0000}, {1, 0xFF0000FF}}};
    const Raster r = rasterize(ArtworkDef{.shapes = {s}}, 1, 1);
    const Rgba left = channels(r.surface.pixel(0, 5)), mid = channels(r.surface.pixel(50, 5)),
               right = channels(r.surface.pixel(99, 5));
    EXPECT_GT(left.r, 250);
    EXPECT_LT(left.b, 5);
    // Pixel 50 is sampled near its centre, just over halfway along, so red is slightly under 128
    // and blue slightly over. The tolerance takes in that half pixel and rounding.
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_NEAR(mid.b, 128, 4);
    EXPECT_GT(right.b, 250);
}

TEST(Rasterizer, RadialGradientFadesFromTheCentre) {
    ShapeDef s = rectShape(0, 0, 100, 100, 0);
    s.fill = Paint{.kind = Paint::Kind::Radial,
                   .cx = 50,
                   .cy = 50,
                   .r = 50,
                   .stops = {{0, 0xFFFFFFFF}, {1, 0x00FFFFFF}}};
    const Raster r = rasterize(ArtworkDef{.shapes = {s}}, 1, 1);
    EXPECT_GT(channels(r.surface.pixel(50, 50)).a, 245);
    EXPECT_NEAR(channels(r.surface.pixel(75, 50)).a, 128, 6);
    // This corner is about 67 units from the centre, past the radius of 50, where the last stop's
    // zero alpha carries on.
    EXPECT_EQ(channels(r.surface.pixel(2, 2)).a, 0);
}

TEST(Rasterizer, TextIsDrawnAlignedOnItsAnchor) {
    auto textArt = [](ShapeDef::Align align) {
        ShapeDef t;
        t.text = "Exit?";
        t.textX = 200;
        t.textY = 50;
        t.fontSize = 40;
        t.align = align;
        t.fill = solid(0xFF5A2A4A);
        return ArtworkDef{.shapes = {t}};
    };
    const Raster left = rasterize(textArt(ShapeDef::Align::Left), 1, 1);
    const Raster centre = rasterize(textArt(ShapeDef::Align::Center), 1, 1);
    const Raster right = rasterize(textArt(ShapeDef::Align::Right), 1, 1);
    ASSERT_FALSE(left.empty());
    // Glyphs sit above the baseline, about a cap height high.
    EXPECT_LT(left.originY, 50 - 20);
    EXPECT_LE(left.originY + left.surface.height(), 50 + 12);
    // The two pixels of slack around the anchor at 200, here and for the right-aligned text, leave
    // room for a glyph's side bearing and its soft edge.
    EXPECT_GE(left.originX, 198);
    EXPECT_LE(right.originX + right.surface.width(), 202);
    const int centreMid = centre.originX + centre.surface.width() / 2;
    EXPECT_NEAR(centreMid, 200, 4);
    // Twice the scale, twice the size: the layout does not change with the device.
    const Raster big = rasterize(textArt(ShapeDef::Align::Left), 2, 2);
    // Each raster is rounded to whole pixels and doubling magnifies the smaller one's rounding, so
    // the widths need not match exactly.
    EXPECT_NEAR(big.surface.width(), 2 * left.surface.width(), 3);
}

TEST(Rasterizer, FillAndStrokeTogether) {
    ShapeDef s = rectShape(10, 10, 40, 40, 0xFFFFFF00);
    s.stroke = solid(0xFF5A2A4A);
    s.strokeWidth = 4;
    const Raster r = rasterize(ArtworkDef{.shapes = {s}}, 1, 1);
    // The stroke is centred on the rectangle's edge: 2 of its 4 units fall outside, moving the
    // left side from 10 to 8 and widening 40 to 44.
    EXPECT_EQ(r.originX, 8);
    EXPECT_EQ(r.surface.width(), 44);
    EXPECT_EQ(r.surface.pixel(22, 22), 0xFFFFFF00u);  // inside: the fill
    // Column 1 is device x 9, within the outline's span of 8 to 12.
    EXPECT_EQ(r.surface.pixel(1, 22), 0xFF5A2A4Au);   // on the outline
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Off-screen art is left unrasterised on its ink bounds: they must hold every pixel it draws,
// whatever the glyphs and the alignment.
struct InkCase {
    const char* text;
    ShapeDef::Align align;
    bool bold, stroked;
};

// Each case runs as its own test, so a failure names the text and style that outgrew the bounds.
class InkBoundsHoldTheText : public ::testing::TestWithParam<InkCase> {};

TEST_P(InkBoundsHoldTheText, AtEveryScale) {
    ShapeDef t;
    t.text = GetParam().text;
    t.textX = 300;
    t.textY = 80;
    t.fontSize = 48;
    t.align = GetParam().align;
    t.bold = GetParam().bold;
    t.fill = solid(0xFF5A2A4A);
    // Half of the 12 unit stroke lies outside the glyph outlines, so the bounds have to grow by
    // about 6 on each side to hold it.
    if (GetParam().stroked) {
        t.stroke = solid(0xFFFFFFFF);
        t.strokeWidth = 12;
    }
    const ArtworkDef art{.shapes = {t}};
    // Worked out once in artwork units and multiplied by each scale below, so one set of bounds
    // has to serve them all.
    const Rect ink = artworkInkBounds(art);
    for (double scale : {0.5, 1.0, 2.5}) {
        const Raster r = rasterize(art, scale, scale);
        ASSERT_FALSE(r.empty());
        // The check goes one way: bounds may be looser than the drawing but not tighter. The one
        // pixel allowed on each side covers rounding out to whole pixels, as when an edge at 10.4
        // makes the raster start at 10.
        EXPECT_GE(r.originX, ink.x * scale - 1) << scale;
        EXPECT_GE(r.originY, ink.y * scale - 1) << scale;
        EXPECT_LE(r.originX + r.surface.width(), ink.right() * scale + 1) << scale;
        EXPECT_LE(r.originY + r.surface.height(), ink.bottom() * scale + 1) << scale;
    }
}

// The rows strain different sides: wide bold capitals push the width from either anchor,
// descenders and tall bars push the height, and the last row adds characters outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Table, InkBoundsHoldTheText,
    ::testing::Values(InkCase{"WWWWMMMM", ShapeDef::Align::Left, true, true},
                      InkCase{"WWWWMMMM", ShapeDef::Align::Right, true, false},
                      InkCase{"gjpqy|}_", ShapeDef::Align::Center, false, true},
                      InkCase{"\xc3\x89t\xc3\xa9 \xc3\x85", ShapeDef::Align::Left, true, true}));

}  // namespace
}  // namespace engine::test
