// Frames while playing: the whole game on the headless backend, drawn into memory after every
// tick as the window draws it, played along a scripted path: the splash into the title, then
// every station entered in turn and watched for a second and a half. Each frame is a tick and
// its present, timed on the wall clock; showing a station counts into the frame after it, as a
// card's tap does. Frames start a tick apart, as the display paces a window's (a frame that ran
// late lets the next start at once), so that the workers draw beside held frames for as long
// as they would on a phone. The first frame is start-up's (startup_bench) and not counted here.
// Prints the rows of the bench table: | goal | measured (median, spread) | baseline | met? |

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/offscreen_screen.h"
#include "game/app/headless_game.h"
#include "game/app/main_clip.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"

namespace {

constexpr int kTicksPerStation = 90;

struct Run {
    double longestMs = 0;
    double buildingMs = 0;  // of the longest frame, showing the screen before the tick
    double drawingMs = 0;   // of the longest frame, its present
    std::string longestWhere;
    int overTick = 0;
    int longestHeld = 0;  // frames in a row that kept the last picture
    int frames = 0;
};

Run play(int width, int height, const std::string& store) {
    engine::Settings settings;
    settings.set("store.dir", store);
    settings.set("gallery.dir", store);
    settings.set("promo.baseUrl", "http://127.0.0.1:0");
    game::HeadlessGame game({.contentDir = PELLORIA_CONTENT_DIR,
                             .settings = settings,
                             .width = width,
                             .height = height});
    // Presented as the window presents: a frame whose new art is still being drawn keeps the
    // last picture, for a few frames at most.
    int held = 0, longestHeld = 0;
    double presentMs = 0;
    game.setFrameObserver([&] {
        const auto start = std::chrono::steady_clock::now();
        held = game.screen().present(engine::NewRasters::Hold) ? 0 : held + 1;
        longestHeld = std::max(longestHeld, held);
        presentMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    });
    const double tickMs = 1000.0 * game.runtime().tickSeconds();
    Run run;
    const auto tick = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(tickMs));
    auto due = std::chrono::steady_clock::now();
    auto frame = [&](const std::function<void()>& before, const std::string& where) {
        std::this_thread::sleep_until(due);
        const auto start = std::chrono::steady_clock::now();
        due = start + tick;
        if (before) before();
        const auto built = std::chrono::steady_clock::now();
        game.driver().advanceTicks(1);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        ++run.frames;
        if (ms > tickMs) ++run.overTick;
        if (ms > run.longestMs) {
            run.longestMs = ms;
            run.longestWhere = where;
            run.buildingMs = std::chrono::duration<double, std::milli>(built - start).count();
            run.drawingMs = presentMs;
        }
    };
    game.boot();
    game.driver().advanceTicks(1);  // the first frame
    const int splashTicks = static_cast<int>(game::kSplashSeconds * game.runtime().tickRate()) + 1;
    for (int i = 0; i < splashTicks; ++i) frame(nullptr, "the splash into the title");
    if (!game::MainMenu::singleton) {
        std::fprintf(stderr, "stall_bench: the host did not come after the splash\n");
        std::exit(1);
    }
    for (const game::Station& station : game::stations()) {
        const std::string where = "entering " + std::string(station.label);
        frame([&] { game::MainMenu::singleton->showScene(station.hostFrame); }, where);
        for (int i = 1; i < kTicksPerStation; ++i) frame(nullptr, where);
    }
    run.longestHeld = longestHeld;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[i + 1]));
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("stall-bench-" + std::to_string(getpid()));
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{2560, 1600}}) {
        std::vector<double> longest, over, heldFrames;
        std::vector<Run> runs;
        for (int r = 0; r < repeats; ++r) {
            runs.push_back(play(width, height, store.string()));
            longest.push_back(runs.back().longestMs);
            over.push_back(runs.back().overTick);
            heldFrames.push_back(runs.back().longestHeld);
        }
        // Where the median run's longest frame was, and what it spent its time on.
        std::sort(runs.begin(), runs.end(),
                  [](const Run& a, const Run& b) { return a.longestMs < b.longestMs; });
        const Run& middle = runs[runs.size() / 2];
        const int frames = middle.frames;
        const std::string where =
            middle.longestWhere + "; " + std::to_string(std::lround(middle.drawingMs)) +
            " ms of it drawing, " + std::to_string(std::lround(middle.buildingMs)) +
            " ms showing the screen before the tick, the rest the tick";
        const double tickMs = 1000.0 / 60;
        std::printf(
            "| no frame longer than one tick while playing (%d x %d, headless, the splash and "
            "every station entered) | longest %.1f ms (%s; range %.1f-%.1f over %d runs), %.0f "
            "of %d frames over a tick; the picture kept for at most %.0f frames while new art "
            "was drawn | one tick: %.1f ms | %s |\n",
            width, height, median(longest), where.c_str(),
            *std::min_element(longest.begin(), longest.end()),
            *std::max_element(longest.begin(), longest.end()), repeats, median(over), frames,
            median(heldFrames), tickMs, median(longest) <= tickMs ? "yes" : "no");
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(store, ignored);
    return 0;
}
