// Rasterising ahead on worker threads: the workers draw exactly what the frame loop would, and a
// frame whose rasters are all new (drawn by the workers while the tree is walked) shows what the
// same frame shows once they are cached. Built under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/raster_workers.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

ArtworkDef textArt(const char* text, bool bold) {
    ShapeDef s;
    s.text = text;
    s.bold = bold;
    s.fontSize = 40;
    s.fill = solid(0xFF5A2A4A);
    return ArtworkDef{.shapes = {s}};
}

TEST(RasterWorkers, DrawWhatTheCallerWouldAtOnceAndInAnyOrder) {
    // Text too: the content font is matched once, by whichever thread asks first.
    const std::vector<ArtworkDef> arts = {rectArt(0, 0, 120, 60, 0xFFFF8000),
                                          textArt("For parents", true), textArt("Play", false),
                                          ArtworkDef{}};
    const double scales[] = {0.5, 1, 1.37, 2};
    RasterWorkers workers(4);
    std::vector<std::future<Raster>> drawn;
    for (const ArtworkDef& art : arts)
        for (double scale : scales) drawn.push_back(workers.rasterize(art, scale, scale * 0.8));
    std::size_t i = 0;
    for (const ArtworkDef& art : arts) {
        for (double scale : scales) {
            const Raster expected = rasterize(art, scale, scale * 0.8);
            const Raster got = drawn[i++].get();
            ASSERT_EQ(got.empty(), expected.empty()) << i;
            EXPECT_EQ(got.originX, expected.originX) << i;
            EXPECT_EQ(got.originY, expected.originY) << i;
            EXPECT_EQ(got.surface.toImage().pixels, expected.surface.toImage().pixels) << i;
        }
    }
}

TEST(RasterWorkers, GoingAwayDropsWhatHasNotStarted) {
    const ArtworkDef big = rectArt(0, 0, 2000, 2000, 0xFFFF8000);
    std::vector<std::future<Raster>> drawn;
    {
        RasterWorkers workers(1);
        for (int i = 0; i < 16; ++i) drawn.push_back(workers.rasterize(big, 2, 2));
    }
    int dropped = 0;
    for (std::future<Raster>& raster : drawn) {
        try {
            EXPECT_FALSE(raster.get().empty());
        } catch (const std::future_error&) {
            ++dropped;
        }
    }
    EXPECT_GT(dropped, 0);
}

TEST(RasterCache, ANewScreensRastersReplaceTheOldestRatherThanPileOntoThem) {
    // Rasters of 100 x 100 (40 KB); room for four.
    TextureCache cache;
    cache.setBudget(4 * 100 * 100 * 4);
    RasterWorkers workers(2);
    std::vector<ArtworkDef> arts;
    for (std::uint32_t i = 0; i < 6; ++i)
        arts.push_back(rectArt(0, 0, 100, 100, 0xFF000000u | (i * 40) << 8));
    auto frame = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) cache.artworkAhead(arts[i], 1, 1, workers);
        cache.finishAhead();
    };
    frame(0, 3);
    cache.endFrame();
    // The next screen's three, all drawn before the frame ends: the old ones make way as they
    // are asked for, not once all six are held.
    frame(3, 6);
    EXPECT_LE(cache.stats().bytes, 4u * 100 * 100 * 4);
    EXPECT_GE(cache.stats().evictions, 2u);
    for (std::size_t i = 3; i < 6; ++i) {
        const Sprite& sprite = cache.artwork(arts[i], 1, 1);
        EXPECT_EQ(sprite.width(), 100) << i;
    }
    EXPECT_EQ(cache.stats().misses, 6u);
}

// Art slow enough to draw that a frame asking for it finds it unfinished: outlined dots, 20 a
// row 15 units apart, over 300 x 240 units for 400 of them. With thousands, drawing takes
// tens of milliseconds, far longer than the walk that asks for it, even on a busy machine.
ArtworkDef busyArt(Argb color, int dots = 400) {
    ArtworkDef busy;
    for (int i = 0; i < dots; ++i) {
        ShapeDef dot = rectShape(i % 20 * 15, i / 20 * 12, 12, 10, color);
        dot.stroke = solid(0xFF5A2A4A);
        dot.strokeWidth = 3;
        busy.shapes.push_back(dot);
    }
    return busy;
}

class RasterAhead : public RenderFixture {};

TEST_F(RasterAhead, AFrameOfNewRastersShowsWhatItShowsOnceTheyAreCached) {
    // Two placements of one artwork, an artwork that draws nothing between them, text, and a
    // masked element whose content and mask are both new.
    const ArtworkDef orange = rectArt(0, 0, 60, 40, 0xFFFF8000);
    const ArtworkDef nothing{};
    const ArtworkDef label = textArt("Spa", true);
    const ArtworkDef square = rectArt(0, 0, 100, 100, 0xFF30C060);
    const ArtworkDef window = rectArt(0, 0, 50, 50, 0xFFFFFFFF);
    add(stage, &orange, 20, 20);
    add(stage, &nothing, 40, 40);
    add(stage, &orange, 120, 20).scaleX = 1.5;
    add(stage, &label, 20, 150);
    Element& layer = add(stage, nullptr, 250, 100);
    Element& content = add(layer, &square);
    content.setMask(&add(layer, &window, 25, 25));

    const Image first = draw("ahead_first");
    EXPECT_EQ(renderer.textures().stats().misses, 6u);
    EXPECT_EQ(first.at(30, 30), 0xFFFF8000u);
    EXPECT_EQ(first.at(200, 30), 0xFFFF8000u);                 // the wider copy
    EXPECT_EQ(first.at(300, 150), 0xFF30C060u);                // inside the mask's window
    EXPECT_EQ(first.at(260, 110), 0xFF000000u | kBackground);  // outside it
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);

    const Image cached = draw();
    EXPECT_EQ(renderer.textures().stats().misses, 6u);
    EXPECT_EQ(first.pixels, cached.pixels);
}

TEST_F(RasterAhead, AHeldFrameLeavesTheLastPictureAndTheArtComesWithinAFewFrames) {
    const ArtworkDef first = rectArt(0, 0, 100, 100, 0xFFFF8000);
    Element& shown = add(stage, &first, 10, 10);
    const Image before = draw();

    const ArtworkDef busy = busyArt(0xFF30C060);
    shown.setArtwork(&busy);
    int frames = 1;
    while (!renderer.drawFrame(stage, kBackground, NewRasters::Hold)) {
        EXPECT_EQ(renderer.captureScreen().pixels, before.pixels) << "held frame " << frames;
        // Whoever asks the cache outright for art still being drawn gets it whole.
        if (frames == 1) {
            EXPECT_FALSE(renderer.textures().artwork(busy, 1, 1).empty());
        }
        ++frames;
    }
    EXPECT_LE(frames, 21);
    const Image held = renderer.captureScreen();
    EXPECT_EQ(held.pixels, draw().pixels);
    EXPECT_NE(held.pixels, before.pixels);
    // Nothing new: never held.
    EXPECT_TRUE(renderer.drawFrame(stage, kBackground, NewRasters::Hold));
}

TEST_F(RasterAhead, HeldFramesTakeOnTheNewArtsCompositesAFewAtATime) {
    // Three masked elements, each composite larger than what one frame takes on: each comes in
    // a frame of its own, and the picture shown at the end is the whole one.
    const ArtworkDef before = rectArt(0, 0, 100, 100, 0xFFFF8000);
    const ArtworkDef cover = rectArt(0, 0, 700, 700, 0xFFFFFFFF);
    ArtworkDef wide[] = {rectArt(0, 0, 700, 700, 0xFF30C060), rectArt(0, 0, 700, 700, 0xFF3060C0),
                         rectArt(0, 0, 700, 700, 0xFFC03060)};
    for (ArtworkDef& art : wide)
        for (const ShapeDef& dot : busyArt(0xFFFFFF00, 2000).shapes) art.shapes.push_back(dot);
    std::vector<Element*> contents;
    for (int i = 0; i < 3; ++i) {
        Element& layer = add(stage, nullptr, -200 + 120 * i, -200);
        Element& content = add(layer, &before);
        content.setMask(&add(layer, &cover));
        contents.push_back(&content);
    }
    draw();
    for (int i = 0; i < 3; ++i) contents[i]->setArtwork(&wide[i]);
    // Asked for just now, the new rasters cannot be done; later frames come once they are, as
    // on a display whose frames are far apart next to a raster's drawing.
    ASSERT_FALSE(renderer.drawFrame(stage, kBackground, NewRasters::Hold));
    int frames = 1, composites = renderer.lastFrame().maskComposites;
    bool shown = false;
    while (!shown) {
        while (!renderer.textures().aheadDone()) std::this_thread::yield();
        shown = renderer.drawFrame(stage, kBackground, NewRasters::Hold);
        EXPECT_LE(renderer.lastFrame().maskComposites, 1) << "frame " << frames;
        composites += renderer.lastFrame().maskComposites;
        ++frames;
    }
    EXPECT_LE(frames, 21);
    EXPECT_EQ(composites, 3);
    const Image last = renderer.captureScreen();
    EXPECT_EQ(last.at(390, 290), 0xFFC03060u);
    EXPECT_EQ(last.pixels, draw().pixels);
}

// Where the art still being drawn sits in a masked element: its content, its mask, or the
// content of a masked element inside it.
enum class BusySide { Content, Mask, Nested };

class HeldMask : public RenderFixture, public ::testing::WithParamInterface<BusySide> {};

TEST_P(HeldMask, AFrameThatMayBeHeldNeitherWaitsForItsRastersNorShowsItHalfDone) {
    const ArtworkDef plain = rectArt(0, 0, 120, 120, 0xFFFF8000);
    const ArtworkDef window = rectArt(0, 0, 60, 60, 0xFFFFFFFF);
    const ArtworkDef busy = busyArt(0xFF30C060, 2000);
    Element& layer = add(stage, nullptr, 40, 40);
    Element& content = add(layer, &plain);
    Element& mask = add(layer, &window, 30, 30);
    content.setMask(&mask);
    Element& inner = add(content, &plain);
    inner.setMask(&add(content, &window, 10, 10));
    const Image before = draw();

    switch (GetParam()) {
        case BusySide::Content:
            content.setArtwork(&busy);
            break;
        case BusySide::Mask:
            mask.setArtwork(&busy);
            break;
        case BusySide::Nested:
            inner.setArtwork(&busy);
            break;
    }
    // Asked for just now, the new raster cannot be done: the frame is held, not waited.
    ASSERT_FALSE(renderer.drawFrame(stage, kBackground, NewRasters::Hold));
    int frames = 1;
    do {
        EXPECT_EQ(renderer.captureScreen().pixels, before.pixels) << "held frame " << frames;
        ++frames;
    } while (!renderer.drawFrame(stage, kBackground, NewRasters::Hold));
    EXPECT_LE(frames, 21);
    const Image shown = renderer.captureScreen();
    EXPECT_NE(shown.pixels, before.pixels);
    EXPECT_EQ(shown.pixels, draw().pixels);
}

std::string sideName(const ::testing::TestParamInfo<BusySide>& info) {
    switch (info.param) {
        case BusySide::Content:
            return "Content";
        case BusySide::Mask:
            return "Mask";
        case BusySide::Nested:
            return "Nested";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Sides, HeldMask,
                         ::testing::Values(BusySide::Content, BusySide::Mask, BusySide::Nested),
                         sideName);

}  // namespace
}  // namespace engine::test
