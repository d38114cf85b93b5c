/*
 * Turns the pages of a strip in answer to clicks and swipes. Both inputs end in previousPage or
 * nextPage, which test a guard, start the slide, change the counter and refresh the dots and
 * controls from the matching row. The constructor only looks up the clips; input is connected by
 * wire(), which the scene calls once its first frame shows. Control visibility is an output of the
 * refresh and, for some strips, also the condition for the next swipe.
 */
#include "game/scenes/kit/step_pages.h"

#include "engine/anim/handler_key.h"

namespace game {

namespace {

// Show::Unchanged matches neither test, so the control keeps whatever visibility it had.
void apply(engine::Element& control, Show show) {
    if (show == Show::Shown) control.visible = true;
    if (show == Show::Hidden) control.visible = false;
}

}  // namespace

// The scene and the definition are kept by reference and must outlive this object. Dots are stored
// in the order of the definition, because rows refer to them by index.
StepPages::StepPages(Scene& scene, const StepPagesDef& def)
    : scene_(scene),
      def_(def),
      strip_(scene.child(def.strip)),
      previous_(scene.child(def.previousControl)),
      next_(scene.child(def.nextControl)) {
    for (std::string_view dot : def.dots) dots_.push_back(&scene.child<engine::Clip>(dot));
}

void StepPages::wire() {
    engine::Input& input = scene_.runtime().input();
    input.setGestureMode(true);
    // The counter is reset before the refresh so that the row for steps 0 is the one applied.
    steps = 0;
    if (def_.refreshAtStart) checkStepsH();
    input.on(
        previous_, engine::PointerType::Click, engine::keyOf(&scene_, def_.previousHandler),
        [this](const engine::PointerEvent&) { previousPage(); }, scene_.scope());
    input.on(
        next_, engine::PointerType::Click, engine::keyOf(&scene_, def_.nextHandler),
        [this](const engine::PointerEvent&) { nextPage(); }, scene_.scope());
    if (def_.swipeArmedAtStart) armSwipe();
}

void StepPages::previousPage() {
    // A refused move leaves the counter and the controls alone as well. With no guard set, this
    // direction isn't limited here.
    if (def_.upperGuard && !(strip_.x < *def_.upperGuard)) return;
    move(kPageWidth);
    --steps;
    checkStepsH();
}

void StepPages::nextPage() {
    if (def_.lowerGuard && !(strip_.x > *def_.lowerGuard)) return;
    move(-kPageWidth);
    ++steps;
    checkStepsH();
}

void StepPages::move(double dx) {
    engine::Tweens& tweens = scene_.runtime().tweens();
    auto tweenX = [&](engine::Element& e) {
        tweens.to(e, {.x = e.x + dx}, {.seconds = kMoveSeconds, .ease = engine::Ease::QuadOut},
                  scene_.scope());
    };
    // Moving the strip itself changes the x the guards test; moving its children leaves that x as
    // it was.
    if (!def_.movesChildren) {
        tweenX(strip_);
        return;
    }
    engine::Element* held = held_ ? held_() : nullptr;
    for (const auto& child : strip_.children()) {
        if (child.get() == held) {
            // Reached only when the held element is a child of the strip. carryHeld sets both
            // callbacks together, so a held child implies a moveHome to call, and that function
            // must not be empty.
            moveHeldHome_(dx);
        } else {
            tweenX(*child);
        }
    }
}

void StepPages::carryHeld(std::function<engine::Element*()> held,
                          std::function<void(double dx)> moveHome) {
    held_ = std::move(held);
    moveHeldHome_ = std::move(moveHome);
}

void StepPages::onSwipeH(const engine::SwipeEvent& event) {
    // Disarming comes before the direction is looked at, so a swipe that turns no page still uses
    // up the arming.
    if (def_.swipeOncePerArming) disarmSwipe();
    if (event.offsetX == 1) {
        // The visibility test applies to swipes only; the guard inside previousPage is still
        // checked afterwards.
        if (!def_.swipeFollowsControls || previous_.visible) previousPage();
    } else if (event.offsetX == -1) {
        if (!def_.swipeFollowsControls || next_.visible) nextPage();
    }
}

const PageRow* StepPages::rowFor(int value) const {
    for (const PageRow& row : def_.rows) {
        if (row.steps == value) return &row;
    }
    return nullptr;
}

void StepPages::checkStepsH() {
    const PageRow* row = rowFor(steps);
    if (!row) return;
    // Frame 2 marks the current dot. A dot of -1 equals no index, so every dot goes to frame 1.
    if (row->dotsChange) {
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            dots_[i]->gotoAndStop(static_cast<int>(i) == row->dot ? 2 : 1);
        }
    }
    apply(previous_, row->previous);
    apply(next_, row->next);
}

// Arming, disarming and the query build the same key from the scene and the handler name; they
// must stay alike for one to find what another registered.
void StepPages::armSwipe() {
    scene_.runtime().input().onSwipe(
        strip_, engine::keyOf(&scene_, def_.swipeHandler),
        [this](const engine::SwipeEvent& e) { onSwipeH(e); }, scene_.scope());
}

void StepPages::disarmSwipe() {
    scene_.runtime().input().offSwipe(strip_, engine::keyOf(&scene_, def_.swipeHandler));
}

bool StepPages::swipeArmed() const {
    return scene_.runtime().input().hasSwipe(strip_, engine::keyOf(&scene_, def_.swipeHandler));
}

}  // namespace game
