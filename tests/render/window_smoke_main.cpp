// Opens the real window backend, draws one frame and checks it: run under Xvfb by window_test.
// Exit status 0 when everything holds, 1 with a message when something does not, and the
// backend's no-display status when no display can be opened.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/device/sdl/window_backend.h"
#include "engine/display/element.h"
#include "engine/runtime.h"

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "window smoke: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // --resize: the window is resized after its first frame and captured before the next present.
    const bool resize = argc > 1 && std::string(argv[1]) == "--resize";
    std::string error;
    auto backend =
        engine::WindowBackend::create(engine::WindowDef{.width = 640, .height = 400}, error);
    if (!backend) {
        std::fprintf(stderr, "pelloria: %s\n", error.c_str());
        return engine::kNoDisplayExitStatus;
    }
    engine::Runtime runtime;
    engine::Element& box = *runtime.stage().addChild(std::make_unique<engine::Element>());
    box.graphics().fillRect(0, 0, 100, 100, 0xFFFF0000);
    box.x = 20;
    backend->present(runtime);
    if (runtime.stage().width() != 640 || runtime.stage().height() != 400)
        return fail("the stage does not follow the window's pixel size");
    const engine::ScreenSize size = backend->screenSize();
    if (size.width != 640 || size.height != 400) return fail("screen size is not the window's");

    const engine::Image shot = backend->capture().captureScreen();
    if (shot.width != 640 || shot.height != 400)
        return fail("screen capture is not at device pixels");
    if (shot.at(60, 50) != 0xFFFF0000u) return fail("the element is not drawn where it stands");
    if (shot.at(300, 300) != 0xFF000000u) return fail("the background is not cleared");

    if (resize) {
        // A resize replaces a software renderer's window pixels: a capture taken inside the next
        // tick, before any present, draws into the new ones.
        SDL_SetWindowSize(backend->window(), 800, 500);
        if (!backend->pumpEvents(runtime.input())) return fail("the window closed on a resize");
        const engine::Image resized = backend->capture().captureScreen();
        if (resized.width != 800 || resized.height != 500)
            return fail("a capture after a resize is not at the new size");
        if (resized.at(60, 50) != 0xFFFF0000u)
            return fail("after a resize the element is not drawn where it stands");
        if (resized.at(700, 450) != 0xFF000000u)
            return fail("after a resize the new pixels are not cleared");
    }

    // Escape on a desktop is the back key; unsuppressed, it ends the application.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    if (!backend->pumpEvents(runtime.input())) return fail("the window closed by itself");
    const engine::InputOutcome outcome = runtime.tick();
    if (outcome.backDownsUnhandled != 1) return fail("Escape did not arrive as the back key");
    backend->performBackDefault(true);
    if (!backend->quitRequested()) return fail("an unsuppressed back key did not quit");
    return 0;
}
