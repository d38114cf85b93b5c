// The Makeup station through the scene host with the real content: the categories and their
// flags, the photo offer, the item families' looks, rivals and bare looks, the once-only and
// every-time voices, the remover, the chained panel slides and the photo's congratulation.

#include <array>
#include <cstdlib>

#include "engine/render/offscreen_screen.h"
#include "game/scenes/kit/item_panel.h"
#include "game/scenes/kit/shelf_rows.h"
#include "makeup_game.h"

namespace game::test {
namespace {

// Panel categories in shelf order, with their panel and a family element they dress.
struct PanelCategory {
    // Number of the shelf button, the n of "Makeup/shelfCat/item_n". It is not the flag's index:
    // category 7, for instance, raises flag 5.
    int category;
    // Bare name as the shelf's isOpen() and isParked() take it; an element lookup needs "Makeup/"
    // put in front.
    const char* panel;
};
// Categories 6 and 9 are left out because they open no panel and only toggle a sparkle overlay.
// Tests that loop over these rows therefore raise eleven flags and end with "panelSprancene3"
// open.
constexpr std::array<PanelCategory, 12> kPanelCategories{{{1, "panelRimelColor1"},
                                                          {2, "panelRimelColor2"},
                                                          {3, "panelRimelColor3"},
                                                          {4, "panelEyeColor1"},
                                                          {5, "panelEyeColor2"},
                                                          {7, "panelLipstickColor"},
                                                          {8, "panelLipstickPattern"},
                                                          {10, "panelIris"},
                                                          {11, "panelBlushh"},
                                                          {12, "panelSprancene1"},
                                                          {13, "panelSprancene2"},
                                                          {14, "panelSprancene3"}}};

// Every look of a face clip draws something and differs plainly from the looks beside it: the
// clip drawn on its own, look by look, over the region of the face it dresses.
struct LookCase {
    // Path below "Makeup/", as clip() expects it; a nested clip such as an iris is reached with
    // slashes.
    const char* clip;
    // Looks are frames 1 to this number. A clip with more frames than that must also have a frame
    // labelled "none", which serves as the blank to compare with.
    int looks;
    engine::Rect region;  // in the clip's own units
};
constexpr LookCase kLookCases[] = {
    {"lipColor", 5, {-60, -40, 120, 90}},         {"lipPattern", 5, {-60, -40, 120, 90}},
    {"mcSprancene1", 8, {-110, -30, 220, 50}},    {"mcSprancene2", 8, {-110, -30, 220, 50}},
    {"mcSprancene3", 8, {-110, -30, 220, 50}},    {"rimelform1", 5, {-110, -75, 220, 130}},
    {"rimelform2", 5, {-110, -75, 220, 130}},     {"rimelform3", 5, {-110, -75, 220, 130}},
    {"fardOneColors", 10, {-110, -75, 220, 130}}, {"fardTwoColors", 10, {-110, -75, 220, 130}},
    {"mcBlush", 10, {-140, -40, 280, 80}},        {"mcOpenedEyes/Reye/Iris", 6, {-30, -25, 60, 60}},
};

// Counts the pixels that differ plainly, so that faint differences in shade do not pass for a new
// look.
int differingPixels(const engine::Image& a, const engine::Image& b) {
    // Images of unequal size cannot be compared pixel by pixel, so every pixel of the first counts
    // as different.
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const std::uint32_t p = a.pixels[i], q = b.pixels[i];
        int delta = 0;
        // Adds up the differences of the four 8-bit channels, alpha included, so one pixel's sum
        // runs from 0 to 1020.
        for (int shift = 0; shift < 32; shift += 8)
            delta += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        // The limit applies to the sum, not to a single channel: three channels that are each 16
        // apart give 48 and are ignored, while 32 apart gives 96 and counts.
        if (delta > 60) ++count;
    }
    return count;
}

// Steps the station's own clips through their frames directly, without tapping items, so it checks
// the artwork and not the handlers. Each look is compared with the blank, if there is one, and
// with the look before it.
TEST_F(MakeupGame, EveryLookDrawsSomethingAndDiffersFromItsNeighbours) {
    for (const LookCase& c : kLookCases) {
        engine::Clip& look = clip(c.clip);
        std::vector<engine::Image> images;
        engine::Image blank;
        // Without a frame beyond its looks the clip has no bare state to capture. The blank then
        // stays empty and only the comparison between neighbours is made.
        if (look.totalFrames() > c.looks) {
            look.gotoAndStop("none");
            blank = game->screen().captureElement(look, c.region).image;
        }
        // Frames count from 1 and the vector from 0, so look k is images[k - 1]. At k = 3 the
        // neighbours compared below are images[1] and images[2].
        for (int k = 1; k <= c.looks; ++k) {
            look.gotoAndStop(k);
            images.push_back(game->screen().captureElement(look, c.region).image);
            // The thresholds below are one percent of this area in whole numbers: an image of
            // 10800 pixels needs more than 108 differing ones.
            const int pixels = images.back().width * images.back().height;
            if (!blank.empty()) {
                EXPECT_GT(differingPixels(images.back(), blank), pixels / 100)
                    << c.clip << " look " << k << " draws next to nothing";
            }
            if (k > 1) {
                EXPECT_GT(differingPixels(images[k - 2], images[k - 1]), pixels / 100)
                    << c.clip << " looks " << k - 1 << " and " << k << " are hardly told apart";
            }
        }
    }
}

TEST_F(MakeupGame, StartsBareWithEveryPanelParkedAndNoPhoto) {
    for (const char* look :
         {"lipColor", "lipPattern", "mcSprancene1", "mcSprancene2", "mcSprancene3", "rimelform1",
          "rimelform2", "rimelform3", "fardOneColors", "fardTwoColors", "mcBlush"}) {
        EXPECT_EQ(label(look), "none") << look;
    }
    // Both sparkle overlays are off on frame 2 and on on frame 1, the reverse of what one might
    // expect.
    EXPECT_EQ(frame("sparkleFard"), 2);
    EXPECT_EQ(frame("lipSparkle"), 2);
    EXPECT_TRUE(visible("mouthDefault"));
    EXPECT_TRUE(visible("spranceneDefault"));
    EXPECT_FALSE(visible("mcRimelDefault"));
    EXPECT_FALSE(photoShown());
    EXPECT_FALSE(visible("endPop"));
    // A parked panel stands at 1.5 times its open position, so the open position is worked back
    // from the parked one: parked at 300 would mean open at 200. This holds only while the panel
    // is still parked, before a category is tapped.
    EXPECT_EQ(makeup().shelf.defaultX, at("Makeup/panelLipstickColor").x / 1.5);
    for (const auto& row : kPanelCategories)
        EXPECT_TRUE(makeup().shelf.isParked(row.panel)) << row.panel;
    // This name has a single h at the end; the panel that category 11 opens is "panelBlushh".
    EXPECT_FALSE(onScreen("Makeup/panelBlush"));
    EXPECT_EQ(makeup().shelf.CurrentCat, "default");
}

TEST_F(MakeupGame, OpeningACategorySetsItsFlagWithoutAnItemAndAgainChangesNothing) {
    openCategory(7);
    EXPECT_EQ(flag(5), 1);
    // Both bounds of sum() are included, so this covers flags 0 to 13 and shows that no other flag
    // was raised along with flag 5.
    EXPECT_EQ(makeup().stepsUsed.sum(0, 13), 1);
    EXPECT_TRUE(has(played(), "Click"));
    openCategory(7);  // closes the panel; the flags stay
    openCategory(7);
    EXPECT_EQ(makeup().stepsUsed.sum(0, 13), 1);
    EXPECT_EQ(label("lipColor"), "none");
}

// Twelve panel categories give eleven flags (4 and 11 share flag 3); the twelfth comes from a
// sparkle category, which does not run the photo check: the next panel category, even one
// opened before, offers the photo.
TEST_F(MakeupGame, PhotoNeedsASparkleCategoryAndShowsAtTheNextPanelCategory) {
    for (const auto& row : kPanelCategories) openCategory(row.category);
    // The range 0 to 12 leaves out flag 13, which is checked by itself further down.
    EXPECT_EQ(makeup().stepsUsed.sum(0, 12), 11);
    EXPECT_EQ(flag(3), 1);
    EXPECT_FALSE(photoShown());

    openCategory(6);
    EXPECT_EQ(flag(11), 1);
    EXPECT_EQ(makeup().stepsUsed.sum(0, 12), 12);
    EXPECT_FALSE(photoShown());
    openCategory(9);
    EXPECT_EQ(flag(12), 1);
    // All thirteen flags from 0 to 12 are up by now and the photo is still missing, which shows
    // that the check hangs on opening a panel category and not on the total alone.
    EXPECT_FALSE(photoShown());
    EXPECT_EQ(flag(13), 0);

    openCategory(7);
    EXPECT_TRUE(photoShown());
}

TEST_F(MakeupGame, SparkleCategoriesToggleTheirOverlayAndLeaveThePanelAlone) {
    openCategory(7);
    openCategory(6);
    openCategory(9);
    EXPECT_EQ(frame("sparkleFard"), 1);
    EXPECT_EQ(frame("lipSparkle"), 1);
    // A sparkle tap does not count as a change of category: the shelf still names the lip colour
    // panel and leaves it open.
    EXPECT_EQ(makeup().shelf.CurrentCat, "panelLipstickColor");
    EXPECT_TRUE(makeup().shelf.isOpen("panelLipstickColor"));
    openCategory(6);
    EXPECT_EQ(frame("sparkleFard"), 2);
    EXPECT_EQ(frame("lipSparkle"), 1);
}

TEST_F(MakeupGame, LipColourAndLipPatternClearEachOtherAndHideTheBareMouth) {
    choose(7, "panelLipstickColor", 3);
    EXPECT_EQ(frame("lipColor"), 3);
    EXPECT_FALSE(visible("mouthDefault"));
    choose(8, "panelLipstickPattern", 5);
    EXPECT_EQ(frame("lipPattern"), 5);
    EXPECT_EQ(label("lipColor"), "none");
    // The pattern panel is open at this point, so choose() taps category 7 again and waits for
    // both slides before it taps the item.
    choose(7, "panelLipstickColor", 1);
    EXPECT_EQ(frame("lipColor"), 1);
    EXPECT_EQ(label("lipPattern"), "none");
    EXPECT_FALSE(visible("mouthDefault"));
}

// One eyebrow set, one mascara form, one eyeshadow kind at a time: the second family's look
// clears the first; blush stands beside the eyeshadow.
struct RivalCase {
    int categoryA;
    const char* panelA;
    int itemA;
    const char* lookA;
    int categoryB;
    const char* panelB;
    int itemB;
    const char* lookB;
    // Frame expected after itemB is tapped. It is kept apart from the item number because the two
    // can differ: "item_8" of "panelRimelColor3" gives frame 3.
    int frameB;
    // True when lookB must reset lookA to "none", false when lookA must keep its frame.
    bool rivals;
};
// Each parameter runs as a test of its own with a newly booted game, so no look carries over from
// one pair to the next.
class MakeupRivals : public MakeupGame, public ::testing::WithParamInterface<RivalCase> {};

TEST_P(MakeupRivals, TheSecondLookClearsTheFirstOnlyWhenTheyAreRivals) {
    const RivalCase& c = GetParam();
    choose(c.categoryA, c.panelA, c.itemA);
    // Read from the clip rather than from itemA, since an item's number need not be its frame.
    const int frameA = frame(c.lookA);
    // Without this check a first item that did nothing would make the rival case below pass for
    // the wrong reason.
    EXPECT_NE(label(c.lookA), "none");
    choose(c.categoryB, c.panelB, c.itemB);
    EXPECT_EQ(frame(c.lookB), c.frameB);
    if (c.rivals) {
        EXPECT_EQ(label(c.lookA), "none");
    } else {
        EXPECT_EQ(frame(c.lookA), frameA);
    }
}

// The eyebrow and mascara rows each go round their ring, 1 to 2, 2 to 3 and 3 to 1, so every
// member is once the one that clears and once the one cleared. The two eyeshadow kinds are tried
// in both orders, and the last row is the only pair that must stand together.
INSTANTIATE_TEST_SUITE_P(
    Families, MakeupRivals,
    ::testing::Values(RivalCase{12, "panelSprancene1", 2, "mcSprancene1", 13, "panelSprancene2", 7,
                                "mcSprancene2", 7, true},
                      RivalCase{13, "panelSprancene2", 3, "mcSprancene2", 14, "panelSprancene3", 8,
                                "mcSprancene3", 8, true},
                      RivalCase{14, "panelSprancene3", 4, "mcSprancene3", 12, "panelSprancene1", 1,
                                "mcSprancene1", 1, true},
                      RivalCase{1, "panelRimelColor1", 2, "rimelform1", 2, "panelRimelColor2", 4,
                                "rimelform2", 4, true},
                      // The third form's items are "item_6" to "item_10", looks 1 to 5.
                      RivalCase{2, "panelRimelColor2", 5, "rimelform2", 3, "panelRimelColor3", 8,
                                "rimelform3", 3, true},
                      RivalCase{3, "panelRimelColor3", 10, "rimelform3", 1, "panelRimelColor1", 3,
                                "rimelform1", 3, true},
                      RivalCase{4, "panelEyeColor1", 2, "fardOneColors", 5, "panelEyeColor2", 9,
                                "fardTwoColors", 9, true},
                      RivalCase{5, "panelEyeColor2", 3, "fardTwoColors", 4, "panelEyeColor1", 10,
                                "fardOneColors", 10, true},
                      RivalCase{4, "panelEyeColor1", 5, "fardOneColors", 11, "panelBlushh", 10,
                                "mcBlush", 10, false}),
    [](const ::testing::TestParamInfo<RivalCase>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores. A new row must
        // therefore not repeat a pair of looks, nor use a clip path with a slash in it.
        return std::string(info.param.lookA) + "Then" + info.param.lookB;
    });

TEST_F(MakeupGame, EyebrowItemsHideTheBareEyebrows) {
    choose(13, "panelSprancene2", 4);
    EXPECT_FALSE(visible("spranceneDefault"));
    EXPECT_TRUE(visible("mouthDefault"));
}

TEST_F(MakeupGame, AnIrisColourChangesBothEyes) {
    choose(10, "panelIris", 5);
    EXPECT_EQ(frame("mcOpenedEyes/Reye/Iris"), 5);
    EXPECT_EQ(frame("mcOpenedEyes/Leye/Iris"), 5);
    // Compares addresses: the station must hold the very elements on the stage, one for each eye,
    // and not merely irises that show the same frame.
    EXPECT_EQ(makeup().irisA, &at("Makeup/mcOpenedEyes/Reye/Iris"));
    EXPECT_EQ(makeup().irisB, &at("Makeup/mcOpenedEyes/Leye/Iris"));
}

// The four items that say "Muchbetter" once share one flag: whichever comes first says it, the
// others stay silent for the rest of the visit.
struct OnceCase {
    int category;
    const char* panel;
    // Number in the item's name, not its look: "item_7" of "panelRimelColor3" is that form's
    // second look.
    int item;
};
// The test parameter is an index into this array, so the range in the instantiation below has to
// grow with it.
constexpr std::array<OnceCase, 4> kMuchbetterOnce{{{13, "panelSprancene2", 1},
                                                   {14, "panelSprancene3", 1},
                                                   {3, "panelRimelColor3", 7},
                                                   {4, "panelEyeColor1", 2}}};

class MakeupMuchbetter : public MakeupGame, public ::testing::WithParamInterface<int> {};

TEST_P(MakeupMuchbetter, TheFirstOfTheGroupSaysItAndTheOthersStaySilent) {
    const OnceCase& first = kMuchbetterOnce[static_cast<std::size_t>(GetParam())];
    choose(first.category, first.panel, first.item);
    EXPECT_EQ(count(played(), "Muchbetter"), 1) << first.panel;
    EXPECT_TRUE(makeup().sndAccessories);
    // The loop includes the item that has just spoken, so its own second tap must be silent as
    // well.
    for (const OnceCase& other : kMuchbetterOnce) {
        choose(other.category, other.panel, other.item);
        EXPECT_EQ(count(played(), "Muchbetter"), 0) << other.panel << " item_" << other.item;
    }
    // Lip colour 1 says it every time, whatever the group has done.
    for (int i = 0; i < 2; ++i) {
        // On the second pass the panel is already open, so choose() only taps the item; the voice
        // must come from that tap and not from opening the category.
        choose(7, "panelLipstickColor", 1);
        EXPECT_EQ(count(played(), "Muchbetter"), 1);
    }
}

// The end of the range is not included, so the parameters are 0 to 3, one for each entry that can
// come first.
INSTANTIATE_TEST_SUITE_P(EachFirst, MakeupMuchbetter, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const OnceCase& c =
                                 kMuchbetterOnce[static_cast<std::size_t>(info.param)];
                             return std::string(c.panel) + "Item" + std::to_string(c.item);
                         });

TEST_F(MakeupGame, IlikeitComesWithTheFirstEyeshadowItemOneOfEitherKindOnce) {
    choose(5, "panelEyeColor2", 1);
    EXPECT_EQ(count(played(), "Ilikeit"), 1);
    choose(4, "panelEyeColor1", 1);
    choose(5, "panelEyeColor2", 1);
    // One reading covers both choices above, so neither the other kind's first item nor a return
    // to this one may speak again.
    EXPECT_EQ(count(played(), "Ilikeit"), 0);
    // The flag's name says nothing of eyeshadow, yet it is the one that must be up once this voice
    // has been heard.
    EXPECT_TRUE(makeup().sndHair);
}

TEST_F(MakeupGame, PerfectComesWithTheFirstIrisColourOnce) {
    choose(10, "panelIris", 4);
    // Kept in a variable because played() hands over what has sounded since it was last called; a
    // second call would find the Sparkle gone.
    std::vector<std::string> first = played();
    EXPECT_EQ(count(first, "Perfect"), 1);
    EXPECT_EQ(count(first, "Sparkle"), 1);
    choose(10, "panelIris", 1);
    std::vector<std::string> second = played();
    EXPECT_EQ(count(second, "Perfect"), 0);
    EXPECT_EQ(count(second, "Sparkle"), 1);
}

TEST_F(MakeupGame, TheSameItemAgainRepeatsItsSparkleAndEveryTimeSounds) {
    choose(14, "panelSprancene3", 1);
    std::vector<std::string> first = played();
    EXPECT_EQ(count(first, "Muchbetter"), 1);
    EXPECT_EQ(count(first, "ILoveit"), 1);
    EXPECT_EQ(count(first, "Sparkle"), 1);
    // The panel is still open from the first choice, so the item is tapped without touching its
    // category.
    pickItem("panelSprancene3", 1);
    std::vector<std::string> again = played();
    EXPECT_EQ(count(again, "Muchbetter"), 0);
    EXPECT_EQ(count(again, "ILoveit"), 1);
    EXPECT_EQ(count(again, "Sparkle"), 1);
    // An item without a mark is silent and sparkles not.
    pickItem("panelSprancene3", 4);
    // The whole list must be empty, so a tap on an item does not sound the "Click" that a category
    // tap does.
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(frame("mcSprancene3"), 4);
}

TEST_F(MakeupGame, TheSparkleStandsAtTheFamilysSparklePoint) {
    choose(13, "panelSprancene2", 2);  // every eyebrow set sparkles at "mcSprancene1"
    const engine::Element& point = at("Makeup/mcSprancene1");
    // The spark is taken to be the station's last child. It has to be read straight after the tap,
    // before anything else is added or the spark goes; choose() lets only one tick pass.
    const engine::Element& spark = *makeup().children().back();
    EXPECT_EQ(spark.x, point.x);
    EXPECT_EQ(spark.y, point.y);
}

// Puts a look from every family on the face, using families that do not clear each other, then
// expects one tap of the remover to take off all but the irises.
TEST_F(MakeupGame, TheRemoverBringsBackTheBareFaceAndKeepsIrisesFlagsAndPhoto) {
    for (const auto& row : kPanelCategories) openCategory(row.category);
    openCategory(6);
    // The loop left "panelSprancene3" open, so choose() has to open category 10. That opening runs
    // the photo check with twelve flags up, eleven from the panels and one from category 6.
    choose(10, "panelIris", 3);
    ASSERT_TRUE(photoShown());
    choose(7, "panelLipstickColor", 2);
    choose(12, "panelSprancene1", 6);
    choose(1, "panelRimelColor1", 4);
    choose(5, "panelEyeColor2", 6);
    choose(11, "panelBlushh", 7);
    openCategory(9);
    // Throws away the sounds made so far, so that the empty list expected at the end speaks for
    // the remover alone.
    played();

    driver().click("Makeup/demachiantTool");
    ticks(1);
    for (const char* look :
         {"lipColor", "lipPattern", "mcSprancene1", "rimelform1", "fardTwoColors", "mcBlush"}) {
        EXPECT_EQ(label(look), "none") << look;
    }
    EXPECT_EQ(frame("sparkleFard"), 2);
    EXPECT_EQ(frame("lipSparkle"), 2);
    EXPECT_TRUE(visible("mouthDefault"));
    EXPECT_TRUE(visible("spranceneDefault"));
    EXPECT_FALSE(visible("mcRimelDefault"));
    EXPECT_EQ(frame("mcOpenedEyes/Reye/Iris"), 3);
    // Eleven flags from the panel categories and one each from categories 6 and 9 make thirteen.
    EXPECT_EQ(makeup().stepsUsed.sum(0, 12), 13);
    EXPECT_TRUE(photoShown());
    EXPECT_TRUE(makeup().sndPants);
    // Blush was the last panel category tapped; neither the sparkle category after it nor the
    // remover changes what the shelf holds as current.
    EXPECT_EQ(makeup().shelf.CurrentCat, "panelBlushh");
    EXPECT_TRUE(played().empty());
}

TEST_F(MakeupGame, OnlyTheEyeshadowIrisAndBlushPanelsScroll) {
    for (std::string_view name : shelf_rows::kMakeupPanels) {
        const bool scrolls = name == "panelEyeColor1" || name == "panelEyeColor2" ||
                             name == "panelIris" || name == "panelBlushh";
        // A scrolling panel is an ItemPanel and the others are not, so the cast gives null for a
        // plain panel and its type alone answers the question.
        EXPECT_EQ(dynamic_cast<ItemPanel*>(&at("Makeup/" + std::string(name))) != nullptr, scrolls)
            << name;
    }
    // A scrolled item keeps its handler: the last blush lies far down the column.
    choose(11, "panelBlushh", 10);
    EXPECT_EQ(frame("mcBlush"), 10);
    // Shows that the item was reached by scrolling; with steps still at 0 the test would prove
    // nothing about scrolled items.
    EXPECT_GT(dynamic_cast<ItemPanel&>(at("Makeup/panelBlushh")).steps, 0);
}

// The chained shelf: a panel slides out before the next slides in, and a tap while a panel is
// still sliding in moves nothing but takes the new category.
TEST_F(MakeupGame, PanelsSlideOneAfterTheOtherAndATapDuringASlideMovesNothing) {
    const double open = makeup().shelf.defaultX;
    // With nothing open there is only the slide in, which is over within 0.6 seconds. Changing
    // panels takes two slides, the reason for the longer default wait of openCategory().
    openCategory(7, 0.6);
    EXPECT_EQ(at("Makeup/panelLipstickColor").x, open);

    // Half a second is chosen to fall between the two slides: long enough for the first panel to
    // park, too short for the second to arrive. A change to the slide times would upset this
    // number.
    openCategory(8, 0.5);  // the lip colour panel is out, the pattern panel starts in
    EXPECT_TRUE(makeup().shelf.isParked("panelLipstickColor"));
    EXPECT_GT(at("Makeup/panelLipstickPattern").x, open);
    seconds(0.6);
    EXPECT_TRUE(makeup().shelf.isOpen("panelLipstickPattern"));

    openCategory(8, 0.6);  // a second tap closes it
    EXPECT_TRUE(makeup().shelf.isParked("panelLipstickPattern"));

    // All panels are parked here, so this one starts at once and is still on its way after 0.2
    // seconds.
    openCategory(10, 0.2);  // sliding in ...
    openCategory(11, 0.0);  // ... so this tap, on the same page, moves nothing
    // CurrentCat follows the tap and not the screen: it names the blush panel while the iris panel
    // is the one that ends up open. To learn what is showing, ask isOpen().
    EXPECT_EQ(makeup().shelf.CurrentCat, "panelBlushh");
    EXPECT_EQ(makeup().shelf.previousItem, "panelIris");
    seconds(1.2);
    EXPECT_TRUE(makeup().shelf.isOpen("panelIris"));
    EXPECT_TRUE(makeup().shelf.isParked("panelBlushh"));
    // The open panel goes only after a tap on its own category and a further category tap.
    openCategory(12);
    EXPECT_TRUE(makeup().shelf.isOpen("panelIris"));
    openCategory(10, 0.0);
    openCategory(12);
    EXPECT_TRUE(makeup().shelf.isParked("panelIris"));
    EXPECT_TRUE(makeup().shelf.isOpen("panelSprancene1"));
}

TEST_F(MakeupGame, EveryPhotoBringsTheCongratulationAgain) {
    for (const auto& row : kPanelCategories) openCategory(row.category);
    openCategory(9);
    // Category 9 brought the total to twelve but does not run the photo check, so a panel category
    // has to follow.
    openCategory(1);
    ASSERT_TRUE(photoShown());
    played();
    for (int photo = 0; photo < 3; ++photo) {
        driver().click("Makeup/photoBut");
        seconds(1);
        EXPECT_TRUE(visible("endPop")) << "photo " << photo;
        // The popup is made visible first and grows only later: at one second it is shown at scale
        // 0, at three seconds it is full size. From the second photo on this also shows that the
        // scale is set back to 0 before it grows again.
        EXPECT_EQ(at("Makeup/endPop").scaleX, 0) << "photo " << photo;
        EXPECT_EQ(count(played(), "Hurray"), 1) << "photo " << photo;
        seconds(2);
        EXPECT_EQ(at("Makeup/endPop").scaleX, 1) << "photo " << photo;
    }
}

TEST_F(MakeupGame, ReplayBuildsAFreshStationAndHomeLeadsToTheLevelSelect) {
    for (const auto& row : kPanelCategories) openCategory(row.category);
    openCategory(6);
    choose(7, "panelLipstickColor", 2);
    choose(13, "panelSprancene2", 1);
    // Makes sure there is something to reset; otherwise the check of the same flag after the
    // replay would hold trivially.
    ASSERT_TRUE(makeup().sndAccessories);
    driver().click("Makeup/photoBut");
    seconds(3);
    ASSERT_EQ(at("Makeup/endPop").scaleX, 1);
    played();
    driver().press("Makeup/endPop/mcReply");
    ticks(3);
    EXPECT_TRUE(has(played(), "Click"));
    // The replay puts a new station behind the singleton. makeup() looks it up at each call, so it
    // may be used again after this check, but a reference taken before the replay must not be.
    ASSERT_NE(Makeup::singleton, nullptr);
    EXPECT_EQ(makeup().stepsUsed.sum(0, 13), 0);
    EXPECT_EQ(label("lipColor"), "none");
    EXPECT_EQ(label("mcSprancene2"), "none");
    EXPECT_FALSE(photoShown());
    EXPECT_FALSE(makeup().sndAccessories);

    driver().press("Makeup/mcBackMeniu");
    ticks(2);
    EXPECT_TRUE(has(played(), "Click"));
    // From here on makeup() must not be called, as it would dereference a null pointer.
    EXPECT_EQ(Makeup::singleton, nullptr);
    EXPECT_EQ(MainMenu::singleton->sceneFrame(), 3);
}

TEST_F(MakeupGame, TheShelfTurnsOverFivePagesWithItsDots) {
    // The shelf starts at step 0, so four turns reach the fifth page. The letter follows the step:
    // step 1 is "switchDotB" and step 4 is "switchDotE". The arrow named left is the one that
    // moves on to higher steps.
    for (int page = 1; page <= 4; ++page) {
        driver().click("Makeup/arrowLeft");
        seconds(0.6);
        EXPECT_EQ(makeup().pages.steps, page);
        EXPECT_EQ(frame(std::string("switchDot") + static_cast<char>('A' + page)), 2);
    }
    // On the last page the arrow that leads onward disappears, so a helper that turns pages cannot
    // rely on it being there.
    EXPECT_FALSE(visible("arrowLeft"));
    EXPECT_TRUE(onScreen("Makeup/shelfCat/item_14"));
    // A swipe to the right goes one page back, from step 4 to step 3. It starts on item 14 because
    // that button is sure to be on the screen.
    driver().swipe("Makeup/shelfCat/item_14", 1, 0);
    seconds(0.6);
    EXPECT_EQ(makeup().pages.steps, 3);
    EXPECT_TRUE(onScreen("Makeup/shelfCat/item_12"));
}

}  // namespace
}  // namespace game::test
