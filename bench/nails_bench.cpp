// What one application costs the Nails: laying the finger's paint over what a nail already
// holds, at the size of the finger's canvas on a 1280 x 800 screen (120 x 160 units at 1.7),
// five times for "all five". The bytes a nail keeps stay those of one image however often it is
// painted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/paint/nail_color.h"
#include "table.h"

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

// Against copying the five images whole, the least a new coat can cost.
void applyToAllFive() {
    std::vector<engine::Image> nails(5, paint(0xFFFF109C, 0)), copies = nails;
    const engine::Image coat = paint(0xFF30CDFF, 3);
    const bench::Turns turns = bench::inTurns(
        [&] {
            for (engine::Image& nail : nails) nail = game::layImageOver(nail, coat);
            benchmark::DoNotOptimize(nails.front().pixels.data());
        },
        [&] {
            for (engine::Image& copy : copies) copy = coat;
            benchmark::DoNotOptimize(copies.front().pixels.data());
        });
    const std::size_t bytes = nails.front().pixels.size() * sizeof(std::uint32_t);
    bench::row(
        "Nails: a coat applied to all five within one tick (16.7 ms), each nail keeping one "
        "image (" +
            std::to_string(bytes / 1024) + " KB)",
        bench::duration(turns.measured),
        "copying the five images " + bench::duration(turns.baseline.median()),
        turns.measured.median() <= 1.0 / 60 && nails.front().pixels.size() == coat.pixels.size());
}

}  // namespace

int main() {
    applyToAllFive();
    return 0;
}
