/*
 * Runs the game's window on SDL: create builds the window and renderer, pumpEvents turns SDL
 * events into Input calls and activity notices, and present draws the runtime's stage. Window
 * units, renderer pixels and stage size can differ, so pointer positions are scaled by toDevice
 * and the stage is refitted before each draw. quit_ collects every reason to stop and is reported
 * by the return value of pumpEvents. With a software renderer the compositor also has to follow
 * the window's surface, which followWindowPixels does after events and before drawing.
 */
#include "engine/device/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/device/settings.h"
#include "engine/display/stage.h"
#include "engine/input/input.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// Escape and Backspace act as the Android back button. Keys without a case become Other, and
// pumpEvents passes the raw key code along with the result.
Key keyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_AC_BACK:
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Other;
    }
}

}  // namespace

WindowDef windowDefFrom(const Settings& settings) {
    return WindowDef{.width = settings.windowWidth(),
                     .height = settings.windowHeight(),
                     .fullscreen = settings.windowFullscreen()};
}

std::unique_ptr<WindowBackend> WindowBackend::create(const WindowDef& def, std::string& error) {
    // Device pixels, no platform stretching: the game scales itself (scaleAll).
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch arrives once, as the mouse; a mouse makes no touch events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes the Android back button arrive as an SDLK_AC_BACK key event, which keyOf maps to Back,
    // instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display could be opened (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen or dummy driver, which shows nothing:
    // that is no window unless it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // With the variable set to "dummy" the dummy driver is accepted; with it unset the same driver
    // is turned away below.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        // There is no backend object yet whose destructor would do this. From the next step on, an
        // early return destroys the backend, and that shuts the subsystems down.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "no display could be opened; run with --headless to play without a window";
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
#if defined(__ANDROID__)
    // A phone has no use for a windowed mode, so def.fullscreen is not consulted here.
    const bool fullscreen = true;
#else
    const bool fullscreen = def.fullscreen;
#endif
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less is raised to 1.
    backend->window_ =
        SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, def.width), std::max(1, def.height), flags);
    if (!backend->window_) {
        error = std::string("no display could be opened (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
    backend->sdlRenderer_ =
        SDL_CreateRenderer(backend->window_, -1,
                           SDL_RENDERER_ACCELERATED | (def.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!backend->sdlRenderer_) {
        // Second try without acceleration or vsync, so a machine with no usable graphics driver
        // can still show the game.
        backend->sdlRenderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
        backend->software_ = true;
    }
    if (!backend->sdlRenderer_) {
        error = std::string("the window has no renderer (") + SDL_GetError() +
                "); run with --headless to play without a window";
        return nullptr;
    }
    // The renderer's own flags decide, since the first call may have given a software one too. If
    // the query fails, the value set above stands.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(backend->sdlRenderer_, &info) == 0)
        backend->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    backend->screen_ = std::make_unique<ScreenRenderer>(backend->sdlRenderer_);
    // Needs software_ and screen_, so it comes after both are set.
    backend->followWindowPixels();
    // The zero point of now(): time counts from the end of a successful create.
    backend->startCounter_ = SDL_GetPerformanceCounter();
    backend->counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    return backend;
}

WindowBackend::~WindowBackend() {
    // Textures go before the renderer that made them, the renderer before its window.
    screen_.reset();
    // create may drop a backend that has no renderer or window yet, hence the null checks.
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowBackend::now() const {
    // The start is subtracted before the conversion to double, so a large counter value costs no
    // precision in the result.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) / counterFrequency_;
}

ScreenSize WindowBackend::screenSize() const {
    int w = 0, h = 0;
    // Falls back to the window's size when the renderer cannot tell its output size.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    // The longer side is reported as the width: an output of 1080x1920 gives 1920x1080.
    return ScreenSize{.width = std::max(w, h), .height = std::min(w, h)};
}

Point WindowBackend::toDevice(int x, int y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Without an output size the ratio becomes 1 and positions pass through unscaled.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph) != 0) pw = ww, ph = wh;
    // In a window 800 units wide with 1600 pixels of output, x = 400 gives 400 * 1600 / 800 = 800.
    // The max keeps a window of zero size from dividing by zero.
    return Point{x * static_cast<double>(pw) / std::max(1, ww),
                 y * static_cast<double>(ph) / std::max(1, wh)};
}

void WindowBackend::setActive(bool active) {
    // One minimise can bring both a lost focus and a minimised event; only the first gets past
    // this test, so listeners hear of each change once.
    if (active == active_) return;
    active_ = active;
    if (active)
        notifyActivate();
    else
        notifyDeactivate();
}

bool WindowBackend::pumpEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // The loop goes on, so events queued behind the quit still reach the input before
                // false is returned.
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.pushPointerDown(toDevice(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.pushPointerUp(toDevice(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                input.pushPointerMove(toDevice(e.motion.x, e.motion.y));
                break;
            case SDL_KEYDOWN:
                // Repeats from a held key are dropped, leaving one key down for the key up that
                // follows.
                if (!e.key.repeat) input.pushKeyDown(keyOf(e.key.keysym.sym), e.key.keysym.sym);
                break;
            case SDL_KEYUP:
                input.pushKeyUp(keyOf(e.key.keysym.sym), e.key.keysym.sym);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setActive(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setActive(true);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setActive(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setActive(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // After a reset the textures' contents, or the textures themselves, are lost, so
                // the old ones are let go.
                screen_->renderer().releaseTextures();
                break;
            default:
                break;
        }
    }
    // Done once the queue is drained, so several resize events in one turn cost a single check.
    followWindowPixels();
    return !quit_;
}

void WindowBackend::attach(Stage& stage) {
    stage_ = &stage;
    screen_->setStage(&stage);
    // Reads stage_, so the pointer has to be set first.
    fitStage();
}

void WindowBackend::followWindowPixels() {
    // SDL's software renderer draws into the window's own pixels: the compositor blends its
    // rasters there itself, as into a canvas, rather than converting each to a texture for SDL
    // to copy. A resize replaces those pixels, so they are asked for again once its event is in,
    // before anything draws.
    if (!software_) return;
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (pixels == windowPixels_) return;
    windowPixels_ = pixels;
    screen_->setTarget(sdlRenderer_, pixels);
}

void WindowBackend::fitStage() {
    // Nothing to fit until attach has been called.
    if (!stage_) return;
    const ScreenSize size = screenSize();
    // Runs on every present, so setSize is called only when the size really differs.
    if (stage_->width() != size.width || stage_->height() != size.height)
        stage_->setSize(size.width, size.height);
}

void WindowBackend::present(Runtime& runtime) {
    // Covers the first frame as well as a runtime that now has a different stage.
    if (stage_ != &runtime.stage()) attach(runtime.stage());
    fitStage();
    followWindowPixels();
    // The window keeps its last picture while a new screen's art is drawn beside the loop.
    if (!screen_->draw(NewRasters::Hold)) return;
    // Reached only when draw returned true; on a held frame presented_ is not touched either.
    SDL_RenderPresent(sdlRenderer_);
    presented_ = true;
}

void WindowBackend::performBackDefault(bool keyDown) {
    (void)keyDown;
    // Takes effect through pumpEvents, which returns false at its next call.
    quit_ = true;
}

}  // namespace engine
