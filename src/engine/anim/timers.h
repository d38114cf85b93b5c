#pragma once
// Delayed calls in seconds of game time (phase 4 of the tick, after the tweens).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/scope.h"

namespace engine {

using TimerId = std::uint64_t;

class Timers {
  public:
    // Runs `call` once, at the first delayed-call phase at which the game clock has reached now +
    // `seconds` (negative counts as 0). Calls due at the same time run in the order arranged. A
    // call arranged from inside a delayed call runs at the earliest in the next tick.
    TimerId after(double seconds, Scope& scope, std::function<void()> call);
    // A cancelled call never runs; cancelling an unknown or finished id does nothing.
    void cancel(TimerId id);
    bool pending(TimerId id) const;

    // Runs the calls due at game time `nowSeconds`. Called by the runtime.
    void run(double nowSeconds);
    std::size_t size() const;
    void setNow(double nowSeconds) { now_ = nowSeconds; }

  private:
    struct Entry {
        double dueSeconds = 0;
        TimerId id = 0;
        ScopeToken scope;
        std::function<void()> call;
        bool cancelled = false;
    };
    void insert(Entry entry);

    std::vector<Entry> entries_;   // sorted by (dueSeconds, id)
    std::vector<Entry> arrivals_;  // arranged while the due calls run; sorted in afterwards
    TimerId nextId_ = 1;
    double now_ = 0;
    bool running_ = false;
};

}  // namespace engine
