// The compositor: draw order, visibility, alpha, flips, rotation, device scale, masks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "render_fixture.h"

namespace engine::test {
namespace {

using Compositor = RenderFixture;

TEST_F(Compositor, DrawsInTreeOrderAndHidesInvisibleSubtrees) {
    const ArtworkDef red = rectArt(0, 0, 100, 100, 0xFFFF0000);
    const ArtworkDef green = rectArt(0, 0, 100, 100, 0xFF00FF00);
    add(stage, &red, 10, 10);
    Element& top = add(stage, &green, 60, 60);
    Element& hidden = add(stage, nullptr, 0, 0);
    add(hidden, &red, 250, 10);
    hidden.visible = false;
    const Image screen = draw("order");
    EXPECT_EQ(screen.at(30, 30), 0xFFFF0000u);
    EXPECT_EQ(screen.at(80, 80), 0xFF00FF00u);  // the later sibling is on top
    EXPECT_EQ(screen.at(300, 50), 0xFF000000u | kBackground);
    top.visible = false;
    EXPECT_EQ(draw().at(80, 80), 0xFFFF0000u);
}

struct AlphaCase {
    double parent, child;
    int expectedRed;  // red over the blue-ish background, red channel
};

class AlphaIsClampedAndMultiplied : public RenderFixture,
                                    public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaIsClampedAndMultiplied, Shown) {
    const ArtworkDef white = rectArt(0, 0, 50, 50, 0xFFFFFFFF);
    Element& group = add(stage, nullptr);
    Element& e = add(group, &white, 20, 20);
    group.alpha = GetParam().parent;
    e.alpha = GetParam().child;
    const Rgba p = channels(draw().at(40, 40));
    // Background red is 0x20; white at alpha a shows 0x20 + (0xFF - 0x20) * a.
    EXPECT_NEAR(p.r, GetParam().expectedRed, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, AlphaIsClampedAndMultiplied,
                         ::testing::Values(AlphaCase{1, -0.5, 0x20}, AlphaCase{1, 0, 0x20},
                                           AlphaCase{1, 0.5, 0x20 + (0xFF - 0x20) / 2},
                                           AlphaCase{1, 1, 0xFF}, AlphaCase{1, 1.8, 0xFF},
                                           AlphaCase{0.5, 2, 0x20 + (0xFF - 0x20) / 2},
                                           AlphaCase{-1, 1, 0x20},
                                           AlphaCase{3, 0.5, 0x20 + (0xFF - 0x20) / 2}));

// Artwork 100 x 40 with a mark on its left fifth: white body, red mark.
ArtworkDef leftMarked() {
    return ArtworkDef{
        .shapes = {rectShape(0, 0, 100, 40, 0xFFFFFFFF), rectShape(0, 0, 20, 40, 0xFFFF0000)}};
}

struct FlipCase {
    const char* name;
    double scaleX, scaleY, rotation;
    int markX, markY;  // a pixel that must show the mark
    int bodyX, bodyY;  // a pixel that must show the body
};

class Flips : public RenderFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flips, PutTheMarkWhereTheTransformSends) {
    const ArtworkDef art = leftMarked();
    Element& e = add(stage, &art, 200, 150);
    e.scaleX = GetParam().scaleX;
    e.scaleY = GetParam().scaleY;
    e.rotation = GetParam().rotation;
    const Image screen = draw(std::string("flip_") + GetParam().name);
    EXPECT_EQ(screen.at(GetParam().markX, GetParam().markY), 0xFFFF0000u);
    EXPECT_EQ(screen.at(GetParam().bodyX, GetParam().bodyY), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Flips,
    ::testing::Values(FlipCase{"none", 1, 1, 0, 205, 170, 280, 170},
                      // Flipped horizontally it spans x 100..200: the mark is on the right.
                      FlipCase{"x", -1, 1, 0, 195, 170, 120, 170},
                      // Flipped vertically it spans y 110..150.
                      FlipCase{"y", 1, -1, 0, 205, 130, 280, 130},
                      FlipCase{"both", -1, -1, 0, 195, 130, 120, 130},
                      // A half turn is both flips.
                      FlipCase{"halfTurn", 1, 1, 180, 195, 130, 120, 130},
                      // A quarter turn clockwise: the artwork hangs down from the origin, the
                      // mark at the top.
                      FlipCase{"quarterTurn", 1, 1, 90, 180, 155, 180, 230},
                      // Flipped and scaled non-uniformly: x 0..-200, y 0..20 from the origin.
                      FlipCase{"scaled", -2, 0.5, 0, 190, 160, 50, 160}),
    [](const auto& info) { return std::string(info.param.name); });

// Rotated and flipped copies onto a software canvas are blitted by the compositor itself; they
// must look as SDL's own copy does, whichever way the texture is filtered.
struct TransformCase {
    const char* name;
    double x, y, scaleX, scaleY, rotation, alpha;
    bool smooth;
};

class TransformedCopies : public RenderFixture,
                          public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformedCopies, MatchSdlsOwnCopy) {
    const TransformCase& c = GetParam();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, c.smooth ? "linear" : "nearest");
    ArtworkDef art = leftMarked();
    art.shapes.push_back(rectShape(40, 8, 30, 24, 0x80008000));  // a translucent patch
    auto place = [&](Stage& on) {
        auto e = std::make_unique<Element>();
        e->setArtwork(&art);
        e->x = c.x, e->y = c.y, e->scaleX = c.scaleX, e->scaleY = c.scaleY;
        e->rotation = c.rotation, e->alpha = c.alpha;
        on.addChild(std::move(e));
    };
    place(stage);
    const Image ours = draw(std::string("transformed_") + c.name);
    SoftwareCanvas sdlCanvas(kWidth, kHeight);
    Stage sdlStage(kWidth, kHeight);
    place(sdlStage);
    Image theirs;
    {
        Renderer sdlsOwn(sdlCanvas.renderer());  // no surface: SDL copies
        sdlsOwn.drawFrame(sdlStage, kBackground);
        theirs = sdlsOwn.captureScreen();
    }
    if (const char* out = std::getenv("PELLORIA_RENDER_TEST_OUT"))
        Surface::fromImage(theirs).writePng(std::string(out) + "/transformed_" + c.name +
                                            "_sdl.png");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    ASSERT_EQ(ours.pixels.size(), theirs.pixels.size());
    // Sampling and filtering may move an edge by a pixel or blend it otherwise: each channel of
    // ours must lie within what SDL's picture has at that place and next to it.
    int drawn = 0, misplaced = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (theirs.at(x, y) != (0xFF000000u | kBackground)) ++drawn;
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgba q = channels(theirs.at(std::clamp(x + dx, 0, kWidth - 1),
                                                      std::clamp(y + dy, 0, kHeight - 1)));
                    const int c[3] = {q.r, q.g, q.b};
                    for (int k = 0; k < 3; ++k)
                        lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
                }
            const Rgba p = channels(ours.at(x, y));
            const int c[3] = {p.r, p.g, p.b};
            for (int k = 0; k < 3; ++k)
                if (c[k] < lo[k] - 12 || c[k] > hi[k] + 12) {
                    ++misplaced;
                    break;
                }
        }
    EXPECT_GT(drawn, 500);
    EXPECT_LT(misplaced, drawn / 100) << misplaced << " of " << drawn << " pixels misplaced";
    EXPECT_GT(renderer.lastFrame().drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransformedCopies,
    ::testing::Values(TransformCase{"turned", 200, 150, 1, 1, 30, 1, false},
                      TransformCase{"turnedSmooth", 200, 150, 1, 1, 30, 1, true},
                      TransformCase{"quarter", 200, 100, 1, 1, 90, 1, false},
                      TransformCase{"flippedX", 250, 100, -1, 1, 0, 1, false},
                      TransformCase{"flippedY", 100, 150, 1, -1, 0, 1, true},
                      TransformCase{"scaledFlippedTurned", 200, 150, -1.5, 0.8, -50, 1, true},
                      TransformCase{"faded", 200, 150, 1.2, 1.2, 15, 0.5, false},
                      // Partly off every edge of the target.
                      TransformCase{"overTheEdge", 20, 10, 5, 9, 40, 1, false},
                      TransformCase{"overTheEdgeSmooth", 380, 290, 4, 6, 130, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Compositor, NonUniformDeviceScaleIsRasterisedSharp) {
    // A 1280 x 800 design stretched to 400 x 300 device pixels: the host scales itself, the
    // artwork inside is rasterised at the stretch, not blitted scaled.
    Element& host = add(stage, nullptr);
    host.scaleX = 400.0 / 1280.0;
    host.scaleY = 300.0 / 800.0;
    const ArtworkDef art = rectArt(0, 0, 641, 400, 0xFFFFFFFF);
    add(host, &art, 0, 0);
    const Image screen = draw("device_scale");
    // x edge at 641 * 0.3125 = 200.3125: pixel 199 full, pixel 200 a third covered, 201 none.
    EXPECT_EQ(channels(screen.at(199, 100)).r, 255);
    EXPECT_NEAR(channels(screen.at(200, 100)).r, 0x20 + (255 - 0x20) * 0.3125, 6);
    EXPECT_EQ(channels(screen.at(201, 100)).r, 0x20);
    // y edge at 400 * 0.375 = 150 exactly: crisp.
    EXPECT_EQ(channels(screen.at(100, 149)).r, 255);
    EXPECT_EQ(channels(screen.at(100, 150)).r, 0x20);
    // One raster at that scale, reused from frame to frame.
    EXPECT_EQ(renderer.textures().stats().misses, 1u);
    draw();
    EXPECT_EQ(renderer.textures().stats().misses, 1u);
    // A new screen size means a new raster.
    host.scaleX = 1;
    draw();
    EXPECT_EQ(renderer.textures().stats().misses, 2u);
}

TEST_F(Compositor, AScaleAnimationSharesRastersAndTheRestingScaleGetsItsOwn) {
    const ArtworkDef art = rectArt(0, 0, 100, 100, 0xFFFFFFFF);
    Element& e = add(stage, &art, 10, 10);
    for (int frame = 0; frame <= 40; ++frame) {
        e.scaleX = e.scaleY = 0.5 + frame / 40.0;
        draw();
    }
    // Eight ladder steps per octave over 0.5..1.5, plus the first, resting frame.
    EXPECT_LE(renderer.textures().stats().misses, 16u);
    const std::uint64_t during = renderer.textures().stats().misses;
    // At rest at 1.5 the next frame is rasterised at exactly that scale: 150 pixels, sharp.
    const Image screen = draw();
    EXPECT_EQ(renderer.textures().stats().misses, during + 1);
    EXPECT_EQ(screen.at(159, 159), 0xFFFFFFFFu);
    EXPECT_EQ(screen.at(160, 160), 0xFF000000u | kBackground);
}

// A paint layer: artwork shown only where the strokes of its eraser are.
struct MaskedLayer {
    ArtworkDef art = rectArt(0, 0, 200, 100, 0xFFFF8000);
    Element* layer = nullptr;
    Element* shape = nullptr;
    Element* eraser = nullptr;

    explicit MaskedLayer(Element& parent) {
        layer = parent.addChild(std::make_unique<Element>("layer"));
        layer->x = 50;
        layer->y = 50;
        shape = layer->addChild(std::make_unique<Element>("pShape"));
        shape->setArtwork(&art);
        eraser = layer->addChild(std::make_unique<Element>("eraser"));
        shape->setMask(eraser);
    }
};

TEST_F(Compositor, MaskRevealsOnlyWhereStrokesAre) {
    MaskedLayer m(stage);
    const std::uint32_t bg = 0xFF000000u | kBackground;
    // Nothing painted: nothing shows, and the mask itself is never drawn.
    EXPECT_EQ(draw("mask_empty").at(100, 100), bg);

    Graphics& g = m.eraser->graphics();
    g.lineStyle(20, 0xFFFF0000);
    g.moveTo(20, 50);
    g.lineTo(120, 50);
    Image screen = draw("mask_stroke");
    EXPECT_EQ(screen.at(120, 100), 0xFFFF8000u);  // on the stroke: the artwork
    EXPECT_EQ(screen.at(120, 70), bg);            // off the stroke
    EXPECT_EQ(screen.at(200, 100), bg);           // past the stroke's end
    EXPECT_EQ(screen.at(50 + 5, 100), bg);        // left of its round cap
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);

    // Unchanged on both sides, or only moved: the composited result is reused.
    draw();
    EXPECT_EQ(renderer.lastFrame().maskComposites, 0);
    m.layer->x += 30;
    screen = draw();
    EXPECT_EQ(renderer.lastFrame().maskComposites, 0);
    EXPECT_EQ(screen.at(150, 100), 0xFFFF8000u);

    // Growing the stroke reveals more, a segment at a time.
    g.lineTo(180, 50);
    screen = draw("mask_grown");
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);
    EXPECT_EQ(screen.at(80 + 175, 100), 0xFFFF8000u);
    // Outside the artwork a stroke reveals nothing.
    g.lineTo(260, 50);
    screen = draw();
    EXPECT_EQ(screen.at(80 + 230, 100), bg);

    // Filling the whole artwork shows it whole; clearing hides it again.
    g.fillRect(0, 0, 200, 100, 0xFFFF0000);
    screen = draw("mask_filled");
    EXPECT_EQ(screen.at(85, 55), 0xFFFF8000u);
    EXPECT_EQ(screen.at(275, 145), 0xFFFF8000u);
    g.clear();
    screen = draw();
    EXPECT_EQ(screen.at(150, 100), bg);
}

TEST_F(Compositor, AStrokeGrowingInsideItsLayerRecompositesOnlyWhereItLands) {
    MaskedLayer m(stage);
    Graphics& g = m.eraser->graphics();
    // A thin frame round the artwork makes the stroke layer cover all of it at once.
    g.lineStyle(4, 0xFFFF0000);
    g.moveTo(0, 0);
    g.lineTo(200, 0);
    g.lineTo(200, 100);
    g.lineTo(0, 100);
    g.lineTo(0, 0);
    draw();
    g.lineStyle(30, 0xFFFF0000);
    g.moveTo(50, 50);
    g.lineTo(150, 50);
    const Image partial = draw("mask_partial");
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);
    EXPECT_EQ(renderer.lastFrame().maskPartialComposites, 1);
    EXPECT_EQ(partial.at(150, 100), 0xFFFF8000u);
    EXPECT_EQ(partial.at(150, 75), 0xFF000000u | kBackground);
    // The same tree drawn whole by a renderer that sees it for the first time.
    SoftwareCanvas other(kWidth, kHeight);
    Renderer fresh(other.renderer(), other.surface());
    fresh.drawFrame(stage, kBackground);
    EXPECT_EQ(fresh.lastFrame().maskPartialComposites, 0);
    EXPECT_TRUE(fresh.captureScreen().pixels == partial.pixels);
}

TEST_F(Compositor, MaskedElementFadesWithItsAlpha) {
    MaskedLayer m(stage);
    m.eraser->graphics().fillRect(0, 0, 200, 100, 0xFFFF0000);
    m.shape->alpha = 0.5;
    const Rgba p = channels(draw().at(100, 100));
    EXPECT_NEAR(p.r, (0xFF + 0x20) / 2, 2);
    EXPECT_NEAR(p.g, (0x80 + 0x40) / 2, 2);
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);
    m.shape->alpha = 0.25;
    draw();
    EXPECT_EQ(renderer.lastFrame().maskComposites, 0);  // a fade is applied at composite time
}

TEST_F(Compositor, DestroyedMaskMeansNoMask) {
    MaskedLayer m(stage);
    draw();
    m.layer->removeChild(m.eraser);
    EXPECT_EQ(draw().at(100, 100), 0xFFFF8000u);
}

TEST_F(Compositor, APaintLayerParkedOffTheScreenOrClearedLetsItsRastersGo) {
    MaskedLayer m(stage);
    Graphics& g = m.eraser->graphics();
    g.fillRect(0, 0, 200, 100, 0xFFFF0000);
    draw();
    const std::size_t artwork = renderer.textures().stats().bytes;
    // The stroke raster (with a pixel of slack round it) and the composite.
    const std::size_t painted = renderer.layerBytes();
    EXPECT_GE(painted, 2u * 200 * 100 * 4);

    // Parked just past the right edge, as a panel waits to slide in: only its strokes stay.
    m.layer->x = kWidth;
    draw();
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer.lastFrame().maskComposites, 0);
    EXPECT_LT(renderer.layerBytes(), painted / 2 + 202 * 102 * 4);
    // Its artwork stays rasterised, ready to slide in.
    EXPECT_EQ(renderer.textures().stats().bytes, artwork);
    // One column back in view: composited again, whole.
    m.layer->x = kWidth - 1;
    Image screen = draw();
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);
    EXPECT_EQ(screen.at(kWidth - 1, 100), 0xFFFF8000u);
    m.layer->x = 50;
    screen = draw();
    EXPECT_EQ(screen.at(100, 100), 0xFFFF8000u);
    EXPECT_EQ(screen.at(249, 149), 0xFFFF8000u);

    // Cleared: nothing of the layer is kept while it waits for new strokes.
    g.clear();
    draw();
    EXPECT_EQ(renderer.layerBytes(), 0u);
    g.lineStyle(20, 0xFFFF0000);
    g.moveTo(20, 50);
    g.lineTo(120, 50);
    EXPECT_EQ(draw().at(120, 100), 0xFFFF8000u);
}

// A panel parked beside the screen shows its list through an artwork mask: while the mask is
// off the screen neither side costs a raster, and the frame it comes into view draws both.
TEST_F(Compositor, APanelParkedBesideTheScreenIsRasterisedOnceItsMaskComesIntoView) {
    const ArtworkDef list = rectArt(0, 0, 100, 400, 0xFFFF8000);
    const ArtworkDef window = rectArt(0, 0, 100, 100, 0xFFFFFFFF);
    Element& panel = add(stage, nullptr, kWidth + 20, 50);
    Element& holder = add(panel, &list);
    Element& holderMask = add(panel, &window);
    holder.setMask(&holderMask);
    draw();
    EXPECT_EQ(renderer.textures().stats().misses, 0u);
    EXPECT_EQ(renderer.lastFrame().drawCalls, 0);
    EXPECT_EQ(renderer.layerBytes(), 0u);

    panel.x = kWidth - 1;  // one column in view
    Image screen = draw();
    EXPECT_EQ(renderer.textures().stats().misses, 2u);
    EXPECT_EQ(renderer.lastFrame().maskComposites, 1);
    EXPECT_EQ(screen.at(kWidth - 1, 100), 0xFFFF8000u);
    panel.x = 100;
    screen = draw();
    EXPECT_EQ(screen.at(150, 100), 0xFFFF8000u);
    EXPECT_EQ(screen.at(150, 200), 0xFF000000u | kBackground);  // the list beyond its mask
}

// Art placed off the render target (a panel parked above the screen) costs no raster; once in
// view it is drawn as usual.
struct PlacementCase {
    const char* name;
    double x, y, parentScale;
    bool drawn;
};

class OffTargetArtwork : public RenderFixture,
                         public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(OffTargetArtwork, IsNeitherRasterisedNorDrawn) {
    const ArtworkDef art = rectArt(0, 0, 100, 100, 0xFFFFFFFF);
    Element& parent = add(stage, nullptr);
    parent.scaleX = parent.scaleY = GetParam().parentScale;
    Element& e = add(parent, &art, GetParam().x, GetParam().y);
    draw();
    EXPECT_EQ(renderer.textures().stats().misses, GetParam().drawn ? 1u : 0u);
    EXPECT_EQ(renderer.lastFrame().drawCalls, GetParam().drawn ? 1 : 0);
    e.x = e.y = 10;
    parent.scaleX = parent.scaleY = 1;
    EXPECT_EQ(draw().at(50, 50), 0xFFFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OffTargetArtwork,
    ::testing::Values(PlacementCase{"parked_above", 0, -1150, 1, false},
                      PlacementCase{"past_the_right_edge", 401, 10, 1, false},
                      PlacementCase{"one_column_in_on_the_left", -99.5, 10, 1, true},
                      PlacementCase{"one_row_in_at_the_bottom", 10, 299.5, 1, true},
                      PlacementCase{"moved_off_by_its_parent_scale", 150, 150, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each picture is held once: on a software canvas as the raster the compositor blends itself,
// for SDL's own copies as the texture, the raster dropped once uploaded.
struct HeldCase {
    const char* name;
    bool onCanvasSurface;
};

class APicture : public RenderFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(APicture, IsHeldOnce) {
    const ArtworkDef art = rectArt(0, 0, 100, 50, 0x80FF0000);
    Element& e = add(stage, &art, 20, 20);
    e.rotation = 10;  // a rotated copy too may not make a texture on the canvas
    const ArtworkDef plain = rectArt(0, 0, 60, 40, 0xFF00FF00);
    add(stage, &plain, 200, 100);
    Renderer drawing(canvas.renderer(), GetParam().onCanvasSurface ? canvas.surface() : nullptr);
    drawing.drawFrame(stage, kBackground);
    drawing.drawFrame(stage, kBackground);
    const Rgba p = channels(drawing.captureScreen().at(230, 120));
    EXPECT_EQ(p.g, 255);
    for (const ArtworkDef* a : {&art, &plain}) {
        Sprite& sprite = drawing.textures().artwork(*a, 1, 1);
        EXPECT_EQ(sprite.holdsRaster(), GetParam().onCanvasSurface);
        EXPECT_EQ(sprite.holdsTexture(), !GetParam().onCanvasSurface);
    }
    EXPECT_EQ(drawing.textures().stats().misses, 2u);
    EXPECT_EQ(drawing.textures().stats().bytes, (100u * 50 + 60 * 40) * 4);
}

INSTANTIATE_TEST_SUITE_P(Table, APicture,
                         ::testing::Values(HeldCase{"onTheCanvas", true},
                                           HeldCase{"throughSdlTextures", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Premultiplied rasters blended over the canvas, rounded: SDL's straight-alpha blend of the same
// picture truncates, and shows translucent pixels up to two levels darker.
TEST_F(Compositor, TranslucentPixelsBlendAsSdlBlendsThem) {
    const ArtworkDef art{.shapes = {rectShape(0, 0, 40, 40, 0x80FF8000),
                                    rectShape(40, 0, 40, 40, 0x20FFFFFF),
                                    rectShape(80, 0, 40, 40, 0xC0000000)}};
    Element& e = add(stage, &art, 10, 10);
    const Image ours = draw("translucent");
    e.alpha = 0.5;
    const Image faded = draw();
    SoftwareCanvas sdlCanvas(kWidth, kHeight);
    Renderer sdlsOwn(sdlCanvas.renderer());
    e.alpha = 1;
    sdlsOwn.drawFrame(stage, kBackground);
    const Image theirs = sdlsOwn.captureScreen();
    e.alpha = 0.5;
    sdlsOwn.drawFrame(stage, kBackground);
    const Image theirsFaded = sdlsOwn.captureScreen();
    for (int x : {30, 70, 110}) {
        for (const auto& [a, b] : {std::pair{&ours, &theirs}, std::pair{&faded, &theirsFaded}}) {
            const Rgba p = channels(a->at(x, 30)), q = channels(b->at(x, 30));
            EXPECT_EQ(p.a, 255);
            EXPECT_NEAR(p.r, q.r, 2) << x;
            EXPECT_NEAR(p.g, q.g, 2) << x;
            EXPECT_NEAR(p.b, q.b, 2) << x;
        }
    }
    // Half red over the background's 0x20: 0x80 + 0x20 * 0x7F / 0xFF.
    EXPECT_EQ(channels(ours.at(30, 30)).r, 0x80 + (0x20 * 0x7F + 127) / 255);
    EXPECT_EQ(ours.at(5, 5), 0xFF000000u | kBackground);
}

TEST_F(Compositor, AnUploadedRasterIsHeldOnceAndDrawnAgainForAMask) {
    // 100 x 100 white with a red top half, held once; a mask over it composites from cairo's
    // pixels and gets the same picture.
    const ArtworkDef art{
        .shapes = {rectShape(0, 0, 100, 100, 0xFFFFFFFF), rectShape(0, 0, 100, 50, 0xFFFF0000)}};
    Element& e = add(stage, &art, 20, 20);
    draw();
    EXPECT_EQ(renderer.textures().stats().bytes, 100u * 100u * 4u);
    const ArtworkDef window = rectArt(0, 0, 100, 60, 0xFFFFFFFF);
    Element& mask = add(stage, &window, 20, 50);
    e.setMask(&mask);
    const Image screen = draw("mask_over_dropped_raster");
    EXPECT_EQ(screen.at(60, 40), 0xFF000000u | kBackground);  // above the mask
    EXPECT_EQ(screen.at(60, 60), 0xFFFF0000u);
    EXPECT_EQ(screen.at(60, 100), 0xFFFFFFFFu);
    EXPECT_EQ(screen.at(60, 115), 0xFF000000u | kBackground);  // past the art
}

TEST_F(Compositor, TheCacheKeepsToItsBudgetAndScaleAnimationsToTheirShare) {
    // Each raster 100 x 100 (40 KB); a budget of four leaves the ladder one.
    renderer.textures().setBudget(4 * 100 * 100 * 4);
    std::vector<ArtworkDef> arts;
    for (std::uint32_t i = 0; i < 8; ++i)
        arts.push_back(rectArt(0, 0, 100, 100, 0xFF000000u | i * 30));
    Element& e = add(stage, &arts[0], 10, 10);
    for (std::uint32_t i = 0; i < arts.size(); ++i) {
        e.setArtwork(&arts[i]);
        draw();
        // The raster of this frame always stays, whatever the budget.
        EXPECT_EQ(draw().at(50, 50), 0xFF000000u | i * 30);
    }
    EXPECT_LE(renderer.textures().stats().bytes, 4u * 100 * 100 * 4);
    EXPECT_GT(renderer.textures().stats().evictions, 0u);

    // A growing element walks the ladder; its steps are shed first, down to their share.
    for (int frame = 0; frame <= 40; ++frame) {
        e.scaleX = e.scaleY = 0.2 + frame / 100.0;
        draw();
        EXPECT_LE(renderer.textures().stats().ladderBytes, 100u * 100 * 4);
    }
}

}  // namespace
}  // namespace engine::test
