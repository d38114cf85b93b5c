// The window's frame loop: as many ticks as the real clock allows, capped after a stall.

#include "game/app/frame_pacer.h"

#include <gtest/gtest.h>

#include "game/app/desktop_game.h"

namespace game {
namespace {

TEST(FramePacer, RunsTheTicksTheClockAllowsAndDropsTimeBeyondTheCap) {
    const double tick = 1.0 / 60;
    FramePacer pacer(tick, kMaxTicksPerFrame);
    struct Frame {
        double now;
        int ticks;
    };
    // A first frame, a fast display (two frames per tick), a slow one (three ticks a frame), a
    // one-second stall, and the steady pace after it.
    for (const Frame f : {Frame{10.0, 1}, Frame{10.0 + tick / 2, 0}, Frame{10.0 + tick * 1.01, 1},
                          Frame{10.0 + tick * 4.02, 3}, Frame{11.5, kMaxTicksPerFrame},
                          Frame{11.5 + tick * 1.01, 1}}) {
        EXPECT_EQ(pacer.ticksDue(f.now), f.ticks) << "at " << f.now;
    }
    EXPECT_GT(pacer.secondsToNextTick(), 0);
    EXPECT_LE(pacer.secondsToNextTick(), tick);
}

}  // namespace
}  // namespace game
