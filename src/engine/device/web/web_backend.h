#pragma once
// The browser backend: SDL's window on the page's canvas (its GLES2 renderer on WebGL, the
// canvas following the page's size at device pixels, touch and mouse as one pointer, Escape and
// Backspace as the back key), with what a page has in place of an app's lifecycle.
// Supports: the browser's back (history) as the back key; an unsuppressed back leaves the game
// the way the browser's back would; activation and deactivation from the page's visibility.
// Lacks: quitting (a page is closed by the player, not by the game).

#include <memory>
#include <string>

#include "engine/device/sdl/window_backend.h"

namespace engine {

class WebBackend final : public Backend {
  public:
    // The canvas and its renderer; nullptr with `error` set when the browser has no WebGL.
    static std::unique_ptr<WebBackend> create(std::string& error);

    bool pumpEvents(Input& input) override;
    double now() const override { return window_->now(); }
    ScreenSize screenSize() const override { return window_->screenSize(); }
    void present(Runtime& runtime) override { window_->present(runtime); }
    void performBackDefault(bool keyDown) override;
    void quit() override {}
    bool quitRequested() const override { return false; }

    WindowBackend& window() { return *window_; }

  private:
    explicit WebBackend(std::unique_ptr<WindowBackend> window) : window_(std::move(window)) {}
    std::unique_ptr<WindowBackend> window_;
    bool visible_ = true;
};

}  // namespace engine
