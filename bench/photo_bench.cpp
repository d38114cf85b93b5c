// Photos of real game screens (the Spa, Makeup and Dress-up stations as they open, drawn by the
// headless game at 1280 x 800 and 2560 x 1600):
// - encoding: the photo encoder against stb_image_write at its default settings, on one thread,
//   and its file sizes against libpng's at its default, on the same RGB pictures;
// - screenshots: the same encoder against cairo's PNG writer, which the demo and --render used;
// - the hold: what a photo costs the frame loop, the screen redrawn and read back and handed to
//   the gallery (its encoding and writing run on the gallery's worker), against the least a
//   capture can cost: one full-screen SDL_RenderCopy and SDL_RenderReadPixels.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/device/png_encoder.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "table.h"

// Declared by hand instead of through the library's header, so the parameters must be kept equal
// to the library's own. C linkage is what lets the name resolve.
extern "C" int stbi_write_png_to_func(void (*func)(void*, void*, int), void* context, int w, int h,
                                      int comp, const void* data, int stride);

namespace {

using Clock = std::chrono::steady_clock;
// The divisions by 3 in atSize turn totals into figures per screen and rely on this list having
// three entries.
constexpr const char* kStations[] = {"Spa", "Makeup", "Dressup"};
// The limit for the hold, in seconds: one tick at 60 a second.
constexpr double kTickSeconds = 1.0 / 60;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The permission is stored in the settings before a game is built from them, so it is in place
// from the start.
game::HeadlessGameDef gameOf(int width, int height) {
    game::HeadlessGameDef def{.contentDir = PELLORIA_CONTENT_DIR, .width = width, .height = height};
    def.settings.set("gallery.permission", "granted");
    return def;
}

struct Picture {
    engine::Image image;             // premultiplied ARGB32, what the encoder is given
    std::vector<unsigned char> rgb;  // the same pixels as RGB bytes
};

// Takes the image by value and moves it in, after which only p.image may be read, as the parameter
// has been emptied. Alpha is dropped and the premultiplied colour kept as it is, so 0xFFCC9933
// becomes the bytes CC, 99, 33.
Picture pictureOf(engine::Image image) {
    Picture p{.image = std::move(image), .rgb = {}};
    p.rgb.reserve(p.image.pixels.size() * 3);
    for (std::uint32_t px : p.image.pixels) {
        p.rgb.push_back(static_cast<unsigned char>(px >> 16));
        p.rgb.push_back(static_cast<unsigned char>(px >> 8));
        p.rgb.push_back(static_cast<unsigned char>(px));
    }
    return p;
}

// The writer hands its output to the callback, which appends to the string passed as context, so
// no file is involved and only encoding is timed. The last argument is the stride: three bytes a
// pixel, with no padding.
std::size_t stbPng(const Picture& p) {
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
        },
        &png, p.image.width, p.image.height, 3, p.rgb.data(), p.image.width * 3);
    return png.size();
}

std::size_t libpngPng(const Picture& p) {
    std::string png;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero. The writer
    // is released and a size of 0 stands for failure.
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return 0;
    }
    // The pointer to png given here comes back through png_get_io_ptr in the callback. The data
    // arrives in pieces, so each is appended.
    png_set_write_fn(
        writer, &png,
        [](png_structp w, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(w))
                ->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    // The header must be set before png_write_info. Eight-bit RGB without alpha matches the bytes
    // in p.rgb, and compression level and filters are left untouched, because the library's
    // default is what the row compares with.
    png_set_IHDR(writer, info, static_cast<png_uint_32>(p.image.width),
                 static_cast<png_uint_32>(p.image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    // The cast comes first, so the whole offset is computed in size_t. Row 2 of a 1280-wide
    // picture starts at 2 * 1280 * 3 = 7680.
    for (int y = 0; y < p.image.height; ++y)
        png_write_row(writer, p.rgb.data() + static_cast<std::size_t>(y) * p.image.width * 3);
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return png.size();
}

// The surface borrows the image's pixels instead of copying them, so the image must outlive it.
// Cairo wants a writable pointer, hence the non-const parameter.
std::size_t cairoPng(engine::Image& image) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, image.width,
        image.height, image.width * 4);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* out, const unsigned char* data, unsigned int size) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), size);
            // Any other status would make cairo stop writing and report an error.
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png.size();
}

std::string kilobytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f KB", bytes / 1024);
    return text;
}

std::string sizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The least a capture can cost at this size: the screen as one texture, copied and read back.
struct BareCapture {
    // Members are initialised in the order they are declared here: the renderer needs the surface
    // it draws into, and the texture needs the renderer. Reordering them would pass on handles
    // that are not yet set.
    SDL_Surface* target;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    // Only its width and height are used; its pixels stay empty.
    engine::Image out;

    // The upload is done once, here, so a timed capture pays for the copy and the read-back alone.
    explicit BareCapture(const engine::Image& screen)
        : target(SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target)),
          texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    screen.width, screen.height)),
          out{.width = screen.width, .height = screen.height, .pixels = {}} {
        SDL_UpdateTexture(texture, nullptr, screen.pixels.data(), screen.width * 4);
    }
    // Goes from the dependent to what it depends on, so the surface is freed only after the
    // renderer that draws into it.
    ~BareCapture() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    engine::Image capture() {
        engine::Image image{.width = out.width, .height = out.height, .pixels = {}};
        // A new buffer is allocated for each capture, so that cost is part of the baseline.
        image.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // Reading back also makes SDL carry out the copy it may have only queued, so both are
        // finished when this returns.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             out.width * 4);
        return image;
    }
};

// One game serves all four rows. Its screens are captured first, then encoded, and the last part
// photographs the live game, so it has to stay alive to the end of the function.
void atSize(int width, int height) {
    const std::string size = sizeName(width, height);
    game::HeadlessGame game(gameOf(width, height));
    game.boot();
    game.skipSplash();
    std::vector<Picture> pictures;
    for (const char* station : kStations) {
        game::MainMenu::singleton->showScene(station);
        // Sixty ticks, one second of game time, let the station open before its picture is taken.
        game.driver().advanceTicks(60);
        pictures.push_back(pictureOf(game.screen().captureScreen()));
    }

    // Each turn encodes all three screens on both sides, hence the division by 3 for the time of
    // one.
    const bench::Turns encoding = bench::inTurns(
        [&] {
            for (const Picture& p : pictures) benchmark::DoNotOptimize(engine::encodePng(p.image));
        },
        [&] {
            for (const Picture& p : pictures) benchmark::DoNotOptimize(stbPng(p));
        });
    // The ratios are our time over the other's, so they are inverted to read as a speed-up: 0.08
    // becomes 12.5 times, which passes the goal of 10, while 0.125 becomes 8 and fails.
    bench::Samples faster;
    for (double r : encoding.ratio.values) faster.values.push_back(1 / r);
    bench::row(
        "photo PNG encoding at least 10x faster than stb_image_write, one thread, " + size,
        bench::times(faster) + ", " + bench::duration(encoding.measured.median() / 3) + " a screen",
        "stb_image_write " + bench::duration(encoding.baseline.median() / 3),
        faster.median() >= 10);

    // Sizes do not vary between runs, so each picture is encoded once. The goal is held against
    // the highest ratio rather than the median: one picture larger than libpng's fails the row
    // even if the other two are smaller.
    bench::Samples ratio;
    double libpngBytes = 0;
    for (const Picture& p : pictures) {
        const double ours = static_cast<double>(engine::encodePng(p.image).size());
        const double theirs = static_cast<double>(libpngPng(p));
        ratio.values.push_back(ours / theirs);
        libpngBytes += theirs / 3;
    }
    bench::row("photo PNG files no larger than libpng's at its default, " + size,
               bench::times(ratio) + " libpng's", "libpng " + kilobytes(libpngBytes) + " a screen",
               ratio.high() <= 1);

    // cairoPng needs images it may write to, so it gets copies and the pictures handed to our
    // encoder stay const. They are made before the timing.
    std::vector<engine::Image> copies;
    for (const Picture& p : pictures) copies.push_back(p.image);
    const bench::Turns screenshots = bench::inTurns(
        [&] {
            for (const Picture& p : pictures) benchmark::DoNotOptimize(engine::encodePng(p.image));
        },
        [&] {
            for (engine::Image& copy : copies) benchmark::DoNotOptimize(cairoPng(copy));
        });
    bench::row("demo and --render screenshots encoded faster than by cairo's PNG writer, " + size,
               bench::times(screenshots.ratio) + " cairo's time, " +
                   bench::duration(screenshots.measured.median() / 3) + " a screen",
               "cairo " + bench::duration(screenshots.baseline.median() / 3),
               screenshots.ratio.median() < 1);

    engine::Devices devices = game.context().devices();
    BareCapture bare(pictures.front().image);
    // Both sides return their own seconds instead of leaving the whole call to be timed, because
    // the wait for the worker must not count as time the frame loop is held.
    const bench::Turns hold = bench::inTurns(
        [&] {
            const Clock::time_point start = Clock::now();
            // The clock covers the capture and the hand-over to the gallery, the two things that
            // happen on the calling thread.
            devices.gallery->addImage(devices.capture->captureScreen());
            const double seconds = since(start);
            game.devices().gallery().waitIdle();  // the worker's encoding stays out of the next
            return seconds;
        },
        [&] {
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(bare.capture());
            return since(start);
        },
        11, 5);
    bench::row(
        "a photo holds the frame loop at most one tick (16.7 ms), redraw and read-back "
        "included, " +
            size,
        bench::duration(hold.measured),
        "bare SDL_RenderCopy and SDL_RenderReadPixels " + bench::duration(hold.baseline.median()),
        hold.measured.median() <= kTickSeconds);
}

}  // namespace

// Each size builds its own game, and the first is destroyed when atSize returns, before the second
// exists. That matters because the menu is reached through a single static pointer.
int main() {
    atSize(1280, 800);
    atSize(2560, 1600);
    return 0;
}
