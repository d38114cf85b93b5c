#pragma once
// Property tweens over seconds of game time (phase 4 of the tick, before delayed calls).
//
//   tweens.to(strip, {.x = 0}, {.seconds = 3, .ease = Ease::QuadOut}, scope);
//
// A tween starts from the property's value at the call and ends exactly on its end value. A new
// tween of a property of an element takes over from a running one: the old tween stops driving
// that property (and, left with nothing to drive, ends without its onComplete).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/scope.h"
#include "engine/display/element.h"
#include "engine/display/ref.h"

namespace engine {

struct TweenProps {
    std::optional<double> x = {}, y = {}, scaleX = {}, scaleY = {}, alpha = {}, rotation = {};
};

struct TweenDef {
    double seconds = 0.5;
    Ease ease = Ease::QuadOut;
    // Runs once, in the tween phase of the tick at which the tween ends.
    std::function<void()> onComplete = {};
    // Start values, set at once when the tween is made; the others start from the current values.
    std::optional<TweenProps> from = {};
    // false: runs alongside running tweens of the same properties instead of taking over; the one
    // started last writes last in each tick.
    bool takeOver = true;
};

using TweenId = std::uint64_t;

class Tweens {
  public:
    // Tweens `target` towards `to`. A duration of 0 or less sets the end values at once (its
    // onComplete still runs in the next tween phase).
    TweenId to(Element& target, const TweenProps& to, TweenDef def, Scope& scope);
    // Stops a tween where it stands, without its onComplete.
    void kill(TweenId id);
    // Stops every tween of `target` where it stands, without their onComplete.
    void killTweensOf(Element& target);
    bool isTweening(const Element& target) const;
    bool isRunning(TweenId id) const;

    // Advances every tween to game time `nowSeconds`. Called by the runtime.
    void advance(double nowSeconds);
    // Running tweens.
    std::size_t size() const;
    // The game time new tweens start from; the runtime keeps it current.
    void setNow(double nowSeconds) { now_ = nowSeconds; }

  private:
    enum Prop { kX, kY, kScaleX, kScaleY, kAlpha, kRotation, kPropCount };
    struct Tween {
        TweenId id = 0;
        Ref<Element> target;
        const void* targetAddress = nullptr;
        ScopeToken scope;
        double startSeconds = 0;
        double seconds = 0;
        Ease ease = Ease::QuadOut;
        std::function<void()> onComplete;
        double from[kPropCount] = {};
        double to[kPropCount] = {};
        bool drives[kPropCount] = {};
        bool done = false;
        bool live() const;
    };
    static double& property(Element& e, int prop);
    void purge();

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
    double now_ = 0;
    bool advancing_ = false;
};

}  // namespace engine
