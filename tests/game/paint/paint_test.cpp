// The brush painter and the paint layers, on "KitPaintTest" through the headless game, pixels
// read through the renderer.

#include "../kit/kit_game.h"
#include "../kit/kit_scenes.h"
#include "engine/display/stage.h"
#include "engine/render/renderer.h"
#include "game/paint/drawing_class.h"
#include "game/paint/face_object.h"
#include "game/paint/mask_layer.h"
#include "game/paint/nail_color.h"

namespace game::test {
namespace {

// The channels are signed so that near() can subtract them either way round without wrapping.
struct Rgb {
    int r, g, b;
};

class PaintTest : public KitGame {
  protected:
    // Each test enters the scene anew, so no strokes or flags carry over from one to the next.
    void SetUp() override { enter("KitPaintTest", build<PlainTestScene>()); }

    engine::Stage& stage() { return game->runtime().stage(); }
    // The screen as drawn now, at a point of `space`'s coordinates.
    Rgb pixelAt(const engine::Element& space, engine::Point local) {
        // The frame is drawn on request, so strokes made since the last tick are included. The
        // point must fall on the screen, since its stage coordinates are used directly as a pixel
        // position.
        game->screen().present();
        const engine::Image screen = game->screen().lastFrame();
        const engine::Point p = space.localToGlobal(local);
        const std::uint32_t v = screen.at(static_cast<int>(p.x), static_cast<int>(p.y));
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }
    // Each channel is compared by itself, so {0, 215, 11} and {10, 205, 11} are near while a gap
    // of 13 in one channel is enough to fail. The slack absorbs small differences from blending.
    static bool near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // A painter on `target` that follows the screen, as one built on the stage does.
    std::unique_ptr<DrawingClass> painterOn(engine::Element& target, std::uint32_t color = 0xFF0000,
                                            double thickness = 0) {
        // A thickness of 0 asks for the default, which the first test checks. The caller owns the
        // painter, and as a local of the test it goes before the scene is torn down.
        return std::make_unique<DrawingClass>(game->runtime(), scene<PlainTestScene>().scope(),
                                              target, color, thickness);
    }
    void strokeAlong(const engine::Element& space, engine::Point from, engine::Point to) {
        driver().pressAt(space.localToGlobal(from));
        // The drag takes ten steps, so the stroke passes through points between its ends as a real
        // pointer would.
        driver().dragToAt(space.localToGlobal(to), 10);
        driver().releaseAt(space.localToGlobal(to));
    }
    // Finds the newest command of a kind, or null when there is none. The search runs backwards
    // because earlier strokes leave commands of the same kind. Testing i before lowering it keeps
    // the unsigned index from wrapping on an empty list.
    static const engine::GraphicsCommand* lastOf(const engine::Graphics& g,
                                                 engine::GraphicsCommand::Kind kind) {
        const auto commands = g.commands();
        for (std::size_t i = commands.size(); i-- > 0;)
            if (commands[i].kind == kind) return &commands[i];
        return nullptr;
    }
    // The cast to a reference throws if the scene holds another type under this name, so a wrong
    // scene fails at once.
    MaskColor& mask() { return dynamic_cast<MaskColor&>(driver().element("maskA")); }
    NailColor& nail() { return dynamic_cast<NailColor&>(driver().element("nail")); }
};

TEST_F(PaintTest, EventSourceIsTheScreenForATargetOnStageElseTheTarget) {
    engine::Element& room = driver().element("KitPaintTest");
    auto onStage = painterOn(room);
    EXPECT_EQ(onStage->eventObject(), &stage());
    EXPECT_EQ(onStage->sizeB(), DrawingClass::DEFAULT_THICKNESS);

    // The layers were built with their scene, off the stage: each follows its own target.
    EXPECT_EQ(mask().drawingC().eventObject(), &mask().eraser());
    // Being off the stage when built, a layer can hear just its own element. Starting it later on
    // the stage switches it to the screen, as the mask test shows.
    EXPECT_EQ(nail().drawingC().eventObject(), &nail().colorMC());
    EXPECT_EQ(mask().drawingC().sizeB(), 50);

    // The element is declared before the painter that refers to it, so it is destroyed after it.
    auto detached = std::make_unique<engine::Element>();
    DrawingClass offStage(game->runtime(), scene<PlainTestScene>().scope(), *detached, 0x00FF00,
                          12);
    EXPECT_EQ(offStage.eventObject(), detached.get());
    EXPECT_EQ(offStage.sizeB(), 12);
    // The painter draws on a child of its own, added last and therefore lying above what the
    // target already held.
    EXPECT_EQ(offStage.drawLine(), detached->children().back().get());
}

TEST_F(PaintTest, APressStartsAStrokeThatGrowsEachTickUntilTheRelease) {
    engine::Element& room = driver().element("KitPaintTest");
    auto painter = painterOn(room, 0x123456);
    painter->start();
    painter->start();  // twice is once
    // The style is set at the press, before the pointer has moved, which is why it can be read
    // right after.
    driver().pressAt({300, 600});
    const engine::Graphics& g = painter->drawLine()->graphics();
    const auto* style = lastOf(g, engine::GraphicsCommand::Kind::LineStyle);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->thickness, 50);
    // The painter takes colours as 0xRRGGBB and adds full alpha: 0x123456 is drawn as 0xFF123456.
    EXPECT_EQ(style->color, 0xFF123456u);
    painter->drawColor = 0xFF109C;  // the stroke being drawn keeps its colour
    driver().dragToAt({500, 600}, 5);
    EXPECT_EQ(lastOf(g, engine::GraphicsCommand::Kind::LineStyle)->color, 0xFF123456u);
    // The stroke has caught up with the pointer at the end of the drag, with no part of the path
    // left waiting for the release.
    EXPECT_EQ(lastOf(g, engine::GraphicsCommand::Kind::LineTo)->x, 500);
    // Held still, the stroke adds nothing.
    const std::size_t still = g.commandCount();
    // A stroke that added a point on every tick would grow without end while the button is held
    // still.
    ticks(30);
    EXPECT_EQ(g.commandCount(), still);
    driver().releaseAt({500, 600});
    // Moves after the release must add nothing either, so the same count is compared again.
    driver().moveAt({600, 650});
    ticks(3);
    EXPECT_EQ(g.commandCount(), still);
    EXPECT_FALSE(painter->drawing());
    // The next press takes the new colour.
    driver().pressAt({300, 700});
    EXPECT_EQ(lastOf(g, engine::GraphicsCommand::Kind::LineStyle)->color, 0xFFFF109Cu);
}

TEST_F(PaintTest, StopEndsTheStrokeAtOnceAndOffPressesDrawNothing) {
    engine::Element& room = driver().element("KitPaintTest");
    auto painter = painterOn(room);
    driver().pressAt({300, 600});
    driver().releaseAt({300, 600});
    EXPECT_TRUE(painter->drawLine()->graphics().empty());  // not started
    painter->start();
    driver().pressAt({300, 600});
    EXPECT_TRUE(painter->drawing());
    // The button is still down here. stop() ends the stroke itself and does not wait for a release
    // that the painter will no longer hear.
    painter->stop();
    // A second stop has no effect, just as a second start has none.
    painter->stop();
    EXPECT_FALSE(painter->drawing());
    const std::size_t count = painter->drawLine()->graphics().commandCount();
    // The pointer goes on moving with the button held, and the unchanged count shows that the
    // painter has let go of it.
    driver().dragToAt({500, 650}, 5);
    driver().releaseAt({500, 650});
    EXPECT_EQ(painter->drawLine()->graphics().commandCount(), count);
}

TEST_F(PaintTest, ResetDuringAStrokeLeavesTheLayerEmptyUntilTheNextPress) {
    engine::Element& room = driver().element("KitPaintTest");
    auto painter = painterOn(room);
    painter->start();
    driver().pressAt({300, 600});
    driver().dragToAt({400, 620}, 4);
    // The painter stays started after a reset, so the press further down draws again without
    // another start().
    painter->reset();
    driver().dragToAt({600, 700}, 8);  // still held and moving
    EXPECT_TRUE(painter->drawLine()->graphics().empty());
    // With the style gone as well, the rest of the held drag has nothing to continue from. Points
    // added without it would bring the old stroke back.
    EXPECT_FALSE(painter->drawLine()->graphics().hasLineStyle());
    driver().releaseAt({600, 700});
    driver().pressAt({200, 600});
    driver().dragToAt({250, 600}, 2);
    EXPECT_FALSE(painter->drawLine()->graphics().empty());
}

TEST_F(PaintTest, CompleteDrawOutlinesTheFillOnlyAfterAStrokeStyle) {
    engine::Element& room = driver().element("KitPaintTest");
    auto painter = painterOn(room, 0x00D70B, 20);
    // No press came before, so no line style is set. The fill is opaque red even though the
    // painter's own colour is 0x00D70B.
    painter->completeDraw(100, 80);
    const engine::Graphics& g = painter->drawLine()->graphics();
    ASSERT_NE(lastOf(g, engine::GraphicsCommand::Kind::BeginFill), nullptr);
    EXPECT_EQ(lastOf(g, engine::GraphicsCommand::Kind::BeginFill)->color, 0xFFFF0000u);
    EXPECT_EQ(lastOf(g, engine::GraphicsCommand::Kind::LineStyle), nullptr);
    // The bounds are exactly the size asked for, which would not hold if a line ran around the
    // rectangle.
    EXPECT_EQ(g.bounds(), (engine::Rect{0, 0, 100, 80}));  // no outline reaches outside

    painter->reset();
    painter->start();
    // A press and release without a move is enough to set the style of thickness 20, which then
    // applies to the rectangle drawn next.
    driver().pressAt({300, 600});
    driver().releaseAt({300, 600});
    painter->completeDraw(100, 80);
    const engine::Rect outlined = painter->drawLine()->graphics().bounds();
    EXPECT_LE(outlined.x, -10);  // half the stroke's 20 around the rectangle
    EXPECT_GE(outlined.right(), 110);
}

TEST_F(PaintTest, StrokesRevealTheMaskOnlyWhereDrawn) {
    MaskColor& layer = mask();
    const engine::Element& art = layer.pShape();
    // Read before anything is painted, when the mask is empty and the artwork hidden. The points
    // below are compared with this one sample, so the background has to look alike at all of them.
    const Rgb background = pixelAt(art, {200, 150});
    // The layer, built off the stage with its scene, follows the whole screen once started there.
    layer.startDraw();
    EXPECT_EQ(layer.drawingC().eventObject(), &stage());
    // The stroke covers x from 20 to 200 at y = 150 with a thickness of 50, so it reaches about 25
    // to each side.
    strokeAlong(layer.eraser(), {20, 150}, {200, 150});
    const Rgb painted = pixelAt(art, {100, 150});
    EXPECT_FALSE(near(painted, background));
    // The painter draws on the mask in its own colour, but what appears is the artwork under it.
    // The wider tolerance of 60 also rules out a mere tint of red.
    EXPECT_FALSE(near(painted, {255, 0, 0}, 60)) << "the stroke's colour never shows";
    // Not beyond the stroke: far from it, and beside it beyond its half thickness.
    EXPECT_TRUE(near(pixelAt(art, {320, 150}), background));
    // The point at y = 40 lies 110 from the stroke's middle and the one at y = 200 lies 50 from
    // it, both beyond the 25 of its half thickness.
    EXPECT_TRUE(near(pixelAt(art, {100, 40}), background));
    EXPECT_TRUE(near(pixelAt(art, {100, 200}), background));
}

TEST_F(PaintTest, StrokesAreKeptToTheArtworkTheyReveal) {
    MaskColor& layer = mask();
    const engine::Element& art = layer.pShape();
    const Rgb background = pixelAt(art, {100, 150});
    layer.startDraw();
    // From inside the artwork to far off the screen: all of the artwork it crossed is shown.
    strokeAlong(layer.eraser(), {20, 150}, {5000, 150});
    EXPECT_FALSE(near(pixelAt(art, {100, 150}), background));
    engine::Element& strokes = *layer.drawingC().drawLine();
    const engine::Rect area = strokes.graphics().visibleArea();
    // The artwork's bounds are taken in the strokes' coordinates, since the two rectangles can be
    // compared only in the same space.
    const engine::Rect artwork = art.bounds(strokes);
    // A union equal to the area itself means that the artwork lies wholly inside it, so the limit
    // cuts off nothing that should be revealed.
    EXPECT_EQ(area.unite(artwork), area);
    EXPECT_LT(area.right(), 1000) << "the layer is bounded to its artwork, not the stroke";
}

TEST_F(PaintTest, APressHeldWhenTheLayerStartsPaintsAtOnce) {
    MaskColor& layer = mask();
    const engine::Element& art = layer.pShape();
    const Rgb background = pixelAt(art, {100, 150});
    // The press that picks up a brush is already down when the brush's layer starts.
    driver().pressAt(layer.eraser().localToGlobal({20, 150}));
    // Starting has to take up a button that is already down. If it waited for a new press, the
    // drag below would paint nothing.
    layer.startDraw();
    driver().dragToAt(layer.eraser().localToGlobal({200, 150}), 10);
    EXPECT_FALSE(near(pixelAt(art, {100, 150}), background));
}

TEST_F(PaintTest, MaskColorRevealsWholeOnCompleteDrawAndHidesOnClearDraw) {
    MaskColor& layer = mask();
    const engine::Element& art = layer.pShape();
    layer.startDraw();
    // The point is far from any stroke, since none is made in this test. What shows there later
    // comes from completeDraw() alone.
    const Rgb hidden = pixelAt(art, {350, 250});
    layer.completeDraw();
    const Rgb shown = pixelAt(art, {350, 250});
    EXPECT_FALSE(near(shown, hidden));
    layer.clearDraw();
    EXPECT_TRUE(near(pixelAt(art, {350, 250}), hidden));
    // Painted again after clearDraw.
    layer.completeDraw();
    // Clearing leaves the layer usable: it can be filled again, with the same result and no new
    // start.
    EXPECT_TRUE(near(pixelAt(art, {350, 250}), shown));
}

TEST_F(PaintTest, MaskRemoveIsALayerOfItsOwnKind) {
    engine::Element& remove = driver().element("removeA");
    EXPECT_NE(dynamic_cast<MaskRemove*>(&remove), nullptr);
    // MaskRemove and MaskColor are both MaskLayers, but neither stands in for the other, so code
    // can tell them apart by a cast.
    EXPECT_EQ(dynamic_cast<MaskColor*>(&remove), nullptr);
    // The eraser is the mask of the artwork, which is how strokes drawn on the one reveal the
    // other.
    EXPECT_EQ(dynamic_cast<MaskLayer&>(remove).pShape().mask(),
              &dynamic_cast<MaskLayer&>(remove).eraser());
}

TEST_F(PaintTest, NailStrokesPaintInThePaletteColourAndBlackOutsideIt) {
    NailColor& n = nail();
    struct Case {
        int index;
        std::uint32_t color;
    };
    // Indices 0 and 2 share a colour. Those outside the palette, which are 6, -1 and 1 << 30 here,
    // give black, so both ends of the range are covered along with a very large number.
    for (Case c : {Case{0, 0x30CDFF}, Case{1, 0xFF109C}, Case{2, 0x30CDFF}, Case{3, 0xFDC13B},
                   Case{4, 0x00D70B}, Case{5, 0xC300B9}, Case{6, 0x000000}, Case{-1, 0x000000},
                   Case{1 << 30, 0x000000}}) {
        n.setColor(c.index);
        EXPECT_EQ(n.drawingC().drawColor, c.color) << c.index;
    }
    // A stroke on the nail itself (its event source) paints in the chosen colour.
    n.setColor(4);
    n.startDraw();
    strokeAlong(n.colorMC(), {-30, 0}, {30, 40});
    // The stroke goes from (-30, 0) to (30, 40), so (0, 20) is its midpoint.
    const Rgb painted = pixelAt(n.colorMC(), {0, 20});
    EXPECT_TRUE(near(painted, {0x00, 0xD7, 0x0B}));
    // clearDraw removes the strokes, not what the scene added to "colorMC".
    auto copy = std::make_unique<engine::Element>("copy");
    // addChild takes ownership and returns the plain pointer, which is kept to check that the same
    // element survives and not just one of the same name.
    engine::Element* added = n.colorMC().addChild(std::move(copy));
    n.clearDraw();
    // Just the painter's own line is emptied. Removing every child of colorMC instead would take
    // the added element with it.
    EXPECT_TRUE(n.drawingC().drawLine()->graphics().empty());
    EXPECT_EQ(n.colorMC().findChild("copy"), added);
    EXPECT_FALSE(near(pixelAt(n.colorMC(), {0, 20}), {0x00, 0xD7, 0x0B}));
}

TEST_F(PaintTest, AZoneStaysActivatedForTheVisit) {
    auto& zone = dynamic_cast<FaceObject&>(driver().element("over_1_1"));
    EXPECT_FALSE(zone.activated);
    // The flag is set from outside, and a hundred ticks pass to show that the zone's own running
    // does not reset it.
    zone.activated = true;
    ticks(100);
    EXPECT_TRUE(zone.activated);
}

}  // namespace
}  // namespace game::test
