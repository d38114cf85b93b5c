// Compositing and rasterising, at the design size and at twice it.
//
// Compositing: a screen of 150 textured elements drawn by the engine's Renderer (tree walk,
// cache lookups, placement, alpha, then the blits) against a bare loop of SDL_RenderCopy calls
// drawing the same textures at the same rectangles on the same renderer in the same run. The
// goal is the engine within 1.1 times the bare loop. With a third argument of 1 both draw
// through a 1 x 1 clip rectangle, so that the blits cost next to nothing and what is left is
// each side's own work per frame: the engine's walk against the bare calls.
//
// Rasterising: every piece of authored artwork in content/symbols at the device scale of the
// screen, from an empty cache; and what a change of the baby's skin tone draws again on the
// title.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "engine/content/library.h"
#include "engine/display/element.h"
#include "engine/display/stage.h"
#include "engine/render/rasterizer.h"
#include "engine/render/renderer.h"
#include "engine/render/software_canvas.h"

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
        renderer = std::make_unique<Renderer>(canvas.renderer());
    }
};

void clipToOnePixel(benchmark::State& state, SDL_Renderer* sdl) {
    if (state.range(2) == 0) return;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderSetClipRect(sdl, &one);
}

void BM_CompositeEngine(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    screen.renderer->drawFrame(screen.stage);  // rasterise once
    clipToOnePixel(state, screen.canvas.renderer());
    for (auto _ : state) {
        screen.renderer->drawFrame(screen.stage);
        benchmark::ClobberMemory();
    }
    state.counters["drawCalls"] = screen.renderer->lastFrame().drawCalls;
}

// The same textures at the same rectangles, straight to SDL.
void BM_CompositeBareLoop(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    screen.renderer->drawFrame(screen.stage);
    struct Blit {
        SDL_Texture* texture;
        SDL_Rect dest;
        Uint8 alpha;
        bool flip;
    };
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
    SDL_Renderer* sdl = screen.canvas.renderer();
    clipToOnePixel(state, sdl);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Blit& b : blits) {
            SDL_SetTextureAlphaMod(b.texture, b.alpha);
            if (b.flip)
                SDL_RenderCopyEx(sdl, b.texture, nullptr, &b.dest, 0, nullptr, SDL_FLIP_HORIZONTAL);
            else
                SDL_RenderCopy(sdl, b.texture, nullptr, &b.dest);
        }
        benchmark::ClobberMemory();
    }
    state.counters["drawCalls"] = static_cast<double>(blits.size());
}

// A paint layer (artwork masked by an eraser) painted one segment per frame, as a finger does:
// each frame draws the new segment into the stroke layer and composites the masked result.
void BM_PaintLayerStrokeFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SoftwareCanvas canvas(width, height);
    Stage stage(width, height);
    Element* host = stage.addChild(std::make_unique<Element>());
    host->scaleX = width / 1280.0;
    host->scaleY = height / 800.0;
    const ArtworkDef art = token(500, 400, 0xFFFF7AA8, 0xFFFFD0E0);
    Element* layer = host->addChild(std::make_unique<Element>());
    layer->x = 390;
    layer->y = 200;
    Element* shape = layer->addChild(std::make_unique<Element>());
    shape->setArtwork(&art);
    Element* eraser = layer->addChild(std::make_unique<Element>());
    shape->setMask(eraser);
    Graphics& g = eraser->graphics();
    g.lineStyle(50, 0xFFFF0000);
    g.moveTo(0, 0);
    Renderer renderer(canvas.renderer());
    renderer.drawFrame(stage);
    int step = 0;
    for (auto _ : state) {
        ++step;
        // A zigzag over the layer, a few units per tick like a dragging finger.
        const double t = step % 2000;
        g.lineTo(std::fmod(t * 7, 500), 20 + std::fmod(t * 0.2, 360));
        renderer.drawFrame(stage);
    }
    state.counters["commands"] = static_cast<double>(g.commandCount());
}

// Every artwork of the authored content, or of the synthetic set when there is none.
void BM_RasteriseAllContent(benchmark::State& state) {
    const double sx = state.range(0) / 1280.0, sy = state.range(1) / 800.0;
    std::vector<ContentProblem> problems;
    const Library library = Library::load(PELLORIA_SOURCE_DIR "/content/symbols", problems);
    std::vector<const ArtworkDef*> arts;
    for (const SymbolDef* symbol : library.symbols())
        for (const ArtworkDef& art : symbol->artworks) arts.push_back(&art);
    Screen synthetic(16, 16);
    if (arts.empty())
        for (const ArtworkDef& art : synthetic.arts) arts.push_back(&art);
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const ArtworkDef* art : arts) {
            Raster r = rasterize(*art, sx, sy);
            pixels += static_cast<std::size_t>(r.surface.width()) * r.surface.height();
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["artworks"] = static_cast<double>(arts.size());
    state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6;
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
// that uses the palette rasterised again (the rest of the title keeps its rasters).
void BM_SkinToneSwitchOnTitle(benchmark::State& state) {
    const double sx = state.range(0) / 1280.0, sy = state.range(1) / 800.0;
    std::vector<ContentProblem> problems;
    Library library = Library::load(PELLORIA_SOURCE_DIR "/content/symbols", problems);
    std::vector<const ArtworkDef*> title, skin;
    collectArtworks(library, "TitleScreen", title);
    for (const ArtworkDef* art : title)
        if (art->swap) skin.push_back(art);
    const PaletteDef* palette = library.palette("skin");
    const int tones = palette ? static_cast<int>(palette->tones.size()) : 1;
    int tone = 0;
    for (auto _ : state) {
        tone = (tone + 1) % tones;
        library.showPaletteTone("skin", tone);
        for (const ArtworkDef* art : skin) {
            Raster r = rasterize(*art, sx, sy);
            benchmark::DoNotOptimize(r);
        }
    }
    state.counters["titleArtworks"] = static_cast<double>(title.size());
    state.counters["redrawn"] = static_cast<double>(skin.size());
}

}  // namespace

BENCHMARK(BM_CompositeEngine)
    ->Args({1280, 800, 0})
    ->Args({2560, 1600, 0})
    ->Args({1280, 800, 1})
    ->Args({2560, 1600, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompositeBareLoop)
    ->Args({1280, 800, 0})
    ->Args({2560, 1600, 0})
    ->Args({1280, 800, 1})
    ->Args({2560, 1600, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLayerStrokeFrame)
    ->Args({1280, 800})
    ->Args({2560, 1600})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RasteriseAllContent)
    ->Args({1280, 800})
    ->Args({2560, 1600})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinToneSwitchOnTitle)
    ->Args({1280, 800})
    ->Args({2560, 1600})
    ->Unit(benchmark::kMillisecond);
