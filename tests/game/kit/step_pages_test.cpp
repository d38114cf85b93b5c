// Step pages and the category shelf, on "KitPagesTest": the strip "shelfCatH" under Cleaning's
// row, the tool strip "buttons" under Spa's, and three panels on a shelf.

#include "game/scenes/kit/shelf_rows.h"
#include "game/scenes/kit/step_page_rows.h"
#include "kit_game.h"
#include "kit_scenes.h"

namespace game::test {
namespace {

constexpr std::array<std::string_view, 3> kPanels{"panelA", "panelB", "panelC"};
constexpr ShelfDef kChained{
    .variant = ShelfVariant::ChainedToggle, .referencePanel = "panelA", .panels = kPanels};
// Unlike kChained, this row has a close order and a click sound; the close-and-open tests rely on
// both.
constexpr ShelfDef kCloseAndOpen{.variant = ShelfVariant::CloseAndOpen,
                                 .referencePanel = "panelA",
                                 .panels = kPanels,
                                 .closeOrder = kPanels,
                                 .clickSound = true};

class PagesTest : public KitGame {
  protected:
    PagesTestScene& enterWith(const ShelfDef& shelf = kChained) {
        enter("KitPagesTest", build<PagesTestScene>(page_rows::kCleaning, page_rows::kSpa, shelf));
        // The strips are wired in the scene's onFirstFrame, so the pages may be used only once
        // ticks have run.
        ticks(1);
        return scene<PagesTestScene>();
    }
    int dot(std::string_view name) {
        // Frame 2 marks the dot of the current page, frame 1 the others.
        return dynamic_cast<engine::Clip&>(driver().element(name)).currentFrame();
    }
    double x(std::string_view name) { return driver().x(name); }
};

TEST_F(PagesTest, WiringRefreshesCleaningsStripForPageZero) {
    PagesTestScene& s = enterWith();
    EXPECT_EQ(s.pages.steps, 0);
    EXPECT_TRUE(game->runtime().input().gestureMode());
    EXPECT_EQ(dot("switchDotA"), 2);
    EXPECT_EQ(dot("switchDotB"), 1);
    // The arrows are named for the way the content moves: "arrowRight" goes back a page, so it is
    // hidden on page zero, while "arrowLeft" goes on.
    EXPECT_FALSE(driver().visible("arrowRight"));
    EXPECT_TRUE(driver().visible("arrowLeft"));
}

TEST_F(PagesTest, AMoveTweensAPageAndCountsAtOnce) {
    PagesTestScene& s = enterWith();
    driver().swipe("shelfCatH", -1, 0);  // finger to the left: next page
    // The count, dots and arrows change with the swipe itself, while the strip is still on its way
    // from 100 to -900.
    EXPECT_EQ(s.pages.steps, 1);
    EXPECT_EQ(dot("switchDotB"), 2);
    EXPECT_EQ(dot("switchDotA"), 1);
    EXPECT_TRUE(driver().visible("arrowRight"));
    EXPECT_GT(x("shelfCatH"), -900);
    seconds(0.6);
    EXPECT_EQ(x("shelfCatH"), -900);
    driver().click("arrowRight");  // previous page: the content moves right
    seconds(0.6);
    EXPECT_EQ(x("shelfCatH"), 100);
    EXPECT_EQ(s.pages.steps, 0);
}

TEST_F(PagesTest, GuardsRefuseAMoveWithoutChangingSteps) {
    struct Case {
        double stripX;
        int swipeX;  // +1 previous, -1 next
        bool moves;
    };
    // The cases sit on both sides of each guard. A previous move is refused from x = 336 upwards,
    // a next move from -1100 downwards. From 335 a previous move is allowed and ends at 1335 with
    // `steps` at -1; from -1099 a next move ends at -2099 with `steps` at 1.
    for (Case c : {Case{336, +1, false}, Case{400, +1, false}, Case{335, +1, true},
                   Case{-1100, -1, false}, Case{-1500, -1, false}, Case{-1099, -1, true}}) {
        PagesTestScene& s = enterWith();
        // Only x is moved while `steps` stays 0, which shows that the guards go by the strip's
        // position and not by the page count.
        driver().element("shelfCatH").x = c.stripX;
        driver().swipe("shelfCatH", c.swipeX, 0);
        seconds(0.6);
        SCOPED_TRACE(c.stripX);
        EXPECT_EQ(s.pages.steps, c.moves ? -c.swipeX : 0);
        EXPECT_EQ(x("shelfCatH"), c.moves ? c.stripX + 1000 * c.swipeX : c.stripX);
    }
    // The next control refused by the lower guard, too.
    PagesTestScene& s = enterWith();
    driver().element("shelfCatH").x = -1100;
    driver().click("arrowLeft");
    EXPECT_EQ(s.pages.steps, 0);
}

TEST_F(PagesTest, ASecondMoveStartsFromTheMomentaryX) {
    PagesTestScene& s = enterWith();
    driver().click("arrowLeft");
    ticks(8);
    // Press and release are sent separately so that x can be read just before the click starts the
    // second tween.
    driver().press("arrowLeft");
    const double momentary = x("shelfCatH");  // the click comes with the release, before tweens run
    ASSERT_LT(momentary, 100);
    ASSERT_GT(momentary, -900);
    driver().release("arrowLeft");
    seconds(0.6);
    EXPECT_EQ(s.pages.steps, 2);
    // At rest between two page positions, a page left of where the second move began.
    EXPECT_EQ(x("shelfCatH"), momentary - 1000);
}

TEST_F(PagesTest, RefreshAppliesTheRowOfStepsAndLeavesEverythingForValuesWithoutOne) {
    struct Case {
        int steps;
        const char* dotOn;       // "" none on frame 2, "=" the dots unchanged
        const char* arrowRight;  // "shown", "hidden" or "=" unchanged
        const char* arrowLeft;
    };
    // Start each case from dot B marked and both arrows shown (row 1).
    for (Case c :
         {Case{0, "switchDotA", "hidden", "shown"}, Case{1, "switchDotB", "shown", "shown"},
          Case{2, "switchDotC", "shown", "hidden"}, Case{3, "", "shown", "hidden"},
          Case{4, "", "=", "="}, Case{5, "=", "=", "="}, Case{-1, "=", "=", "="},
          Case{1000, "=", "=", "="}}) {
        PagesTestScene& s = enterWith();
        // Row 1 marks dot B and shows both arrows, so a value that changes nothing can be told
        // from one that clears or hides something.
        s.pages.steps = 1;
        s.pages.checkStepsH();
        driver().element("arrowRight").visible = true;
        driver().element("arrowLeft").visible = true;
        s.pages.steps = c.steps;
        s.pages.checkStepsH();
        SCOPED_TRACE(c.steps);
        for (std::string_view d : page_rows::kCleaningDots) {
            // For "=" dot B must still be marked from the row before. An empty name matches no
            // dot, so every dot must be back on frame 1; values 3 and 4 both do that, but 4 leaves
            // the arrows alone.
            const bool marked = std::string_view(c.dotOn) == "=" ? d == "switchDotB" : d == c.dotOn;
            EXPECT_EQ(dot(d), marked ? 2 : 1) << d;
        }
        auto expectShown = [&](std::string_view control, std::string_view want) {
            // Both arrows were shown beforehand, so "shown" and "=" expect the same thing and only
            // "hidden" differs.
            EXPECT_EQ(driver().visible(control), want != "hidden") << control;
        };
        expectShown("arrowRight", c.arrowRight);
        expectShown("arrowLeft", c.arrowLeft);
    }
}

TEST_F(PagesTest, ToolStripMovesEachChildAndItsSwipeStopsWithTheControls) {
    PagesTestScene& s = enterWith();
    driver().element("prevButton").visible = false;  // as Spa's set-up does
    const double firstTool = x("buttons/tool_1");
    const double lastTool = x("buttons/tool_9");
    // The swipe obeys the visibility of its control: with "prevButton" hidden, a swipe to the
    // previous page is refused.
    driver().swipe("buttons/tool_2", +1, 0);  // previous page while "prevButton" is hidden
    EXPECT_EQ(s.toolPages.steps, 0);
    driver().click("nextButton");
    seconds(0.6);
    EXPECT_EQ(s.toolPages.steps, 1);
    // The strip itself stays at 0; each tool is moved a page of 1000 instead.
    EXPECT_EQ(x("buttons"), 0);
    EXPECT_EQ(x("buttons/tool_1"), firstTool - 1000);
    EXPECT_EQ(x("buttons/tool_9"), lastTool - 1000);
    EXPECT_TRUE(driver().visible("prevButton"));
    driver().swipe("buttons/tool_5", -1, 0);
    seconds(0.6);
    EXPECT_EQ(s.toolPages.steps, 2);
    EXPECT_FALSE(driver().visible("nextButton"));
    driver().swipe("buttons/tool_8", -1, 0);  // the last page: no further
    seconds(0.6);
    EXPECT_EQ(s.toolPages.steps, 2);
    // Two pages moved give -2000; the refused third swipe added nothing.
    EXPECT_EQ(x("buttons/tool_1"), firstTool - 2000);
}

// --- the chained shelf ---

TEST_F(PagesTest, ChainedShelfParksEveryPanelAndTogglesOnePanel) {
    PagesTestScene& s = enterWith();
    EXPECT_EQ(s.shelf.defaultX, 900);
    // Closed panels are parked 450 to the right of the open position, at 1350 against 900.
    for (auto p : kPanels) EXPECT_EQ(x(p), 1350);
    EXPECT_EQ(s.shelf.CurrentCat, "default");
    // Repeated taps on one category toggle its panel: taps 0 and 2 end open at 900, tap 1 ends
    // parked at 1350.
    for (int tap = 0; tap < 3; ++tap) {
        s.shelf.chooseCategory("panelA");
        seconds(0.3);
        const double sliding = x("panelA");
        // The limits are wider than 900 to 1350 because a slide swings past both its ends.
        EXPECT_GT(sliding, 800);
        EXPECT_LT(sliding, 1450);
        seconds(0.3);
        EXPECT_EQ(x("panelA"), tap % 2 == 0 ? 900 : 1350) << "tap " << tap;
        seconds(0.6);
        EXPECT_EQ(x("panelA"), tap % 2 == 0 ? 900 : 1350) << "nothing chained after tap " << tap;
    }
}

TEST_F(PagesTest, ChainedShelfSlidesTheOpenPanelOutThenTheNewOneIn) {
    PagesTestScene& s = enterWith();
    s.shelf.chooseCategory("panelA");
    seconds(0.6);
    s.shelf.chooseCategory("panelB");
    // The flag stays false from the tap until the new panel has come to rest, 1.05 s later at the
    // latest.
    EXPECT_FALSE(s.shelf.listenerUPDOWN);
    seconds(0.5);
    EXPECT_EQ(x("panelA"), 1350);
    EXPECT_EQ(x("panelB"), 1350);  // starts in once A is out
    // At 0.75 s the first slide is over and B is on its way in; chained slides take about twice as
    // long as a single one.
    seconds(0.25);
    EXPECT_LT(x("panelB"), 1350);
    seconds(0.3);
    EXPECT_EQ(x("panelB"), 900);
    EXPECT_TRUE(s.shelf.listenerUPDOWN);
}

TEST_F(PagesTest, ChainedShelfTapDuringASlideInMovesNothingButTakesTheNames) {
    PagesTestScene& s = enterWith();
    s.shelf.chooseCategory("panelA");
    // Ten ticks in, A is still sliding, so the next tap takes over the names but starts no slide.
    ticks(10);
    s.shelf.chooseCategory("panelB");
    EXPECT_EQ(s.shelf.CurrentCat, "panelB");
    EXPECT_EQ(s.shelf.previousItem, "panelA");
    seconds(1);
    EXPECT_EQ(x("panelA"), 900);
    EXPECT_EQ(x("panelB"), 1350);
    // A closes only after a tap on A's category and a further tap, which opens its panel.
    s.shelf.chooseCategory("panelA");
    seconds(1.2);
    EXPECT_EQ(x("panelA"), 900);
    s.shelf.chooseCategory("panelC");
    // Long enough for one panel to slide out and then another in, one after the other.
    seconds(1.2);
    EXPECT_EQ(x("panelA"), 1350);
    EXPECT_EQ(x("panelC"), 900);
}

TEST_F(PagesTest, ShelfSlidesOvershootAndEndExactly) {
    PagesTestScene& s = enterWith();
    s.shelf.chooseCategory("panelA");
    // Both start values lie outside the slide's range, so the first sample replaces them.
    double least = 2000, most = 0;
    for (int i = 0; i < 30; ++i) {
        ticks(1);
        least = std::min(least, x("panelA"));
        most = std::max(most, x("panelA"));
    }
    EXPECT_GT(most, 1350);  // draws back first
    EXPECT_LT(least, 900);  // overshoots the open position
    EXPECT_EQ(x("panelA"), 900);
    EXPECT_TRUE(s.shelf.isOpen("panelA"));
}

// --- close and open ---

TEST_F(PagesTest, CloseAndOpenClosesTheOpenPanelAndOpensTheNewOneTogether) {
    PagesTestScene& s = enterWith(kCloseAndOpen);
    s.shelf.chooseCategory("panelA");
    EXPECT_TRUE(has(played(), "Click"));
    seconds(0.6);
    s.shelf.chooseCategory("panelB");
    // A quarter of a second in, A has left its open position and B its parked one, whereas the
    // chained shelf would still hold B back.
    seconds(0.25);
    EXPECT_GT(x("panelA"), 900);
    EXPECT_LT(x("panelB"), 1350);
    seconds(0.3);
    EXPECT_EQ(x("panelA"), 1350);
    EXPECT_EQ(x("panelB"), 900);
    s.shelf.chooseCategory("panelB");  // its own category: closes it
    seconds(0.6);
    EXPECT_EQ(x("panelB"), 1350);
}

TEST_F(PagesTest, CloseAndOpenTapDuringASlideInOpensTwoPanels) {
    PagesTestScene& s = enterWith(kCloseAndOpen);
    s.shelf.chooseCategory("panelA");
    // A has not reached its open position yet, so the tap on B does not close it and both come to
    // rest at 900.
    ticks(10);
    s.shelf.chooseCategory("panelB");
    seconds(0.6);
    EXPECT_EQ(x("panelA"), 900);
    EXPECT_EQ(x("panelB"), 900);
    s.shelf.chooseCategory("panelC");
    seconds(0.6);
    // The next tap closes every panel resting open, not just the latest one, which clears up the
    // double opening.
    EXPECT_EQ(x("panelA"), 1350);
    EXPECT_EQ(x("panelB"), 1350);
    EXPECT_EQ(x("panelC"), 900);
}

TEST_F(PagesTest, CloseAndOpenSecondTapWhileSlidingInRestartsTheSlideAndRestsOpen) {
    PagesTestScene& s = enterWith(kCloseAndOpen);
    s.shelf.chooseCategory("panelA");
    ticks(15);
    // The panel must still be on its way in, otherwise the second tap would simply close it.
    ASSERT_GT(x("panelA"), 900);
    s.shelf.chooseCategory("panelA");
    EXPECT_EQ(x("panelA"), 1350);  // back on the parked position at once
    seconds(0.6);
    EXPECT_EQ(x("panelA"), 900);
}

}  // namespace
}  // namespace game::test
