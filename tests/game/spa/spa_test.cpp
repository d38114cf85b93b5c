/*
 * Plays the Spa with a simulated finger on the whole game and reads the station's own state after
 * the ticks. A tool is picked up from the strip and moved over the body until its zones or its
 * ticks are complete; it then goes back, and a body animation may follow. Rubbing and painting
 * steps above 3 then need the shower and the towel, in that order, before the strip answers again.
 * The tests build on this order, so a step has to be played before its shower can be picked up.
 */
#include <array>
#include <vector>

#include "engine/display/clip.h"
#include "game/paint/face_object.h"
#include "game/paint/mask_layer.h"
#include "spa_game.h"

namespace game::test {

namespace {

std::string zonePath(int step, int k) {
    return "Spa/body/over_" + std::to_string(step) + "_" + std::to_string(k);
}

FaceObject& zoneOf(Spa& spa, int step, int k) {
    return spa.body.child<FaceObject>("over_" + std::to_string(step) + "_" + std::to_string(k));
}

// Zones are numbered from 1 up to the step's entry in overArray. Their flags give a count
// independent of currentStepNr, which the rubbing test compares with it.
int activatedZones(Spa& spa, int step) {
    int count = 0;
    for (int k = 1; k <= spa.overArray[step]; ++k) count += zoneOf(spa, step, k).activated ? 1 : 0;
    return count;
}

// Whether the layer's eraser holds anything drawn, i.e. whether any of its artwork shows.
bool painted(const MaskLayer& layer) {
    return !layer.eraser().bounds(layer).empty();
}

}  // namespace

TEST_F(SpaGame, StartsIdleWithTheZonesAndPaintingToolsCounted) {
    EXPECT_EQ(spa().stateName(), "idle");
    EXPECT_EQ(spa().overArray[2], 5);
    EXPECT_EQ(spa().overArray[5], 4);
    for (int step : {1, 4, 6, 7}) EXPECT_EQ(spa().maskArray[step], 1) << step;
    EXPECT_EQ(spa().maskArray[2], 0);
    EXPECT_FALSE(driver().visible("Spa/hints"));
    EXPECT_FALSE(driver().visible("Spa/progressBar"));
    // The water is told by its alpha: 0 is dry and 1 is fully wet. The shower raises it and the
    // towel brings it back down.
    EXPECT_DOUBLE_EQ(driver().alpha("Spa/body/water"), 0);
    EXPECT_FALSE(driver().visible("Spa/body/anim_3"));
}

// --- rubbing ---

struct ZoneOrder {
    int step;
    std::vector<int> zones;  // touched in this order; repeats count once
};

class SpaRubbing : public SpaGame, public ::testing::WithParamInterface<ZoneOrder> {};

TEST_P(SpaRubbing, EndsWhenTheLastZoneIsTouchedInAnyOrderEachZoneCountingOnce) {
    const ZoneOrder& order = GetParam();
    const std::string tool = toolOf(order.step);
    pickUp(tool);
    // The reference is taken while the tool is held and is used again after the step has ended, to
    // look at the tool back in its place.
    engine::Clip& held = *spa().held.currentObject;
    ASSERT_EQ(held.name, tool);
    EXPECT_EQ(held.currentFrame(), 2);
    EXPECT_EQ(spa().hints.currentFrame(), order.step + 1);
    EXPECT_TRUE(driver().visible("Spa/hints"));
    const int count = spa().overArray[order.step];
    // One entry more than there are zones, because zones count from 1 and index 0 stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    int distinct = 0;
    for (std::size_t i = 0; i < order.zones.size(); ++i) {
        const int k = order.zones[i];
        // For the order 3, 3, 1, 5, 1, 2, 4 this runs 1, 1, 2, 3, 3, 4, 5, so the step may end
        // only on the seventh touch.
        if (!seen[static_cast<std::size_t>(k)]) ++distinct;
        seen[static_cast<std::size_t>(k)] = true;
        moveOver(zonePath(order.step, k));
        // The last new zone ends the step and puts the tool back, so what holds for a tool in the
        // hand is checked only before that.
        if (distinct < count) {
            ASSERT_TRUE(spa().held.holding()) << "ended after " << distinct << " zones";
            EXPECT_EQ(spa().currentStepNr, activatedZones(spa(), order.step));
            // Picking the tool up shows frame 2 and each new zone adds one: after three zones it
            // stands at frame 5.
            EXPECT_EQ(held.currentFrame(), 2 + spa().currentStepNr)
                << "the tool shows its next frame per zone";
            EXPECT_FALSE(driver().visible("Spa/hints/hint_" + std::to_string(order.step) + "_" +
                                          std::to_string(k)));
            // Leaving the body makes the next touch a new one, even when the order names the same
            // zone twice in a row.
            moveAway();
        }
    }
    EXPECT_FALSE(spa().held.holding());
    EXPECT_EQ(spa().currentStepNr, count);
    EXPECT_EQ(spa().stepsUsed[order.step], 1);
    EXPECT_EQ(held.currentFrame(), 1);
    // The tool has to stand at the home position kept by the holder. The strip's page has not
    // turned since the pick-up, so that position still applies.
    EXPECT_DOUBLE_EQ(held.x, spa().held.currentObjectX);
    EXPECT_DOUBLE_EQ(held.y, spa().held.currentObjectY);
    EXPECT_FALSE(driver().visible("Spa/hints"));
    EXPECT_FALSE(driver().visible("Spa/progressBar"));
    EXPECT_EQ(driver().find("Spa/body/remove_" + std::to_string(order.step)), nullptr);
    for (int k = 1; k <= count; ++k) EXPECT_EQ(zoneOf(spa(), order.step, k).currentFrame(), 1);
    EXPECT_TRUE(has(played(), "Sparkle"));
}

// Step 2 is tried forwards, backwards and with repeats. Step 5 has four zones, so its order with
// zone 2 twice ends on the fifth touch.
INSTANTIATE_TEST_SUITE_P(Orders, SpaRubbing,
                         ::testing::Values(ZoneOrder{2, {1, 2, 3, 4, 5}},
                                           ZoneOrder{2, {5, 4, 3, 2, 1}},
                                           ZoneOrder{2, {3, 3, 1, 5, 1, 2, 4}},
                                           ZoneOrder{5, {4, 2, 2, 1, 3}}));

TEST_F(SpaGame, ATouchedZoneTouchedAgainAddsNothing) {
    pickUp(toolOf(2));
    moveOver(zonePath(2, 1));
    // The count and the frame are read after the first touch instead of being assumed; the second
    // touch must leave both as they were.
    const int once = spa().currentStepNr;
    const int frame = spa().held.currentObject->currentFrame();
    moveAway();
    moveOver(zonePath(2, 1));
    EXPECT_EQ(spa().currentStepNr, once);
    EXPECT_EQ(spa().held.currentObject->currentFrame(), frame);
}

TEST_F(SpaGame, LiftingTheFingerDoesNotDropTheTool) {
    pickUp(toolOf(2));
    engine::Clip& held = *spa().held.currentObject;
    driver().releaseAt(game->runtime().input().pointer());
    ticks(10);
    EXPECT_TRUE(spa().held.holds(held));
    const double x = held.x;
    // This move comes without a press, so the tool is carried by the pointer's position alone.
    driver().moveAt({200, 200});
    EXPECT_TRUE(spa().held.holds(held));
    EXPECT_NE(held.x, x) << "the held tool follows the pointer after a release";
}

// A swipe that starts on a tool picks it up and turns the page; the tool then goes back to its
// own place on the strip as it stands, not where it stood when picked up.
TEST_F(SpaGame, AToolSwipedFromReturnsToItsOwnPlaceWhereverTheStripStands) {
    engine::Clip& sponge = spa().buttons.child<engine::Clip>(toolOf(2));
    engine::Element& brush = spa().buttons.child(toolOf(1));
    // Both homes are read before the swipe. The brush stays on the strip and shows how far the
    // page has moved, while the sponge is in the hand.
    const double spongeHome = sponge.x, brushHome = brush.x;
    // The press lands on the sponge's working end, which stays while the tool changes frame.
    driver().swipe("Spa/buttons/" + toolOf(2) + "/hitZone", -1, 0);
    game->driver().advanceSeconds(1);
    ASSERT_TRUE(spa().held.holds(sponge)) << "the swipe's press picks the sponge up";
    ASSERT_EQ(brush.x, brushHome - StepPages::kPageWidth) << "the swipe turns to the next page";
    // Putting back must allow for the turned page: restoring the sponge's old x would leave it on
    // the page now shown instead of one page width to the left.
    spa().held.putBack();
    EXPECT_EQ(sponge.x, spongeHome - StepPages::kPageWidth);
    EXPECT_FALSE(onScreen("Spa/buttons/" + toolOf(2)))
        << "the sponge belongs to page 0, off the screen while page 1 shows";
}

// --- painting ---

TEST_F(SpaGame, PaintingEndsAfter180TicksOverTheTreatmentAreaAwayTicksNeitherCountingNorResetting) {
    pickUp(toolOf(4));
    auto& layer = spa().body.child<MaskColor>("mask4");
    moveOver("Spa/body/maskZone");
    // The move onto the area takes a tick, which already counts; 99 more make 100.
    EXPECT_EQ(spa().maskTimer, 1);
    ticks(99);
    EXPECT_EQ(spa().maskTimer, 100);
    EXPECT_NEAR(spa().progress.progress(), 100.0 / 180, 1e-9);
    moveAway();
    ticks(300);
    EXPECT_EQ(spa().maskTimer, 100) << "ticks away from the area neither count nor reset";
    EXPECT_TRUE(spa().held.holding());
    // The finger lifted and put down again over the area: whatever it paints decides nothing.
    moveOver("Spa/body/maskZone");
    driver().releaseAt(game->runtime().input().pointer());
    driver().pressAt(game->runtime().input().pointer());
    // The move, the release and the press each take one tick over the area: 100 + 3 = 103. Another
    // 76 make 179, one short of the end.
    EXPECT_EQ(spa().maskTimer, 103);
    ticks(76);
    EXPECT_TRUE(spa().held.holding());
    EXPECT_EQ(spa().maskTimer, 179);
    ticks(1);
    EXPECT_FALSE(spa().held.holding());
    // The timer goes back to 0 with the end of the step, so the next painting tool starts its own
    // 180 ticks.
    EXPECT_EQ(spa().maskTimer, 0);
    EXPECT_EQ(spa().stepsUsed[4], 1);
    // The tool stayed at one place over the area, so the step's end, not the strokes, decides that
    // the layer is shown.
    EXPECT_TRUE(painted(layer)) << "the layer shows painted whole";
    EXPECT_FALSE(layer.drawingC().activated());
    EXPECT_TRUE(spa().betweenSteps);
}

TEST_F(SpaGame, APaintingStepWithABodyAnimationClearsItsLayerAndPlaysIt) {
    pickUp(toolOf(1));
    moveOver("Spa/body/maskZone");
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_FALSE(painted(spa().body.child<MaskColor>("mask1")));
    EXPECT_TRUE(driver().visible("Spa/body/anim_1"));
    EXPECT_EQ(spa().stateName(), "tapping");
    // Sounds up to here are dropped, so the praise checked below must have started during the
    // animation or at its end.
    played();
    tickWhile([&] { return spa().stateName() == "tapping"; });
    EXPECT_FALSE(driver().visible("Spa/body/anim_1"));
    EXPECT_TRUE(has(played(), "Muchbetter"));
    EXPECT_FALSE(spa().betweenSteps) << "step 1 needs no shower";
    EXPECT_EQ(spa().stateName(), "idle");
}

TEST_F(SpaGame, ARemoveLayerIsHiddenWhenItsStepEnds) {
    pickUp(toolOf(7));
    auto& layer = spa().body.child<MaskRemove>("mask7");
    // The layer takes strokes from the moment its tool is picked up, before the tool reaches the
    // area; the end of the step switches this off again.
    EXPECT_TRUE(layer.drawingC().activated());
    moveOver("Spa/body/maskZone");
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_FALSE(layer.visible);
    EXPECT_FALSE(layer.drawingC().activated());
}

// --- the shower and the towel ---

TEST_F(SpaGame, NoStripToolAnswersFromAStepAboveThreeUntilTheTowelIsPutBack) {
    doStepWithoutShower(4);
    // With the shower or the towel in the hand, the held tool goes where the finger goes and
    // covers the arrows: only the tools of the page shown can be tried.
    auto noToolAnswers = [&](const char* when) {
        // Step 4 is left out because it has just been played: its stepsUsed is 1 already and would
        // fail the check for 0.
        for (int step : {1, 2, 3, 5, 6, 7, 8}) {
            const std::string tool = toolOf(step);
            if (!spa().held.holding()) showPageOf("Spa/buttons/" + tool);
            if (!onScreen("Spa/buttons/" + tool)) continue;
            lift();
            driver().click("Spa/buttons/" + tool);
            ticks(2);
            EXPECT_EQ(spa().stepsUsed[step], 0) << when;
            // The shower and the towel may rightly be in the hand here, so the parent is compared:
            // only a child of the strip counts as an answer. The pointer is tested first, as the
            // hand may be empty.
            const bool stripTool =
                spa().held.currentObject && spa().held.currentObject->parent() == &spa().buttons;
            EXPECT_FALSE(stripTool) << tool << " answered " << when;
        }
    };
    EXPECT_EQ(spa().stateName(), "showerDue");
    noToolAnswers("before the shower");
    pickUpShower();
    EXPECT_EQ(spa().stateName(), "showering");
    // The shower belongs to no strip step, so no step is current while it is held.
    EXPECT_EQ(spa().currentStep, 0);
    noToolAnswers("with the shower in the hand");
    EXPECT_TRUE(spa().held.holds(spa().showerButton))
        << "a strip press does not take the shower from the hand";
    moveOver("Spa/body/water");
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_EQ(spa().stateName(), "towelDue");
    noToolAnswers("before the towel");
    pickUpTowel();
    noToolAnswers("with the towel in the hand");
    moveOver("Spa/body/water");
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_EQ(spa().stateName(), "idle");
    EXPECT_FALSE(spa().betweenSteps);
    pickUp(toolOf(2));
    EXPECT_TRUE(spa().held.holding()) << "the strip answers again after the towel";
}

TEST_F(SpaGame, ShowerAndTowelWetAndDryTheBabyWithTheEyesShutAndTheirHintsComing100TicksLate) {
    doStepWithoutShower(4);
    EXPECT_FALSE(driver().visible("Spa/hints"));
    // The hint is still hidden after 98 ticks and shown after 100, which leaves the check a tick
    // of play on either side of the exact moment.
    ticks(98);
    EXPECT_FALSE(driver().visible("Spa/hints"));
    ticks(2);
    EXPECT_TRUE(driver().visible("Spa/hints"));
    EXPECT_EQ(spa().hints.currentFrame(), Spa::kShowerHint);

    pickUpShower();
    EXPECT_FALSE(driver().visible("Spa/hints"));
    EXPECT_EQ(spa().eyes.currentLabel(), "blink");
    EXPECT_DOUBLE_EQ(volume("Shower"), HeldTool::kShowerVolume);
    moveOver("Spa/body/water");
    // The move counts as the first tick over the water: 1 + 49 = 50 ticks at 0.01 each give an
    // alpha of 0.5, and the progress bar agrees.
    ticks(49);
    EXPECT_NEAR(driver().alpha("Spa/body/water"), 0.5, 1e-9);
    EXPECT_NEAR(spa().progress.progress(), 0.5, 1e-9);
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_DOUBLE_EQ(driver().alpha("Spa/body/water"), 1);
    EXPECT_DOUBLE_EQ(volume("Shower"), 0);
    EXPECT_EQ(spa().eyes.currentLabel(), "normal");
    EXPECT_TRUE(has(played(), "Sparkle"));
    ticks(100);
    EXPECT_TRUE(driver().visible("Spa/hints"));
    EXPECT_EQ(spa().hints.currentFrame(), Spa::kTowelHint);

    pickUpTowel();
    EXPECT_EQ(spa().eyes.currentLabel(), "blink");
    moveOver("Spa/body/water");
    EXPECT_TRUE(game->context().sounds().getSound("Dry").isPlaying());
    tickWhile([&] { return spa().held.holding(); });
    EXPECT_DOUBLE_EQ(driver().alpha("Spa/body/water"), 0);
    EXPECT_FALSE(game->context().sounds().getSound("Dry").isPlaying());
    EXPECT_EQ(spa().eyes.currentLabel(), "normal");
}

TEST_F(SpaGame, TheShowerHintDoesNotComeWhenTheShowerIsTakenFirst) {
    doStepWithoutShower(4);
    ticks(10);
    pickUpShower();
    // Well past the 100 ticks after which the hint would have come, it is still hidden, and
    // hintHelp at 0 shows that no hint is left waiting.
    ticks(200);
    EXPECT_FALSE(driver().visible("Spa/hints"));
    EXPECT_EQ(spa().hintHelp, 0);
}

TEST_F(SpaGame, TheShowerWashesOffALayerPaintedWholeAndLeavesUnpaintedRemoveLayersVisible) {
    doStepWithoutShower(4);
    auto& cream = spa().body.child<MaskColor>("mask4");
    auto& scrub = spa().body.child<MaskRemove>("mask7");
    ASSERT_TRUE(painted(cream));
    pickUpShower();
    moveOver("Spa/body/water");
    // With the tick of the move this makes 30 ticks under the shower: 1 - 30 * 0.01 = 0.7.
    ticks(29);
    EXPECT_NEAR(cream.alpha, 0.7, 1e-9) << "paint fades by 0.01 a tick under the shower";
    EXPECT_NEAR(scrub.alpha, 0.7, 1e-9);
    tickWhile([&] { return spa().held.holding(); });
    // The alpha is whole again once the shower ends, so the cream is gone because its paint was
    // cleared, not because it is transparent. The layer can therefore show paint again.
    EXPECT_DOUBLE_EQ(cream.alpha, 1);
    EXPECT_FALSE(painted(cream)) << "the shower washed the cream off";
    EXPECT_DOUBLE_EQ(scrub.alpha, 1) << "a remove layer still to be painted is not left invisible";
}

// --- tapping ---

TEST_F(SpaGame, ATappingStepEndsWithItsAnimationWithoutShowerOrSparkle) {
    const std::string tool = toolOf(8);
    tap(tool);
    EXPECT_FALSE(driver().visible("Spa/buttons/" + tool));
    EXPECT_TRUE(driver().visible("Spa/body/anim_8"));
    EXPECT_EQ(spa().stateName(), "tapping");
    // This press falls into the running animation, when another tool must not reach the hand.
    pickUp(toolOf(2));
    EXPECT_FALSE(spa().held.holding() && spa().held.currentObject->name != tool)
        << "no tool is picked up meanwhile";
    auto& anim = spa().body.child<engine::Clip>("anim_8");
    tickWhile([&] { return spa().stateName() == "tapping"; });
    // The animation ends one frame before its last, and is hidden there.
    EXPECT_EQ(anim.currentFrame(), anim.totalFrames() - 1);
    EXPECT_FALSE(anim.visible);
    EXPECT_TRUE(driver().visible("Spa/buttons/" + tool));
    EXPECT_EQ(spa().stepsUsed[8], 1);
    EXPECT_FALSE(spa().betweenSteps);
    EXPECT_FALSE(has(played(), "Sparkle"));
}

struct Voice {
    int step;
    const char* sound;
};

class SpaVoices : public SpaGame, public ::testing::WithParamInterface<Voice> {};

TEST_P(SpaVoices, PraiseComesAtTheEndOfItsStep) {
    doStepWithoutShower(GetParam().step);
    // The step helper has already waited for the animation, so this passes at once unless the
    // state is still tapping.
    tickWhile([&] { return spa().stateName() == "tapping"; });
    EXPECT_TRUE(has(played(), GetParam().sound));
}

INSTANTIATE_TEST_SUITE_P(Steps, SpaVoices,
                         ::testing::Values(Voice{1, "Muchbetter"}, Voice{6, "Muchbetter"}));

// --- the end ---

class SpaLastStep : public SpaGame, public ::testing::WithParamInterface<int> {};

TEST_P(SpaLastStep, TheCongratulationComesWithTheLastFlagAtOnceOrAfterTheTowel) {
    const int last = GetParam();
    for (int step = 1; step <= Spa::kSteps; ++step) {
        // The steps before the last are played with their shower and towel, since a due shower
        // would keep the strip from answering the next tool.
        if (step != last) doStep(step);
    }
    EXPECT_FALSE(driver().visible("Spa/endPop"));
    doStepWithoutShower(last);
    tickWhile([&] { return spa().stateName() == "tapping"; });
    // Kept in a variable because drying clears betweenSteps. With 5 or 7 as the last step the
    // pop-up must wait for the towel; with 2, 3 or 8 it comes at once.
    const bool dries = spa().betweenSteps;
    EXPECT_EQ(dries, last > 3 && last != 8)
        << "rubbing and painting steps above 3 are followed by the shower";
    if (dries) {
        EXPECT_FALSE(driver().visible("Spa/endPop"));
        showerAndDry();
    }
    EXPECT_TRUE(driver().visible("Spa/endPop"));
    // The pop-up is visible from the start but grows from scale 0, so being visible alone does not
    // mean it can be seen yet.
    EXPECT_DOUBLE_EQ(driver().scaleX("Spa/endPop"), 0);
    EXPECT_TRUE(has(played(), "Hurray"));
    EXPECT_EQ(spa().stateName(), "done");
    seconds(3);
    EXPECT_DOUBLE_EQ(driver().scaleX("Spa/endPop"), 1);
    // Replay builds a fresh Spa.
    const Spa* before = &spa();
    driver().click("Spa/endPop/mcReply");
    ticks(3);
    ASSERT_NE(Spa::singleton, nullptr);
    EXPECT_NE(Spa::singleton, before);
    // None of the steps may still be flagged as done; a Spa that kept its old table would give a
    // sum of 8 or whatever its number of steps is.
    EXPECT_EQ(spa().stepsUsed.sum(1, Spa::kSteps), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpaLastStep, ::testing::Values(2, 3, 5, 7, 8));

TEST_F(SpaGame, TheCheckListMarksTheDoneSteps) {
    doStep(2);
    doStep(3);
    driver().click("Spa/checkButton");
    seconds(1);
    EXPECT_DOUBLE_EQ(driver().y("Spa/checkList"), 0);
    // The marks start at check_0, which belongs to no step and stays at frame 1; frame 2 marks a
    // step as done.
    for (int i = 0; i <= Spa::kSteps; ++i) {
        EXPECT_EQ(driver().frame("Spa/checkList/check_" + std::to_string(i)),
                  i == 2 || i == 3 ? 2 : 1)
            << i;
    }
}

// --- leaving ---

TEST_F(SpaGame, HomeWithTheShowerInTheHandSilencesItAndStopsTheUpdate) {
    doStepWithoutShower(5);
    pickUpShower();
    moveOver("Spa/body/water");
    // The shower has to be heard first, or the silence checked after leaving would prove nothing.
    ASSERT_DOUBLE_EQ(volume("Shower"), HeldTool::kShowerVolume);
    driver().click("Spa/home");
    ticks(2);
    EXPECT_DOUBLE_EQ(volume("Shower"), 0);
    EXPECT_EQ(MainMenu::singleton->sceneFrame(), kLevelFrame);
    EXPECT_EQ(Spa::singleton, nullptr);
}

TEST_F(SpaGame, HomeWithTheTowelInTheHandStopsDry) {
    doStepWithoutShower(5);
    pickUpShower();
    moveOver("Spa/body/water");
    // The towel is due only once the shower has finished, so the baby is wetted fully before the
    // towel is picked up.
    tickWhile([&] { return spa().held.holding(); });
    pickUpTowel();
    moveOver("Spa/body/water");
    ASSERT_TRUE(game->context().sounds().getSound("Dry").isPlaying());
    driver().click("Spa/home");
    // The scene change needs ticks to take effect; after them the sound must have stopped although
    // the towel was never put back.
    ticks(2);
    EXPECT_FALSE(game->context().sounds().getSound("Dry").isPlaying());
    EXPECT_EQ(MainMenu::singleton->sceneFrame(), kLevelFrame);
}

}  // namespace game::test
