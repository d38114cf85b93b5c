#pragma once
// Pointer, drag, swipe and key input. Backends queue raw events (push*); the runtime delivers
// them at the start of each tick (dispatchQueued), in the order they came.
//
// Pointer delivery: an event goes to the topmost visible element under the pointer that takes
// input (the target), then to each of its ancestors in turn (bubbling), ending at the stage, so
// listeners on the stage receive every event. Hits are tested against the rendered bounds of
// each element's own drawables (artwork, graphics, bitmap) in its local coordinates. An element
// with mouseEnabled false is never a target (hits on its own drawables fall through to what
// lies below); mouseChildren false makes hits on its descendants count as hits on it (and with
// mouseEnabled false as well, the whole subtree lets presses through). A Click follows a
// Release and goes to the deepest element that holds both the press's and the release's
// targets, unless the press and release made a swipe. When nothing is hit the target is the
// stage.
//
// Swipes (gesture mode only, see setGestureMode): measured from the press to the release. A
// press-to-release of at most kSwipeMaxSeconds whose travel on an axis is at least
// kSwipeMinDesignUnits (in design units: stage pixels divided by stage width / 1280
// horizontally and height / 800 vertically) gives that axis its sign; an axis whose travel is
// under half the other's counts 0. The swipe is reported to the press's target and its
// ancestors that listen. Press, release, click and move are delivered in gesture mode as well.
//
// Listeners are keyed by (element, type, key): wiring the same again has no further effect.
// Listeners added during a dispatch first hear the next event; removal takes effect at once.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/anim/handler_key.h"
#include "engine/anim/scope.h"
#include "engine/display/geometry.h"
#include "engine/display/ref.h"
#include "engine/input/events.h"

namespace engine {

class Element;
class Stage;

inline constexpr double kSwipeMinDesignUnits = 60;
inline constexpr double kSwipeMaxSeconds = 0.5;

// What the backend should do after a dispatch: the back-key events that no handler suppressed,
// for which it performs the platform's default action.
struct InputOutcome {
    int backDownsUnhandled = 0;
    int backUpsUnhandled = 0;
};

class Input {
  public:
    explicit Input(Stage& stage);

    // --- pointer listeners ---
    // Returns false when the same (element, type, key) is already wired.
    bool on(Element& element, PointerType type, HandlerKey key,
            std::function<void(const PointerEvent&)> handler, Scope& scope);
    template <class T>
    bool on(Element& element, PointerType type, T* owner, void (T::*method)(const PointerEvent&),
            Scope& scope) {
        return on(
            element, type, keyOf(owner, method),
            [owner, method](const PointerEvent& e) { (owner->*method)(e); }, scope);
    }
    template <class T>
    bool on(Element& element, PointerType type, T* owner, void (T::*method)(), Scope& scope) {
        return on(
            element, type, keyOf(owner, method),
            [owner, method](const PointerEvent&) { (owner->*method)(); }, scope);
    }
    void off(Element& element, PointerType type, HandlerKey key);
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void off(Element& element, PointerType type, T* owner, M method) {
        off(element, type, keyOf(owner, method));
    }
    bool has(const Element& element, PointerType type, HandlerKey key) const;
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool has(const Element& element, PointerType type, T* owner, M method) const {
        return has(element, type, keyOf(owner, method));
    }
    // Some live pointer or swipe listener, of any type and key, is on `element`.
    bool listens(const Element& element) const;
    // Every pointer and swipe listener on `element`, of any type and key.
    void offAll(Element& element);

    // --- swipes ---
    // Swipes are recognised only in gesture mode (off at start; scenes switch it on).
    void setGestureMode(bool on) { gestureMode_ = on; }
    bool gestureMode() const { return gestureMode_; }
    bool onSwipe(Element& element, HandlerKey key, std::function<void(const SwipeEvent&)> handler,
                 Scope& scope);
    template <class T>
    bool onSwipe(Element& element, T* owner, void (T::*method)(const SwipeEvent&), Scope& scope) {
        return onSwipe(
            element, keyOf(owner, method),
            [owner, method](const SwipeEvent& e) { (owner->*method)(e); }, scope);
    }
    void offSwipe(Element& element, HandlerKey key);
    bool hasSwipe(const Element& element, HandlerKey key) const;

    // --- keys ---
    bool onKeyDown(HandlerKey key, std::function<void(KeyEvent&)> handler, Scope& scope);
    bool onKeyUp(HandlerKey key, std::function<void(KeyEvent&)> handler, Scope& scope);
    template <class T>
    bool onKeyDown(T* owner, void (T::*method)(KeyEvent&), Scope& scope) {
        return onKeyDown(
            keyOf(owner, method), [owner, method](KeyEvent& e) { (owner->*method)(e); }, scope);
    }
    template <class T>
    bool onKeyUp(T* owner, void (T::*method)(KeyEvent&), Scope& scope) {
        return onKeyUp(
            keyOf(owner, method), [owner, method](KeyEvent& e) { (owner->*method)(e); }, scope);
    }
    void offKeyDown(HandlerKey key);
    void offKeyUp(HandlerKey key);

    // --- pointer state ---
    // The pointer's last position in stage coordinates (device pixels).
    Point pointer() const { return pointer_; }
    Point pointerIn(const Element& space) const;
    bool isPressed() const { return pressed_; }
    // The topmost element that would take a press at `stagePoint` (the stage when none).
    Element* hitTest(Point stagePoint) const;

    // --- dragging ---
    // `element` follows every pointer move, in its parent's coordinates, keeping the offset
    // between its position and the pointer at this call. Release does not stop it; stopDrag()
    // or a new startDrag() does, and so does the element's destruction.
    void startDrag(Element& element);
    void stopDrag();
    Element* dragged() const { return drag_.get(); }

    // --- injection (backends) ---
    void pushPointerDown(Point stagePoint);
    void pushPointerUp(Point stagePoint);
    void pushPointerMove(Point stagePoint);
    void pushKeyDown(Key key, int code = 0);
    void pushKeyUp(Key key, int code = 0);
    // Delivers the queued events, oldest first, at game time `nowSeconds`. Called by the runtime.
    InputOutcome dispatchQueued(double nowSeconds);
    bool hasQueued() const { return !queue_.empty(); }

  private:
    struct Raw {
        enum class Kind { Down, Up, Move, KeyDown, KeyUp } kind;
        Point point;
        Key key = Key::Other;
        int code = 0;
    };
    struct PointerListener {
        Ref<Element> element;
        const void* address = nullptr;
        PointerType type;
        HandlerKey key;
        ScopeToken scope;
        std::function<void(const PointerEvent&)> handler;
        bool removed = false;
        bool live() const;
    };
    struct SwipeListener {
        Ref<Element> element;
        const void* address = nullptr;
        HandlerKey key;
        ScopeToken scope;
        std::function<void(const SwipeEvent&)> handler;
        bool removed = false;
        bool live() const;
    };
    struct KeyListener {
        HandlerKey key;
        ScopeToken scope;
        std::function<void(KeyEvent&)> handler;
        bool removed = false;
        bool live() const { return !removed && scope.alive(); }
    };

    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    void deliver(PointerType type, Point p, Element* target);
    void deliverSwipe(int offsetX, int offsetY);
    bool deliverKey(std::vector<KeyListener>& listeners, Key key, int code);
    void buildChain(Element* target);
    Element* aliveTarget() const;
    void purge();

    Stage& stage_;
    std::vector<Raw> queue_;
    std::vector<Raw> dispatching_;
    std::vector<PointerListener> pointerListeners_;
    std::vector<SwipeListener> swipeListeners_;
    std::vector<KeyListener> keyDown_, keyUp_;
    std::vector<Ref<Element>> chain_;
    Point pointer_;
    bool pressed_ = false;
    Ref<Element> pressTarget_;
    Point pressPoint_;
    double pressSeconds_ = 0;
    double now_ = 0;
    bool gestureMode_ = false;
    Ref<Element> drag_;
    Point dragOffset_;
    int dispatchDepth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
