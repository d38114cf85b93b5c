// The command line: settings, the choice of backend, and the modes that drive the game from
// outside (demo, automation) or check and draw its content. README.md ("Command line") lists
// every option.

#include <signal.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/content/library.h"
#include "engine/device/settings.h"
#include "engine/display/design_size.h"
#include "engine/render/rasterizer.h"
#include "engine/render/render_symbol.h"
#include "engine/runtime.h"
#include "game/app/automation.h"
#include "game/app/background_check.h"
#include "game/app/content_check.h"
#include "game/app/demo.h"
#include "game/app/desktop_game.h"
#include "game/app/headless_game.h"
#include "game/app/monkey.h"

namespace {

constexpr int kUsageExitStatus = 2;

constexpr const char* kUsage =
    "usage: pelloria [--headless] [--demo [--out DIR] | --automation] [--content DIR]\n"
    "                [--settings FILE] [--set key=value]... [--verbose]\n"
    "       pelloria --check-content [--content DIR]\n"
    "       pelloria --monkey SEED --events N [--size WxH] [--content DIR] [settings]\n"
    "       pelloria --render SYMBOL[:FRAME] --out FILE.png [--size WxH] [--content DIR]\n";

struct Options {
    bool headless = false;
    bool demo = false;
    bool automation = false;
    bool checkContent = false;
    std::optional<std::string> render;  // SYMBOL[:FRAME]
    std::optional<std::string> out;
    std::optional<std::string> size;  // WxH
    std::optional<game::MonkeyRun> monkey;
    std::optional<std::int64_t> events;  // of the monkey
    std::string contentDir;
};

int usageError(const std::string& message) {
    std::fprintf(stderr, "pelloria: %s\n%s", message.c_str(), kUsage);
    return kUsageExitStatus;
}

// The content folder beside the binary, where the build puts it.
std::string defaultContentDir(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0, error);
    return (exe.parent_path() / "content").string();
}

// All of `text` is a whole number that fits `out`.
template <class T>
bool wholeNumber(std::string_view text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Parses what the settings left; returns an exit status when the line is not usable.
std::optional<int> parseOptions(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--automation") {
            options.automation = true;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (arg == "--monkey") {
            std::optional<std::string> v = value();
            std::uint32_t seed = 0;
            if (!v || !wholeNumber(*v, seed))
                return usageError("--monkey needs a whole seed from 0 to 4294967295");
            options.monkey = game::MonkeyRun{.seed = seed};
        } else if (arg == "--events") {
            std::optional<std::string> v = value();
            std::int64_t events = 0;
            if (!v || !wholeNumber(*v, events) || events < 1)
                return usageError("--events needs a whole number of at least 1");
            options.events = events;
        } else if (arg == "--content" || arg == "--out" || arg == "--render" || arg == "--size") {
            std::optional<std::string> v = value();
            if (!v) return usageError(arg + " needs a value");
            if (arg == "--content") options.contentDir = *v;
            if (arg == "--out") options.out = *v;
            if (arg == "--render") options.render = *v;
            if (arg == "--size") options.size = *v;
        } else {
            return usageError("unknown option \"" + arg + "\"");
        }
    }
    const int modes = options.demo + options.automation + options.checkContent +
                      options.render.has_value() + options.monkey.has_value();
    if (modes > 1)
        return usageError(
            "--demo, --automation, --check-content, --render and --monkey exclude each other");
    if (options.monkey.has_value() != options.events.has_value())
        return usageError("--monkey SEED and --events N go together");
    if (options.monkey) options.monkey->events = *options.events;
    if (options.size && !options.render && !options.monkey)
        return usageError("--size goes with --render or --monkey");
    if (options.out && !options.render && !options.demo)
        return usageError("--out goes with --demo or --render");
    if (options.render && !options.out) return usageError("--render needs --out FILE.png");
    return std::nullopt;
}

// All that --check-content does; the modes that play run the same check beside the game.
bool contentIsSound(const Options& options, const engine::Settings& settings) {
    const std::vector<engine::ContentProblem> problems =
        game::checkGameContent(options.contentDir, settings);
    game::printProblems(problems);
    return problems.empty();
}

// --size WxH, when given: each side a whole number that a surface can have (sscanf's %d would
// overflow silently). False when it is not.
bool parseSize(const Options& options, int& width, int& height) {
    if (!options.size) return true;
    auto side = [](std::string_view text, int& out) {
        return wholeNumber(text, out) && out >= 1 && out <= engine::kMaxRasterSide;
    };
    const std::string_view size = *options.size;
    const std::size_t x = size.find('x');
    return x != std::string_view::npos && side(size.substr(0, x), width) &&
           side(size.substr(x + 1), height);
}

int sizeError() {
    return usageError("--size needs WxH, each side from 1 to " +
                      std::to_string(engine::kMaxRasterSide) + ", e.g. 1280x800");
}

int render(const Options& options) {
    std::string symbol = *options.render;
    int frame = 1;
    if (std::size_t colon = symbol.rfind(':'); colon != std::string::npos) {
        try {
            std::size_t used = 0;
            frame = std::stoi(symbol.substr(colon + 1), &used);
            if (used != symbol.size() - colon - 1) throw std::invalid_argument("frame");
        } catch (const std::exception&) {
            return usageError("--render SYMBOL:FRAME needs a whole frame number");
        }
        symbol.resize(colon);
    }
    int width = engine::kDesignWidth, height = engine::kDesignHeight;
    if (!parseSize(options, width, height)) return sizeError();
    std::vector<engine::ContentProblem> problems;
    engine::Library library = engine::Library::load(options.contentDir + "/symbols", problems);
    if (!problems.empty()) {
        game::printProblems(problems);
        return 1;
    }
    engine::Runtime runtime;
    runtime.setContent(&library);
    return engine::renderSymbolToPng(library, runtime, symbol, frame, width, height, *options.out);
}

volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) {
    stopRequested = 1;
}

// The automation waits on its standard input: closing it ends the read (close() is safe in a
// signal handler), so the session returns and its temporary folders are removed as at any end.
void onAutomationStopSignal(int) {
    stopRequested = 1;
    ::close(STDIN_FILENO);
}

std::unique_ptr<game::HeadlessGame> headlessGame(const Options& options,
                                                 const engine::Settings& settings, int width,
                                                 int height) {
    std::vector<engine::ContentProblem> problems;
    auto game = game::HeadlessGame::create(
        {.contentDir = options.contentDir, .settings = settings, .width = width, .height = height},
        problems);
    if (!game) game::printProblems(problems);
    return game;
}

// Headless play without a driver: the virtual clock kept in step with the real one, a tick
// every 1 / tick.rate seconds, until the game ends or the process is told to stop.
int runHeadless(game::HeadlessGame& game) {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    game.boot();
    const auto tick = std::chrono::duration<double>(game.runtime().tickSeconds());
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested && !game.backend().quitRequested()) {
        game.driver().advanceTicks(1);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(tick);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// A seeded random finger over every screen, checking the invariants as it goes.
int runMonkey(const Options& options, const engine::Settings& settings,
              game::BackgroundContentCheck& check) {
    int width = settings.windowWidth(), height = settings.windowHeight();
    if (!parseSize(options, width, height)) return sizeError();
    std::unique_ptr<game::HeadlessGame> game = headlessGame(options, settings, width, height);
    if (!game) return 1;
    const game::BackgroundContentCheck::Watching watching(&check, game->runtime());
    game->boot();
    return game::runMonkey(*game, *options.monkey, std::cout, std::cerr);
}

int play(const Options& options, const engine::Settings& settings,
         game::BackgroundContentCheck& check) {
    if (options.monkey) return runMonkey(options, settings, check);
    if (!options.headless && !options.demo && !options.automation) {
        return game::playInWindow({.contentDir = options.contentDir, .settings = settings}, &check);
    }
    // Headless runs take the window's size, so the demo and the automation play at any size.
    std::unique_ptr<game::HeadlessGame> game =
        headlessGame(options, settings, settings.windowWidth(), settings.windowHeight());
    if (!game) return 1;
    const game::BackgroundContentCheck::Watching watching(&check, game->runtime());
    if (options.demo) {
        const std::string out = options.out.value_or("pelloria-demo");
        return options.headless ? game::Demo(*game, out).run() : game::playDemoInWindow(*game, out);
    }
    if (options.automation) {
        struct sigaction stop {};
        stop.sa_handler = onAutomationStopSignal;
        sigemptyset(&stop.sa_mask);
        sigaction(SIGINT, &stop, nullptr);
        sigaction(SIGTERM, &stop, nullptr);
        game->boot();
        return game::Automation(*game).run(std::cin, std::cout);
    }
    return runHeadless(*game);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Rasters are large and come and go with the screens: each gets its own mapping, returned
    // whole when freed, rather than glibc raising the threshold after the first frees and
    // keeping their pages in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // glibc gives each thread that meets a busy lock an arena of its own, up to eight per core.
    // The content parsers, raster workers, loader and mixer then leave pages of their own behind
    // (the parsers' JSON trees, freed but interleaved with the content they built), about 10 MB
    // of the demo's peak. Two arenas serve them all, beside each thread's cache of small blocks.
    mallopt(M_ARENA_MAX, 2);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Settings settings;
    if (auto error = settings.takeArguments(args)) {
        std::fprintf(stderr, "pelloria: %s\n", error->c_str());
        return kUsageExitStatus;
    }
    Options options;
    if (auto status = parseOptions(args, options)) return *status;
    if (options.contentDir.empty()) options.contentDir = defaultContentDir(argv[0]);

    if (options.render) return render(options);
    if (options.checkContent) return contentIsSound(options, settings) ? 0 : 1;
    // Forked before anything else starts; the first frame does not wait for it.
    const bool window =
        !options.monkey && !options.headless && !options.demo && !options.automation;
    game::BackgroundContentCheck check(options.contentDir, settings,
                                       window ? game::BackgroundContentCheck::Priority::BelowGame
                                              : game::BackgroundContentCheck::Priority::Game);
    // A lookup only a later turn of play makes may still find the content lacking: the game then
    // stops with the problem and status 1, never an abort mid-play.
    try {
        // A game that could not start has printed its own problems, the check's among them.
        const int status = play(options, settings, check);
        if (status != 0 || check.problems().empty()) return status;
        game::printProblems(check.problems());
        return 1;
    } catch (const game::ContentCheckFailed& failed) {
        game::printProblems(failed.problems);
        return 1;
    } catch (const engine::ContentFault& fault) {
        // The game can reach a missing name before the check has spoken; the check's list names
        // every problem, this one among them, so it is the one printed when it has any.
        const std::vector<engine::ContentProblem>& found = check.problems();
        game::printProblems(found.empty() ? std::vector{game::problemOf(fault)} : found);
        return 1;
    }
}
