/*
 * Keeps one row of category panels where a tap brings one panel in and sends the open one out. The
 * state lives in the panels' own x positions, compared with `defaultX`, together with the names of
 * the last two categories chosen. A tap enters through chooseCategory, which shifts those names
 * first because the chained variant reads both of them. That variant then works in two halves
 * joined by the end of a tween, while the other starts all its slides at once.
 */
#include "game/scenes/kit/category_shelf.h"

namespace game {

CategoryShelf::CategoryShelf(Scene& scene, const ShelfDef& def) : scene_(scene), def_(def) {
    // Read before the loop below, which may move the reference panel too. With an authored x of
    // 400, `parkedX()` is 600.
    defaultX = scene.child(def.referencePanel).x;
    for (std::string_view name : def.panels) scene.child(name).x = parkedX();
}

engine::Element* CategoryShelf::find(std::string_view name) const {
    return scene_.findChild(name);
}

bool CategoryShelf::isOpen(std::string_view name) const {
    const engine::Element* p = find(name);
    // Exact comparison works because a slide ends on its exact end value; a panel in mid-slide
    // normally counts as not open.
    return p && p->x == defaultX;
}

bool CategoryShelf::isParked(std::string_view name) const {
    const engine::Element* p = find(name);
    return p && p->x > defaultX;
}

void CategoryShelf::slide(engine::Element& panel, double from, double to, bool chained) {
    engine::TweenDef def{.seconds = kSlideSeconds,
                         .ease = engine::Ease::BackInOut,
                         .from = engine::TweenProps{.x = from},
                         // Two slides of one panel both run to their ends.
                         .takeOver = false};
    if (chained) def.onComplete = [this] { endTweenF(); };
    scene_.runtime().tweens().to(panel, {.x = to}, std::move(def), scene_.scope());
}

void CategoryShelf::addUPDownListeners() {
    // False means no panel is out, so the current one comes in. Tap A, then B: the second tap
    // sends A out and clears the flag, and the end of that slide calls back here to bring B in.
    if (!listenerUPDOWN) {
        if (engine::Element* current = find(CurrentCat))
            slide(*current, parkedX(), defaultX, false);
        listenerUPDOWN = true;
        return;
    }
    engine::Element* previous = find(previousItem);
    if (previous && previous->x == defaultX) {
        slide(*previous, previous->x, parkedX(), true);
        listenerUPDOWN = false;
    }
}

void CategoryShelf::endTweenF() {
    // After a second tap on the same category both names are equal, so the panel stays out until
    // the next tap.
    if (previousItem != CurrentCat) addUPDownListeners();
}

void CategoryShelf::addUPDownListeners(std::string_view name) {
    if (def_.clickSound) scene_.context().sounds().getSound("Click").play();
    for (std::string_view other : def_.closeOrder) {
        engine::Element* p = find(other);
        if (p && p->x == defaultX) slide(*p, defaultX, parkedX(), false);
    }
    engine::Element* chosen = find(name);
    // A second tap on an open panel only closes it: its slide-out starts at `defaultX`, so this
    // test fails.
    if (chosen && chosen->x > defaultX) slide(*chosen, parkedX(), defaultX, false);
}

void CategoryShelf::chooseCategory(std::string_view name) {
    previousItem = CurrentCat;
    CurrentCat = std::string(name);
    if (def_.variant == ShelfVariant::ChainedToggle) {
        addUPDownListeners();
    } else {
        addUPDownListeners(name);
    }
}

}  // namespace game
