#pragma once
// How many fixed ticks a frame of the window's loop runs: as many as the real clock allows,
// but never more than a cap, so that a stall (a dragged window, a debugger) does not make the
// game race through seconds of catch-up; the time beyond the cap is dropped.

#include <algorithm>

namespace game {

class FramePacer {
  public:
    FramePacer(double tickSeconds, int maxTicksPerFrame)
        : tickSeconds_(tickSeconds), maxTicks_(maxTicksPerFrame) {}

    // Called once per frame with the real clock in seconds; returns the ticks to run now.
    int ticksDue(double now) {
        if (!started_) {
            started_ = true;
            last_ = now;
            return 1;  // the first frame runs one tick at once
        }
        owed_ += std::max(0.0, now - last_);
        last_ = now;
        int ticks = static_cast<int>(owed_ / tickSeconds_);
        if (ticks > maxTicks_) {
            owed_ = 0;
            return maxTicks_;
        }
        owed_ -= ticks * tickSeconds_;
        return ticks;
    }
    // Seconds until the next tick falls due (0 when one is due already).
    double secondsToNextTick() const { return std::max(0.0, tickSeconds_ - owed_); }

  private:
    double tickSeconds_;
    int maxTicks_;
    double owed_ = 0;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace game
