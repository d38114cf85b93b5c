// Stroke layers draw only what was appended since they last looked.
#include "engine/render/stroke_layer.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::test {
namespace {

std::uint32_t at(StrokeLayer& layer, int x, int y) {
    const Raster& r = layer.sprite().raster();
    return r.surface.pixel(x - r.originX, y - r.originY);
}

TEST(StrokeLayer, GrowsSegmentBySegmentWithoutStartingOver) {
    Graphics g;
    StrokeLayer layer;
    g.lineStyle(10, 0xFF00D70B);
    g.moveTo(10, 10);
    g.lineTo(50, 10);
    layer.update(g, 1, 1);
    EXPECT_EQ(at(layer, 30, 10), 0xFF00D70Bu);
    const std::size_t first = layer.commandsDrawn();

    // A stroke that wanders far outwards grows the raster and keeps what was drawn.
    g.lineTo(50, 400);
    g.lineTo(-300, 400);
    layer.update(g, 1, 1);
    EXPECT_EQ(layer.restarts(), 1u);
    EXPECT_EQ(layer.commandsDrawn(), first + 2);
    EXPECT_EQ(at(layer, 30, 10), 0xFF00D70Bu);
    EXPECT_EQ(at(layer, 50, 200), 0xFF00D70Bu);
    EXPECT_EQ(at(layer, -250, 400), 0xFF00D70Bu);

    // Nothing new: nothing drawn, version unchanged.
    const auto version = layer.sprite().version();
    layer.update(g, 1, 1);
    EXPECT_EQ(layer.sprite().version(), version);
}

TEST(StrokeLayer, AStrokeFarOffAnyScreenDrawsNothingThere) {
    Graphics g;
    StrokeLayer layer;
    g.lineStyle(10, 0xFF00D70B);
    g.moveTo(10, 10);
    g.lineTo(1e308, -1e308);
    layer.update(g, 2, 2);
    const Raster& r = layer.sprite().raster();
    EXPECT_LE(r.surface.width(), kMaxRasterSide);
    EXPECT_LE(r.surface.height(), kMaxRasterSide);
}

TEST(StrokeLayer, AVisibleAreaBoundsTheRasterAndKeepsItsPixels) {
    // A stroke that starts in a 100 x 80 zone and scribbles far beyond it, at scale 2.
    auto scribble = [](Graphics& g) {
        g.lineStyle(10, 0xFF00D70B);
        g.moveTo(50, 40);
        g.lineTo(900, 40);
        g.lineTo(900, 700);
        g.lineTo(-400, 700);
        g.lineTo(-400, 70);
        g.lineTo(60, 70);
    };
    Graphics bounded, open;
    bounded.setVisibleArea({0, 0, 100, 80});
    scribble(bounded);
    scribble(open);
    StrokeLayer small, whole;
    small.update(bounded, 2, 2);
    whole.update(open, 2, 2);
    // Within the zone's pixels and one of slack on each side, and the very pixels there that
    // the whole stroke has.
    const Raster& r = small.sprite().raster();
    const int x0 = r.originX, y0 = r.originY;
    const int x1 = x0 + r.surface.width(), y1 = y0 + r.surface.height();
    EXPECT_GE(x0, -1);
    EXPECT_GE(y0, -1);
    EXPECT_LE(x1, 201);
    EXPECT_LE(y1, 161);
    for (int y = -1; y < 161; ++y)
        for (int x = -1; x < 201; ++x) {
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            ASSERT_EQ(inside ? at(small, x, y) : 0u, at(whole, x, y)) << x << "," << y;
        }

    // A wider area draws every command again within it.
    bounded.setVisibleArea({0, 0, 1000, 80});
    small.update(bounded, 2, 2);
    EXPECT_EQ(small.restarts(), 2u);
    EXPECT_EQ(at(small, 1600, 80), 0xFF00D70Bu);
    EXPECT_LE(small.sprite().raster().surface.height(), 162);
}

TEST(StrokeLayer, ClearAndNewScaleStartOver) {
    Graphics g;
    StrokeLayer layer;
    g.lineStyle(10, 0xFFFF0000);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    layer.update(g, 1, 1);
    layer.update(g, 2, 0.5);
    EXPECT_EQ(layer.restarts(), 2u);
    EXPECT_EQ(channels(at(layer, 150, 0)).a, 255);  // drawn again at the new scale
    g.clear();
    layer.update(g, 2, 0.5);
    EXPECT_EQ(layer.restarts(), 3u);
    EXPECT_TRUE(layer.sprite().empty());
}

TEST(StrokeLayer, AMoveFoldedIntoTheLastCommandStartsTheNextSegment) {
    Graphics g;
    StrokeLayer layer;
    g.lineStyle(6, 0xFFFF0000);
    g.moveTo(0, 0);
    layer.update(g, 1, 1);
    g.moveTo(100, 100);  // replaces the move already seen
    g.lineTo(140, 100);
    layer.update(g, 1, 1);
    EXPECT_EQ(channels(at(layer, 120, 100)).a, 255);
    EXPECT_EQ(channels(at(layer, 30, 30)).a, 0);  // no segment from the old pen position
}

TEST(StrokeLayer, RectanglesAreFilledAndOutlinedByTheLineStyle) {
    Graphics g;
    StrokeLayer layer;
    g.beginFill(0xFFFF0000);
    g.drawRect(0, 0, 50, 50);
    g.endFill();
    layer.update(g, 1, 1);
    EXPECT_EQ(at(layer, 25, 25), 0xFFFF0000u);
    EXPECT_EQ(channels(at(layer, 52, 25)).a, 0);  // no outline without a line style

    g.lineStyle(8, 0xFF0000FF);
    g.fillRect(100, 0, 50, 50, 0xFFFF0000);
    layer.update(g, 1, 1);
    EXPECT_EQ(at(layer, 125, 25), 0xFFFF0000u);
    EXPECT_EQ(at(layer, 152, 25), 0xFF0000FFu);  // outlined by the line style
}

TEST(StrokeLayer, ARoundEndAtTheEndOfAStroke) {
    Graphics g;
    StrokeLayer layer;
    g.lineStyle(50, 0xFFFF0000);
    g.moveTo(100, 100);
    g.lineTo(200, 100);
    layer.update(g, 1, 1);
    EXPECT_EQ(channels(at(layer, 222, 100)).a, 255);  // within the round end
    EXPECT_EQ(channels(at(layer, 218, 118)).a, 0);    // a square end would cover this
    EXPECT_EQ(channels(at(layer, 150, 123)).a, 255);  // 50 units thick
    EXPECT_EQ(channels(at(layer, 150, 127)).a, 0);
}

}  // namespace
}  // namespace engine::test
