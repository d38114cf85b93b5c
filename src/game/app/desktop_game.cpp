#include "game/app/desktop_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "engine/audio/sdl_audio.h"
#include "engine/device/sdl/desktop_devices.h"
#include "engine/device/sdl/window_backend.h"
#include "engine/input/input.h"
#include "engine/render/rasterizer.h"
#include "game/app/background_check.h"
#include "game/app/demo.h"
#include "game/app/frame_pacer.h"
#include "game/app/headless_game.h"

namespace game {

namespace {

// The longest the loop sleeps between frames when no tick is due (with vsync the present waits
// instead).
constexpr double kMaxIdleSeconds = 0.004;

// The document clip, which shows the splash first, and the file the content's generator writes
// it into with everything it places.
constexpr const char* kFirstSymbol = "Main";
constexpr const char* kFirstFile = "splash.json";

// The window the settings ask for; nullptr, with the reason on stderr, when none opens.
std::unique_ptr<engine::WindowBackend> openWindow(const engine::Settings& settings) {
    std::string error;
    std::unique_ptr<engine::WindowBackend> window =
        engine::WindowBackend::create(engine::windowDefFrom(settings), error);
    if (!window) std::fprintf(stderr, "pelloria: %s\n", error.c_str());
    return window;
}

}  // namespace

int playInWindow(GameBootDef def, BackgroundContentCheck* check) {
    // The splash's first text would wait for the content font: it is found beside the load.
    const std::future<void> fontsPrepared =
        std::async(std::launch::async, engine::prepareContentFonts);
    // The first frame waits only for the splash's content.
    def.firstSymbol = kFirstSymbol;
    def.firstFile = kFirstFile;
    GameBoot boot(std::move(def));
    const BackgroundContentCheck::Watching watching(check, boot.runtime());
    if (!boot.problems().empty()) {
        printProblems(boot.problems());
        return 1;
    }
    std::unique_ptr<engine::WindowBackend> window = openWindow(boot.settings());
    if (!window) return engine::kNoDisplayExitStatus;
    engine::Runtime& runtime = boot.runtime();
    window->attach(runtime.stage());

    if (!boot.settings().audioDriver().empty()) {
        setenv("SDL_AUDIODRIVER", boot.settings().audioDriver().c_str(), 1);
    }
    auto post = [&runtime](std::function<void()> work) { runtime.post(std::move(work)); };
    auto devices = std::make_unique<engine::DesktopDevices>(boot.settings(), post);
    // The splash asks for its feeds as it is built: they start once the first frame is out.
    devices->network().holdLoads();
    auto audio = std::make_unique<engine::SdlAudio>(engine::AudioHooks{
        .post = post, .reportFailure = [&devices](std::string_view what, std::string_view detail) {
            devices->log().failure(what, detail);
        }});
    engine::Devices deviceSet = devices->devices(audio.get());
    deviceSet.capture = &window->capture();
    if (!boot.start(*window, deviceSet)) {
        printProblems(boot.problems());
        return 1;
    }
    boot.boot(kFirstSymbol);

    FramePacer pacer(runtime.tickSeconds(), kMaxTicksPerFrame);
    bool restAsked = false, restChecked = false, loadsReleased = false;
    int status = 0;
    while (!window->quitRequested()) {
        // Once the first frame is out, the rest of the content is parsed beside the splash,
        // long before the host needs it.
        if (!restAsked && window->presented()) {
            boot.loadRestOfContent();
            restAsked = true;
        }
        if (restAsked && !loadsReleased) loadsReleased = devices->network().releaseLoads();
        if (restAsked && !restChecked && boot.restOfContentLoaded()) {
            restChecked = true;
            if (!boot.problems().empty()) {
                status = 1;
                break;
            }
        }
        if (!window->pumpEvents(runtime.input())) break;
        const int ticks = pacer.ticksDue(window->now());
        for (int i = 0; i < ticks && !window->quitRequested(); ++i) {
            const engine::InputOutcome outcome = runtime.tick();
            for (int k = 0; k < outcome.backDownsUnhandled; ++k) window->performBackDefault(true);
            for (int k = 0; k < outcome.backUpsUnhandled; ++k) window->performBackDefault(false);
        }
        if (ticks > 0) {
            window->present(runtime);
        } else {
            const double idle = std::min(pacer.secondsToNextTick(), kMaxIdleSeconds);
            std::this_thread::sleep_for(std::chrono::duration<double>(idle));
        }
    }
    // The game goes before the mixer and the devices it uses, they before the window.
    boot.stop();
    audio.reset();
    devices.reset();
    if (status != 0) printProblems(boot.problems());
    return status;
}

int playDemoInWindow(HeadlessGame& game, const std::string& outDir) {
    std::unique_ptr<engine::WindowBackend> window = openWindow(game.settings());
    if (!window) return engine::kNoDisplayExitStatus;
    engine::Runtime& runtime = game.runtime();
    // One compositor: the demo's screenshots and the game's captures are drawn by the window's.
    window->attach(runtime.stage());
    game.screen().showThrough(&window->screen());
    // The player's own input goes nowhere: the demo plays by itself.
    engine::Stage elsewhere(1, 1);
    engine::Input ignored(elsewhere);
    const auto tick = std::chrono::duration<double>(runtime.tickSeconds());
    auto next = std::chrono::steady_clock::now();
    bool showing = true;
    game.setFrameObserver([&] {
        if (!showing) return;
        if (!window->pumpEvents(ignored) || window->quitRequested()) {
            showing = false;
            return;
        }
        window->present(runtime);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(tick);
        std::this_thread::sleep_until(next);
    });
    const int status = Demo(game, outDir).run();
    game.setFrameObserver(nullptr);
    game.screen().showThrough(nullptr);
    return status;
}

}  // namespace game
