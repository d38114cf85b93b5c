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
