/*
 * Plays pointer gestures through the runtime tick by tick and checks when they count as swipes, in
 * which direction and for which element. The helper queues one pointer event and then ticks, so
 * the number of steps sets both the spacing of the moves and the duration. Listeners append to two
 * vectors that the tests compare. Gesture mode has to be on before the press for a swipe to be
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class SwipeTest : public CoreFixture {
  protected:
    // Press at `from`, move in `steps` ticks to `to`, release.
    void gesture(Point from, Point to, int steps = 5) {
        // The whole gesture takes steps + 2 ticks: the press, the moves and the release. With the
        // default 5 steps the release comes 6 ticks after the press, 0.1 s at 60 ticks a second.
        runtime.input().pushPointerDown(from);
        ticks();
        for (int i = 1; i <= steps; ++i) {
            double t = double(i) / steps;
            runtime.input().pushPointerMove(
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            ticks();
        }
        runtime.input().pushPointerUp(to);
        ticks();
    }
    void listen(Element& e) {
        // The key does not depend on the element, yet a test can listen on two elements at once
        // and hear from both.
        runtime.input().onSwipe(
            e, keyOf(this, "swipe"),
            [this](const SwipeEvent& ev) {
                got.push_back({ev.offsetX, ev.offsetY});
                receivers.push_back(ev.currentTarget->name + "<-" + ev.target->name);
            },
            scope);
    }
    Scope scope;
    std::vector<std::pair<int, int>> got;
    std::vector<std::string> receivers;
};

TEST_F(SwipeTest, DirectionsPerAxis) {
    Element& strip = box(runtime.stage(), "strip", 0, 0, 1280, 800);
    runtime.input().setGestureMode(true);
    listen(strip);
    struct Case {
        double dx, dy;
        int ox, oy;
    } cases[] = {
        {200, 0, 1, 0},     {-200, 0, -1, 0}, {0, 150, 0, 1},
        {0, -150, 0, -1},   {200, 30, 1, 0},  // mostly horizontal
        {150, -150, 1, -1},                   // diagonal
        {40, 0, 0, 0},                        // too short
    };
    for (const Case& c : cases) {
        got.clear();
        gesture({640, 400}, {640 + c.dx, 400 + c.dy});
        if (c.ox == 0 && c.oy == 0) {
            EXPECT_TRUE(got.empty()) << c.dx << "," << c.dy;
        } else {
            // An assertion that ends the test, because got[0] below must not be read from an empty
            // vector.
            ASSERT_EQ(got.size(), 1u) << c.dx << "," << c.dy;
            EXPECT_EQ(got[0], (std::pair<int, int>{c.ox, c.oy})) << c.dx << "," << c.dy;
        }
    }
}

TEST_F(SwipeTest, OnlyInGestureModeAndOnlyWhenQuick) {
    Element& strip = box(runtime.stage(), "strip", 0, 0, 1280, 800);
    listen(strip);
    gesture({600, 400}, {900, 400});
    EXPECT_TRUE(got.empty());  // gesture mode is off at start
    runtime.input().setGestureMode(true);
    gesture({600, 400}, {900, 400}, 40);  // two thirds of a second
    EXPECT_TRUE(got.empty());
    // The release comes 29 ticks after the press, 29 / 60 = 0.483 s; with 40 steps it was 41 / 60
    // = 0.683 s. The vector is not cleared in between, so a count of 1 covers all three gestures.
    gesture({600, 400}, {900, 400}, 28);  // just under half a second
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(SwipeTest, GoesToTheElementTheSwipeBeganOnAndItsAncestors) {
    Element& strip = box(runtime.stage(), "strip", 0, 0, 600, 300);
    Element& station = box(strip, "Spa", 0, 0, 100, 100);
    Element& other = box(runtime.stage(), "other", 700, 0, 500, 300);
    runtime.input().setGestureMode(true);
    listen(strip);
    listen(other);
    gesture({50, 50}, {800, 50});  // begins on a station of the strip, ends over another element
    // The listener sits on the strip, so the strip is currentTarget while the pressed child stays
    // target.
    EXPECT_EQ(receivers, (std::vector<std::string>{"strip<-Spa"}));
    receivers.clear();
    gesture({1000, 50}, {100, 50});  // begins outside the strip
    EXPECT_EQ(receivers, (std::vector<std::string>{"other<-other"}));
    (void)station;
}

TEST_F(SwipeTest, ASwipeWithinOneElementIsNoClickButAShortWobbleIs) {
    Element& card = box(runtime.stage(), "card", 0, 0, 400, 400);
    runtime.input().setGestureMode(true);
    int clicks = 0;
    runtime.input().on(
        card, PointerType::Click, keyOf(this, "click"), [&](const PointerEvent&) { ++clicks; },
        scope);
    listen(card);
    // Press and release both land on the card, so it is the swipe that keeps this from counting as
    // a click.
    gesture({50, 200}, {350, 200});
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(clicks, 0);
    gesture({200, 200}, {220, 205});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SwipeTest, ThresholdIsInDesignUnitsOnAStretchedScreen) {
    runtime.stage().setSize(2560, 800);  // twice as wide: 60 design units are 120 pixels
    Element& strip = box(runtime.stage(), "strip", 0, 0, 2560, 800);
    runtime.input().setGestureMode(true);
    listen(strip);
    // 100 pixels are 50 design units, under the threshold of 60; the 130 pixels below are 65 and
    // pass it.
    gesture({1000, 400}, {1100, 400});
    EXPECT_TRUE(got.empty());
    gesture({1000, 400}, {1130, 400});
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace engine
