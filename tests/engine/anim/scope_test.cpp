/*
 * Checks that a scope ties together the life of what is registered in it: ticker handlers, tweens,
 * timers, input listeners and clip frame callbacks. Two helpers share the work: one registers a
 * callback of each kind that logs its name, the other causes the events those callbacks wait for.
 * One test ends the scope in between and expects an empty log, another leaves it alive and expects
 * every name, which proves that the events really fire. The rest cover ending a scope from inside
 * a handler and using it again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class ScopeTest : public CoreFixture {};

// Registers one of everything in `scope`, logging each call.
void registerEverything(Runtime& runtime, Scope& scope, Element& target, Clip& clip,
                        std::vector<std::string>& log) {
    // The callbacks outlive this function but refer to the caller's `log`, so the vector must live
    // at least as long as they can run.
    runtime.ticker().add(scope, keyOf(&log, "tick"), [&] { log.push_back("tick"); });
    runtime.tweens().to(target, {.x = 10},
                        {.seconds = 0.1, .onComplete = [&] { log.push_back("tween"); }}, scope);
    runtime.timers().after(0.1, scope, [&] { log.push_back("timer"); });
    runtime.input().on(
        target, PointerType::Press, keyOf(&log, "press"),
        [&](const PointerEvent&) { log.push_back("press"); }, scope);
    runtime.input().onKeyDown(
        keyOf(&log, "key"), [&](KeyEvent&) { log.push_back("key"); }, scope);
    runtime.input().setGestureMode(true);
    runtime.input().onSwipe(
        target, keyOf(&log, "swipe"), [&](const SwipeEvent&) { log.push_back("swipe"); }, scope);
    clip.onFrame(2, scope, [&] { log.push_back("frame"); });
}

void provokeEverything(ScopeTest& t, Runtime& runtime, Clip& clip) {
    runtime.input().pushPointerDown({50, 50});
    runtime.input().pushPointerMove({200, 50});
    runtime.input().pushPointerUp({200, 50});
    runtime.input().pushKeyDown(Key::Other);
    // Frame 1 comes first so that the jump to 2 is a change of frame wherever the clip stood.
    clip.gotoAndStop(1);
    clip.gotoAndStop(2);
    (void)t;
    // The tween and the timer are due after 0.1 s, 6 ticks at 60 per second; 20 ticks leave ample
    // room.
    for (int i = 0; i < 20; ++i) runtime.tick();
}

TEST_F(ScopeTest, EndingAScopeCancelsEverythingInIt) {
    define("Anim", 3);
    Clip& clip = place("Anim");
    Element& target = box(runtime.stage(), "target", 0, 0, 100, 100);
    std::vector<std::string> log;
    {
        Scope scope;
        registerEverything(runtime, scope, target, clip, log);
        scope.end();
        Scope keepAlive;  // the ended scope is still an object: the end alone must do it
        provokeEverything(*this, runtime, clip);
    }
    // The streamed log.front() is evaluated when the check fails, that is, with a non-empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ScopeTest, RegistrationsRunWhileTheScopeLives) {
    define("Anim", 3);
    Clip& clip = place("Anim");
    clip.stop();
    Element& target = box(runtime.stage(), "target", 0, 0, 100, 100);
    std::vector<std::string> log;
    Scope scope;
    registerEverything(runtime, scope, target, clip, log);
    provokeEverything(*this, runtime, clip);
    for (const char* what : {"tick", "tween", "timer", "press", "key", "swipe", "frame"})
        EXPECT_NE(std::find(log.begin(), log.end(), what), log.end()) << what;
}

TEST_F(ScopeTest, TeardownFromInsideAHandlerStopsTheRestOfTheDispatch) {
    Element& button = box(runtime.stage(), "home", 0, 0, 100, 100);
    std::vector<std::string> log;
    auto scope = std::make_unique<Scope>();
    // Two press listeners on the same element and one on the stage, a tick handler, a tween and
    // a timer due in this tick: the first listener ends the scene's scope.
    runtime.input().on(
        button, PointerType::Press, keyOf(&log, 1),
        [&](const PointerEvent&) {
            log.push_back("first");
            scope->end();
        },
        *scope);
    runtime.input().on(
        button, PointerType::Press, keyOf(&log, 2),
        [&](const PointerEvent&) { log.push_back("second"); }, *scope);
    runtime.input().on(
        runtime.stage(), PointerType::Press, keyOf(&log, 3),
        [&](const PointerEvent&) { log.push_back("stage"); }, *scope);
    runtime.ticker().add(*scope, keyOf(&log, 4), [&] { log.push_back("tick"); });
    runtime.timers().after(0, *scope, [&] { log.push_back("timer"); });
    runtime.tweens().to(button, {.x = 1},
                        {.seconds = 0, .onComplete = [&] { log.push_back("tween"); }}, *scope);
    // The point lies inside the 100 x 100 button. The press must be dispatched before the tick's
    // handlers, timers and tweens, or one of them would log ahead of "first".
    runtime.input().pushPointerDown({10, 10});
    ticks(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(ScopeTest, AScopeCanBeUsedAgainAfterItEnds) {
    Scope scope;
    int runs = 0;
    runtime.ticker().add(scope, keyOf(&runs, 1), [&] { ++runs; });
    scope.end();
    // Ending the scope must also free the key. Were the old handler still there, this add would be
    // refused as a duplicate and runs would be 1; a scope dead for good would give 0.
    runtime.ticker().add(scope, keyOf(&runs, 1), [&] { runs += 10; });
    ticks();
    EXPECT_EQ(runs, 10);
}

}  // namespace
}  // namespace engine
