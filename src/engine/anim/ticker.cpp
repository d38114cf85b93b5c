/*
 * Runs registered handlers in the order added, passing over those removed or whose scope has
 * ended. Dead entries stay in place until no run is walking the vector, then are purged. A
 * generation number, advanced once per tick, holds back handlers added during that tick.
 */
#include "engine/anim/ticker.h"

#include <algorithm>

namespace engine {

bool Ticker::add(Scope& scope, HandlerKey key, std::function<void()> handler) {
    if (has(key)) return false;
    if (dirty_ && !running_) purge();
    entries_.push_back({key, scope.token(), std::move(handler), false, generation_});
    return true;
}

void Ticker::remove(HandlerKey key) {
    for (Entry& e : entries_) {
        if (e.key == key && !e.removed) {
            e.removed = true;
            dirty_ = true;
        }
    }
}

bool Ticker::has(HandlerKey key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.key == key && e.live(); });
}

std::size_t Ticker::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live(); }));
}

void Ticker::beginTick() {
    ++generation_;
    begun_ = true;
}

void Ticker::run() {
    // Without beginTick(), entries added since the last run carry the old generation, so they do
    // run now.
    if (!begun_) ++generation_;
    begun_ = false;
    running_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].live()) {
            dirty_ = true;
            continue;
        }
        // Added during this tick, before or during this phase: it waits for the next tick.
        if (entries_[i].generation == generation_) continue;
        // Moved out for the call: a handler that adds another can reallocate entries_, so the
        // entry is looked up again by index afterwards.
        std::function<void()> call = std::move(entries_[i].handler);
        call();
        entries_[i].handler = std::move(call);
    }
    running_ = false;
    if (dirty_) purge();
}

void Ticker::purge() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
    dirty_ = false;
}

}  // namespace engine
