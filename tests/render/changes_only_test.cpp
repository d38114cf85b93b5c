// Redrawing only what changed: a canvas that keeps its pixels and redraws the box around the
// items that appeared, went, moved or changed shows, frame after frame, exactly what a canvas
// cleared and drawn whole shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace engine::test {
namespace {

// Two renderers draw the same stage with the same background, one switched to redrawing changes
// only and the other left at its default, and their captured pixels are compared. A table of steps
// edits the shared stage one change at a time, with both renderers drawing after each. The edits
// add up, so a region left stale by one step can still show in a later comparison.
class ChangesOnly : public RenderFixture {
  protected:
    ChangesOnly()
        : wholeCanvas(kWidth, kHeight), whole(wholeCanvas.renderer(), wholeCanvas.surface()) {
        renderer.setRedrawChangesOnly(true);
    }

    // Both drawn; the picture kept and mended must be the picture drawn whole.
    void expectSame(const std::string& step) {
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
        // step.
        ASSERT_TRUE(renderer.drawFrame(stage, kBackground));
        ASSERT_TRUE(whole.drawFrame(stage, kBackground));
        EXPECT_EQ(renderer.captureScreen().pixels, whole.captureScreen().pixels) << step;
    }

    // Declared before the renderer built from it, since members are initialised in declaration
    // order and destroyed in reverse.
    SoftwareCanvas wholeCanvas;
    Renderer whole;
};

TEST_F(ChangesOnly, EveryKindOfChangeShowsWhatAWholeRedrawShows) {
    const ArtworkDef orange = rectArt(0, 0, 60, 40, 0xFFFF8000);
    // It overlaps the first orange at x 50..80, y 30..60, where blending it again over its own old
    // pixels would give a different colour.
    const ArtworkDef green = rectArt(0, 0, 50, 50, 0xC030C060);  // translucent over the rest
    const ArtworkDef window = rectArt(0, 0, 30, 30, 0xFFFFFFFF);
    const ArtworkDef back = rectArt(0, 0, 400, 300, 0xFF102030);
    Element& backdrop = add(stage, &back);
    Element& a = add(stage, &orange, 20, 20);
    Element& b = add(stage, &green, 50, 30);
    Element& c = add(stage, &orange, 200, 100);
    Element& layer = add(stage, nullptr, 250, 180);
    Element& masked = add(layer, &green);
    // The mask is a sibling inside the layer, so moving the layer carries both, while moving the
    // mask alone shifts just the revealed window.
    masked.setMask(&add(layer, &window, 10, 10));
    Element& paint = add(stage, nullptr);
    // Set by the step that adds an element and read by the one that removes it, so those two must
    // keep their order.
    Element* added = nullptr;
    // More changes far apart than the boxes a frame redraws in.
    const ArtworkDef dot = rectArt(0, 0, 8, 8, 0xFFFFFFFF);
    std::vector<Element*> dots;
    // Five columns by three rows: i = 7 lands at x 15 + 2 * 80 = 175, y 60 + 1 * 90 = 150.
    for (int i = 0; i < 15; ++i)
        dots.push_back(&add(stage, &dot, 15 + i % 5 * 80, 60 + i / 5 * 90));

    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"moved by a fraction of a pixel", [&] { a.x += 1.5; }},
        {"faded", [&] { b.alpha = 0.4; }},
        {"rotated", [&] { c.rotation = 30; }},
        {"flipped", [&] { c.scaleX = -1; }},
        {"scaled up", [&] { a.scaleX = a.scaleY = 1.7; }},
        {"hidden", [&] { b.visible = false; }},
        {"shown again, elsewhere", [&] { b.visible = true, b.x = 300, b.y = 20; }},
        {"put below another", [&] { stage.setChildIndex(&c, 1); }},
        {"the masked element moved", [&] { layer.x -= 40; }},
        {"its mask moved within it", [&] { masked.mask()->x += 7; }},
        {"a stroke painted",
         [&] {
             Graphics& g = paint.graphics();
             g.lineStyle(6, 0xFF5A2A4A);
             g.moveTo(30, 250);
             g.lineTo(180, 200);
         }},
        {"another art shown", [&] { a.setArtwork(&green); }},
        {"many far apart moved at once",
         [&] {
             for (Element* d : dots) d->y += 3;
         }},
        {"an element added", [&] { added = &add(stage, &orange, 120, 150); }},
        {"an element removed", [&] { stage.removeChild(added); }},
        {"the backdrop gone", [&] { stage.removeChild(&backdrop); }},
        {"moved off the canvas", [&] { a.x = -500; }},
    };
    for (const auto& [step, change] : steps) {
        change();
        expectSame(step);
    }
}

TEST_F(ChangesOnly, ANewBackgroundOrCanvasIsDrawnWhole) {
    const ArtworkDef orange = rectArt(0, 0, 60, 40, 0xFFFF8000);
    add(stage, &orange, 20, 20);
    ASSERT_TRUE(renderer.drawFrame(stage, kBackground));
    ASSERT_TRUE(renderer.drawFrame(stage, 0xFF000000));
    // This pixel lies outside the orange, x 20..80 and y 20..60, so it turns black only if the new
    // background reaches beyond the elements.
    EXPECT_EQ(renderer.captureScreen().at(200, 200), 0xFF000000u);

    SoftwareCanvas other(kWidth, kHeight);
    // The stage and background stay as they were; only the target differs, and it holds none of
    // the earlier frames.
    renderer.setTarget(other.renderer(), other.surface());
    ASSERT_TRUE(renderer.drawFrame(stage, 0xFF000000));
    ASSERT_TRUE(whole.drawFrame(stage, 0xFF000000));
    EXPECT_EQ(renderer.captureScreen().pixels, whole.captureScreen().pixels);
}

}  // namespace
}  // namespace engine::test
