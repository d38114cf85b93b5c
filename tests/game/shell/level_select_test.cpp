// The level select: the strip's first-visit slide, later visits, the clamp at both ends, swipes
// of 300 that take over from a running slide, the stations and the store search.

#include <cmath>

#include "game/app/stations.h"
#include "shell_game.h"

namespace game::test {
namespace {

class Strip : public ShellGame {
  protected:
    double stripX() { return driver().x("LevelSelect/mcLevelSelectChar"); }
    // Press on the edge of the station button nearest the screen's centre and swipe outwards
    // past it (so the swipe is no tap on the button), stopping before the release.
    void swipeUntilRelease(int dx) {
        const engine::Element* best = nullptr;
        double bestDistance = 0;
        for (const Station* station : stationsOnStrip()) {
            const engine::Element* card =
                driver().find("LevelSelect/mcLevelSelectChar/" + std::string(station->label));
            const double distance = std::abs(driver().centreOf(*card).x - 640);
            if (!best || distance < bestDistance) best = card, bestDistance = distance;
        }
        const engine::Rect b = best->bounds(game->runtime().stage());
        const engine::Point start{dx < 0 ? b.x + 10 : b.x + b.w - 10, b.y + b.h / 2};
        driver().pressAt(start);
        for (int i = 1; i <= 5; ++i) driver().moveAt({start.x + 30.0 * dx * i, start.y});
        releaseAt_ = {start.x + 150.0 * dx, start.y};
    }
    void release() { driver().releaseAt(releaseAt_); }
    void swipe(int dx) {
        swipeUntilRelease(dx);
        release();
    }
    engine::Point releaseAt_;
};

TEST_F(Strip, TheFirstVisitShowsMinus1280ForATickThenTheClampUntilOneSecondThenSlidesIn) {
    bootToTitle();
    driver().click("TitleScreen/btnStart");  // the level select is built on the release's tick
    EXPECT_DOUBLE_EQ(stripX(), -1280);
    EXPECT_TRUE(host().shoAnimationStart);
    ticks(1);
    EXPECT_DOUBLE_EQ(stripX(), -1200);
    ticks(game->runtime().tickRate() - 2);
    EXPECT_DOUBLE_EQ(stripX(), -1200);
    seconds(1.5);
    EXPECT_GT(stripX(), -1200);
    EXPECT_LT(stripX(), 0);
    seconds(1.6);
    EXPECT_DOUBLE_EQ(stripX(), 0);
}

TEST_F(Strip, LaterVisitsStandAtZeroAtOnceEvenWhenTheFirstWasLeftEarly) {
    bootToTitle();
    driver().click("TitleScreen/btnStart");
    ticks(10);
    host().showScene("Cleaning");  // within the first second: the slide is never shown
    ticks(1);
    driver().click("Cleaning/mcBackMeniu");
    ASSERT_EQ(host().currentFrame(), kLevelFrame);
    EXPECT_DOUBLE_EQ(stripX(), 0);
    seconds(5);
    EXPECT_DOUBLE_EQ(stripX(), 0);
}

TEST_F(Strip, SwipesMoveThreeHundredAndStopAtBothEnds) {
    bootToTitle();
    toLevelSelect();
    ASSERT_DOUBLE_EQ(stripX(), 0);
    swipe(1);  // right at 0: nothing
    seconds(0.6);
    EXPECT_DOUBLE_EQ(stripX(), 0);
    for (double expected : {-300.0, -600.0, -900.0, -1200.0, -1200.0}) {
        swipe(-1);
        seconds(0.6);
        EXPECT_DOUBLE_EQ(stripX(), expected);
    }
    swipe(1);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(stripX(), -900);
    EXPECT_EQ(host().currentFrame(), kLevelFrame);  // no swipe was taken for a tap
    EXPECT_EQ(count(played(), "Click"), 0);
}

TEST_F(Strip, ASwipeDuringTheSlideTakesOverFromWhereTheStripIs) {
    bootToTitle();
    driver().click("TitleScreen/btnStart");
    seconds(1.6);  // the slide has begun
    swipeUntilRelease(-1);
    const double from = stripX();
    ASSERT_GT(from, -1200);
    ASSERT_LT(from, -300);
    release();
    seconds(0.6);
    EXPECT_NEAR(stripX(), std::max(-1200.0, from - 300), 1e-9);
    seconds(3);  // the slide does not come back
    EXPECT_NEAR(stripX(), std::max(-1200.0, from - 300), 1e-9);
}

TEST_F(Strip, StationsOpenWithAClickAndMoreAppsOpensThePublishersPage) {
    bootToTitle();
    toLevelSelect();
    driver().click("LevelSelect/moreApps");
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(game->devices().opener().openedLinks(),
              std::vector<std::string>{std::string(kPublisherPage)});
    driver().click("LevelSelect/mcLevelSelectChar/Makeup");
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(host().currentLabel(), "Makeup");
}

}  // namespace
}  // namespace game::test
