#pragma once
// Per-tick handlers, run once per tick in the order they were added (phase 3 of the tick).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/handler_key.h"
#include "engine/anim/scope.h"

namespace engine {

class Ticker {
  public:
    // Same key while one is registered (and its scope alive): no further effect, returns false.
    // A handler added during a tick first runs on the next tick.
    bool add(Scope& scope, HandlerKey key, std::function<void()> handler);
    template <class T>
    bool add(Scope& scope, T* owner, void (T::*method)()) {
        return add(scope, keyOf(owner, method), [owner, method] { (owner->*method)(); });
    }
    // Takes effect at once: a removed handler does not run again, even later in this tick.
    void remove(HandlerKey key);
    template <class T>
    void remove(T* owner, void (T::*method)()) {
        remove(keyOf(owner, method));
    }
    bool has(HandlerKey key) const;
    template <class T>
    bool has(T* owner, void (T::*method)()) const {
        return has(keyOf(owner, method));
    }

    // Marks the start of a tick (the runtime's phase 0): handlers added from now on, in any
    // phase of this tick, first run on the next tick.
    void beginTick();
    // Runs every live handler added before this tick began. Called by the runtime. Without a
    // beginTick() since the last run, the call itself begins the tick.
    void run();
    // Live handlers.
    std::size_t size() const;

  private:
    struct Entry {
        HandlerKey key;
        ScopeToken scope;
        std::function<void()> handler;
        bool removed = false;
        std::uint64_t generation = 0;  // the tick during which it was added
        bool live() const { return !removed && scope.alive(); }
    };
    void purge();

    std::vector<Entry> entries_;
    std::uint64_t generation_ = 0;
    bool begun_ = false;
    bool running_ = false;
    bool dirty_ = false;
};

}  // namespace engine
