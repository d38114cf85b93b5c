// Memory and heap allocations of the real game, as rows of the performance table.
//
// Allocations: every station entered through its host and played steady, idle (nothing
// pressed) and dragging (a finger held down and moving in circles over the station, a tool in
// hand where the strip offers one), a frame drawn after every tick. Heap allocations of every
// library are counted by standing in for malloc in this program, apart for the ticks and for
// the frames; the goal is none in either.
//
// Peak memory: the game binary's peak resident set through the whole headless demo, against
// the same binary's floor in the same run (content checked, nothing drawn), the runs
// interleaved. The binary comes from the first argument, or sits beside this program's folder.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/device/headless/driver.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"

// Every heap allocation of the process goes through malloc (operator new, cairo, pixman, SDL):
// counted here, passed on to glibc's own allocator.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    return memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    void* p = memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) noexcept {
    __libc_free(p);
}
}

namespace {

constexpr int kRepeats = 5;
constexpr int kWarmTicks = 240;  // past entry animations and the first rasters
constexpr int kCountedTicks = 240;
constexpr int kMemoryRepeats = 3;

struct Figures {
    std::vector<double> values;
    double median() const {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    double spread() const {
        if (values.empty()) return 0;
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        return *hi - *lo;
    }
};

struct Counts {
    double perTick = 0, perFrame = 0;
};

// A finger held down at the centre of the screen, or on the first tool of the strip.
void pressSomething(game::HeadlessGame& game, const game::Station& station) {
    engine::Driver& driver = game.driver();
    const std::string strip = std::string(station.symbol) + "/buttons";
    if (engine::Element* buttons = driver.find(strip)) {
        for (const auto& tool : buttons->children()) {
            const engine::Point c = driver.centreOf(*tool);
            if (c.x > 0 && c.x < game.runtime().stage().width()) {
                driver.pressAt(c);
                return;
            }
        }
    }
    driver.pressAt(driver.designToStage({640, 400}));
}

Counts play(game::HeadlessGame& game, bool dragging, int ticks, int& phase) {
    engine::Driver& driver = game.driver();
    long long inTicks = 0, inFrames = 0;
    for (int i = 0; i < ticks; ++i, ++phase) {
        if (dragging) {
            const double a = phase * 0.15;
            driver.moveAt(driver.designToStage({640 + 220 * std::cos(a), 420 + 160 * std::sin(a)}));
        }
        const long long t0 = gAllocations.load();
        driver.advanceTicks(1);
        const long long t1 = gAllocations.load();
        game.screen().present();
        inTicks += t1 - t0;
        inFrames += gAllocations.load() - t1;
    }
    return {static_cast<double>(inTicks) / ticks, static_cast<double>(inFrames) / ticks};
}

std::string contentDir() {
    return std::string(PELLORIA_SOURCE_DIR) + "/content";
}

struct StationFigures {
    std::string label;
    Figures idleTick, idleFrame, dragTick, dragFrame;
};

void allocations() {
    std::vector<StationFigures> all;
    for (const game::Station& station : game::stations()) {
        game::HeadlessGame game({.contentDir = contentDir()});
        game.boot();
        game.skipSplash();
        game.driver().click("TitleScreen/btnStart");
        game.driver().advanceSeconds(1);
        game::MainMenu::singleton->showScene(station.label);
        int phase = 0;
        play(game, false, kWarmTicks, phase);
        StationFigures f;
        f.label = std::string(station.label);
        pressSomething(game, station);
        play(game, true, kWarmTicks, phase);
        game.driver().releaseAt(game.runtime().input().pointer());
        play(game, false, kWarmTicks, phase);
        for (int r = 0; r < kRepeats; ++r) {
            const Counts idle = play(game, false, kCountedTicks, phase);
            pressSomething(game, station);
            play(game, true, 30, phase);  // the press settles: a tool lifted, a stroke begun
            const Counts drag = play(game, true, kCountedTicks, phase);
            game.driver().releaseAt(game.runtime().input().pointer());
            play(game, false, 30, phase);
            f.idleTick.values.push_back(idle.perTick);
            f.idleFrame.values.push_back(idle.perFrame);
            f.dragTick.values.push_back(drag.perTick);
            f.dragFrame.values.push_back(drag.perFrame);
        }
        all.push_back(std::move(f));
    }
    auto row = [](const std::string& goal, const Figures& f) {
        std::printf("| %s | %.2f (spread %.2f) | 0 | %s |\n", goal.c_str(), f.median(), f.spread(),
                    f.median() == 0 ? "yes" : "no");
    };
    for (const StationFigures& f : all) {
        row("heap allocations per steady tick, " + f.label + ", idle", f.idleTick);
        row("heap allocations per frame drawn, " + f.label + ", idle", f.idleFrame);
        row("heap allocations per steady tick, " + f.label + ", dragging", f.dragTick);
        row("heap allocations per frame drawn, " + f.label + ", dragging", f.dragFrame);
    }
}

// Peak resident memory of the game binary run with `args`, in MB; negative when it failed.
double peakMegabytes(const std::string& binary, const std::vector<std::string>& args) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
}

void memory(const std::string& binary) {
    const std::string out =
        (std::filesystem::temp_directory_path() / ("footprint-" + std::to_string(getpid())))
            .string();
    struct Run {
        std::string goal;
        std::vector<std::string> args;
        Figures demo, floor;
    };
    std::vector<Run> runs{
        {"peak resident memory, whole headless demo at 1280 x 800 (MB, goal 80)",
         {"--headless", "--demo", "--out", out},
         {},
         {}},
        {"peak resident memory, whole headless demo at 2560 x 1600 (MB)",
         {"--set", "window.width=2560", "--set", "window.height=1600", "--headless", "--demo",
          "--out", out},
         {},
         {}},
    };
    for (int r = 0; r < kMemoryRepeats; ++r) {
        for (Run& run : runs) {
            run.demo.values.push_back(peakMegabytes(binary, run.args));
            run.floor.values.push_back(peakMegabytes(binary, {"--check-content"}));
        }
    }
    std::filesystem::remove_all(out);
    for (const Run& run : runs) {
        const bool first = &run == &runs.front();
        std::printf(
            "| %s | %.1f (spread %.1f) | %.1f (content checked, nothing drawn) | %s |\n",
            run.goal.c_str(), run.demo.median(), run.demo.spread(), run.floor.median(),
            first ? (run.demo.median() > 0 && run.demo.median() <= 80 ? "yes" : "no") : "-");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary =
        argc > 1 ? argv[1]
                 : (std::filesystem::absolute(argv[0]).parent_path().parent_path() / "pelloria")
                       .string();
    allocations();
    if (access(binary.c_str(), X_OK) == 0)
        memory(binary);
    else
        std::printf("| peak resident memory | no game binary at %s | - | - |\n", binary.c_str());
    return 0;
}
