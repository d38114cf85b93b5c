// Blending a large redraw in bands on several threads: every band is taken exactly once, and
// the banded picture is byte for byte the one a single thread blends, whole or only where it
// changed. Built under ThreadSanitizer too.

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/band_pool.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

TEST(BandPool, TakesEveryPartOnceJobAfterJob) {
    for (const int helpers : {0, 1, 3}) {
        BandPool pool(helpers);
        EXPECT_EQ(pool.threads(), helpers + 1);
        // No parts, fewer parts than threads, many more; then again on the parked threads.
        for (const int parts : {0, 1, 2, 17, 64, 3, 64}) {
            std::vector<std::atomic<int>> taken(static_cast<std::size_t>(parts));
            auto part = [&](int i) { taken[static_cast<std::size_t>(i)].fetch_add(1); };
            pool.run(parts, part);
            for (int i = 0; i < parts; ++i)
                EXPECT_EQ(taken[static_cast<std::size_t>(i)].load(), 1)
                    << helpers << " helpers, part " << i << " of " << parts;
        }
    }
}

class Banded : public RenderFixture {
  protected:
    Banded()
        : singleCanvas(kWidth, kHeight), single(singleCanvas.renderer(), singleCanvas.surface()) {
        renderer.setBandedBlending(0);
        single.setBandedBlending(-1);
    }
    ~Banded() override { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest"); }

    // Both drawn: the banded target must hold the single thread's bytes, alpha included.
    void expectSame(const std::string& step) {
        ASSERT_TRUE(renderer.drawFrame(stage, kBackground));
        ASSERT_TRUE(single.drawFrame(stage, kBackground));
        EXPECT_GT(renderer.lastFrame().bandedBlends, 0) << step << ": not drawn in bands";
        EXPECT_EQ(single.lastFrame().bandedBlends, 0) << step;
        EXPECT_EQ(renderer.readTarget().pixels, single.readTarget().pixels) << step;
    }

    SoftwareCanvas singleCanvas;
    Renderer single;
};

TEST_F(Banded, PictureIsOneThreadsWholeAndWhereItChanged) {
    if (BandPool::defaultHelpers() == 0) GTEST_SKIP() << "one core: nothing to band on";
    // Every kind of copy, each reaching across band edges: translucent art so that the order
    // of blending shows, rotations whose rows start mid-shape, scaled and flipped copies.
    ArtworkDef patchy = rectArt(0, 0, 140, 110, 0xFFFF8000);
    patchy.shapes.push_back(rectShape(20, 15, 90, 70, 0x8030C060));
    patchy.shapes.push_back(rectShape(60, 0, 7, 110, 0xFF102030));
    const ArtworkDef veil = rectArt(0, 0, 300, 40, 0x60FFFFFF);
    const ArtworkDef window = rectArt(0, 0, 70, 60, 0xFFFFFFFF);
    Element& flat = add(stage, &patchy, 13, 7);
    Element& turned = add(stage, &patchy, 180, 40);
    turned.rotation = 33;
    Element& scaled = add(stage, &patchy, 40, 150);
    scaled.scaleX = 1.37, scaled.scaleY = 0.81, scaled.alpha = 0.7;
    Element& flipped = add(stage, &patchy, 390, 170);
    flipped.scaleX = -1;
    Element& over = add(stage, &veil, 30, 95);
    over.alpha = 0.5;
    Element& layer = add(stage, nullptr, 230, 180);
    Element& masked = add(layer, &patchy);
    masked.setMask(&add(layer, &window, 20, 10));

    for (const char* quality : {"nearest", "linear"}) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, quality);
        const std::vector<std::pair<std::string, std::function<void()>>> steps = {
            {"whole", [] {}},
            {"turned further", [&] { turned.rotation += 17.5; }},
            {"moved by a fraction", [&] { scaled.x += 0.4, scaled.y -= 2.6; }},
            {"faded", [&] { flat.alpha = flat.alpha > 0.5 ? 0.35 : 0.9; }},
            {"the veil moved down", [&] { over.y += 61; }},
        };
        for (const bool changesOnly : {false, true}) {
            renderer.setRedrawChangesOnly(changesOnly);
            single.setRedrawChangesOnly(changesOnly);
            for (const auto& [name, change] : steps) {
                change();
                expectSame(std::string(quality) + (changesOnly ? ", changes only, " : ", ") + name);
            }
        }
    }
}

}  // namespace
}  // namespace engine::test
