// The Cleaning station through the scene host with the real content: the nine tools in their
// order with the hand-over, the automatic page turns and their guard, the fading tools, the
// alcohol sponge, the patches, the three variants of the tweezers with the tray, the accessories,
// the photo, the check list and the congratulation, and leaving before it comes.

#include <array>
#include <nlohmann/json.hpp>

#include "cleaning_game.h"

namespace game::test {
namespace {

using namespace cleaning_rows;

constexpr int kSponge = 0, kBrush = 1, kSpikes = 2, kSplinters = 3, kAlcohol = 4, kPatchTool = 5,
              kHairPieces = 6, kHairBrush = 7, kAccessoriesTool = 8;

TEST_F(CleaningGame, StartsDirtyWithOnlyTheSpongeAnswering) {
    EXPECT_EQ(cleaning().answeringButton(), &at(buttonPath(kSponge)));
    EXPECT_EQ(clip("mcHintsCleaning").currentFrame(), 1);
    EXPECT_EQ(cleaning().stepsUsed.sum(0, 10), 0);
    EXPECT_EQ(cleaning().CurrentItem, "default");
    EXPECT_FALSE(visible("progressBar"));
    EXPECT_FALSE(visible("photoBut"));
    EXPECT_FALSE(visible("hairAccessories"));
    EXPECT_TRUE(cleaning().shelf.isParked("panouAccesorii"));
    for (std::string_view dirt : {"facemud", "clothDirt", "messyHair", "rana_1", "greenSpike_4",
                                  "spin_3", "frunzahair_5", "hairlemn_3"}) {
        EXPECT_TRUE(visible(dirt)) << dirt;
        EXPECT_EQ(alpha(dirt), 1) << dirt;
    }
    for (const NameRun& run : {kPatches, kPatchSpots, kRedMarks}) {
        for (int n = 1; n <= run.count; ++n)
            EXPECT_FALSE(visible(numbered(run.prefix, n))) << run.prefix << n;
    }
    for (const NameRun& run : kMarkers) {
        for (int n = 1; n <= run.count; ++n)
            EXPECT_FALSE(visible(numbered(run.prefix, n))) << run.prefix << n;
    }
    EXPECT_FALSE(visible("tray/frunzahair_1"));
    EXPECT_FALSE(visible("tray/hairlemn_3"));
}

// Every tool in its turn: every other button is inert before it, it answers, and its hand-over
// moves the hint and the answering button on.
TEST_F(CleaningGame, TheNineToolsAnswerOnlyInTheirTurnAndHandOverInOrder) {
    for (int tool = 0; tool < static_cast<int>(kTools.size()); ++tool) {
        SCOPED_TRACE(std::string(kTools[static_cast<std::size_t>(tool)].button));
        for (int other = 0; other < static_cast<int>(kTools.size()); ++other) {
            if (other == tool || !onScreen(buttonPath(other))) continue;
            pressTool(other);
            EXPECT_FALSE(inHand())
                << kTools[static_cast<std::size_t>(other)].button << " answered out of turn";
            EXPECT_EQ(cleaning().stepsUsed.sum(0, 10), tool);
        }
        played();
        ASSERT_NO_FATAL_FAILURE(playTool(tool));
        EXPECT_EQ(cleaning().stepsUsed[kTools[static_cast<std::size_t>(tool)].entry], 1);
        EXPECT_EQ(cleaning().stepsUsed.sum(0, 10), tool + 1);
        const std::vector<std::string> sounds = played();
        EXPECT_GE(count(sounds, "Click"), 1);
        if (tool + 1 < static_cast<int>(kTools.size())) {
            EXPECT_EQ(count(sounds, "Sparkle"), 1);
            EXPECT_EQ(cleaning().answeringButton(), &at(buttonPath(tool + 1)));
            EXPECT_EQ(clip("mcHintsCleaning").currentFrame(),
                      kHandOver[static_cast<std::size_t>(tool + 1)].hint);
            // Every button shows again; the finished ones stay inert.
            for (int b = 0; b < static_cast<int>(kTools.size()); ++b)
                EXPECT_TRUE(at(buttonPath(b)).visible);
        }
    }
    EXPECT_EQ(cleaning().stepsUsed[9] + cleaning().stepsUsed[10], 0);
}

TEST_F(CleaningGame, AToolInHandHidesItsButtonAndTheOthersStayInert) {
    pressTool(kSponge);
    EXPECT_EQ(cleaning().CurrentItem, "sponge");
    EXPECT_EQ(clip("mcCursor").currentFrame(), clip("mcCursor").frameOfLabel("sponge"));
    EXPECT_FALSE(at(buttonPath(kSponge)).visible);
    pressTool(kBrush);
    EXPECT_EQ(cleaning().CurrentItem, "sponge");
    EXPECT_EQ(cleaning().stepsUsed[1], 0);
}

// The strip turns a page on by itself after the green spikes and after the patches, once each.
TEST_F(CleaningGame, TheStripTurnsOnByItselfAfterTheSpikesAndAfterThePatches) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kBrush));
    EXPECT_EQ(cleaning().pages.steps, 0);
    ASSERT_NO_FATAL_FAILURE(playTool(kSpikes));
    EXPECT_TRUE(cleaning().mutat1);
    EXPECT_EQ(cleaning().pages.steps, 1);
    ASSERT_NO_FATAL_FAILURE(playTools(kSplinters, kAlcohol));
    EXPECT_EQ(cleaning().pages.steps, 1);
    ASSERT_NO_FATAL_FAILURE(playTool(kPatchTool));
    EXPECT_TRUE(cleaning().mutat2);
    EXPECT_EQ(cleaning().pages.steps, 2);
    EXPECT_TRUE(onScreen(buttonPath(kHairPieces)));
    ASSERT_NO_FATAL_FAILURE(playTool(kHairPieces));
    EXPECT_EQ(cleaning().pages.steps, 2);
}

TEST_F(CleaningGame, AnAutomaticTurnPastTheGuardIsRefusedAndStepsStay) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kBrush));
    pressTool(kSpikes);
    ASSERT_TRUE(inHand());
    // With the spikes' tool in hand the player pages the strip to its last page.
    for (int i = 0; i < 2; ++i) {
        driver().click(path("arrowLeft"));
        seconds(0.6);
    }
    ASSERT_EQ(cleaning().pages.steps, 2);
    ASSERT_LE(at(path("shelfCatH")).x, -1100);
    seconds(0.6);
    for (int n = 1; n <= 4; ++n) takeAndDrop(numbered("greenSpike_", n));
    ASSERT_TRUE(untilPutBack()) << cleaning().automationState().dump();
    EXPECT_TRUE(cleaning().mutat1);
    EXPECT_EQ(cleaning().pages.steps, 2);
    seconds(0.6);
    EXPECT_LE(at(path("shelfCatH")).x, -1100);
}

// A fading tool off its dirt changes nothing but keeps the bar shown; on it, 200 ticks fade the
// dirt out and the next tick of contact ends the work.
struct FadeCase {
    int tool;
    std::string_view dirt;
    int workingHint;
};
constexpr std::array<FadeCase, 2> kFadeCases{{{kSponge, "facemud", 2}, {kBrush, "clothDirt", 4}}};

TEST_F(CleaningGame, AFadingToolFadesOnlyItsDirtAndOnlyWhileOnIt) {
    for (const FadeCase& c : kFadeCases) {
        SCOPED_TRACE(std::string(c.dirt));
        pressTool(c.tool);
        moveSpotAway();
        ticks(20);
        EXPECT_EQ(alpha(c.dirt), 1);
        EXPECT_TRUE(visible("progressBar"));
        EXPECT_EQ(cleaning().progress.progress(), 0);
        EXPECT_EQ(clip("mcHintsCleaning").currentFrame(), c.workingHint);
        moveSpotOnto(c.dirt);  // the first tick of contact
        ticks(99);
        EXPECT_NEAR(cleaning().progress.progress(), 0.5, 1e-9);
        EXPECT_EQ(clip("mcHintsCleaning").currentFrame(), kNoHint);
        ticks(100);
        EXPECT_NEAR(alpha(c.dirt), 0, 1e-9);
        EXPECT_TRUE(inHand());
        played();
        ticks(1);
        EXPECT_FALSE(inHand());
        EXPECT_FALSE(visible("progressBar"));
        EXPECT_EQ(cleaning().progress.progress(), 0);
        EXPECT_EQ(count(played(), "Sparkle"), 1);
        seconds(0.6);
    }
    // Each tool faded only its own dirt.
    EXPECT_EQ(alpha("messyHair"), 1);
}

TEST_F(CleaningGame, TheAlcoholStepEndsAtMeanAlphaOneHundredthWithRedMarks) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kSplinters));
    pressTool(kAlcohol);
    EXPECT_TRUE(visible("hintRana_1"));
    for (int n = 1; n <= 2; ++n) {
        moveSpotOnto(numbered("rana_", n));
        ticks(199);
        EXPECT_NEAR(alpha(numbered("rana_", n)), 0, 1e-9);
        EXPECT_FALSE(visible(numbered("hintRana_", n)));
        EXPECT_TRUE(visible(numbered("hintRana_", n + 1)));
    }
    // The third wound down to 0.035: the mean is above 0.01 and the work goes on.
    moveSpotOnto("rana_3");
    ticks(192);
    EXPECT_TRUE(inHand());
    EXPECT_FALSE(visible("mcDungaRosie_1"));
    ticks(1);  // 0.03: the mean is 0.01
    EXPECT_FALSE(inHand());
    EXPECT_NEAR(alpha("rana_3"), 0.03, 1e-9);
    EXPECT_FALSE(visible("progressBar"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(visible(numbered("mcDungaRosie_", n)));
        EXPECT_EQ(alpha(numbered("mcDungaRosie_", n)), kRedMarkAlpha);
    }
}

TEST_F(CleaningGame, PatchesStickAtOnceInAnyOrderAndTheirMarkersFollowTheNumbering) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kAlcohol));
    pressTool(kPatchTool);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(visible(numbered("hint_", n)));
    EXPECT_TRUE(visible("hintPatch_1"));
    moveSpotOnto("hint_3");
    ticks(1);
    EXPECT_TRUE(visible("patch_3"));
    EXPECT_FALSE(visible("hint_3"));
    EXPECT_TRUE(visible("hintPatch_1"));
    moveSpotOnto("hint_1");
    ticks(1);
    EXPECT_TRUE(visible("patch_1"));
    EXPECT_FALSE(visible("hintPatch_1"));
    EXPECT_TRUE(visible("hintPatch_2"));
    EXPECT_TRUE(inHand());
    moveSpotOnto("hint_2");
    ticks(1);
    EXPECT_FALSE(inHand());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(visible(numbered("patch_", n)));
        EXPECT_FALSE(visible(numbered("hintPatch_", n))) << n;
        EXPECT_FALSE(visible(numbered("hintRana_", n))) << n;
    }
}

// The tray records each drop by the variant's rule, and the variant ends at its own.
TEST_F(CleaningGame, TheGreenSpikesFillTrayFramesTwoToFiveAndSendItOut) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kBrush));
    pressTool(kSpikes);
    EXPECT_TRUE(cleaning().pickReady);
    EXPECT_EQ(clip("tray").currentFrame(), 1);
    seconds(0.6);
    EXPECT_EQ(at(path("tray")).x, at(path("arrowRight")).x);
    // Piece 3 before piece 2: marker 3 goes, marker 4 comes, marker 2 stays.
    const std::array<int, 4> order{1, 3, 2, 4};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string piece = numbered("greenSpike_", order[i]);
        moveSpotOnto(piece);
        ticks(1);
        EXPECT_FALSE(visible(piece));
        EXPECT_EQ(clip("mcCursor").currentFrame(), 9);
        EXPECT_FALSE(cleaning().pickReady);
        if (order[i] == 3) {
            EXPECT_FALSE(visible("hintSpike_3"));
            EXPECT_TRUE(visible("hintSpike_4"));
            EXPECT_TRUE(visible("hintSpike_2"));
        }
        moveSpotOnto("tray/targetTray");
        ticks(1);
        EXPECT_EQ(clip("tray").currentFrame(), static_cast<int>(i) + 2);
    }
    EXPECT_FALSE(inHand());
    seconds(0.6);
    EXPECT_EQ(at(path("tray")).x, kTrayOutX);
    EXPECT_EQ(clip("tray").currentFrame(), 5);
}

TEST_F(CleaningGame, EmptyTweezersOverTheTrayDoNothing) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kBrush));
    pressTool(kSpikes);
    seconds(0.6);
    moveSpotOnto("tray/targetTray");
    ticks(5);
    EXPECT_EQ(clip("tray").currentFrame(), 1);
    EXPECT_TRUE(cleaning().pickReady);
}

TEST_F(CleaningGame, TheSplintersStartOnTrayFrameSixAndEndWithMuchBetter) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kSpikes));
    pressTool(kSplinters);
    EXPECT_EQ(clip("tray").currentFrame(), 1);
    seconds(0.6);
    for (int n = 1; n <= 3; ++n) {
        played();
        takeAndDrop(numbered("spin_", n));
        EXPECT_EQ(clip("tray").currentFrame(), 5 + n);
        EXPECT_EQ(has(played(), "Muchbetter"), n == 3);
    }
    EXPECT_FALSE(inHand());
}

TEST_F(CleaningGame, LeavesAndTwigsShowTheirOwnCopiesAndEndAtTheEighthDrop) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kPatchTool));
    pressTool(kHairPieces);
    EXPECT_TRUE(visible("hintFrunza_1"));
    EXPECT_TRUE(visible("hintWood_1"));
    seconds(0.6);
    // The leaves lie between the twigs and come first in order: taken first; the twigs out of
    // order.
    const std::array<std::string_view, 8> pieces{"frunzahair_1", "frunzahair_2", "frunzahair_3",
                                                 "frunzahair_4", "frunzahair_5", "hairlemn_2",
                                                 "hairlemn_1",   "hairlemn_3"};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(std::string(pieces[i]));
        moveSpotOnto(pieces[i]);
        ticks(1);
        ASSERT_EQ(cleaning().dirtSelected, pieces[i]);
        EXPECT_EQ(clip("mcCursor").currentFrame(), pieces[i].starts_with("frunza") ? 11 : 12);
        moveSpotOnto("tray/targetTray");
        ticks(1);
        EXPECT_TRUE(visible("tray/" + std::string(pieces[i])));
        EXPECT_EQ(cleaning().pickCount, static_cast<int>(i) + 1);
        EXPECT_EQ(inHand(), i + 1 < pieces.size());
    }
}

TEST_F(CleaningGame, TwoPiecesUnderTheSpotGiveOnlyTheFirstInOrder) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kPatchTool));
    pressTool(kHairPieces);
    seconds(0.6);
    // Between the first leaf and the first twig, touching both.
    const engine::Point leaf = driver().centreOf(at(path("frunzahair_1")));
    const engine::Point twig = driver().centreOf(at(path("hairlemn_1")));
    moveSpotTo({(leaf.x + twig.x) / 2, (leaf.y + twig.y) / 2});
    ticks(1);
    ASSERT_TRUE(at(path("hairlemn_1")).overlaps(cleaning().mcSpot));
    EXPECT_FALSE(visible("frunzahair_1"));
    EXPECT_TRUE(visible("hairlemn_1"));
    EXPECT_EQ(cleaning().dirtSelected, "frunzahair_1");
    ticks(3);  // the tweezers are full: nothing more is taken
    EXPECT_TRUE(visible("hairlemn_1"));
}

TEST_F(CleaningGame, TheCheckListMarksTheTweezersTogether) {
    ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kSplinters));
    driver().click(path("checkButton"));
    seconds(0.6);
    EXPECT_EQ(clip("checkList/check_3").currentFrame(), 2);
    EXPECT_EQ(clip("checkList/check_2").currentFrame(), 1);
    EXPECT_EQ(clip("checkList/check_4").currentFrame(), 1);
}

class CleaningFinished : public CleaningGame {
  protected:
    void SetUp() override {
        CleaningGame::SetUp();
        ASSERT_NO_FATAL_FAILURE(playTools(kSponge, kHairBrush));
    }
    void chooseAccessory(int k) {
        driver().click(path(numbered("panouAccesorii/acc_", k)));
        ticks(1);
    }
};

TEST_F(CleaningFinished, TheHairBrushShowsItsHintUntilItTouchesTheHair) {
    // Played in SetUp: the tangled hair is gone and the accessories are next.
    EXPECT_NEAR(alpha("messyHair"), 0, 1e-9);
    EXPECT_EQ(clip("mcHintsCleaning").currentFrame(), 17);
}

TEST_F(CleaningFinished, TheAccessoriesPanelRecordsTheNinthStepAndOffersThePhotoAtOnce) {
    EXPECT_FALSE(visible("photoBut"));
    pressTool(kAccessoriesTool);
    EXPECT_EQ(cleaning().stepsUsed[8], 1);
    EXPECT_TRUE(visible("photoBut"));
    EXPECT_FALSE(inHand());
    seconds(0.6);
    EXPECT_TRUE(cleaning().shelf.isOpen("panouAccesorii"));
    pressTool(kAccessoriesTool);
    seconds(0.6);
    EXPECT_TRUE(cleaning().shelf.isParked("panouAccesorii"));
    pressTool(kAccessoriesTool);
    seconds(0.6);
    EXPECT_TRUE(cleaning().shelf.isOpen("panouAccesorii"));
    EXPECT_EQ(cleaning().stepsUsed.sum(0, 8), 9);
}

TEST_F(CleaningFinished, TheCongratulationComesFiveSecondsAfterTheFirstAccessoryOnly) {
    pressTool(kAccessoriesTool);
    seconds(0.6);
    played();
    chooseAccessory(1);
    EXPECT_EQ(clip("hairAccessories").currentFrame(), 1);
    EXPECT_TRUE(visible("hairAccessories"));
    std::vector<std::string> sounds = played();
    EXPECT_EQ(count(sounds, "Perfect"), 1);
    EXPECT_EQ(count(sounds, "Sparkle"), 1);
    seconds(2);
    chooseAccessory(4);
    chooseAccessory(1);
    EXPECT_EQ(clip("hairAccessories").currentFrame(), 1);
    EXPECT_EQ(count(played(), "Perfect"), 0);
    seconds(2.8);
    EXPECT_FALSE(visible("endPop"));
    seconds(0.4);
    EXPECT_TRUE(visible("endPop"));
    EXPECT_FALSE(cleaning().congratsPending());
    played();
    chooseAccessory(2);
    seconds(6);
    EXPECT_EQ(count(played(), "Hurray"), 0);
}

// Leaving within the 5 s: the call ends with the scene and never runs.
TEST_F(CleaningFinished, LeavingBeforeTheCongratulationLeavesNothingRunning) {
    pressTool(kAccessoriesTool);
    seconds(0.6);
    chooseAccessory(3);
    ASSERT_TRUE(cleaning().congratsPending());
    seconds(1);
    driver().press(path("mcBackMeniu"));
    driver().releaseAt(game->runtime().input().pointer());
    seconds(1);
    ASSERT_EQ(Cleaning::singleton, nullptr);
    EXPECT_EQ(game->runtime().timers().size(), 0u);
    played();
    seconds(6);
    EXPECT_EQ(count(played(), "Hurray"), 0);
    // Back in the station: a fresh visit, with nothing scheduled from the last.
    MainMenu::singleton->showScene("Cleaning");
    ticks(2);
    ASSERT_NE(Cleaning::singleton, nullptr);
    seconds(6);
    EXPECT_FALSE(driver().visible("Cleaning/endPop"));
    EXPECT_FALSE(cleaning().congrats);
}

}  // namespace
}  // namespace game::test
