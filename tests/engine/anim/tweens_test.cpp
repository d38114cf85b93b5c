/*
 * Checks the easing curves by value, then the tweens that apply them to an element's properties as
 * the runtime ticks. Durations turn into ticks at 60 per second, so a position after a given
 * number of ticks can be worked out by hand. The later tests cover what happens when tweens meet
 * on one property, and when a tween is killed or loses its target or scope.
 */
#include "engine/anim/tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../runtime/core_fixture.h"
#include "engine/anim/ease.h"

namespace engine {
namespace {

using testing::CoreFixture;

TEST(Ease, ReferenceValues) {
    struct Case {
        Ease ease;
        double t, value;
    } cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::QuadOut, 0.25, 0.4375},
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::QuadInOut, 0.25, 0.125},
        {Ease::QuadInOut, 0.75, 0.875},
        // Back ease-in-out (s = 1.70158 * 1.525): draws back below 0, overshoots above 1.
        {Ease::BackInOut, 0.1, -0.0375186},
        {Ease::BackInOut, 0.25, -0.0996818},
        {Ease::BackInOut, 0.5, 0.5},
        {Ease::BackInOut, 0.75, 1.0996818},
        {Ease::BackIn, 0.5, -0.0876975},
        {Ease::BackOut, 0.5, 1.0876975},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(applyEase(c.ease, c.t), c.value, 1e-6) << int(c.ease) << " " << c.t;
    // The ends are compared exactly, not within 1e-6: a curve must not shift where a movement
    // begins or finishes.
    for (Ease e : {Ease::Linear, Ease::QuadOut, Ease::BackInOut, Ease::BackIn, Ease::BackOut}) {
        EXPECT_EQ(applyEase(e, 0), 0);
        EXPECT_EQ(applyEase(e, 1), 1);
    }
}

class TweensTest : public CoreFixture {
  protected:
    Element& target = box(runtime.stage(), "strip", 0, 0);
    Scope scope;
};

// x from 0 to 100 over 1 s at 60 ticks per second, read at fixed steps.
TEST_F(TweensTest, ValuesAtFixedSteps) {
    // Tick 15 of 60 is t = 0.25, where QuadOut gives 1 - 0.75 * 0.75 = 0.4375, so x = 43.75.
    // BackInOut leaves the range on both sides: below 0 at tick 15, above 100 at tick 45.
    struct Case {
        Ease ease;
        int tick;
        double x;
    } cases[] = {
        {Ease::QuadOut, 15, 43.75},       {Ease::QuadOut, 30, 75},
        {Ease::QuadOut, 45, 93.75},       {Ease::QuadOut, 60, 100},
        {Ease::BackInOut, 15, -9.96818},  {Ease::BackInOut, 30, 50},
        {Ease::BackInOut, 45, 109.96818}, {Ease::BackInOut, 60, 100},
    };
    for (const Case& c : cases) {
        // A tween starts from the current value, so x goes back to 0 for each case.
        target.x = 0;
        runtime.tweens().to(target, {.x = 100}, {.seconds = 1, .ease = c.ease}, scope);
        ticks(c.tick);
        EXPECT_NEAR(target.x, c.x, 1e-4) << int(c.ease) << " at tick " << c.tick;
        runtime.tweens().killTweensOf(target);
    }
}

TEST_F(TweensTest, DefaultIsQuadOutOverHalfASecond) {
    // With empty options, 15 ticks are half of 0.5 s, and QuadOut at 0.5 is 0.75, so y = 75.
    runtime.tweens().to(target, {.y = 100}, {}, scope);
    ticks(15);
    EXPECT_NEAR(target.y, 75, 1e-9);
    ticks(15);
    EXPECT_EQ(target.y, 100);
    EXPECT_FALSE(runtime.tweens().isTweening(target));
}

TEST_F(TweensTest, EndsExactlyOnTheEndValueAndCompletesOnce) {
    // Several of these have no exact binary form, so start + (end - start) may round to a
    // neighbour of the end. The exact comparison below needs the end value itself to be assigned.
    const double ends[] = {0.1, -1200, 1.0 / 3, 1e6 + 0.7};
    const double durations[] = {0.7, 0.35, 1.0 / 3, 2.9};
    for (double seconds : durations) {
        for (double end : ends) {
            int completed = 0;
            target.x = 0.123;
            runtime.tweens().to(target, {.x = end},
                                {.seconds = seconds, .onComplete = [&] { ++completed; }}, scope);
            // 0.35 s is 21 ticks. The two spare ticks absorb rounding in the duration and would
            // reveal a second onComplete.
            ticks(static_cast<int>(std::ceil(seconds * 60)) + 2);
            EXPECT_EQ(target.x, end) << seconds;
            EXPECT_EQ(completed, 1);
        }
    }
}

TEST_F(TweensTest, NewTweenOfAPropertyTakesOverFromTheCurrentValue) {
    int firstDone = 0;
    runtime.tweens().to(target, {.x = 100, .y = 50},
                        {.seconds = 1, .ease = Ease::Linear, .onComplete = [&] { ++firstDone; }},
                        scope);
    ticks(30);
    EXPECT_NEAR(target.x, 50, 1e-9);
    // This takes x alone from the first tween, which stands at x = 50, y = 25 after 30 of its 60
    // ticks.
    runtime.tweens().to(target, {.x = 0}, {.seconds = 0.5, .ease = Ease::Linear}, scope);
    ticks(15);
    EXPECT_NEAR(target.x, 25, 1e-9);    // from 50, not from 0 or 100
    EXPECT_NEAR(target.y, 37.5, 1e-9);  // the first tween still drives y
    ticks(15);
    EXPECT_NEAR(target.x, 0, 1e-9);
    EXPECT_NEAR(target.y, 50, 1e-9);
    EXPECT_EQ(firstDone, 1);  // it kept y, so it ran to its end

    // A tween left with nothing to drive ends without its onComplete.
    int lost = 0;
    runtime.tweens().to(target, {.x = 300}, {.seconds = 1, .onComplete = [&] { ++lost; }}, scope);
    ticks(5);
    // x was all the previous tween had. The 120 ticks run well past its 1 s, so a late onComplete
    // would be counted.
    runtime.tweens().to(target, {.x = 600}, {.seconds = 0.5}, scope);
    ticks(120);
    EXPECT_EQ(target.x, 600);
    EXPECT_EQ(lost, 0);
}

TEST_F(TweensTest, QuickSecondSwipeMovesOnFromWhereTheStripIs) {
    // Level-select paging: each swipe tweens x by -300 from the momentary x.
    target.x = 0;
    runtime.tweens().to(target, {.x = target.x - 300}, {.seconds = 0.5}, scope);
    ticks(10);
    double momentary = target.x;
    // After 10 of 30 ticks QuadOut has covered 5/9 of the way, so x is about -166.7 and the second
    // swipe ends near -466.7, not at -600.
    runtime.tweens().to(target, {.x = momentary - 300}, {.seconds = 0.5}, scope);
    ticks(60);
    EXPECT_EQ(target.x, momentary - 300);
}

TEST_F(TweensTest, WithoutTakeOverBothRunToTheirEnds) {
    int done = 0;
    runtime.tweens().to(target, {.x = 100}, {.seconds = 0.5, .onComplete = [&] { ++done; }}, scope);
    // With takeOver off the first tween keeps x and completes at tick 30. The longer one goes on
    // alone and so decides the final value.
    runtime.tweens().to(target, {.x = 200},
                        {.seconds = 1, .onComplete = [&] { ++done; }, .takeOver = false}, scope);
    ticks(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(target.x, 200);
}

TEST_F(TweensTest, FromSetsStartValuesAtOnce) {
    target.scaleX = 1;
    // Without `from` this would run from 1 to 1 and show no movement. The start value must be in
    // place before the first tick, or the element would be seen at full size for a moment.
    runtime.tweens().to(target, {.scaleX = 1}, {.seconds = 0.5, .from = TweenProps{.scaleX = 0}},
                        scope);
    EXPECT_EQ(target.scaleX, 0);
    ticks(30);
    EXPECT_EQ(target.scaleX, 1);
}

TEST_F(TweensTest, AlphaMayOvershootAndRotationTweens) {
    runtime.tweens().to(target, {.alpha = 2, .rotation = 90},
                        {.seconds = 0.5, .ease = Ease::Linear}, scope);
    ticks(30);
    EXPECT_EQ(target.alpha, 2);
    // The property keeps the tweened 2; the limit to 1 applies to the alpha used for display.
    EXPECT_EQ(target.displayAlpha(), 1);
    EXPECT_EQ(target.rotation, 90);
}

TEST_F(TweensTest, KillAndDestroyedTargetsAndEndedScopes) {
    int completed = 0;
    // One counter serves the three tweens below, so a single zero at the end covers a killed
    // tween, a destroyed target and an ended scope.
    auto count = [&] { ++completed; };
    runtime.tweens().to(target, {.x = 100}, {.seconds = 1, .onComplete = count}, scope);
    EXPECT_TRUE(runtime.tweens().isTweening(target));
    ticks(10);
    double stopped = target.x;
    runtime.tweens().killTweensOf(target);
    EXPECT_FALSE(runtime.tweens().isTweening(target));
    ticks(60);
    EXPECT_EQ(target.x, stopped);

    Element& doomed = box(runtime.stage(), "doomed", 0, 0);
    runtime.tweens().to(doomed, {.x = 100}, {.seconds = 1, .onComplete = count}, scope);
    // From here on `doomed` refers to a destroyed element and must not be touched.
    runtime.stage().removeChild(&doomed);  // destroyed mid-tween
    {
        Scope shortLived;
        runtime.tweens().to(target, {.y = 100}, {.seconds = 1, .onComplete = count}, shortLived);
    }
    // 70 ticks exceed the 60 that either tween would have needed to complete.
    ticks(70);
    EXPECT_EQ(target.y, 0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(runtime.tweens().size(), 0u);
}

TEST_F(TweensTest, ZeroSecondsSetsAtOnce) {
    int completed = 0;
    runtime.tweens().to(target, {.x = 42}, {.seconds = 0, .onComplete = [&] { ++completed; }},
                        scope);
    // The value is set within the call to to(); the completion is counted after a tick has run.
    EXPECT_EQ(target.x, 42);
    ticks();
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine
