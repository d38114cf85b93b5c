#pragma once
// The window backend (SDL2): a desktop window, or the full screen on a device.
//
// Supports: a resizable window (1280 x 800 by default) or full screen; drawing at device pixels
// (high-DPI allowed, no platform scaling), top-left anchored, the stage following the window's
// pixel size; the GPU renderer when there is one, SDL's software renderer otherwise; mouse and
// touch as one pointer (touch arrives as SDL's synthetic mouse events, finger events are not
// used, so nothing is doubled); the back key from SDL's AC_BACK and, on a desktop, Escape and
// Backspace; activation and deactivation from focus, minimise and the app going to the
// background; a real clock; quitting on an unsuppressed back key; screen captures.
// Lacks: text input, multi-touch, game controllers, a letterbox (the stretch fills the screen).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/device/backend.h"
#include "engine/display/design_size.h"
#include "engine/display/geometry.h"
#include "engine/render/screen_renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Settings;
class Stage;

// The exit status when no display can be opened.
inline constexpr int kNoDisplayExitStatus = 2;

struct WindowDef {
    int width = kDesignWidth, height = kDesignHeight;  // window size on a desktop, in window units
    bool fullscreen = false;                           // always full screen on Android
    std::string title = "Pelloria";
    bool vsync = true;
};

// The window size and full-screen flag from the settings ("window.width", "window.height",
// "window.fullscreen").
WindowDef windowDefFrom(const Settings& settings);

class WindowBackend : public Backend {
  public:
    // Opens the window and its renderer; nullptr with `error` set to a message for the user
    // (naming --headless) when no display can be opened.
    static std::unique_ptr<WindowBackend> create(const WindowDef& def, std::string& error);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool pumpEvents(Input& input) override;
    double now() const override;
    // The drawable size in device pixels, width the larger.
    ScreenSize screenSize() const override;
    // Sizes the stage to the screen when it differs, composites it and presents.
    void present(Runtime& runtime) override;
    // Whether a frame has been presented: the window may hold its first while its art is drawn.
    bool presented() const { return presented_; }
    // Unsuppressed back key on a desktop: the application ends.
    void performBackDefault(bool keyDown) override;
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

    // Captures of the screen and of elements, for the game (valid once a stage was presented,
    // or after attach()).
    Capture& capture() { return *screen_; }
    // Draws this stage from now on, before the first present.
    void attach(Stage& stage);
    SDL_Window* window() const { return window_; }
    ScreenRenderer& screen() { return *screen_; }
    bool softwareRenderer() const { return software_; }

  private:
    WindowBackend() = default;
    void setActive(bool active);
    // A window position in device pixels (window units differ on high-DPI screens).
    Point toDevice(int x, int y) const;
    void fitStage();
    void followWindowPixels();

    SDL_Window* window_ = nullptr;
    bool presented_ = false;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<ScreenRenderer> screen_;
    Stage* stage_ = nullptr;
    std::uint64_t startCounter_ = 0;
    double counterFrequency_ = 1;
    bool quit_ = false;
    bool active_ = true;
    bool software_ = false;
    // The window's pixels a software renderer draws into, as last given to the compositor.
    SDL_Surface* windowPixels_ = nullptr;
};

}  // namespace engine
