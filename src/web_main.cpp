// The game in a browser page: the settings from the page's address (--set key=value and
// --verbose, passed as arguments by the page), the content packed at /content, the web backend
// and devices, and the frame loop run by the browser once per display frame.

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl_audio.h"
#include "engine/device/web/web_backend.h"
#include "engine/device/web/web_devices.h"
#include "engine/device/web/web_page.h"
#include "game/app/frame_pacer.h"
#include "game/app/game_boot.h"

namespace {

// At most this many ticks run in one frame; time beyond is dropped (a hidden tab, a slow phone).
constexpr int kMaxTicksPerFrame = 5;

// Everything the page's game owns. It lives until the page closes: the browser calls frame()
// and never returns to main's caller.
struct WebGame {
    explicit WebGame(game::GameBootDef def) : boot(std::move(def)) {}
    game::GameBoot boot;
    std::unique_ptr<engine::WebBackend> backend;
    std::unique_ptr<engine::WebDevices> devices;
    std::unique_ptr<engine::SdlAudio> audio;
    std::unique_ptr<game::FramePacer> pacer;
    bool started = false;
};

void frame(void* data) {
    WebGame& game = *static_cast<WebGame*>(data);
    engine::Runtime& runtime = game.boot.runtime();
    game.backend->pumpEvents(runtime.input());
    const int ticks = game.pacer->ticksDue(game.backend->now());
    for (int i = 0; i < ticks; ++i) {
        const engine::InputOutcome outcome = runtime.tick();
        for (int k = 0; k < outcome.backDownsUnhandled; ++k) game.backend->performBackDefault(true);
        for (int k = 0; k < outcome.backUpsUnhandled; ++k) game.backend->performBackDefault(false);
    }
    if (ticks > 0) {
        game.backend->present(runtime);
        pelloria_page_frame(runtime.elapsedSeconds());
        if (!game.started) {
            game.started = true;
            pelloria_page_started();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Settings settings;
    if (auto error = settings.takeArguments(args)) {
        std::fprintf(stderr, "pelloria: %s\n", error->c_str());
        return 2;
    }
    auto* game = new WebGame({.contentDir = "/content", .settings = settings});
    if (!game->boot.problems().empty()) {
        game::printProblems(game->boot.problems());
        return 1;
    }
    std::string error;
    game->backend = engine::WebBackend::create(error);
    if (!game->backend) {
        std::fprintf(stderr, "pelloria: %s\n", error.c_str());
        return 2;
    }
    engine::Runtime& runtime = game->boot.runtime();
    game->backend->window().attach(runtime.stage());
    auto post = [&runtime](std::function<void()> work) { runtime.post(std::move(work)); };
    game->devices = std::make_unique<engine::WebDevices>(game->boot.settings(), post);
    // Web Audio starts suspended until the player's first touch; SDL resumes it then.
    game->audio = std::make_unique<engine::SdlAudio>(engine::AudioHooks{
        .post = post, .reportFailure = [game](std::string_view what, std::string_view detail) {
            game->devices->log().failure(what, detail);
        }});
    engine::Devices devices = game->devices->devices(game->audio.get());
    devices.capture = &game->backend->window().capture();
    if (!game->boot.start(*game->backend, devices)) {
        game::printProblems(game->boot.problems());
        return 1;
    }
    game->boot.boot();
    game->pacer = std::make_unique<game::FramePacer>(runtime.tickSeconds(), kMaxTicksPerFrame);
    emscripten_set_main_loop_arg(&frame, game, 0, 1);
    return 0;
}
