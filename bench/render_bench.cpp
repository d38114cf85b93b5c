// Compositing, painting and rasterising, at the design size and at twice it.
//
// Compositing: a screen of 150 elements drawn by the engine's Renderer on a software canvas as
// the headless game draws (tree walk, cache lookups, placement, alpha, then each raster blended
// from its own pixels) against a bare loop of SDL_RenderCopy calls drawing the same pictures,
// uploaded as SDL textures, at the same rectangles on a canvas of the same size, in turns. The goal
// is the engine within 1.1 times the bare loop. Through a 1 x 1 clip rectangle the blits cost next
// to nothing and what is left is each side's own work per frame: the engine's walk against the
// bare calls.
//
// Painting: the stroke alone, one segment a frame as a dragging finger adds it, the frame's
// redraw without a new segment taken away (the two in turns).
//
// Rasterising: every piece of authored artwork in content/symbols at the device scale of the
// screen, from an empty cache, against the same at the design size; and what a change of the
// baby's skin tone draws again on the title, against drawing the whole title.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/content/library.h"
#include "engine/display/element.h"
#include "engine/display/stage.h"
#include "engine/render/rasterizer.h"
#include "engine/render/renderer.h"
#include "engine/render/software_canvas.h"
#include "table.h"

namespace {

using namespace engine;

Paint solid(Argb c) {
    return Paint{.kind = Paint::Kind::Solid, .color = c};
}

// A rounded, outlined, shaded token: what a tool or button looks like.
ArtworkDef token(double w, double h, Argb body, Argb light) {
    const double r = std::min(w, h) / 4, k = 0.5523 * r;
    ShapeDef s;
    s.path = {{.kind = PathOp::Kind::Move, .x = r, .y = 0},
              {.kind = PathOp::Kind::Line, .x = w - r, .y = 0},
              {.kind = PathOp::Kind::Cubic,
               .x = w,
               .y = r,
               .c1x = w - r + k,
               .c1y = 0,
               .c2x = w,
               .c2y = r - k},
              {.kind = PathOp::Kind::Line, .x = w, .y = h - r},
              {.kind = PathOp::Kind::Cubic,
               .x = w - r,
               .y = h,
               .c1x = w,
               .c1y = h - r + k,
               .c2x = w - r + k,
               .c2y = h},
              {.kind = PathOp::Kind::Line, .x = r, .y = h},
              {.kind = PathOp::Kind::Cubic,
               .x = 0,
               .y = h - r,
               .c1x = r - k,
               .c1y = h,
               .c2x = 0,
               .c2y = h - r + k},
              {.kind = PathOp::Kind::Line, .x = 0, .y = r},
              {.kind = PathOp::Kind::Cubic,
               .x = r,
               .y = 0,
               .c1x = 0,
               .c1y = r - k,
               .c2x = r - k,
               .c2y = 0},
              {.kind = PathOp::Kind::Close}};
    s.fill = Paint{.kind = Paint::Kind::Linear,
                   .x1 = 0,
                   .y1 = 0,
                   .x2 = 0,
                   .y2 = h,
                   .stops = {{0, light}, {1, body}}};
    s.stroke = solid(0xFF5A2A4A);
    s.strokeWidth = 4;
    return ArtworkDef{.shapes = {s}};
}

struct Screen {
    std::vector<ArtworkDef> arts;
    SoftwareCanvas canvas;
    Stage stage;
    Element* host;
    std::unique_ptr<Renderer> renderer;

    Screen(int width, int height) : canvas(width, height), stage(width, height) {
        const Argb colours[][2] = {{0xFFFF7AA8, 0xFFFFD0E0},
                                   {0xFF30CDFF, 0xFFC0F0FF},
                                   {0xFFFDC13B, 0xFFFFF0B0},
                                   {0xFF00D70B, 0xFFB0FFB0},
                                   {0xFFC300B9, 0xFFFFB0F8}};
        for (int i = 0; i < 10; ++i)
            arts.push_back(token(90 + 10 * i, 90 + 6 * i, colours[i % 5][0], colours[i % 5][1]));
        host = stage.addChild(std::make_unique<Element>("host"));
        host->scaleX = width / 1280.0;
        host->scaleY = height / 800.0;
        std::mt19937 random(7);
        for (int i = 0; i < 150; ++i) {
            auto e = std::make_unique<Element>();
            e->setArtwork(&arts[i % arts.size()]);
            e->x = static_cast<double>(random() % 1180);
            e->y = static_cast<double>(random() % 700);
            e->alpha = i % 7 == 0 ? 0.6 : 1.0;
            if (i % 11 == 0) e->scaleX = -1;
            host->addChild(std::move(e));
        }
        renderer = std::make_unique<Renderer>(canvas.renderer(), canvas.surface());
    }
};

void clipToOnePixel(SDL_Renderer* sdl) {
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &one);
}

struct Blit {
    SDL_Texture* texture;
    SDL_Rect dest;
    Uint8 alpha;
    bool flip;
};

// The same pictures at the same rectangles as the engine draws them, as textures for SDL.
std::vector<Blit> blitsOf(Screen& screen) {
    std::vector<Blit> blits;
    for (const auto& child : screen.host->children()) {
        const Matrix m = child->globalMatrix();
        Sprite& sprite = screen.renderer->textures().artwork(
            *child->artwork(), std::hypot(m.a, m.b), std::hypot(m.c, m.d));
        Renderer::DrawItem item;
        if (!placeSprite(sprite, m, child->displayAlpha(), item)) continue;
        blits.push_back({sprite.texture(screen.canvas.renderer()),
                         {static_cast<int>(item.x), static_cast<int>(item.y),
                          static_cast<int>(item.w), static_cast<int>(item.h)},
                         item.alpha,
                         item.flipX});
    }
    return blits;
}

void bareFrame(SDL_Renderer* sdl, const std::vector<Blit>& blits) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Blit& b : blits) {
        SDL_SetTextureAlphaMod(b.texture, b.alpha);
        if (b.flip)
            SDL_RenderCopyEx(sdl, b.texture, nullptr, &b.dest, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else
            SDL_RenderCopy(sdl, b.texture, nullptr, &b.dest);
    }
}

std::string sizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

void composite(int width, int height, bool clipped) {
    // Each side on a screen of its own, so that neither warms the other's caches for it.
    Screen engine(width, height), bare(width, height);
    // One thread against SDL's one: a large frame is otherwise blended in bands on several.
    engine.renderer->setBandedBlending(-1);
    engine.renderer->drawFrame(engine.stage);  // rasterise once
    bare.renderer->drawFrame(bare.stage);
    const std::vector<Blit> blits = blitsOf(bare);
    if (clipped) {
        clipToOnePixel(engine.canvas.renderer());
        clipToOnePixel(bare.canvas.renderer());
    }
    const bench::Turns turns = bench::inTurns(
        [&] {
            engine.renderer->drawFrame(engine.stage);
            benchmark::ClobberMemory();
        },
        [&] {
            bareFrame(bare.canvas.renderer(), blits);
            benchmark::ClobberMemory();
        });
    const std::string what = clipped ? "frame CPU within 1.1x a bare SDL_RenderCopy loop, the "
                                       "blits clipped away (each side's own work), "
                                     : "frame CPU within 1.1x a bare SDL_RenderCopy loop, ";
    bench::row(what + "150 tokens, " + sizeName(width, height),
               bench::times(turns.ratio) + ", " + bench::duration(turns.measured),
               "bare loop " + bench::duration(turns.baseline.median()),
               turns.ratio.median() <= 1.1);
}

// The same screen's whole frame blended in bands on a few threads, against one thread: what
// the bands save on the wall clock, at the sizes around where they start to pay.
void banded(int width, int height) {
    Screen banded(width, height), single(width, height);
    banded.renderer->setBandedBlending(0);
    single.renderer->setBandedBlending(-1);
    banded.renderer->drawFrame(banded.stage);
    single.renderer->drawFrame(single.stage);
    const bench::Turns turns = bench::inTurns(
        [&] {
            banded.renderer->drawFrame(banded.stage);
            benchmark::ClobberMemory();
        },
        [&] {
            single.renderer->drawFrame(single.stage);
            benchmark::ClobberMemory();
        });
    bench::figure("a whole frame blended in bands, wall clock against one thread, 150 tokens, " +
                      sizeName(width, height),
                  bench::times(turns.ratio) + ", " + bench::duration(turns.measured),
                  "one thread " + bench::duration(turns.baseline.median()));
}

// A paint layer (artwork masked by an eraser) painted one segment per frame, as a finger does.
struct PaintScreen {
    SoftwareCanvas canvas;
    Stage stage;
    ArtworkDef art = token(500, 400, 0xFFFF7AA8, 0xFFFFD0E0);
    Graphics* stroke = nullptr;
    std::unique_ptr<Renderer> renderer;
    int step = 0;

    PaintScreen(int width, int height) : canvas(width, height), stage(width, height) {
        Element* host = stage.addChild(std::make_unique<Element>());
        host->scaleX = width / 1280.0;
        host->scaleY = height / 800.0;
        Element* layer = host->addChild(std::make_unique<Element>());
        layer->x = 390;
        layer->y = 200;
        Element* shape = layer->addChild(std::make_unique<Element>());
        shape->setArtwork(&art);
        Element* eraser = layer->addChild(std::make_unique<Element>());
        shape->setMask(eraser);
        stroke = &eraser->graphics();
        stroke->lineStyle(50, 0xFFFF0000);
        stroke->moveTo(0, 0);
        renderer = std::make_unique<Renderer>(canvas.renderer(), canvas.surface());
        renderer->drawFrame(stage);
    }
    // A zigzag over the layer, a few units per tick like a dragging finger.
    void addSegment() {
        const double t = ++step % 2000;
        stroke->lineTo(std::fmod(t * 7, 500), 20 + std::fmod(t * 0.2, 360));
    }
};

void paint(int width, int height) {
    PaintScreen painted(width, height), still(width, height);
    // Both have strokes of the same length, so that only the new segment tells them apart.
    for (int i = 0; i < 200; ++i) {
        painted.addSegment();
        still.addSegment();
    }
    painted.renderer->drawFrame(painted.stage);
    still.renderer->drawFrame(still.stage);
    const bench::Turns turns = bench::inTurns(
        [&] {
            painted.addSegment();
            painted.renderer->drawFrame(painted.stage);
        },
        [&] { still.renderer->drawFrame(still.stage); }, 11, 0.1);
    bench::Samples strokeOnly;
    for (std::size_t i = 0; i < turns.measured.values.size(); ++i)
        strokeOnly.values.push_back(turns.measured.values[i] - turns.baseline.values[i]);
    bench::figure(
        "painting: one stroke segment, its frame's redraw taken away, " + sizeName(width, height),
        bench::duration(strokeOnly),
        "the frame redrawn without a new segment " + bench::duration(turns.baseline.median()));
}

// Every artwork of the authored content, or of the synthetic set when there is none.
void rasterise() {
    std::vector<ContentProblem> problems;
    const Library library = Library::load(PELLORIA_SOURCE_DIR "/content/symbols", problems);
    std::vector<const ArtworkDef*> arts;
    for (const SymbolDef* symbol : library.symbols())
        for (const ArtworkDef& art : symbol->artworks) arts.push_back(&art);
    Screen synthetic(16, 16);
    if (arts.empty())
        for (const ArtworkDef& art : synthetic.arts) arts.push_back(&art);
    auto all = [&arts](double scale) {
        for (const ArtworkDef* art : arts) {
            Raster r = rasterize(*art, scale, scale);
            benchmark::DoNotOptimize(r);
        }
    };
    const bench::Turns turns = bench::inTurns([&] { all(2.0); }, [&] { all(1.0); }, 5, 0.2);
    bench::figure(
        "rasterising all " + std::to_string(arts.size()) + " artworks of the content, 2560x1600",
        bench::duration(turns.measured),
        "the same at 1280x800 " + bench::duration(turns.baseline.median()));
}

// Every artwork that `name` draws, itself and through what it places.
void collectArtworks(const Library& library, std::string_view name,
                     std::vector<const ArtworkDef*>& out) {
    const SymbolDef* symbol = library.find(name);
    if (!symbol) return;
    for (const ArtworkDef& art : symbol->artworks) out.push_back(&art);
    for (const LayerDef& layer : symbol->layers)
        if (!layer.symbol.empty()) collectArtworks(library, layer.symbol, out);
}

// What a tap on the title's baby costs: the next skin tone shown, then the title's artwork
// that uses the palette rasterised again (the rest of the title keeps its rasters), against
// rasterising the whole title.
void skinToneSwitch(int width, int height) {
    const double sx = width / 1280.0, sy = height / 800.0;
    std::vector<ContentProblem> problems;
    Library library = Library::load(PELLORIA_SOURCE_DIR "/content/symbols", problems);
    std::vector<const ArtworkDef*> title, skin;
    collectArtworks(library, "TitleScreen", title);
    for (const ArtworkDef* art : title)
        if (art->swap) skin.push_back(art);
    const PaletteDef* palette = library.palette("skin");
    const int tones = palette ? static_cast<int>(palette->tones.size()) : 1;
    int tone = 0;
    auto draw = [sx, sy](const std::vector<const ArtworkDef*>& arts) {
        for (const ArtworkDef* art : arts) {
            Raster r = rasterize(*art, sx, sy);
            benchmark::DoNotOptimize(r);
        }
    };
    const bench::Turns turns = bench::inTurns(
        [&] {
            tone = (tone + 1) % tones;
            library.showPaletteTone("skin", tone);
            draw(skin);
        },
        [&] { draw(title); }, 7, 0.2);
    bench::figure("a skin tone change on the title (" + std::to_string(skin.size()) + " of " +
                      std::to_string(title.size()) + " artworks), " + std::to_string(width) + "x" +
                      std::to_string(height),
                  bench::duration(turns.measured),
                  "the whole title " + bench::duration(turns.baseline.median()));
}

}  // namespace

int main() {
    for (bool clipped : {false, true}) {
        composite(1280, 800, clipped);
        composite(2560, 1600, clipped);
    }
    for (const auto& [width, height] :
         {std::pair{320, 200}, std::pair{480, 300}, std::pair{640, 400}, std::pair{2560, 1600}})
        banded(width, height);
    paint(1280, 800);
    paint(2560, 1600);
    rasterise();
    skinToneSwitch(1280, 800);
    skinToneSwitch(2560, 1600);
    return 0;
}
