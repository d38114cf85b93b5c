#pragma once
// The platform seam: what a backend provides to the frame loop. One implementation per
// platform: sdl/ (a window) and headless/ (tests, demos, CI). The game never sees a backend.
//
// A backend supports:
// - events: pumpEvents() turns the platform's pointer, touch and key events into the Input's
//   push* calls (one pointer: mouse and touch are not doubled) and reports lifecycle changes;
// - time: now() in seconds, real or virtual; the loop runs as many fixed ticks as the clock allows;
// - the screen: screenSize() in device pixels (landscape: width the larger);
// - drawing: present() draws the stage once, after the ticks of a frame;
// - back key defaults: performBackDefault() when no handler suppressed the back key;
// - lifecycle: activation and deactivation notices, and quit().
// It lacks (on purpose): any game knowledge, any threading of its own beyond what devices post.

#include <functional>

#include "engine/display/design_size.h"

namespace engine {

class Input;
class Runtime;

struct ScreenSize {
    int width = kDesignWidth, height = kDesignHeight;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // Moves the platform's pending events into `input` (and lifecycle notices to the handlers).
    // Returns false once the platform asked to close (window closed, app ended).
    virtual bool pumpEvents(Input& input) = 0;
    // Seconds since the backend started: the real clock, or the virtual one headless.
    virtual double now() const = 0;
    virtual ScreenSize screenSize() const = 0;
    // Draws the runtime's stage. The render engineer's backends fill it; headless may draw into
    // an offscreen surface or nothing.
    virtual void present(Runtime& runtime) = 0;
    // The platform's default action for an unsuppressed back key event (down or up).
    virtual void performBackDefault(bool keyDown) = 0;
    // Ends the application: the loop stops after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    // Lifecycle notices: the app went to the background (deactivate) or came back (activate).
    void setLifecycleHandlers(std::function<void()> onActivate,
                              std::function<void()> onDeactivate) {
        onActivate_ = std::move(onActivate);
        onDeactivate_ = std::move(onDeactivate);
    }

  protected:
    void notifyActivate() {
        if (onActivate_) onActivate_();
    }
    void notifyDeactivate() {
        if (onDeactivate_) onDeactivate_();
    }

  private:
    std::function<void()> onActivate_, onDeactivate_;
};

}  // namespace engine
