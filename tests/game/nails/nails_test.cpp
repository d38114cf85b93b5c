// The Nails station through the scene host with the real content: the three preparation steps
// with their zones, buttons and hints; choosing a nail, categories, forms, colours, patterns,
// rings and bracelets, sparkle and clear; applying to all five or to one, colour laid over
// colour in one image per nail; the photo and the congratulation.

#include <array>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "engine/display/bitmap.h"
#include "engine/render/capture.h"
#include "nails_game.h"

namespace game::test {
namespace {

// --- the preparation steps ---

TEST_F(NailsGame, AtStartOnlyStepOnesButtonHandsOutATool) {
    // Step 1 is counted off through stepsAlphaArray and steps 2 and 3 through stepsOverArray, with
    // five zones in each step. That is why the loops in the tests below run k from 1 to 5.
    EXPECT_EQ(nail().currentStep, 1);
    EXPECT_EQ(nail().stepsAlphaArray[1], 5);
    EXPECT_EQ(nail().stepsOverArray[2], 5);
    EXPECT_EQ(nail().stepsOverArray[3], 5);
    EXPECT_EQ(frameOf("Nail/mcHintsManicure"), 1);
    EXPECT_FALSE(driver().visible("Nail/mouseC"));
    EXPECT_FALSE(driver().visible("Nail/bodyM"));
    EXPECT_FALSE(driver().visible("Nail/photoBut"));
    // The buttons ahead of the current step are tried first, while no tool is in hand, so a null
    // currentObject can only mean that the click was refused. The refused button must also stay on
    // the strip.
    for (int step : {2, 3}) {
        driver().click(button(step));
        ticks(1);
        EXPECT_EQ(nail().currentObject, nullptr)
            << "step " << step << "'s button answered at step 1";
        EXPECT_TRUE(driver().visible(button(step)));
    }
    driver().click(button(1));
    ticks(1);
    // currentObject points at the very button the tool came from. The button is hidden while its
    // tool is out, and the pointer is what lets the scene bring it back later.
    EXPECT_EQ(nail().currentObject, &at(button(1)));
    EXPECT_FALSE(driver().visible(button(1)));
    EXPECT_TRUE(driver().visible("Nail/mouseC"));
    EXPECT_TRUE(driver().visible("Nail/progressBar"));
    EXPECT_EQ(frameOf("Nail/mouseC"), 1);
    // Frames 1 to 3 of this clip stand for the step still waiting for its tool. Frame 7 is where
    // it goes once a tool is taken, and also where it stays after step three.
    EXPECT_EQ(frameOf("Nail/mcHintsManicure"), 7);
}

TEST_F(NailsGame, TheToolStandsAtThePointerEveryTickEvenHidden) {
    // No button was clicked, so the tool is still hidden here. It follows the pointer all the same
    // and is already in place when it is shown. The tolerance of 1 leaves room for the conversion
    // between design and stage coordinates.
    driver().moveAt(driver().designToStage({300, 200}));
    ticks(1);
    EXPECT_NEAR(at("Nail/mouseC").x, 300, 1);
    EXPECT_NEAR(at("Nail/mouseC").y, 200, 1);
}

TEST_F(NailsGame, EachStepEndsWithItsSparkleTheNextHintAndOnlyStepThreeSaysMuchBetter) {
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // played() hands back the sounds since its last call, so this call throws away the earlier
        // ones. Without it the Sparkle of step 1 would be counted again in step 2.
        played();
        ASSERT_NO_FATAL_FAILURE(playStep(step));
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(count(sounds, "Sparkle"), 1);
        EXPECT_EQ(count(sounds, "Muchbetter"), step == 3 ? 1 : 0);
        EXPECT_FALSE(driver().visible("Nail/mouseC"));
        EXPECT_FALSE(driver().visible("Nail/progressBar"));
        EXPECT_TRUE(driver().visible(button(step))) << "the button is back on the strip";
        EXPECT_EQ(nail().currentObject, nullptr);
        // The hint moves on with the step: frame 2 after step 1, frame 3 after step 2. After step
        // 3 no tool is left to ask for, so the clip stands at 7.
        EXPECT_EQ(frameOf("Nail/mcHintsManicure"), step < 3 ? step + 1 : 7);
    }
}

TEST_F(NailsGame, FadeZonesGoLittleByLittleAndTouchZonesAtOnce) {
    driver().click(button(1));
    toolOver(zone("alpha", 1, 2));
    // Both starting values are read with the tool already on the zone, so any fading during
    // toolOver itself stays out of the sums below.
    const double alpha = at(zone("alpha", 1, 2)).alpha, progress = nail().progress.progress();
    ticks(10);
    // Ten ticks take 0.2 off the alpha and add 0.05 to the progress bar, which is 0.02 and 0.005 a
    // tick. The bar therefore moves during a zone, while currentStepNr waits until the zone is
    // gone.
    EXPECT_NEAR(at(zone("alpha", 1, 2)).alpha, alpha - 0.2, 1e-9);
    EXPECT_NEAR(nail().progress.progress(), progress + 0.05, 1e-9);
    EXPECT_EQ(nail().currentStepNr, 0);
    fadeOff(zone("alpha", 1, 2));
    EXPECT_EQ(at(zone("alpha", 1, 2)).alpha, 0);
    EXPECT_EQ(nail().currentStepNr, 1);
    // Zone 2 is already done, so these four make five and the step ends. The order in which the
    // zones are treated does not matter.
    for (int k : {1, 3, 4, 5}) fadeOff(zone("alpha", 1, k));
    ASSERT_EQ(nail().currentStep, 2);

    driver().click(button(2));
    played();
    toolOver(zone("over", 2, 4));
    // A touch zone is hidden as soon as the tool reaches it and is counted in the same go, with no
    // further ticks needed.
    EXPECT_FALSE(driver().visible(zone("over", 2, 4)));
    EXPECT_EQ(nail().currentStepNr, 1);
    // The file puffs its dust once per zone it files.
    engine::Clip& dust = clip("Nail/mouseC/NailsFileDust");
    EXPECT_TRUE(dust.isPlaying());
    // The puff has just started from its first frame, so after the few ticks of toolOver it can be
    // at frame 3 at most. A clip left running from earlier would be further on.
    EXPECT_LE(dust.currentFrame(), 3);
    seconds(1);
    EXPECT_EQ(dust.currentFrame(), 1) << "the puff plays once and rests";
    // A second zone must start the resting puff again.
    toolOver(zone("over", 2, 2));
    EXPECT_TRUE(dust.isPlaying());
    EXPECT_LE(dust.currentFrame(), 3);
}

TEST_F(NailsGame, ATouchZoneCountsOnlyInItsStepAndAFadeZoneInAnyFadeStep) {
    // A fade zone numbered for another step still fades and counts in step 1.
    at(zone("alpha", 1, 1)).name = "alpha_6_1";
    driver().click(button(1));
    // The step number in the name is not compared for a fade zone, so alpha_6_1 counts towards
    // step 1 exactly as alpha_1_1 would.
    fadeOff("Nail/body/alpha_6_1");
    EXPECT_EQ(nail().currentStepNr, 1);
    // Together with the renamed zone these four make five, which ends step 1. If the renamed zone
    // had not counted, the step would still stand at four.
    for (int k = 2; k <= 5; ++k) fadeOff(zone("alpha", 1, k));
    ASSERT_EQ(nail().currentStep, 2);
    // The tool leaves the zones before the next one is taken, so that the wait for step 2 begins
    // with nothing under the pointer.
    toolAway();

    driver().click(button(2));
    // Touch zones do compare the step number: over_3_2 stays visible and uncounted while step 2
    // runs.
    toolOver(zone("over", 3, 2));
    EXPECT_TRUE(driver().visible(zone("over", 3, 2))) << "a step-3 zone went in step 2";
    EXPECT_EQ(nail().currentStepNr, 0);
}

TEST_F(NailsGame, AnEarlierStepsButtonHandsOutTheCurrentTool) {
    ASSERT_NO_FATAL_FAILURE(playStep(1));
    // Step 2 is current now. A button answers when its step is not ahead of the current one, so
    // button 1 still works, whereas the first test shows buttons 2 and 3 refused at step 1.
    driver().click(button(1));
    ticks(1);
    EXPECT_EQ(nail().currentObject, &at(button(1)));
    // The tool's frame follows currentStep and not the button clicked: button 1 gives the tool of
    // step 2.
    EXPECT_EQ(frameOf("Nail/mouseC"), 2);
    for (int k = 1; k <= 5; ++k) toolOver(zone("over", 2, k));
    EXPECT_EQ(nail().currentStep, 3);
    // The button that comes back is the one the tool was taken from, here button 1, although the
    // step that ended was 2.
    EXPECT_TRUE(driver().visible(button(1)));
}

// Taking the tool again in the middle of a step through an earlier step's button keeps the zones
// done so far, and the button the tool came from first comes back.
TEST_F(NailsGame, TakingTheToolAgainMidStepKeepsTheCountAndEveryButton) {
    ASSERT_NO_FATAL_FAILURE(playStep(1));
    driver().click(button(2));
    toolOver(zone("over", 2, 1));
    toolOver(zone("over", 2, 2));
    // Two of the five zones are done before the tool is taken a second time.
    ASSERT_EQ(nail().currentStepNr, 2);
    driver().click(button(1));
    ticks(1);
    EXPECT_EQ(nail().currentStepNr, 2);
    // Taking the tool again replaces currentObject. The button it held before must be shown first,
    // or button 2 would stay hidden for good.
    EXPECT_TRUE(driver().visible(button(2)));
    EXPECT_FALSE(driver().visible(button(1)));
    EXPECT_EQ(nail().currentObject, &at(button(1)));
    // Two zones from before and these three make five. Had the count started over, the step would
    // stop at three with no zones left to touch.
    for (int k = 3; k <= 5; ++k) toolOver(zone("over", 2, k));
    EXPECT_EQ(nail().currentStep, 3) << "the step ends with its last zone";
    for (int step : {1, 2, 3}) EXPECT_TRUE(driver().visible(button(step))) << step;
}

TEST_F(NailsGame, AfterStepThreeTheHandTurnsToDecorating) {
    ASSERT_NO_FATAL_FAILURE(playPreparation());
    // The wait lets the slide to the decorating view come to rest, since the positions below are
    // checked to within a millionth.
    seconds(0.6);
    EXPECT_EQ(nail().currentStep, 4);
    EXPECT_FALSE(driver().visible("Nail/body"));
    EXPECT_TRUE(driver().visible("Nail/bodyM"));
    EXPECT_EQ(frameOf("Nail/mcHintsManicure"), 7);
    // The strip rests at -870 while the whole hand is shown. Choosing a nail moves it to -2200, as
    // a later test checks.
    EXPECT_NEAR(at("Nail/buttons").x, -870, 1e-6);
    EXPECT_NEAR(at("Nail/panel").x, 800, 1e-6);
    // The five hints play while the hand waits for a nail to be chosen. Once one is chosen they
    // stand at frame 100.
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(clip("Nail/bodyM/hint_" + std::to_string(k)).isPlaying()) << k;
    // A step button no longer hands out a tool.
    driver().click(button(1));
    ticks(1);
    EXPECT_EQ(nail().currentObject, nullptr);
}

// --- decorating ---

class NailsDecorating : public NailsGame {
  protected:
    // Each decorating test begins with the preparation played through, the slide finished and the
    // sounds so far thrown away. A fatal failure in here keeps the test body from running on a
    // half-prepared hand.
    void SetUp() override {
        NailsGame::SetUp();
        ASSERT_NO_FATAL_FAILURE(playPreparation());
        seconds(0.6);
        played();
    }
    engine::Capture& capture() { return *game->context().devices().capture; }
    // The colour at canvas point (x, y) of what applications left in a nail of the hand, as
    // 0xRRGGBB, or -1 where nothing opaque lies.
    long appliedAt(const std::string& nailPath, double x, double y) {
        // Applied paint lies in colorMC as a Bitmap among other children, so the first child of
        // that type is the one read. Canvas units are divided by the units per pixel: at 0.5 units
        // a pixel, x = 60 reads pixel column 120.
        const engine::Element& layer = at(nailPath + "/paint/colorHolder/colorMC");
        for (const auto& child : layer.children()) {
            if (const auto* image = dynamic_cast<const engine::Bitmap*>(child.get())) {
                return opaqueAt(image->image(), x / image->unitsPerPixelX(),
                                y / image->unitsPerPixelY());
            }
        }
        return -1;
    }
    // The same for the finger's nail, as it shows.
    long fingerPaintAt(double x, double y) {
        // The finger holds live strokes and not a finished bitmap, so the layer is rendered to an
        // image first and the point is read from that.
        const engine::ElementCapture c = capture().captureElement(
            at("Nail/finger/nail/paint/colorHolder/colorMC"), Nail::kNailCanvas);
        return opaqueAt(c.image, x / c.unitsPerPixelX, y / c.unitsPerPixelY);
    }
    // Pixels are 0xAARRGGBB. Points past the right or bottom edge and an empty image give -1,
    // which cannot be mistaken for black, since opaque black gives 0. The coordinates passed in
    // must not be negative.
    static long opaqueAt(const engine::Image& image, double px, double py) {
        const int ix = static_cast<int>(px), iy = static_cast<int>(py);
        if (image.empty() || ix >= image.width || iy >= image.height) return -1;
        const std::uint32_t p = image.at(ix, iy);
        // An alpha under 250 counts as unpainted, so the soft edge of a stroke is not taken for
        // its colour. 0xFFFF109C gives 0xFF109C, while 0x80FF109C gives -1.
        if ((p >> 24) < 250) return -1;
        return p & 0xFFFFFF;
    }
    // A stroke across the finger's nail at canvas height y.
    void strokeAt(double y) {
        const engine::Element& canvas = at("Nail/finger/nail/paint/colorHolder/colorMC");
        // The stroke runs from x = 10 to x = 110, so the tests read at x = 60, its middle, well
        // away from both ends.
        const engine::Point a = canvas.localToGlobal({10, y}), b = canvas.localToGlobal({110, y});
        driver().pressAt(a);
        // Strokes grow on ticks, so one must pass between the press and the move for the line to
        // begin at a. The ticks before the release let it reach b.
        ticks(1);
        driver().moveAt(b);
        ticks(2);
        driver().releaseAt(b);
        ticks(1);
    }
    // The number picks both the item and the expected colour: 1 is 0xFF109C, 2 is 0x30CDFF, 3 is
    // 0xFDC13B, 4 is 0x00D70B and 5 is 0xC300B9.
    void paint(int color, double y) {
        openCategory(3);
        clickItem("color_" + std::to_string(color));
        strokeAt(y);
    }
    std::string handNail(int k) { return "Nail/bodyM/nail_" + std::to_string(k); }
    // The last frame of the patterns clip means no pattern, and the lower frames match the item
    // numbers.
    int patternOf(const std::string& nailPath) { return frameOf(nailPath + "/patterns"); }
    // Frame 1 is sparkle on and frame 2 is sparkle off.
    int sparkleOf(const std::string& nailPath) { return frameOf(nailPath + "/sparkle"); }
};

TEST_F(NailsDecorating, ChoosingANailOpensTheFingerWithItsNailReset) {
    // Nail 1 leaves paint, a pattern and sparkle behind on the shared finger, so the choice of
    // nail 4 has something to reset.
    chooseNail(1);
    paint(1, 60);
    openCategory(4);
    clickItem("pat_2");
    driver().click("Nail/buttons/sparkleBut");
    driver().click("Nail/doneBut");
    seconds(0.6);
    played();
    chooseNail(4);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(nail().currentSelectedNail, 4);
    const nlohmann::json state = nail().automationState();
    EXPECT_EQ(state["currentSelectedNail"], 4);
    EXPECT_EQ(state["currentStep"], 4);
    EXPECT_EQ(state["fingerView"], true);
    // The state's array starts at zero, so entry 0 is nail 1. The reset touches the finger and
    // leaves the hand alone.
    EXPECT_EQ(state["nails"][0]["pattern"], 2) << "nail 1 keeps the heart it was given";
    EXPECT_TRUE(driver().visible("Nail/finger"));
    EXPECT_FALSE(driver().visible("Nail/bodyM"));
    EXPECT_NEAR(at("Nail/buttons").x, -2200, 1e-6);
    EXPECT_NEAR(at("Nail/panel").x, 800, 1e-6);
    EXPECT_EQ(patternOf("Nail/finger/nail"), clip("Nail/finger/nail/patterns").totalFrames());
    EXPECT_EQ(sparkleOf("Nail/finger/nail"), 2);
    EXPECT_EQ(fingerPaintAt(60, 60), -1) << "the finger's paint is cleared";
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf("Nail/bodyM/hint_" + std::to_string(k)), 100);
}

// Which openings bring up "applyBut" and "doneBut".
struct Opening {
    // The categories opened, in this order, before the sparkle button is considered.
    std::vector<int> categories;
    // Whether the sparkle button is clicked after them.
    bool sparkle;
    // Whether both buttons are expected to show; they come and go together.
    bool shown;
};

TEST_F(NailsDecorating, ApplyAndDoneShowOnlyForCategoriesThreeAndFourOrTheSparkleButton) {
    // The case 1, 4, 5 checks that the buttons, once brought up by category 4, stay when category
    // 5 opens after it. The case of category 2 with sparkle checks that a category which does not
    // bring them up does not hold them back either.
    const std::array<Opening, 6> cases{{
        {{1, 2, 5}, false, false},
        {{3}, false, true},
        {{4}, false, true},
        {{1, 4, 5}, false, true},
        {{}, true, true},
        {{2}, true, true},
    }};
    for (const Opening& opening : cases) {
        chooseNail(2);
        // Choosing a nail hides both buttons again, which keeps one case from leaking into the
        // next.
        ASSERT_FALSE(driver().visible("Nail/applyBut"));
        for (int category : opening.categories) openCategory(category);
        if (opening.sparkle) driver().click("Nail/buttons/sparkleBut");
        EXPECT_EQ(driver().visible("Nail/applyBut"), opening.shown);
        EXPECT_EQ(driver().visible("Nail/doneBut"), opening.shown);
        // The first case leaves "doneBut" hidden, and the finger could not be closed through it. A
        // sparkle click brings it up in every case.
        driver().click("Nail/buttons/sparkleBut");
        driver().click("Nail/doneBut");
        seconds(0.6);
        ASSERT_TRUE(driver().visible("Nail/bodyM")) << "the finger view closes";
    }
}

TEST_F(NailsDecorating, ApplyChangesAllFiveNailsAndDoneOnlyTheChosenOne) {
    chooseNail(3);
    paint(1, 60);
    openCategory(4);
    clickItem("pat_3");
    driver().click("Nail/buttons/sparkleBut");
    driver().click("Nail/applyBut");
    seconds(0.6);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("nail " + std::to_string(k));
        EXPECT_EQ(patternOf(handNail(k)), 3);
        EXPECT_EQ(sparkleOf(handNail(k)), 1);
        // Nail 3 was chosen and painted with colour 1, yet all five nails must carry 0xFF109C at
        // the stroke's height.
        EXPECT_EQ(appliedAt(handNail(k), 60, 60), 0xFF109C);
    }
    EXPECT_FALSE(driver().visible("Nail/finger"));
    EXPECT_FALSE(driver().visible("Nail/panel"));
    EXPECT_NEAR(at("Nail/buttons").x, -870, 1e-6);

    // Done on nail 5: a new pattern and no sparkle replace the old, the new colour lies over the
    // old one, and the other four nails keep theirs.
    chooseNail(5);
    // Height 120 is far enough from the earlier stroke at 60 that both colours can be read on nail
    // 5 afterwards.
    paint(2, 120);
    openCategory(4);
    clickItem("pat_1");
    driver().click("Nail/doneBut");
    seconds(0.6);
    EXPECT_EQ(patternOf(handNail(5)), 1);
    // Choosing nail 5 reset the finger's sparkle and it was not clicked again, so the sparkle the
    // nail had is replaced by none.
    EXPECT_EQ(sparkleOf(handNail(5)), 2);
    EXPECT_EQ(appliedAt(handNail(5), 60, 120), 0x30CDFF);
    EXPECT_EQ(appliedAt(handNail(5), 60, 60), 0xFF109C) << "the earlier colour stays under the new";
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(patternOf(handNail(k)), 3) << k;
        EXPECT_EQ(sparkleOf(handNail(k)), 1) << k;
        // These nails were painted at height 60 alone, so a colour at 120 would mean that Done had
        // reached them.
        EXPECT_EQ(appliedAt(handNail(k), 60, 120), -1) << k;
    }
}

TEST_F(NailsDecorating, ApplyingWithNothingPaintedClosesTheFingerAndChangesNoColour) {
    chooseNail(1);
    paint(4, 60);
    driver().click("Nail/applyBut");
    seconds(0.6);
    chooseNail(2);
    // Nail 2's finger opens without paint. Sparkle is used to bring up "applyBut" because it adds
    // no colour.
    driver().click("Nail/buttons/sparkleBut");
    driver().click("Nail/applyBut");
    seconds(0.6);
    EXPECT_TRUE(driver().visible("Nail/bodyM"));
    // All five still show colour 4 from the first round. An empty layer that replaced the applied
    // image would have wiped it.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(appliedAt(handNail(k), 60, 60), 0x00D70B) << k;
}

// Every application merges into the nail's one applied image: the look is that of the layers
// stacked, while the number of images stays at one per nail.
TEST_F(NailsDecorating, ManyApplicationsKeepOneImagePerNailAndTheLookOfAllOfThem) {
    // The three heights are 50 apart, so each point read below lies in one coat and shows that
    // coat's own colour.
    const std::array<std::pair<int, double>, 3> coats{{{1, 30}, {3, 80}, {5, 130}}};
    // Four rounds of three coats make twelve applications. Without merging, each nail would end
    // with twelve images.
    for (int round = 0; round < 4; ++round) {
        for (const auto& [color, y] : coats) {
            chooseNail(1);
            paint(color, y);
            driver().click("Nail/applyBut");
            seconds(0.6);
        }
    }
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("nail " + std::to_string(k));
        const engine::Element& layer = at(handNail(k) + "/paint/colorHolder/colorMC");
        int images = 0;
        for (const auto& child : layer.children())
            images += dynamic_cast<const engine::Bitmap*>(child.get()) ? 1 : 0;
        EXPECT_EQ(images, 1);
        EXPECT_EQ(appliedAt(handNail(k), 60, 30), 0xFF109C);
        EXPECT_EQ(appliedAt(handNail(k), 60, 80), 0xFDC13B);
        EXPECT_EQ(appliedAt(handNail(k), 60, 130), 0xC300B9);
    }
}

TEST_F(NailsDecorating, ClearTakesPaintPatternAndSparkleButKeepsTheForm) {
    chooseNail(1);
    openCategory(1);
    clickItem("nail_2");
    paint(1, 60);
    openCategory(4);
    clickItem("pat_4");
    driver().click("Nail/buttons/sparkleBut");
    // The form was chosen through the same panel as the rest, so clearing has to tell it apart
    // from the decorations.
    driver().click("Nail/buttons/clearBut");
    EXPECT_EQ(fingerPaintAt(60, 60), -1);
    EXPECT_EQ(patternOf("Nail/finger/nail"), clip("Nail/finger/nail/patterns").totalFrames());
    EXPECT_EQ(sparkleOf("Nail/finger/nail"), 2);
    EXPECT_EQ(frameOf("Nail/finger/nail"), 2);
    // The button stays after clearing, so the cleared finger can still be applied.
    EXPECT_TRUE(driver().visible("Nail/applyBut"));
}

TEST_F(NailsDecorating, ANailFormGoesOnEveryNailAndPerfectPlaysOncePerVisit) {
    chooseNail(2);
    openCategory(4);
    clickItem("pat_2");
    openCategory(1);
    // Sounds from the pattern and from opening the panel are thrown away, so the count below
    // covers the click on the form alone.
    played();
    clickItem("nail_3");
    EXPECT_EQ(count(played(), "Perfect"), 1);
    seconds(0.6);
    EXPECT_NEAR(at("Nail/panel").x, 700, 1e-6);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf(handNail(k)), 3) << k;
    EXPECT_EQ(frameOf("Nail/finger/nail"), 3);
    EXPECT_EQ(frameOf("Nail/finger/nail/nailShape"), 3) << "the paint follows the form";
    EXPECT_EQ(patternOf("Nail/finger/nail"), 2) << "the pattern stays";
    openCategory(1);
    clickItem("nail_4");
    // The second form is silent because soundForm was set by the first and holds for the rest of
    // the visit.
    EXPECT_EQ(count(played(), "Perfect"), 0);

    // A new visit may say it again.
    MainMenu::singleton->replyGame("Nails");
    // The ticks let the new scene replace the old. Nail::singleton then has to be read afresh, and
    // its soundForm starts out false.
    ticks(3);
    ASSERT_NE(Nail::singleton, nullptr);
    EXPECT_FALSE(nail().soundForm);
}

// The rings, and the bracelets by the same rule: clicks in turn, and what each leaves.
struct AccessoryClick {
    // The number of the item clicked, counted from 1.
    int item;
    int shown;                  // the one visible afterwards, 0 for none
    std::array<int, 3> frames;  // frames of items 1, 2, 3 afterwards
};

TEST_F(NailsDecorating, RingsAndBraceletsFlipAndAtMostOneShows) {
    // Frame 1 means worn and frame 2 not worn. A click flips the item's own frame and hides the
    // others without changing theirs. After 2 and then 3, item 2 is hidden but still at frame 1,
    // so the next click on it flips it to 2 and nothing shows.
    const std::array<AccessoryClick, 6> clicks{{
        {1, 1, {1, 2, 2}},
        {1, 0, {2, 2, 2}},
        {2, 2, {2, 1, 2}},
        {3, 3, {2, 1, 1}},
        {2, 0, {2, 2, 1}},  // ring 2 still read as worn: the click takes it off, hidden
        {3, 0, {2, 2, 2}},  // likewise ring 3
    }};
    for (const auto& [category, item, part] :
         {std::tuple{2, "acc_", "cat_"}, std::tuple{5, "bratara_", "brace_"}}) {
        chooseNail(1);
        openCategory(category);
        for (const AccessoryClick& click : clicks) {
            clickItem(item + std::to_string(click.item));
            // All six parts are checked for visibility, and the first three also for their frame,
            // since the clicks go to no others.
            for (int i = 1; i <= 6; ++i) {
                const std::string path = "Nail/bodyM/" + std::string(part) + std::to_string(i);
                EXPECT_EQ(driver().visible(path), i == click.shown)
                    << path << " after " << item << click.item;
                if (i <= 3) {
                    EXPECT_EQ(frameOf(path), click.frames[i - 1])
                        << path << " after " << item << click.item;
                }
            }
        }
        // Categories 2 and 5 do not bring up "doneBut", so sparkle is needed before the finger can
        // be closed.
        driver().click("Nail/buttons/sparkleBut");
        driver().click("Nail/doneBut");
        seconds(0.6);
    }
}

TEST_F(NailsDecorating, ThePhotoComesWithTheFirstApplicationAndOnlyTheFirstPhotoCongratulates) {
    EXPECT_FALSE(driver().visible("Nail/photoBut"));
    chooseNail(1);
    driver().click("Nail/buttons/sparkleBut");
    // Sparkle alone is enough of an application to bring up the photo button, even through Done
    // and on one nail.
    driver().click("Nail/doneBut");
    seconds(0.6);
    ASSERT_TRUE(driver().visible("Nail/photoBut"));
    played();
    driver().click("Nail/photoBut");
    ticks(40);
    // This flag remembers that the congratulation was given, and it holds the popup back at the
    // second photo.
    EXPECT_TRUE(nail().congrats);
    EXPECT_TRUE(driver().visible("Nail/endPop"));
    EXPECT_EQ(count(played(), "Hurray"), 1);
    seconds(3);
    EXPECT_NEAR(at("Nail/endPop").scaleX, 1, 1e-6);

    // The test hides the popup by hand. If it were left open, the check after the second photo
    // could not tell an old popup from a new one.
    at("Nail/endPop").visible = false;
    driver().click("Nail/photoBut");
    ticks(40);
    EXPECT_EQ(frameOf("Nail/flash"), 32) << "the second photo flashes";
    EXPECT_FALSE(driver().visible("Nail/endPop"));
    EXPECT_EQ(count(played(), "Hurray"), 0);
}

TEST_F(NailsDecorating, HomeLeavesForTheLevelSelect) {
    driver().press("Nail/mcBackMeniu");
    ticks(2);
    // Leaving destroys the station's scene, so its singleton is null and nail() must not be used
    // from here on.
    EXPECT_EQ(Nail::singleton, nullptr);
    EXPECT_EQ(MainMenu::singleton->sceneFrame(), 3);
}

}  // namespace
}  // namespace game::test
