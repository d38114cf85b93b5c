#pragma once
// Step pages: a strip of tools or categories wider than the screen, shown a page (1000 units of
// x) at a time. A previous-page move shifts the content right, a next-page move left; guards on
// the strip's x refuse a move; `steps` counts the moves made and is never clamped; the refresh
// sets the switch dots and the controls from the row of the current `steps`, and a value
// without a row changes nothing. One row of StepPagesDef per scene (step_page_rows.h).

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/app/scene.h"

namespace game {

enum class Show { Unchanged, Shown, Hidden };

struct PageRow {
    int steps = 0;
    // The dot on frame 2, the others on frame 1; -1: all on frame 1. Ignored without dots.
    int dot = -1;
    bool dotsChange = true;
    Show previous = Show::Unchanged;
    Show next = Show::Unchanged;
};

struct StepPagesDef {
    std::string_view strip;
    // Spa and Hair: each child of the strip moves, one tween each; the strip stays.
    bool movesChildren = false;
    std::optional<double> upperGuard = {}, lowerGuard = {};
    std::string_view previousControl, nextControl;
    // The handlers' names: the keys of their wiring, so a scene can tell them from its own.
    std::string_view previousHandler, nextHandler, swipeHandler;
    std::span<const std::string_view> dots = {};
    std::span<const PageRow> rows = {};
    bool refreshAtStart = true;
    bool swipeArmedAtStart = true;
    // A swipe makes a move only while the control of that direction is shown (the strips whose
    // guards never change as pages turn: the swipe then stops at the first and last page).
    bool swipeFollowsControls = false;
    // Hair: every swipe the handler takes disarms it again (one swipe per arming).
    bool swipeOncePerArming = false;
};

class StepPages {
  public:
    static constexpr double kPageWidth = 1000;
    static constexpr double kMoveSeconds = 0.5;

    StepPages(Scene& scene, const StepPagesDef& def);

    // Done when the scene's first frame shows: gesture mode, `steps` = 0, the refresh where the
    // row says, the controls' clicks and the swipe on the strip.
    void wire();

    void previousPage();
    void nextPage();
    // +1 (finger to the right): previous page; -1: next page; 0: nothing.
    void onSwipeH(const engine::SwipeEvent& event);
    void checkStepsH();

    // Hair arms one swipe at a time.
    void armSwipe();
    void disarmSwipe();
    bool swipeArmed() const;

    // The child of the strip held in the hand, if any: turning a page leaves it under the finger
    // and moves its place on the strip instead (`moveHome(dx)`), so that it goes back to its own
    // place wherever the strip stands.
    void carryHeld(std::function<engine::Element*()> held, std::function<void(double dx)> moveHome);

    int steps = 0;

    engine::Element& strip() const { return strip_; }
    engine::Element& previousControl() const { return previous_; }
    engine::Element& nextControl() const { return next_; }

  private:
    void move(double dx);
    const PageRow* rowFor(int value) const;

    Scene& scene_;
    const StepPagesDef& def_;
    engine::Element& strip_;
    engine::Element& previous_;
    engine::Element& next_;
    std::vector<engine::Clip*> dots_;
    std::function<engine::Element*()> held_;
    std::function<void(double dx)> moveHeldHome_;
};

}  // namespace game
