/*
 * Moves element properties from start to end values as game time advances. to() records the start
 * values, takes properties over from older tweens and appends the new one; advance() then writes
 * eased values in the order of creation and runs completion callbacks. Killing a tween only marks
 * it done, and the entry is erased at the end of advance(), so indexes stay valid while callbacks
 * run.
 */
#include "engine/anim/tweens.h"

#include <algorithm>

namespace engine {

bool Tweens::Tween::live() const {
    return !done && scope.alive() && target.get() != nullptr;
}

double& Tweens::property(Element& e, int prop) {
    switch (prop) {
        case kX:
            return e.x;
        case kY:
            return e.y;
        case kScaleX:
            return e.scaleX;
        case kScaleY:
            return e.scaleY;
        case kAlpha:
            return e.alpha;
        default:
            return e.rotation;
    }
}

namespace {

void setFrom(const TweenProps& props, const std::optional<double>* (&out)[6]) {
    out[0] = &props.x;
    out[1] = &props.y;
    out[2] = &props.scaleX;
    out[3] = &props.scaleY;
    out[4] = &props.alpha;
    out[5] = &props.rotation;
}

}  // namespace

TweenId Tweens::to(Element& target, const TweenProps& to, TweenDef def, Scope& scope) {
    const std::optional<double>* ends[kPropCount];
    setFrom(to, ends);
    if (def.from) {
        const std::optional<double>* starts[kPropCount];
        setFrom(*def.from, starts);
        // Applied before the start values are read below, so the tween picks them up. A property
        // given here but not in `to` is set once and not driven.
        for (int p = 0; p < kPropCount; ++p)
            if (*starts[p]) property(target, p) = **starts[p];
    }

    Tween t;
    t.id = nextId_++;
    t.target = target.ref();
    t.targetAddress = &target;
    t.scope = scope.token();
    t.startSeconds = now_;
    t.seconds = def.seconds;
    t.ease = def.ease;
    t.onComplete = std::move(def.onComplete);
    for (int p = 0; p < kPropCount; ++p) {
        if (!*ends[p]) continue;
        t.drives[p] = true;
        t.from[p] = property(target, p);
        t.to[p] = **ends[p];
    }

    if (def.takeOver) {
        for (Tween& other : tweens_) {
            // Compares addresses only, after live() has ruled out tweens whose element is gone.
            // The new tween is not in tweens_ yet, so it cannot take over from itself.
            if (!other.live() || other.targetAddress != &target) continue;
            bool drivesAny = false;
            for (int p = 0; p < kPropCount; ++p) {
                if (t.drives[p]) other.drives[p] = false;
                drivesAny = drivesAny || other.drives[p];
            }
            if (!drivesAny) other.done = true;  // nothing left to drive: ends without onComplete
        }
    }

    if (t.seconds <= 0) {
        for (int p = 0; p < kPropCount; ++p) {
            if (t.drives[p]) property(target, p) = t.to[p];
            // With nothing left to drive, the next advance() does not write the end values again
            // over later changes to the element.
            t.drives[p] = false;
        }
    }
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

// Values already written stay as they are, and an unknown id matches nothing.
void Tweens::kill(TweenId id) {
    for (Tween& t : tweens_)
        if (t.id == id) t.done = true;
}

void Tweens::killTweensOf(Element& target) {
    for (Tween& t : tweens_)
        if (t.targetAddress == &target) t.done = true;
}

bool Tweens::isTweening(const Element& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.targetAddress == &target && t.live(); });
}

bool Tweens::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.id == id && t.live(); });
}

std::size_t Tweens::size() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.live(); }));
}

void Tweens::advance(double nowSeconds) {
    now_ = nowSeconds;
    advancing_ = true;
    std::size_t count = tweens_.size();  // tweens made from here on start moving next tick
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (!t.live()) continue;
        Element& e = *t.target.get();
        // Started at 2 s with a length of 0.5 s, a tween at 2.25 s has progress 0.5; QuadOut makes
        // that 0.75, so a property going from 0 to 100 is at 75.
        double progress = t.seconds > 0 ? (nowSeconds - t.startSeconds) / t.seconds : 1;
        // Game time is whole ticks; a tween that should end at this tick ends here exactly.
        bool finished = progress >= 1 - 1e-9;
        double k = finished ? 1 : applyEase(t.ease, progress);
        for (int p = 0; p < kPropCount; ++p) {
            if (!t.drives[p]) continue;
            // The last step assigns the end value itself, as the interpolation could miss it by a
            // rounding error.
            property(e, p) = finished ? t.to[p] : t.from[p] + (t.to[p] - t.from[p]) * k;
        }
        if (!finished) continue;
        t.done = true;
        if (t.onComplete) {
            // Moved to a local first: a tween added by the callback can reallocate tweens_ and
            // would destroy the function object while it runs.
            std::function<void()> call = std::move(t.onComplete);
            call();  // may add tweens: `t` is not touched again
        }
    }
    advancing_ = false;
    purge();
}

void Tweens::purge() {
    std::erase_if(tweens_, [](const Tween& t) { return !t.live(); });
}

}  // namespace engine
