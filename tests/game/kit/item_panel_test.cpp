// The nine item panel members on "KitPanelsTest", one table of cases: a script of scroll actions
// and where each member's holder, `steps` and arrows end up.

#include "game/scenes/kit/item_panel.h"

#include <cmath>

#include "kit_game.h"
#include "kit_scenes.h"

namespace game::test {
namespace {

struct PanelCase {
    const char* member;
    // 'D'/'U': a tap on "arrowDown"/"arrowUp"; 'd'/'u': a swipe on the holder that scrolls down
    // (finger up) / up (finger down); each followed by 0.6 s, or by 5 ticks when prefixed with '!'.
    const char* script;
    double y;
    int steps;
    bool upShown;
    bool downShown;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.member << " \"" << c.script << "\"";
}

class ItemPanelTest : public KitGame, public ::testing::WithParamInterface<PanelCase> {
  protected:
    void SetUp() override { enter("KitPanelsTest", build<PlainTestScene>()); }

    ItemPanel& panel(std::string_view member) {
        return dynamic_cast<ItemPanel&>(driver().element(member));
    }

    void run(std::string_view member, std::string_view script) {
        ItemPanel& p = panel(member);
        for (std::size_t i = 0; i < script.size(); ++i) {
            // Swipes start on the column: mid-screen, or near its end when it has scrolled away.
            const engine::Rect column = p.holder().bounds(game->runtime().stage());
            const engine::Point onColumn{column.x + column.w / 2,
                                         std::min(column.bottom() - 10, 400.0)};
            const bool quick = script[i] == '!';
            if (quick) ++i;
            switch (script[i]) {
                case 'D':
                    driver().click(std::string(member) + "/arrowDown");
                    break;
                case 'U':
                    driver().click(std::string(member) + "/arrowUp");
                    break;
                case 'd':
                    driver().swipeAt(onColumn, 0, -1);
                    break;
                case 'u':
                    driver().swipeAt(onColumn, 0, +1);
                    break;
            }
            if (quick) {
                ticks(5);
            } else {
                seconds(0.6);
            }
        }
        ticks(quick(script) ? 40 : 1);
    }
    static bool quick(std::string_view script) {
        return script.find('!') != std::string_view::npos;
    }
};

TEST_P(ItemPanelTest, ScrollsWithinItsBoundsAsItsRowSays) {
    const PanelCase c = GetParam();
    run(c.member, c.script);
    ItemPanel& p = panel(c.member);
    if (std::isnan(c.y)) {
        // Off the regular positions: two quick steps from wherever the first had got to.
        EXPECT_GT(p.holder().y, -325);
        EXPECT_LT(p.holder().y, -125);
    } else {
        EXPECT_EQ(p.holder().y, c.y);
    }
    EXPECT_EQ(p.steps, c.steps);
    EXPECT_EQ(p.arrowUp().visible, c.upShown);
    EXPECT_EQ(p.arrowDown().visible, c.downShown);
}

constexpr double kOff = NAN;

INSTANTIATE_TEST_SUITE_P(
    Members, ItemPanelTest,
    ::testing::Values(
        // at the top: the up arrow hidden, a scroll up does nothing
        PanelCase{"interfacedreses", "", 75, 0, false, true},
        PanelCase{"interfacedreses", "u", 75, 0, false, true},
        PanelCase{"interfaceiris", "u", 75, 0, false, true},
        // the last step ends beyond the bottom; a scroll down that snaps puts it on the bound
        PanelCase{"interfacedreses", "DDDDDDD", -1325, 7, true, false},
        PanelCase{"interfacedreses", "DDDDDDDd", -1200, 7, true, false},
        PanelCase{"interfacedreses", "DDDDDDDdu", -1000, 6, true, true},
        PanelCase{"interfacetshirts", "DDDDDDDd", -1300, 7, true, false},
        PanelCase{"interfacepants", "DDDDDD", -1125, 6, true, false},
        PanelCase{"interfacepants", "DDDDDDU", -925, 5, true, true},
        PanelCase{"interfacepants", "DDDDDDd", -1100, 6, true, false},
        // steps past the arrows' reach by swiping; step 5 shows both arrows again
        PanelCase{"interfaceeye1c", "DD", -325, 2, true, false},
        PanelCase{"interfaceeye1c", "DDddd", -925, 5, true, true},
        PanelCase{"interfatablush", "DDD", -525, 3, true, false},
        PanelCase{"interfatablush", "DDDdd", -925, 5, true, true},
        // the per-tick clamp holds the holder on its bound while the tween runs on
        PanelCase{"interfaceeye2c", "DDD", -500, 3, true, false},
        PanelCase{"interfacehat", "DD", -225, 2, true, false},
        PanelCase{"interfacehat", "DDU", -25, 1, true, true},
        // members that snap only on the up arrow leave the holder beyond the bottom
        PanelCase{"interfaceaccesories", "D", -325, 1, true, true},
        PanelCase{"interfaceaccesories", "DD", -725, 2, true, false},
        PanelCase{"interfaceaccesories", "DDd", -725, 2, true, false},
        PanelCase{"interfaceaccesories", "DDU", -325, 1, true, true},
        PanelCase{"interfaceiris", "D", -25, 1, true, false},
        PanelCase{"interfaceiris", "Dd", -25, 1, true, false},
        PanelCase{"interfaceiris", "DU", 75, 0, false, true},
        // two quick taps: the second starts from where the first had got to
        PanelCase{"interfacedreses", "!DD", kOff, 2, true, true}));

TEST_F(ItemPanelTest, AnUpArrowTapSnapsOntoTheTopForEveryMember) {
    for (const ItemPanelMember& member : kItemPanelMembers) {
        ItemPanel& p = panel(member.name);
        p.holder().y = 200;  // beyond the top, as a scene could leave it
        p.onArrowUp();
        EXPECT_EQ(p.holder().y, 75) << member.name;
        EXPECT_EQ(p.steps, 0) << member.name;
    }
}

TEST_F(ItemPanelTest, ASwipeStartingOutsideTheHolderScrollsNothing) {
    ItemPanel& p = panel("interfacedreses");
    driver().swipeAt(driver().centreOf(p.arrowDown()), 0, -1);
    seconds(0.6);
    EXPECT_EQ(p.holder().y, 75);
    EXPECT_EQ(p.steps, 0);
}

TEST_F(ItemPanelTest, EveryMemberIsBoundUnderItsName) {
    for (const ItemPanelMember& member : kItemPanelMembers) {
        EXPECT_EQ(&panel(member.name).member(), &member);
        EXPECT_EQ(findItemPanelMember(member.name), &member);
    }
    EXPECT_EQ(findItemPanelMember("mcPanelShoes"), nullptr);
}

}  // namespace
}  // namespace game::test
