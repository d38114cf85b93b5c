// The demo in a browser page (the page opened with ?demo): the headless game plays the desktop
// demo's script (game/app/demo.h) tick for tick, and the canvas shows it as it plays. The script
// runs straight through, so it hands the browser its turn from inside: each time a frame's worth
// of real time has gone into ticks, the picture is presented and the script waits for the
// browser's next frame (Asyncify unwinds and resumes it). The ticks run as fast as the
// `--headless --demo` run's do, not at the game's pace; the screenshots stay in the page's
// memory (/demo), and the page is told of each one and of the end.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/web/web_backend.h"
#include "engine/device/web/web_page.h"
#include "engine/input/input.h"
#include "game/app/demo.h"
#include "game/app/game_boot.h"
#include "game/app/headless_game.h"

extern "C" {
// Waits for the browser's next animation frame (web_demo_page.js).
void pelloria_page_next_frame();
// The demo has ended with this exit status (0: every step played).
void pelloria_page_demo_ended(int status);
}

namespace {

// Real time spent on ticks before the browser gets a frame: most of a 60 Hz frame.
constexpr double kTickBudgetMs = 12;

int playDemo(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Settings settings;
    if (auto error = settings.takeArguments(args)) {
        std::fprintf(stderr, "pelloria: %s\n", error->c_str());
        return 2;
    }
    std::vector<engine::ContentProblem> problems;
    std::unique_ptr<game::HeadlessGame> game =
        game::HeadlessGame::create({.contentDir = "/content", .settings = settings}, problems);
    if (!game) {
        game::printProblems(problems);
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::WebBackend> backend = engine::WebBackend::create(error);
    if (!backend) {
        std::fprintf(stderr, "pelloria: %s\n", error.c_str());
        return 2;
    }
    engine::Runtime& runtime = game->runtime();
    // The player's own input goes nowhere: the demo plays by itself.
    engine::Stage elsewhere(1, 1);
    engine::Input ignored(elsewhere);
    bool started = false;
    double shown = emscripten_get_now();
    auto showFrame = [&] {
        backend->pumpEvents(ignored);
        backend->present(runtime);
        pelloria_page_frame(runtime.elapsedSeconds());
        if (!started) {
            started = true;
            pelloria_page_started();
        }
        pelloria_page_next_frame();
        shown = emscripten_get_now();
    };
    game->setFrameObserver([&] {
        if (emscripten_get_now() - shown >= kTickBudgetMs) showFrame();
    });
    const int status =
        game::Demo(*game, "/demo", [&](std::chrono::milliseconds) { showFrame(); }).run();
    game->setFrameObserver(nullptr);
    showFrame();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = playDemo(argc, argv);
    pelloria_page_demo_ended(status);
    return status;
}
