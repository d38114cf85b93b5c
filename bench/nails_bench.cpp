// What one application costs the Nails: laying the finger's paint over what a nail already
// holds, at the size of the finger's canvas on a 1280 x 800 screen (120 x 160 units at 1.7),
// five times for "all five". The bytes a nail keeps stay those of one image however often it is
// painted: the counter says how many.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "game/paint/nail_color.h"

namespace {

constexpr int kCanvasWidthPx = 204, kCanvasHeightPx = 272;

engine::Image paint(std::uint32_t argb, int stripe) {
    engine::Image image{.width = kCanvasWidthPx, .height = kCanvasHeightPx, .pixels = {}};
    image.pixels.assign(static_cast<std::size_t>(kCanvasWidthPx) * kCanvasHeightPx, 0);
    for (int y = stripe * 40; y < stripe * 40 + 60 && y < kCanvasHeightPx; ++y) {
        for (int x = 0; x < kCanvasWidthPx; ++x)
            image.pixels[static_cast<std::size_t>(y) * kCanvasWidthPx + x] = argb;
    }
    return image;
}

void BM_ApplyToAllFive(benchmark::State& state) {
    std::vector<engine::Image> nails(5, paint(0xFFFF109C, 0));
    const engine::Image coat = paint(0xFF30CDFF, 3);
    for (auto _ : state) {
        for (engine::Image& nail : nails) nail = game::layImageOver(nail, coat);
        benchmark::DoNotOptimize(nails.front().pixels.data());
    }
    state.counters["bytesPerNail"] =
        static_cast<double>(nails.front().pixels.size() * sizeof(std::uint32_t));
}
BENCHMARK(BM_ApplyToAllFive);

}  // namespace
