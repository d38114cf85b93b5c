#include "engine/anim/timers.h"

#include <algorithm>

namespace engine {

TimerId Timers::after(double seconds, Scope& scope, std::function<void()> call) {
    Entry e{now_ + std::max(0.0, seconds), nextId_++, scope.token(), std::move(call), false};
    TimerId id = e.id;
    if (running_)
        arrivals_.push_back(std::move(e));
    else
        insert(std::move(e));
    return id;
}

void Timers::insert(Entry e) {
    // After every entry due at the same time or earlier: same-time calls run in arranged order.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.dueSeconds,
                               [](double due, const Entry& x) { return due < x.dueSeconds; });
    entries_.insert(at, std::move(e));
}

void Timers::cancel(TimerId id) {
    for (Entry& e : entries_)
        if (e.id == id) e.cancelled = true;
    for (Entry& e : arrivals_)
        if (e.id == id) e.cancelled = true;
}

bool Timers::pending(TimerId id) const {
    auto match = [&](const Entry& e) { return e.id == id && !e.cancelled && e.scope.alive(); };
    return std::any_of(entries_.begin(), entries_.end(), match) ||
           std::any_of(arrivals_.begin(), arrivals_.end(), match);
}

std::size_t Timers::size() const {
    auto live = [](const Entry& e) { return !e.cancelled && e.scope.alive(); };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(arrivals_.begin(), arrivals_.end(), live));
}

void Timers::run(double nowSeconds) {
    now_ = nowSeconds;
    // The due prefix is fixed before any call runs; calls arranged meanwhile are held apart
    // and wait for the next tick. 1e-9 absorbs the rounding of seconds that are whole ticks.
    std::size_t due = 0;
    while (due < entries_.size() && entries_[due].dueSeconds <= nowSeconds + 1e-9) ++due;
    running_ = true;
    for (std::size_t i = 0; i < due; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || !e.scope.alive()) continue;
        e.cancelled = true;  // runs once, and pending() is false inside the call
        std::function<void()> call = std::move(e.call);
        call();
    }
    running_ = false;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(due));
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled || !e.scope.alive(); });
    for (Entry& e : arrivals_)
        if (!e.cancelled) insert(std::move(e));
    arrivals_.clear();
}

}  // namespace engine
