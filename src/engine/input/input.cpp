/*
 * Queues raw pointer and key events and, once per dispatchQueued call, turns them into listener
 * calls. Pointer events are hit-tested against the stage's tree, then bubble along a chain of weak
 * references, so handlers may destroy elements midway. A press leaves its target, point and time
 * behind, from which the release works out a swipe or a click. Turning a listener off only flags
 * it, and purge() erases dead entries after the dispatch, because the delivery loops walk the
 * vectors by index while handlers run.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/display/design_size.h"
#include "engine/display/element.h"
#include "engine/display/stage.h"

namespace engine {

namespace {

// Whether the point falls on anything the subtree draws (mouse flags aside). A mask is not
// drawn, except when it is asked about as a mask.
bool subtreeHit(const Element& e, Point stage, bool asMask = false) {
    // An invisible element hides its whole subtree from the test, whatever its descendants' own
    // flags say.
    if (!e.visible || (e.isMask() && !asMask)) return false;
    if (e.hitContent(e.globalToLocal(stage))) return true;
    // asMask is not passed down, so a mask nested inside a mask still counts as not drawn.
    for (const auto& c : e.children())
        if (subtreeHit(*c, stage)) return true;
    return false;
}

// The target for a point within `e`, or nullptr when the point passes through `e`.
Element* pick(Element& e, Point stage) {
    if (!e.visible || e.isMask()) return nullptr;
    // Scaled to nothing (a pop-up about to grow), an element covers nothing and takes no press.
    if (!e.localMatrix().invertible()) return nullptr;
    // A mask limits where its owner can be hit, descendants included. It is tested with asMask
    // set, since otherwise a mask reports no hit at all.
    if (const Element* m = e.mask(); m && !subtreeHit(*m, stage, true)) return nullptr;
    // The children are not searched as targets of their own: a hit anywhere in the subtree yields
    // this element, or nothing when it is mouse-disabled too.
    if (!e.mouseChildren) return e.mouseEnabled && subtreeHit(e, stage) ? &e : nullptr;
    const auto& children = e.children();
    // Last child first, so that where siblings overlap the later one takes the press.
    for (std::size_t i = children.size(); i-- > 0;) {
        Element& c = *children[i];
        // Such a child is never entered by pick(): a hit on it goes to this element. On a miss, or
        // with this element mouse-disabled, the search moves on to the siblings below.
        if (c.hitsAsParent) {
            if (e.mouseEnabled && subtreeHit(c, stage)) return &e;
            continue;
        }
        if (Element* t = pick(c, stage)) return t;
    }
    // The element's own drawables come last, after every child has let the point through.
    if (e.mouseEnabled && e.hitContent(e.globalToLocal(stage))) return &e;
    return nullptr;
}

// Comparing addresses alone is not enough: a new element may be allocated where a destroyed one
// stood. The weak reference must also still resolve, which an old listener's no longer does.
template <class L>
bool sameElement(const L& l, const Element& element) {
    return l.address == &element && l.element.get() == &element;
}

}  // namespace

// A listener falls silent in three ways: it was turned off, its scope ended, or its element was
// destroyed. The last two need no call to off().
bool Input::PointerListener::live() const {
    return !removed && scope.alive() && element.get() != nullptr;
}
bool Input::SwipeListener::live() const {
    return !removed && scope.alive() && element.get() != nullptr;
}

Input::Input(Stage& stage) : stage_(stage) {}

// --- listeners ---

bool Input::on(Element& element, PointerType type, HandlerKey key,
               std::function<void(const PointerEvent&)> handler, Scope& scope) {
    // has() counts live listeners only, so a key turned off during a dispatch can be wired again
    // at once, though the old entry still waits for purge().
    if (has(element, type, key)) return false;
    pointerListeners_.push_back(
        {element.ref(), &element, type, key, scope.token(), std::move(handler), false});
    return true;
}

// Flags rather than erases, since deliver() may be partway through this vector and goes by index.
void Input::off(Element& element, PointerType type, HandlerKey key) {
    for (PointerListener& l : pointerListeners_) {
        if (l.type == type && l.key == key && sameElement(l, element)) {
            l.removed = true;
            dirty_ = true;
        }
    }
}

bool Input::has(const Element& element, PointerType type, HandlerKey key) const {
    return std::any_of(
        pointerListeners_.begin(), pointerListeners_.end(), [&](const PointerListener& l) {
            return l.type == type && l.key == key && sameElement(l, element) && l.live();
        });
}

bool Input::listens(const Element& element) const {
    auto on = [&](const auto& l) { return sameElement(l, element) && l.live(); };
    return std::any_of(pointerListeners_.begin(), pointerListeners_.end(), on) ||
           std::any_of(swipeListeners_.begin(), swipeListeners_.end(), on);
}

void Input::offAll(Element& element) {
    for (PointerListener& l : pointerListeners_)
        if (sameElement(l, element)) l.removed = true;
    for (SwipeListener& l : swipeListeners_)
        if (sameElement(l, element)) l.removed = true;
    dirty_ = true;
}

bool Input::onSwipe(Element& element, HandlerKey key,
                    std::function<void(const SwipeEvent&)> handler, Scope& scope) {
    if (hasSwipe(element, key)) return false;
    swipeListeners_.push_back(
        {element.ref(), &element, key, scope.token(), std::move(handler), false});
    return true;
}

void Input::offSwipe(Element& element, HandlerKey key) {
    for (SwipeListener& l : swipeListeners_) {
        if (l.key == key && sameElement(l, element)) {
            l.removed = true;
            dirty_ = true;
        }
    }
}

bool Input::hasSwipe(const Element& element, HandlerKey key) const {
    return std::any_of(swipeListeners_.begin(), swipeListeners_.end(), [&](const SwipeListener& l) {
        return l.key == key && sameElement(l, element) && l.live();
    });
}

// Key listeners belong to no element; the handler key alone identifies them, separately for down
// and up.
bool Input::onKeyDown(HandlerKey key, std::function<void(KeyEvent&)> handler, Scope& scope) {
    for (const KeyListener& l : keyDown_)
        if (l.key == key && l.live()) return false;
    keyDown_.push_back({key, scope.token(), std::move(handler), false});
    return true;
}

bool Input::onKeyUp(HandlerKey key, std::function<void(KeyEvent&)> handler, Scope& scope) {
    for (const KeyListener& l : keyUp_)
        if (l.key == key && l.live()) return false;
    keyUp_.push_back({key, scope.token(), std::move(handler), false});
    return true;
}

void Input::offKeyDown(HandlerKey key) {
    for (KeyListener& l : keyDown_)
        if (l.key == key) l.removed = true;
    dirty_ = true;
}

void Input::offKeyUp(HandlerKey key) {
    for (KeyListener& l : keyUp_)
        if (l.key == key) l.removed = true;
    dirty_ = true;
}

// Erasing shifts the later entries, which would break the indices of a running delivery, so
// nothing is erased until the dispatch depth is back to zero.
void Input::purge() {
    if (dispatchDepth_ > 0) return;
    std::erase_if(pointerListeners_, [](const PointerListener& l) { return !l.live(); });
    std::erase_if(swipeListeners_, [](const SwipeListener& l) { return !l.live(); });
    std::erase_if(keyDown_, [](const KeyListener& l) { return !l.live(); });
    std::erase_if(keyUp_, [](const KeyListener& l) { return !l.live(); });
    dirty_ = false;
}

// --- pointer state ---

Point Input::pointerIn(const Element& space) const {
    return space.globalToLocal(pointer_);
}

// Falls back to the stage, so callers can use the result without a null check.
Element* Input::hitTest(Point stagePoint) const {
    Element* t = pick(stage_, stagePoint);
    return t ? t : &stage_;
}

void Input::startDrag(Element& element) {
    drag_ = element.ref();
    Point inParent = element.parent() ? element.parent()->globalToLocal(pointer_) : pointer_;
    // With the element at x 100 and the pointer at 130 in the parent's space, the offset is -30; a
    // move to 150 then puts the element at 120.
    dragOffset_ = {element.x - inParent.x, element.y - inParent.y};
}

void Input::stopDrag() {
    drag_.reset();
}

// --- injection ---

void Input::pushPointerDown(Point p) {
    queue_.push_back({Raw::Kind::Down, p});
}
void Input::pushPointerUp(Point p) {
    queue_.push_back({Raw::Kind::Up, p});
}
void Input::pushPointerMove(Point p) {
    queue_.push_back({Raw::Kind::Move, p});
}
void Input::pushKeyDown(Key key, int code) {
    queue_.push_back({Raw::Kind::KeyDown, {}, key, code});
}
void Input::pushKeyUp(Key key, int code) {
    queue_.push_back({Raw::Kind::KeyUp, {}, key, code});
}

InputOutcome Input::dispatchQueued(double nowSeconds) {
    now_ = nowSeconds;
    InputOutcome outcome;
    // Swapped out, so that events pushed by a handler wait for the next tick.
    dispatching_.swap(queue_);
    ++dispatchDepth_;
    for (const Raw& raw : dispatching_) {
        switch (raw.kind) {
            case Raw::Kind::Down:
                pointerDown(raw.point);
                break;
            case Raw::Kind::Up:
                pointerUp(raw.point);
                break;
            case Raw::Kind::Move:
                pointerMove(raw.point);
                break;
            case Raw::Kind::KeyDown:
                // deliverKey() returns whether a handler prevented the default, so a back key with
                // no listeners at all counts as unhandled.
                if (!deliverKey(keyDown_, raw.key, raw.code) && raw.key == Key::Back)
                    ++outcome.backDownsUnhandled;
                break;
            case Raw::Kind::KeyUp:
                if (!deliverKey(keyUp_, raw.key, raw.code) && raw.key == Key::Back)
                    ++outcome.backUpsUnhandled;
                break;
        }
    }
    // Lowered before purge(), which returns without erasing while the depth is above zero.
    --dispatchDepth_;
    // Without this, the next swap would put the events just delivered back into the queue.
    dispatching_.clear();
    purge();
    return outcome;
}

// The route is fixed before the first listener runs, so a handler that moves an element to another
// parent does not change who hears the current event.
void Input::buildChain(Element* target) {
    chain_.clear();
    for (Element* e = target; e; e = e->parent()) chain_.push_back(e->ref());
}

Element* Input::aliveTarget() const {
    // The target, or when a listener destroyed it, its nearest ancestor still alive.
    for (const Ref<Element>& link : chain_)
        if (Element* e = link.get()) return e;
    return &stage_;
}

void Input::deliver(PointerType type, Point p, Element* target) {
    buildChain(target);
    PointerEvent event{type, p, target, nullptr};
    // Taken once, so listeners appended by a handler are not reached during this event.
    std::size_t count = pointerListeners_.size();
    for (const Ref<Element>& link : chain_) {
        Element* current = link.get();
        if (!current) continue;  // destroyed by an earlier listener of this event
        event.currentTarget = current;
        for (std::size_t i = 0; i < count; ++i) {
            PointerListener& l = pointerListeners_[i];
            if (l.type != type || l.address != current || !l.live()) continue;
            // The handler is moved out for the call because it may add listeners; the vector could
            // then reallocate and move the function object while it runs.
            std::function<void(const PointerEvent&)> call = std::move(l.handler);
            call(event);
            // Indexed afresh, since `l` may dangle after the call. No entry has shifted, as
            // additions go to the end and removals only set a flag.
            pointerListeners_[i].handler = std::move(call);
            event.target = aliveTarget();
            // Once the handler has destroyed the current element, the remaining listeners on it
            // are skipped and the event goes on to the next ancestor alive.
            if (!link.get()) break;
        }
    }
}

void Input::pointerDown(Point p) {
    pointer_ = p;
    pressed_ = true;
    Element* target = hitTest(p);
    // Stored before delivery, as a press listener may destroy the target; the release then finds
    // the reference empty and makes neither click nor swipe.
    pressTarget_ = target->ref();
    pressPoint_ = p;
    pressSeconds_ = now_;
    deliver(PointerType::Press, p, target);
}

void Input::pointerMove(Point p) {
    pointer_ = p;
    // The dragged element moves first, so the hit test and the listeners below see it at its new
    // place.
    if (Element* d = drag_.get()) {
        Point inParent = d->parent() ? d->parent()->globalToLocal(p) : p;
        d->x = inParent.x + dragOffset_.x;
        d->y = inParent.y + dragOffset_.y;
    }
    deliver(PointerType::Move, p, hitTest(p));
}

void Input::pointerUp(Point p) {
    pointer_ = p;
    bool wasPressed = pressed_;
    pressed_ = false;
    if (Element* d = drag_.get()) {  // the release point counts as a move for what is dragged
        Point inParent = d->parent() ? d->parent()->globalToLocal(p) : p;
        d->x = inParent.x + dragOffset_.x;
        d->y = inParent.y + dragOffset_.y;
    }
    Element* target = hitTest(p);
    // Held weakly because the release listeners run before the click is worked out and may destroy
    // this element.
    Ref<Element> releaseTarget = target->ref();
    deliver(PointerType::Release, p, target);
    // A release with no press before it is still delivered as a release, but can make no click or
    // swipe.
    if (!wasPressed) return;

    int swipeX = 0, swipeY = 0;
    // The small tolerance keeps a gesture of exactly the maximum length from being lost to
    // floating-point rounding.
    if (gestureMode_ && pressTarget_.get() && now_ - pressSeconds_ <= kSwipeMaxSeconds + 1e-9) {
        double unitX = stage_.width() / static_cast<double>(kDesignWidth),
               unitY = stage_.height() / static_cast<double>(kDesignHeight);
        // A stage of zero size would give a zero unit; dividing by 1 instead avoids that.
        double dx = (p.x - pressPoint_.x) / (unitX > 0 ? unitX : 1);
        double dy = (p.y - pressPoint_.y) / (unitY > 0 ? unitY : 1);
        double ax = std::abs(dx), ay = std::abs(dy);
        // Both axes can count. In design units, travel (100, -70) gives (1, -1), a diagonal.
        // Travel (150, -70) gives (1, 0): 70 passes the minimum but is under half of 150.
        swipeX = ax >= kSwipeMinDesignUnits && ax >= ay / 2 ? (dx > 0 ? 1 : -1) : 0;
        swipeY = ay >= kSwipeMinDesignUnits && ay >= ax / 2 ? (dy > 0 ? 1 : -1) : 0;
    }
    const bool swiped = swipeX != 0 || swipeY != 0;

    // Click: the deepest element holding both the press's and the release's targets. A swipe is
    // no click, so a child swiping the station strip across a card does not open that station.
    Element* pressed = pressTarget_.get();
    Element* released = releaseTarget.get();
    if (pressed && released && !swiped) {
        Element* common = nullptr;
        // Climbs from the pressed element and takes the first ancestor that the released one
        // shares, hence the deepest. Pressing one child of a button and releasing on another
        // clicks the button. If the two no longer share a root, there is no click.
        for (Element* a = pressed; a && !common; a = a->parent())
            for (Element* b = released; b; b = b->parent())
                if (a == b) {
                    common = a;
                    break;
                }
        if (common) deliver(PointerType::Click, p, common);
    }
    if (swiped) deliverSwipe(swipeX, swipeY);
}

// Bubbles as deliver() does, but from the press's target, wherever the pointer was released.
void Input::deliverSwipe(int offsetX, int offsetY) {
    Element* target = pressTarget_.get();
    if (!target) return;
    buildChain(target);
    SwipeEvent event{offsetX, offsetY, target, nullptr};
    std::size_t count = swipeListeners_.size();
    for (const Ref<Element>& link : chain_) {
        Element* current = link.get();
        if (!current) continue;
        event.currentTarget = current;
        for (std::size_t i = 0; i < count; ++i) {
            SwipeListener& l = swipeListeners_[i];
            if (l.address != current || !l.live()) continue;
            std::function<void(const SwipeEvent&)> call = std::move(l.handler);
            call(event);
            swipeListeners_[i].handler = std::move(call);
            event.target = aliveTarget();
            if (!link.get()) break;
        }
    }
}

// Runs the listeners in the order they were added. Preventing the default does not stop the later
// ones, which receive the same event and can read the flag.
bool Input::deliverKey(std::vector<KeyListener>& listeners, Key key, int code) {
    KeyEvent event{key, code, false};
    std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners[i].live()) continue;
        std::function<void(KeyEvent&)> call = std::move(listeners[i].handler);
        call(event);
        listeners[i].handler = std::move(call);
    }
    return event.defaultPrevented;
}

}  // namespace engine
