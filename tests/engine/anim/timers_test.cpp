/*
 * Checks delayed calls against the tick count of the runtime, at 60 ticks per game second.
 * Callbacks log their names, some with the tick they ran on, so both order and timing can be
 * compared exactly. Calls can be dropped by id or by the end of their scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class TimersTest : public CoreFixture {
  protected:
    Scope scope;
    std::vector<std::string> log;
};

TEST_F(TimersTest, RunsWhenGameTimeReachesItsDueTime) {
    runtime.timers().after(1, scope,
                           [&] { log.push_back("1s@" + std::to_string(runtime.tickCount())); });
    runtime.timers().after(9, scope,
                           [&] { log.push_back("9s@" + std::to_string(runtime.tickCount())); });
    // 59 ticks are just short of 1 s; the 60th makes the first call due, and 480 more reach 540,
    // which is 9 s.
    ticks(59);
    EXPECT_TRUE(log.empty());
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1s@60"}));
    ticks(480);
    EXPECT_EQ(log, (std::vector<std::string>{"1s@60", "9s@540"}));
}

TEST_F(TimersTest, SameDueTimeRunsInArrangedOrder) {
    for (const char* name : {"a", "b", "c"})
        runtime.timers().after(0.5, scope, [&, name] { log.push_back(name); });
    ticks(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimersTest, CancelledAndScopeEndedCallsNeverRun) {
    TimerId id = runtime.timers().after(0.1, scope, [&] { log.push_back("cancelled"); });
    EXPECT_TRUE(runtime.timers().pending(id));
    runtime.timers().cancel(id);
    EXPECT_FALSE(runtime.timers().pending(id));
    {
        // This scope is never ended by hand: its destruction at the closing brace must cancel the
        // call.
        Scope scene;
        runtime.timers().after(0.1, scene, [&] { log.push_back("scene"); });
    }
    ticks(30);
    EXPECT_TRUE(log.empty());
    runtime.timers().cancel(9999);  // unknown: nothing
}

TEST_F(TimersTest, ArrangedFromInsideADelayedCallWaitsForTheNextTick) {
    runtime.timers().after(0, scope, [&] {
        log.push_back("outer@" + std::to_string(runtime.tickCount()));
        // If a zero delay could run within the same tick, a call that arranges itself again would
        // never let the tick end.
        runtime.timers().after(
            0, scope, [&] { log.push_back("inner@" + std::to_string(runtime.tickCount())); });
    });
    ticks(2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@1", "inner@2"}));
}

}  // namespace
}  // namespace engine
