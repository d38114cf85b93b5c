// The Dress-up station through the scene host with the real content: the start state, every
// item of every panel reached and put on, the families' rules, the accessories, the voices and
// their shared once-only flags, the shelf, the photo and its congratulation.

#include <array>
#include <string>

#include "dressup_game.h"
#include "game/scenes/dressup_rows.h"
#include "game/scenes/kit/item_panel.h"

namespace game::test {
namespace {

using dressup_rows::Family;

// Fixture setup empties the sound list just before it enters the station, so "LetsDressup" can
// only come from the entry itself.
TEST_F(DressupGame, StartsUndressedWithEveryPanelParkedAndNoPhoto) {
    EXPECT_TRUE(has(played(), "LetsDressup"));
    EXPECT_EQ(frame("tshirts"), dressup_rows::kEmptyFrame);
    EXPECT_EQ(frame("pants"), dressup_rows::kEmptyFrame);
    // These layers rest on the label "none", whereas T-shirts and pants rest on a fixed empty
    // frame number. A second empty label, "noneB", appears on the dresses once another garment has
    // replaced them.
    for (const char* layer : {"dresses", "shoes", "hat", "accessories"}) {
        EXPECT_EQ(frame(layer), frameOf(layer, "none")) << layer;
    }
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(accessoryShown("item_" + std::to_string(k))) << k;
    for (const auto& category : dressup_rows::kCategories) {
        // A closed panel waits at one and a half times the shelf's defaultX and an open one stands
        // at defaultX itself. The later shelf tests tell open from closed by these two positions.
        EXPECT_EQ(panelX(category.panel), 1.5 * dressup().shelf.defaultX) << category.panel;
        EXPECT_FALSE(onScreen("Dressup/" + std::string(category.panel) + "/holder/item_1"))
            << category.panel;
    }
    EXPECT_FALSE(driver().visible("Dressup/photoBut"));
    // With no steps taken the strip is on its first page. tapCategory uses arrowRight to fetch
    // buttons lying left of the stage, and here that arrow is hidden.
    EXPECT_EQ(dressup().pages.steps, 0);
    EXPECT_FALSE(driver().visible("Dressup/arrowRight"));
    EXPECT_TRUE(driver().visible("Dressup/switchDotA"));
}

// The five panels that scroll are item panels with their own member; the shoes do not scroll.
TEST_F(DressupGame, ThePanelsAreTheirItemPanelMembers) {
    struct Case {
        const char* panel;
        const char* member;
    };
    // The member names are compared letter for letter, so their odd spellings have to stay as they
    // are here unless the panels change too.
    for (Case c :
         {Case{"mcPanelShirts", "interfacetshirts"}, Case{"mcPanelPants", "interfacepants"},
          Case{"mcPanelDresses", "interfacedreses"}, Case{"mcPanelAcc", "interfaceaccesories"},
          Case{"mcPanelHats", "interfacehat"}}) {
        // The cast is done on a pointer, so a panel of another type gives null and a readable
        // failure instead of the exception a reference cast would throw.
        auto* panel = dynamic_cast<ItemPanel*>(&at(std::string("Dressup/") + c.panel));
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_EQ(panel->member().name, c.member);
    }
    EXPECT_EQ(dynamic_cast<ItemPanel*>(&at("Dressup/mcPanelShoes")), nullptr);
}

// Every item of the clothing panels comes into its window and puts on the frame of the table.
struct FrameCase {
    // Counted from 1, as tapCategory and the button names count; the test subtracts 1 to index
    // kCategories.
    int category;
    const char* layer;
    std::vector<int> frames;  // item k shows frames[k - 1]
};

// Each row of the table becomes a test of its own and runs the fixture's SetUp again, so no family
// inherits clothes or an open panel from another.
class DressupFrames : public DressupGame, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(DressupFrames, EveryItemIsReachedAndShowsItsFrame) {
    const FrameCase& c = GetParam();
    const auto& category = dressup_rows::kCategories[static_cast<std::size_t>(c.category - 1)];
    // The tap helpers use fatal assertions, which leave only the helper. This wrapper ends the
    // test too, so a category that can't be reached doesn't set off a run of misleading item
    // failures.
    ASSERT_NO_FATAL_FAILURE(tapCategory(c.category));
    // The items are tapped in order in one open panel, so from the second on each must replace the
    // garment before it as well as scroll into reach.
    for (int k = 1; k <= static_cast<int>(c.frames.size()); ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        ASSERT_NO_FATAL_FAILURE(tapItem(category.panel, k));
        EXPECT_EQ(frame(c.layer), c.frames[static_cast<std::size_t>(k - 1)]);
    }
}

// Button order is not frame order. T-shirts and pants run backwards within each group of three, so
// item 1 shows frame 3 and item 4 shows frame 6. Dresses follow no such rule: item 8 shows frame
// 10 and item 12 shows frame 14. Category 5 is absent because accessories are separate children
// switched on and off, not frames of one layer.
INSTANTIATE_TEST_SUITE_P(
    Families, DressupFrames,
    ::testing::Values(FrameCase{1, "tshirts", {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
                      FrameCase{2, "pants", {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
                      FrameCase{3, "dresses", {2, 1, 4, 3, 6, 5, 7, 10, 9, 11, 12, 14, 13}},
                      FrameCase{4, "shoes", {1, 2, 3, 4, 5, 6, 7}},
                      FrameCase{6, "hat", {1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.layer); });

// Each accessory is checked straight after its tap, because a later one may take it off: accessory
// 2 hides accessory 1.
TEST_F(DressupGame, EveryAccessoryButtonIsReachedAndPutsOnItsAccessory) {
    ASSERT_NO_FATAL_FAILURE(tapCategory(5));
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE("accessory " + std::to_string(k));
        ASSERT_NO_FATAL_FAILURE(tapItem("mcPanelAcc", k));
        EXPECT_TRUE(
            accessoryShown(dressup_rows::kAccessoryTargets[static_cast<std::size_t>(k - 1)]));
    }
}

// Choosing a T-shirt with nothing on also dresses the legs, in pants frame 3. Item 5 happens to
// show frame 5, the middle of its group of three.
TEST_F(DressupGame, ATShirtFromTheStartBringsPantsThreeAndEmptiesTheDress) {
    dressup().chooseItem(Family::TShirt, 5);
    EXPECT_EQ(frame("tshirts"), 5);
    EXPECT_EQ(frame("pants"), 3);
    EXPECT_EQ(frame("dresses"), frameOf("dresses", "noneB"));
    // Guards the check above: if both labels named the same frame, an untouched dress layer would
    // pass as an emptied one.
    EXPECT_NE(frameOf("dresses", "noneB"), frameOf("dresses", "none"));
}

// T-shirt 4 shows frame 6 and brings pants frame 3. Pants 2 then replace only the pants, with
// frame 2.
TEST_F(DressupGame, PantsOverATShirtKeepTheTShirt) {
    dressup().chooseItem(Family::TShirt, 4);
    dressup().chooseItem(Family::Pants, 2);
    EXPECT_EQ(frame("tshirts"), 6);
    EXPECT_EQ(frame("pants"), 2);
}

TEST_F(DressupGame, ADressTakesBothOffAndPantsAfterItBringATShirtBack) {
    dressup().chooseItem(Family::TShirt, 1);
    dressup().chooseItem(Family::Pants, 4);
    // Dress 12 shows frame 14 and has to clear both other layers, which by now show frames 3 and
    // 6.
    dressup().chooseItem(Family::Dress, 12);
    EXPECT_EQ(frame("dresses"), 14);
    EXPECT_EQ(frame("tshirts"), dressup_rows::kEmptyFrame);
    EXPECT_EQ(frame("pants"), dressup_rows::kEmptyFrame);

    dressup().chooseItem(Family::Pants, 10);
    EXPECT_EQ(frame("pants"), 12);
    // The T-shirt that comes back is frame 1, not the frame 3 worn before the dress, so the
    // earlier choice is not remembered.
    EXPECT_EQ(frame("tshirts"), 1);
    EXPECT_EQ(frame("dresses"), frameOf("dresses", "noneB"));
    // Choosing items never counts as a step.
    EXPECT_EQ(dressup().stepsUsed.sum(0, 10), 0);
}

TEST_F(DressupGame, AnItemOutsideItsFamilyChangesNothing) {
    dressup().chooseItem(Family::TShirt, 2);
    played();
    // Items count from 1, and the longest families, dresses and accessories, have 13. That puts 0
    // and 14 outside all six families, one just below the range and one just above it.
    for (Family family : {Family::TShirt, Family::Pants, Family::Dress, Family::Shoe,
                          Family::Accessory, Family::Hat}) {
        dressup().chooseItem(family, 0);
        dressup().chooseItem(family, 14);
    }
    EXPECT_EQ(frame("tshirts"), 2);
    EXPECT_EQ(frame("pants"), 3);
    // A refused item must be silent as well, without even the sparkle.
    EXPECT_TRUE(played().empty());
}

// Button numbers differ from child names: accessory 1 shows item_11 and accessory 2 shows item_12.
TEST_F(DressupGame, TheFirstThreeAccessoriesExcludeEachOther) {
    dressup().chooseItem(Family::Accessory, 1);
    EXPECT_TRUE(accessoryShown("item_11"));
    dressup().chooseItem(Family::Accessory, 2);
    EXPECT_TRUE(accessoryShown("item_12"));
    EXPECT_FALSE(accessoryShown("item_11"));
    // Choosing a worn accessory again takes it off. All three must then be hidden, so accessory 1,
    // which was pushed out earlier, does not return.
    dressup().chooseItem(Family::Accessory, 2);
    for (const char* child : {"item_11", "item_12", "item_13"})
        EXPECT_FALSE(accessoryShown(child)) << child;

    // The others combine freely with them and with each other.
    dressup().chooseItem(Family::Accessory, 3);
    dressup().chooseItem(Family::Accessory, 4);
    dressup().chooseItem(Family::Accessory, 5);
    for (const char* child : {"item_13", "item_4", "item_2"})
        EXPECT_TRUE(accessoryShown(child)) << child;
}

TEST_F(DressupGame, AccessoriesSparkleUpToNineAndTheFirstSaysPerfectEvenWhenHiding) {
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE("accessory " + std::to_string(k));
        const std::string child(dressup_rows::kAccessoryTargets[static_cast<std::size_t>(k - 1)]);
        // The first choice puts the accessory on and the second takes it off. Each one is
        // therefore gone before the next k, and the exclusion among the first three can't disturb
        // the result.
        for (bool showing : {true, false}) {
            dressup().chooseItem(Family::Accessory, k);
            EXPECT_EQ(accessoryShown(child), showing);
            // Reading the sounds also empties the list, so one reading is kept for both checks.
            const auto sounds = played();
            EXPECT_EQ(has(sounds, "Sparkle"), k <= 9);
            EXPECT_EQ(has(sounds, "Perfect"), k == 1);
        }
    }
}

// Every voice of the table: "every" ones speak at each choice, the others only the first time.
struct VoiceCase {
    Family family;
    int item;
    const char* voice;
    bool everyChoice;
};

TEST_F(DressupGame, ItemsSpeakTheirVoiceAtEveryOrOnlyTheFirstChoice) {
    constexpr std::array<VoiceCase, 12> kVoices{{
        {Family::TShirt, 1, "Ilikeit", false},
        {Family::Pants, 1, "Muchbetter", false},
        {Family::Pants, 8, "ILoveit", true},
        {Family::Dress, 3, "Ilikeit", false},
        {Family::Dress, 7, "ILoveit", true},
        {Family::Dress, 9, "Perfect", true},
        {Family::Dress, 11, "Muchbetter", false},
        {Family::Shoe, 3, "Ilikeit", true},
        {Family::Shoe, 7, "Muchbetter", true},
        {Family::Accessory, 1, "Perfect", true},
        {Family::Accessory, 7, "Ilikeit", true},
        {Family::Hat, 1, "ILoveit", false},
    }};
    // The same item is chosen twice in each visit: the first choice must speak once, and the
    // second tells the repeating voices from the others. For accessory 1 the second choice takes
    // it off, yet it still speaks.
    for (const VoiceCase& c : kVoices) {
        SCOPED_TRACE(std::string(c.voice) + " of item " + std::to_string(c.item));
        // Pants 1 and dress 3 share a flag: each is checked on a fresh visit.
        MainMenu::singleton->replyGame("Dressup");
        seconds(3);
        // Emptied after the re-entry, so that sounds from the station's opening are not counted as
        // the item's.
        played();
        dressup().chooseItem(c.family, c.item);
        EXPECT_EQ(count(played(), c.voice), 1);
        dressup().chooseItem(c.family, c.item);
        EXPECT_EQ(count(played(), c.voice), c.everyChoice ? 1 : 0);
    }
    // An item off the table plays only the sparkle.
    dressup().chooseItem(Family::Pants, 2);
    // The whole list is compared, so any voice or extra sound beside the single sparkle fails.
    EXPECT_EQ(played(), std::vector<std::string>{"Sparkle"});
}

TEST_F(DressupGame, PantsOneAndDressThreeShareOneVoiceInBothOrders) {
    struct Case {
        Family first;
        int firstItem;
        const char* firstVoice;
        Family second;
        int secondItem;
        const char* secondVoice;
    };
    // The second case mirrors the first. Its first voice is heard only if replyGame has cleared
    // the flag that the first case set.
    for (Case c : {Case{Family::Pants, 1, "Muchbetter", Family::Dress, 3, "Ilikeit"},
                   Case{Family::Dress, 3, "Ilikeit", Family::Pants, 1, "Muchbetter"}}) {
        SCOPED_TRACE(c.firstVoice);
        MainMenu::singleton->replyGame("Dressup");
        ticks(2);
        played();
        dressup().chooseItem(c.first, c.firstItem);
        EXPECT_TRUE(has(played(), c.firstVoice));
        dressup().chooseItem(c.second, c.secondItem);
        const auto sounds = played();
        EXPECT_FALSE(has(sounds, c.secondVoice));
        EXPECT_TRUE(has(sounds, "Sparkle"));
        // Whichever item comes first sets this flag, and the other then keeps its sparkle but
        // loses its voice.
        EXPECT_TRUE(dressup().sndHair);
    }
}

TEST_F(DressupGame, ItemsAnswerOnceHoweverOftenTheirCategoryIsTapped) {
    // Each tap on the same category toggles its panel: open, closed, open. An odd number of taps
    // is needed to leave it open for the item tap below.
    for (int tap = 0; tap < 3; ++tap) ASSERT_NO_FATAL_FAILURE(tapCategory(2));
    EXPECT_EQ(panelX("mcPanelPants"), dressup().shelf.defaultX);
    played();
    ASSERT_NO_FATAL_FAILURE(tapItem("mcPanelPants", 8));
    const auto sounds = played();
    // The panel has been opened twice by now. If every opening attached another listener to the
    // items, one tap would sparkle twice.
    EXPECT_EQ(count(sounds, "Sparkle"), 1);
    EXPECT_EQ(count(sounds, "ILoveit"), 1);
    EXPECT_EQ(frame("pants"), 8);
}

TEST_F(DressupGame, TheShelfClosesTheOpenPanelAndOpensTheNext) {
    ASSERT_NO_FATAL_FAILURE(tapCategory(1));
    EXPECT_EQ(panelX("mcPanelShirts"), dressup().shelf.defaultX);
    // The category's own "Click" and the shelf's.
    EXPECT_EQ(count(played(), "Click"), 2);
    ASSERT_NO_FATAL_FAILURE(tapCategory(2));
    EXPECT_EQ(panelX("mcPanelShirts"), 1.5 * dressup().shelf.defaultX);
    EXPECT_EQ(panelX("mcPanelPants"), dressup().shelf.defaultX);
    ASSERT_NO_FATAL_FAILURE(tapCategory(2));
    // A second tap on the open category parks its panel and opens no other.
    EXPECT_EQ(panelX("mcPanelPants"), 1.5 * dressup().shelf.defaultX);
    // Both names still point at the pants although that panel is closed, so they can't be used to
    // tell whether a panel is open; only its position shows that.
    EXPECT_EQ(dressup().shelf.CurrentCat, "mcPanelPants");
    EXPECT_EQ(dressup().shelf.previousItem, "mcPanelPants");
}

TEST_F(DressupGame, ATapDuringASlideInLeavesTwoPanelsOpenUntilTheNextTap) {
    // Waiting 0.2 seconds instead of the usual 0.6 puts the next tap in the middle of the shirts
    // panel's slide.
    ASSERT_NO_FATAL_FAILURE(tapCategory(1, 0.2));
    ASSERT_NO_FATAL_FAILURE(tapCategory(2, 1));
    EXPECT_EQ(panelX("mcPanelShirts"), dressup().shelf.defaultX);
    EXPECT_EQ(panelX("mcPanelPants"), dressup().shelf.defaultX);
    // The next tap must park both open panels, not just the one opened last.
    ASSERT_NO_FATAL_FAILURE(tapCategory(4, 1));
    EXPECT_EQ(panelX("mcPanelShirts"), 1.5 * dressup().shelf.defaultX);
    EXPECT_EQ(panelX("mcPanelPants"), 1.5 * dressup().shelf.defaultX);
    EXPECT_EQ(panelX("mcPanelShoes"), dressup().shelf.defaultX);
}

TEST_F(DressupGame, ThePhotoComesAtTheSixthDifferentCategoryAndNotAfterSixTapsOnOne) {
    // Six taps on one category count as one step, so after the four categories below only five are
    // used and the button stays hidden.
    for (int tap = 0; tap < 6; ++tap) ASSERT_NO_FATAL_FAILURE(tapCategory(3));
    EXPECT_FALSE(driver().visible("Dressup/photoBut"));
    for (int k : {1, 2, 4, 5}) ASSERT_NO_FATAL_FAILURE(tapCategory(k));
    EXPECT_FALSE(driver().visible("Dressup/photoBut"));
    ASSERT_NO_FATAL_FAILURE(tapCategory(6));
    EXPECT_TRUE(driver().visible("Dressup/photoBut"));
    // Every slot holds 1, even though category 3 was tapped six times: a slot marks use and does
    // not count taps.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(dressup().stepsUsed[i], 1) << i;
    EXPECT_EQ(dressup().stepsUsed.sum(6, 10), 0);
}

TEST_F(DressupGame, EveryPhotoFlashEndsInTheCongratulation) {
    // Visiting all six categories is what brings up the photo button.
    for (int k = 1; k <= 6; ++k) ASSERT_NO_FATAL_FAILURE(tapCategory(k));
    for (int photo = 0; photo < 2; ++photo) {
        SCOPED_TRACE("photo " + std::to_string(photo + 1));
        played();
        driver().click("Dressup/photoBut");
        seconds(1);
        EXPECT_TRUE(driver().visible("Dressup/endPop"));
        // After one second the pop-up is visible but still at scale 0, and it grows to full size
        // later. In the second round this also shows that it starts again from 0 after ending the
        // first at 1.
        EXPECT_EQ(at("Dressup/endPop").scaleX, 0);
        EXPECT_TRUE(has(played(), "Hurray"));
        seconds(3);
        EXPECT_EQ(at("Dressup/endPop").scaleX, 1);
    }
}

}  // namespace
}  // namespace game::test
