// The Hair station through the scene host with the real content: the ten steps in their order,
// the shower, step 7's hooks, facing, the strip's "alphaC_5", the swipe, the zone pointers of
// step 1, the final looks and the congratulation again, leaving with a tool in the hand.

#include <array>
#include <set>

#include "game/audio/game_sounds.h"
#include "hair_game.h"

namespace game::test {
namespace {

constexpr std::array<int, 3> kLooks{8, 9, 10};

std::string layer(int n) {
    return "alphaC_" + std::to_string(n);
}

// The asset a sound name plays ("Shampoo" is voiced by "Ilikeit").
std::string_view assetOf(std::string_view sound) {
    for (const GameSound& s : kGameSounds) {
        if (s.name == sound) return s.asset;
    }
    return sound;
}

TEST_F(HairGame, StartsAtStepOneWithOnlyTheFirstHairAndStepFourHidden) {
    EXPECT_EQ(hair().currentStep, 1);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(alpha(layer(n)), n == 1 ? 1 : 0) << layer(n);
    for (int k = 1; k <= hair().overArray[4]; ++k) EXPECT_FALSE(driver().visible(zonePath(4, k)));
    EXPECT_EQ(hair().overArray[1], 6);
    EXPECT_FALSE(driver().visible("Hair/buttons/alphaC_5"));
    EXPECT_FALSE(hair().pages.swipeArmed());
    EXPECT_FALSE(driver().visible("Hair/photoBut"));
}

// What each step's end brings: the voice, the hint of the step that follows (shown when the
// step ends inside the update; step 7 ends at a zone's frame and leaves the held tool's hint).
struct StepEnd {
    int step;
    const char* voice;
    int hintFrame;
};
constexpr std::array<StepEnd, 10> kStepEnds{{
    {1, nullptr, 2},
    {2, nullptr, 3},
    {3, "Shampoo", 4},
    {4, "Perfect", 5},
    {5, "Muchbetter", 10},
    {6, "Fantastic", 7},
    {7, "Muchbetter", 9},
    {8, nullptr, 9},
    {9, nullptr, 9},
    {10, nullptr, 9},
}};

TEST_F(HairGame, TheTenStepsGoStrictlyInOrderEachWithItsVoiceAndHint) {
    for (const StepEnd& end : kStepEnds) {
        SCOPED_TRACE("step " + std::to_string(end.step));
        ASSERT_EQ(hair().currentStep, end.step);
        // The next step's tool does not answer yet (from step 8 on the three looks all do; the
        // conditioner is hidden until step 5).
        if (end.step < 8 && end.step != 4) {
            pickUp(toolOf(end.step + 1));
            EXPECT_FALSE(holding());
            ticks(1);
        }
        played();
        ASSERT_NO_FATAL_FAILURE(playStep(end.step));
        const std::vector<std::string> voices = played();
        for (const char* voice : {"Shampoo", "Perfect", "Muchbetter", "Fantastic"}) {
            EXPECT_EQ(count(voices, assetOf(voice)),
                      end.voice && std::string_view(voice) == end.voice ? 1 : 0)
                << voice;
        }
        EXPECT_EQ(count(voices, "Sparkle"), 1);
        EXPECT_EQ(hair().currentStep, std::min(end.step + 1, 10));
        EXPECT_EQ(hair().stepsUsed.sum(1, 10), end.step);
        EXPECT_EQ(hair().stepsUsed[end.step], 1);
        EXPECT_EQ(clip("Hair/hintsHair").currentFrame(), end.hintFrame);
        // The strip's conditioner shows from the tick in which step 4 ends to that of step 5.
        EXPECT_EQ(driver().visible("Hair/buttons/alphaC_5"), hair().currentStep == 5);
        EXPECT_EQ(count(voices, "Hurray"), end.step == 10 ? 1 : 0);
    }
    EXPECT_TRUE(driver().visible("Hair/endPop"));
}

TEST_F(HairGame, TheShowerEndsStepsThreeAndSixAndLeavesStepFourHidden) {
    playSteps(1, 2);
    pickUpShower();
    moveOver("Hair/body/water");
    ticks(1);
    EXPECT_EQ(volume("Shower"), 0.5);
    // The shampoo still answers under the shower, but not while the shower is in the hand.
    pressOn("Hair/buttons/alphaC_3");
    EXPECT_TRUE(hair().held.holds(hair().showerButton));
    // The shower comes to the finger again at its next move.
    driver().moveAt(game->runtime().input().pointer());
    moveOver("Hair/body/water");
    ASSERT_TRUE(untilPutBack());
    EXPECT_EQ(hair().stepsUsed[3], 1);
    EXPECT_EQ(hair().currentStep, 4);
    EXPECT_EQ(alpha("water"), 1);
    EXPECT_EQ(alpha(layer(1)), 0);
    EXPECT_EQ(alpha(layer(2)), 1);
    EXPECT_EQ(volume("Shower"), 0);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(driver().visible(zonePath(4, k)));

    // The step's own tool still answers after the shower, and shows the zones of step 4.
    pickUp("alphaC_3");
    ASSERT_TRUE(holding());
    EXPECT_EQ(hair().currentStep, 3);
    moveOver("Hair/body/alphaC_3");
    ASSERT_TRUE(untilPutBack());
    EXPECT_EQ(hair().currentStep, 4);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(driver().visible(zonePath(4, k)));

    playSteps(4, 5);
    shower();
    EXPECT_EQ(hair().stepsUsed[6], 1);
    EXPECT_EQ(hair().currentStep, 7);
    EXPECT_EQ(volume("Shower"), 0);
}

TEST_F(HairGame, StepSevenEndsAtTheFirstHookAndLaterHooksChangeNothing) {
    playSteps(1, 6);
    pickUp(toolOf(7));
    ASSERT_TRUE(holding());
    touchOnly(7, 1);
    ticks(1);
    moveAway();
    ticks(12);
    touchOnly(7, 2);
    ticks(1);
    moveAway();
    played();
    engine::Clip& first = clip(zonePath(7, 1));
    ASSERT_TRUE(untilPutBack(60));
    EXPECT_EQ(first.currentFrame(), first.totalFrames() - 1);
    EXPECT_EQ(clip(zonePath(7, 3)).currentFrame(), 1);
    EXPECT_EQ(hair().stepsUsed[7], 1);
    EXPECT_EQ(hair().currentStep, 8);
    EXPECT_EQ(clip("Hair/hintsHair").currentFrame(), 9);

    // The second zone's hook fires with a final look in the hand: it stays there.
    pickUp("alphaC_8");
    ASSERT_TRUE(holding());
    moveAway();
    ticks(30);
    EXPECT_TRUE(holding());
    EXPECT_EQ(hair().currentStep, 8);
    EXPECT_EQ(count(played(), "Muchbetter"), 1);
}

TEST_F(HairGame, FromStepSevenAToolFacesTheOtherWayRightOfTheMiddle) {
    playSteps(1, 1);
    pickUp(toolOf(2));
    moveAway(1100, 160);
    ticks(1);
    EXPECT_EQ(hair().held.currentObject->scaleX, 1) << "no facing before step 7";
    moveOver("Hair/body/alphaC_2");
    ASSERT_TRUE(untilPutBack());
    playSteps(3, 6);

    pickUp(toolOf(7));
    engine::Clip& dryer = *hair().held.currentObject;
    for (double x : {1100.0, 200.0, 1100.0}) {
        moveAway(x, 160);
        ticks(1);
        EXPECT_EQ(dryer.scaleX, dryer.x > 640 ? -1 : 1) << "at x " << dryer.x;
    }
    touchOnly(7, 3);
    ticks(1);
    ASSERT_TRUE(dryer.x > 640);
    ASSERT_TRUE(untilPutBack(60));
    EXPECT_EQ(dryer.scaleX, -1) << "a rubbing tool goes back facing as it did";

    pickUp("alphaC_8");
    engine::Clip& pink = *hair().held.currentObject;
    const engine::Rect look = driver().bounds("Hair/body/alphaC_8");
    moveHitZoneTo({look.x + look.w * 0.8, look.y + look.h / 2});
    ticks(1);
    EXPECT_EQ(pink.scaleX, -1);
    ASSERT_TRUE(untilPutBack());
    EXPECT_EQ(pink.scaleX, 1) << "a layer tool is turned back when its step ends";
}

TEST_F(HairGame, StepOnesPointersShowTheZonesThatFollowATouchedOne) {
    auto shown = [&] {
        std::set<int> pointers;
        for (int k = 1; k <= 6; ++k) {
            if (driver().visible("Hair/hintFrunza_" + std::to_string(k))) pointers.insert(k);
        }
        return pointers;
    };
    pickUp(toolOf(1));
    moveAway();
    ticks(1);
    EXPECT_EQ(shown(), (std::set<int>{1}));
    // Zone touched, then the pointers once its animation has left frame 1.
    const std::array<std::pair<int, std::set<int>>, 6> order{{
        {3, {1, 4}},
        {1, {2, 4}},
        {2, {4}},
        {4, {5}},
        {6, {5}},
        {5, {}},
    }};
    for (const auto& [zone, pointers] : order) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        ASSERT_NO_FATAL_FAILURE(touchOnly(1, zone));
        ticks(1);
        if (holding()) {
            moveAway();
            ticks(1);
        }
        EXPECT_EQ(shown(), pointers);
    }
    EXPECT_FALSE(holding());
}

TEST_F(HairGame, TheSwipeIsArmedOnlyAtStepEight) {
    auto swipeOn = [&](std::string_view tool, int dx) {
        driver().swipe("Hair/buttons/" + std::string(tool), dx, 0);
        seconds(0.6);
    };
    // Not at start: a swipe on an idle tool of the strip turns no page.
    swipeOn("alphaC_3", -1);
    EXPECT_EQ(hair().pages.steps, 0);
    playSteps(1, 7);
    EXPECT_FALSE(hair().pages.swipeArmed());
    ASSERT_EQ(hair().pages.steps, 1);

    // Step 7 ended at a zone's frame, outside the update; its refresh at step 8 arms one swipe.
    hair().refreshHint();
    EXPECT_TRUE(hair().pages.swipeArmed());
    EXPECT_EQ(clip("Hair/hintsHair").currentFrame(), 9);
    swipeOn("alphaC_6", 1);
    EXPECT_EQ(hair().pages.steps, 0);
    EXPECT_FALSE(hair().pages.swipeArmed());
    swipeOn("over_4", -1);
    EXPECT_EQ(hair().pages.steps, 0);

    playSteps(8, 10);
    EXPECT_FALSE(hair().pages.swipeArmed());
}

TEST_F(HairGame, EachFinalLookCanBeShownAgainAfterAnotherWithTheCongratulationAgain) {
    playSteps(1, 10);
    EXPECT_EQ(count(played(), "Hurray"), 1);
    for (int look : {8, 10, 9, 8, 9, 10, 8}) {
        SCOPED_TRACE("look " + std::to_string(look));
        pickUp(layer(look));
        ASSERT_TRUE(holding());
        EXPECT_EQ(hair().currentStep, look);
        moveOver("Hair/body/" + layer(look));
        ASSERT_TRUE(untilPutBack());
        for (int other : kLooks)
            EXPECT_EQ(alpha(layer(other)), other == look ? 1 : 0) << layer(other);
        EXPECT_EQ(hair().currentStep, std::min(look + 1, 10));
        EXPECT_EQ(count(played(), "Hurray"), 1);
        EXPECT_EQ(driver().scaleX("Hair/endPop"), 0) << "the pop-up grows again";
    }
}

TEST_F(HairGame, LeavingByTheBackControlWithTheShowerInTheHandSilencesIt) {
    playSteps(1, 2);
    pickUpShower();
    moveOver("Hair/body/water");
    ticks(1);
    ASSERT_EQ(volume("Shower"), 0.5);
    driver().click("Hair/mcBackMeniu");
    ticks(1);
    EXPECT_EQ(MainMenu::singleton->sceneFrame(), kLevelFrame);
    EXPECT_EQ(Hair::singleton, nullptr);
    EXPECT_EQ(volume("Shower"), 0);
}

}  // namespace
}  // namespace game::test
