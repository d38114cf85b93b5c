#pragma once
// Item panels: a column "holder" of item buttons ("item_1", "item_2", ...) scrolled up and down
// by a vertical swipe on the holder or by the arrows "arrowUp" and "arrowDown". The bound is
// tested before a step starts, so the last step may end beyond it; depending on the member, an
// action towards a bound that finds the holder beyond it snaps it onto the bound, and two
// members clamp the holder on every tick. The nine members differ only in their row of
// kItemPanelMembers; each is bound to the content under its member name.

#include <array>
#include <span>
#include <string_view>

#include "engine/display/clip.h"
#include "engine/input/events.h"

namespace game {

// Which actions snap the holder back onto a bound it lies beyond.
enum class Snaps {
    UpArrow,  // only a tap on "arrowUp", onto the top
    All,      // both arrows and both swipe directions, onto their bound
};

struct ItemPanelMember {
    std::string_view name;
    int step = 200;  // `pass` in interfacetshirts
    int top = 75;    // `max` where the member has it
    int bottom = 0;  // `-minim` where the member has it
    Snaps snaps = Snaps::All;
    bool perTickClamp = false;  // checkLSCPosition
    // Arrow table: `steps` values that hide the up arrow, show both, hide the down arrow; any
    // other value leaves the arrows as they are.
    std::span<const int> upHidden, both, downHidden;
};

namespace item_panel_tables {
inline constexpr std::array<int, 1> kZero{0};
inline constexpr std::array<int, 1> kOne{1};
inline constexpr std::array<int, 1> kTwo{2};
inline constexpr std::array<int, 5> kOneToSixBut4{1, 2, 3, 5, 6};
inline constexpr std::array<int, 3> kSevenToNine{7, 8, 9};
inline constexpr std::array<int, 4> kOneToFiveBut4{1, 2, 3, 5};
inline constexpr std::array<int, 4> kSixToNine{6, 7, 8, 9};
inline constexpr std::array<int, 2> kOneFive{1, 5};
inline constexpr std::array<int, 6> kEye1DownHidden{2, 3, 6, 7, 8, 9};
inline constexpr std::array<int, 2> kOneTwo{1, 2};
inline constexpr std::array<int, 6> kEye2DownHidden{3, 5, 6, 7, 8, 9};
inline constexpr std::array<int, 3> kBlushBoth{1, 2, 5};
inline constexpr std::array<int, 5> kBlushDownHidden{3, 6, 7, 8, 9};
}  // namespace item_panel_tables

inline constexpr std::array<ItemPanelMember, 9> kItemPanelMembers{{
    {"interfaceaccesories", 400, 75, -425, Snaps::UpArrow, false, item_panel_tables::kZero,
     item_panel_tables::kOne, item_panel_tables::kTwo},
    {"interfacedreses", 200, 75, -1200, Snaps::All, false, item_panel_tables::kZero,
     item_panel_tables::kOneToSixBut4, item_panel_tables::kSevenToNine},
    {"interfacetshirts", 200, 75, -1300, Snaps::All, false, item_panel_tables::kZero,
     item_panel_tables::kOneToSixBut4, item_panel_tables::kSevenToNine},
    {"interfacepants", 200, 75, -1100, Snaps::All, false, item_panel_tables::kZero,
     item_panel_tables::kOneToFiveBut4, item_panel_tables::kSixToNine},
    {"interfacehat", 200, 75, -225, Snaps::UpArrow, true, item_panel_tables::kZero,
     item_panel_tables::kOne, item_panel_tables::kTwo},
    {"interfaceeye1c", 200, 75, -1100, Snaps::All, false, item_panel_tables::kZero,
     item_panel_tables::kOneFive, item_panel_tables::kEye1DownHidden},
    {"interfaceeye2c", 200, 75, -500, Snaps::All, true, item_panel_tables::kZero,
     item_panel_tables::kOneTwo, item_panel_tables::kEye2DownHidden},
    {"interfaceiris",
     100,
     75,
     -25,
     Snaps::UpArrow,
     false,
     item_panel_tables::kZero,
     {},
     item_panel_tables::kOne},
    {"interfatablush", 200, 75, -1100, Snaps::All, false, item_panel_tables::kZero,
     item_panel_tables::kBlushBoth, item_panel_tables::kBlushDownHidden},
}};

// The member of that name; nullptr for another name.
const ItemPanelMember* findItemPanelMember(std::string_view name);

class ItemPanel : public engine::Clip {
  public:
    static constexpr double kScrollSeconds = 0.5;

    ItemPanel(const engine::ClipInit& init, const ItemPanelMember& member);

    // Vertical offset +1 (finger down): scroll up; -1: scroll down.
    void onSwipe(const engine::SwipeEvent& event);
    void onArrowUp();
    void onArrowDown();
    void checkSteps();
    void checkLSCPosition();

    // Net steps scrolled down from the top.
    int steps = 0;
    const ItemPanelMember& member() const { return member_; }
    engine::Element& holder() const { return holder_; }
    engine::Element& arrowUp() const { return arrowUp_; }
    engine::Element& arrowDown() const { return arrowDown_; }

  protected:
    void onFirstFrame() override;

  private:
    enum class Action { Swipe, Arrow };
    void scrollUp(Action action);
    // Only members that snap on every action snap onto the bottom.
    void scrollDown();
    void scrollBy(double dy);

    const ItemPanelMember& member_;
    engine::Element& holder_;
    engine::Element& arrowUp_;
    engine::Element& arrowDown_;
};

}  // namespace game
