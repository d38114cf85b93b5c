/*
 * Scrolls a column of items in fixed steps and shows or hides its arrows by the number of steps
 * taken. Swipes and arrow clicks both end in scrollUp or scrollDown, which test the holder's
 * position, start a tween and then update `steps`. Position decides whether a step may start,
 * while `steps` only drives the arrows, so the two are kept separately.
 */
#include "game/scenes/kit/item_panel.h"

#include <algorithm>

#include "engine/anim/ticker.h"
#include "engine/runtime.h"

namespace game {

namespace {

bool lists(std::span<const int> values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// The pointer goes into the constant table, so it stays valid for the whole run and must not be
// deleted.
const ItemPanelMember* findItemPanelMember(std::string_view name) {
    for (const ItemPanelMember& member : kItemPanelMembers) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

ItemPanel::ItemPanel(const engine::ClipInit& init, const ItemPanelMember& member)
    : engine::Clip(init),
      member_(member),
      holder_(child("holder")),
      arrowUp_(child("arrowUp")),
      arrowDown_(child("arrowDown")) {}

void ItemPanel::onFirstFrame() {
    engine::Input& input = runtime().input();
    input.setGestureMode(true);
    steps = 0;
    if (member_.perTickClamp) runtime().ticker().add(scope(), this, &ItemPanel::checkLSCPosition);
    input.onSwipe(holder_, this, &ItemPanel::onSwipe, scope());
    input.on(arrowUp_, engine::PointerType::Click, this, &ItemPanel::onArrowUp, scope());
    input.on(arrowDown_, engine::PointerType::Click, this, &ItemPanel::onArrowDown, scope());
    // Every row lists 0 under `upHidden`, so a panel starts with only the down arrow showing.
    checkSteps();
}

void ItemPanel::onSwipe(const engine::SwipeEvent& event) {
    if (event.offsetY == 1) scrollUp(Action::Swipe);
    if (event.offsetY == -1) scrollDown();
}

void ItemPanel::onArrowUp() {
    scrollUp(Action::Arrow);
}

void ItemPanel::onArrowDown() {
    scrollDown();
}

void ItemPanel::scrollBy(double dy) {
    // The target is measured from where the holder is now, even in mid-scroll. A 200 step down
    // from 75 aims at -125; another started as the holder passes 0 aims at -200, though `steps`
    // counts two.
    runtime().tweens().to(holder_, {.y = holder_.y + dy},
                          {.seconds = kScrollSeconds, .ease = engine::Ease::QuadOut}, scope());
}

void ItemPanel::scrollUp(Action action) {
    if (holder_.y < member_.top) {
        scrollBy(member_.step);
        --steps;
        checkSteps();
        return;
    }
    const bool snaps = member_.snaps == Snaps::All || action == Action::Arrow;
    // A snap moves the holder at once, without a tween, and leaves `steps` as it was.
    if (snaps && holder_.y > member_.top) holder_.y = member_.top;
}

void ItemPanel::scrollDown() {
    // In interfacedreses the sixth step down ends at -1125, still above the bound of -1200, so a
    // seventh goes to -1325. The next action down snaps to -1200.
    if (holder_.y > member_.bottom) {
        scrollBy(-member_.step);
        ++steps;
        checkSteps();
        return;
    }
    if (member_.snaps == Snaps::All && holder_.y < member_.bottom) holder_.y = member_.bottom;
}

void ItemPanel::checkSteps() {
    // The first list that holds `steps` wins. In interfacedreses 4 is in no list, so the arrows
    // keep the state that 3 or 5 gave them.
    if (lists(member_.upHidden, steps)) {
        arrowUp_.visible = false;
        arrowDown_.visible = true;
    } else if (lists(member_.both, steps)) {
        arrowUp_.visible = true;
        arrowDown_.visible = true;
    } else if (lists(member_.downHidden, steps)) {
        arrowUp_.visible = true;
        arrowDown_.visible = false;
    }
}

void ItemPanel::checkLSCPosition() {
    // In interfacehat a second full step aims at -325, but the holder is put back to -225 on each
    // tick that finds it lower.
    if (holder_.y > member_.top) holder_.y = member_.top;
    if (holder_.y < member_.bottom) holder_.y = member_.bottom;
}

}  // namespace game
