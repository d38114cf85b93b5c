// The photo of a finished look: how long the frame loop is held when a screen-sized image is
// handed to the gallery, and how long its PNG takes to encode on the worker, against cairo's
// PNG writer and stb_image_write at its default settings, on the same drawn 1280 x 800 screen.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/device/headless/gallery_recorder.h"
#include "engine/device/headless/temp_dir.h"
#include "engine/device/log.h"
#include "engine/device/png_encoder.h"

extern "C" int stbi_write_png_to_func(void (*func)(void*, void*, int), void* context, int w, int h,
                                      int comp, const void* data, int stride);

namespace {

constexpr int kWidth = 1280, kHeight = 800;

// A screen like the game's: a gradient room, round shapes in bright flat colours with
// anti-aliased edges, some half-transparent overlays.
engine::Image drawnScreen() {
    engine::Image image{.width = kWidth, .height = kHeight, .pixels = {}};
    image.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* room = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(room, 0, 1.0, 0.85, 0.92);
    cairo_pattern_add_color_stop_rgb(room, 1, 0.75, 0.9, 1.0);
    cairo_set_source(cr, room);
    cairo_paint(cr);
    cairo_pattern_destroy(room);
    for (int i = 0; i < 150; ++i) {
        double x = std::fmod(i * 97.0, kWidth), y = std::fmod(i * 53.0, kHeight);
        double r = 12 + (i % 7) * 9;
        cairo_set_source_rgba(cr, (i % 3) / 2.0, ((i + 1) % 4) / 3.0, ((i + 2) % 5) / 4.0,
                              i % 4 == 0 ? 0.5 : 1.0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.3);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return image;
}

const engine::Image& screen() {
    static const engine::Image image = drawnScreen();
    return image;
}

// The gallery's encoder with 1, 2, 4 and 8 strips deflated side by side (the gallery takes as
// many as there are cores, up to 8).
void ourEncoder(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string png = engine::encodePng(screen(), threads);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ourEncoder)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void cairoWriter(benchmark::State& state) {
    engine::Image copy = screen();
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string png;
        cairo_surface_write_to_png_stream(surface, appendTo, &png);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    cairo_surface_destroy(surface);
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(cairoWriter)->Unit(benchmark::kMillisecond);

void appendStb(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// stb is given straight RGBA bytes prepared outside the timing, which only flatters it.
void stbDefault(benchmark::State& state) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < screen().pixels.size(); ++i) {
        std::uint32_t p = screen().pixels[i];
        std::uint32_t a = p >> 24;
        auto straight = [a](std::uint32_t c) { return a ? (c * 255 + a / 2) / a : 0; };
        rgba[i * 4 + 0] = static_cast<unsigned char>(straight((p >> 16) & 0xFF));
        rgba[i * 4 + 1] = static_cast<unsigned char>(straight((p >> 8) & 0xFF));
        rgba[i * 4 + 2] = static_cast<unsigned char>(straight(p & 0xFF));
        rgba[i * 4 + 3] = static_cast<unsigned char>(a);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string png;
        stbi_write_png_to_func(appendStb, &png, kWidth, kHeight, 4, rgba.data(), kWidth * 4);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(stbDefault)->Unit(benchmark::kMillisecond);

// What the frame loop pays in takeScreenshot: handing the captured image to the gallery, by
// move (the capture is not needed after) or by copy. Encoding and writing run on the worker.
void frameLoopHold(benchmark::State& state) {
    const bool byCopy = state.range(0) == 1;
    engine::TempDir folder;
    engine::Log log;
    engine::HeadlessGallery gallery(folder.path(), "granted", log, [](std::function<void()>) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine::Image image = screen();
        state.ResumeTiming();
        if (byCopy)
            gallery.addImage(image);
        else
            gallery.addImage(std::move(image));
        state.PauseTiming();
        gallery.waitIdle();  // keeps the worker's queue, and the disk, out of the next measure
        state.ResumeTiming();
    }
}
BENCHMARK(frameLoopHold)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"copy"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(40);

}  // namespace
