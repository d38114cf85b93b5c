#pragma once
// What the Nails station's rules read as data: where the strip and the item panel stand in each
// view, how fast the preparation zones go, which categories bring up the apply buttons, the
// hint frames, and the kinds of items in the panel told apart by a part of their names.

#include <array>
#include <string_view>

namespace game::nail_rows {

// The strip "buttons": its authored x during the preparation steps, then these.
inline constexpr double kStripHandView = -870;
inline constexpr double kStripFingerView = -2200;
// The item panel: at rest and after a nail form, while a category is open, when decorating
// begins and when a nail has just been chosen.
inline constexpr double kPanelRest = 700;
inline constexpr double kPanelOpen = 450;
inline constexpr double kPanelAside = 800;
inline constexpr double kSlideSeconds = 0.5;

// A fade zone under the tool loses this much alpha in a tick, and the bar grows by this much.
inline constexpr double kFadeStep = 0.02;
inline constexpr double kFadeProgress = 0.005;

// Preparation steps 1 to 3; 4 and above is decorating.
inline constexpr int kLastPrepStep = 3;
// The step whose tool plays its first child at every zone it touches (the file's dust).
inline constexpr int kDustStep = 2;
// Counters per zone kind, for steps 0 to 7.
inline constexpr int kStepCounters = 8;

// "mcHintsManicure": the frame while a tool is held and in decorating mode.
inline constexpr int kQuietHintFrame = 7;
// The nail hints of "bodyM" rest on this frame (nothing) once a nail has been chosen.
inline constexpr int kNailHintRestFrame = 100;

inline constexpr int kNails = 5;
inline constexpr int kRings = 6;
inline constexpr int kBracelets = 6;

// Categories whose items finish a look: opening one shows "applyBut" and "doneBut".
inline constexpr std::array<int, 2> kApplyCategories{3, 4};

// The kinds of panel items, told by a part of the name (tested in this order).
enum class ItemKind { None, NailForm, Ring, Color, Pattern, Bracelet };
struct ItemKindRow {
    std::string_view part;
    ItemKind kind;
};
inline constexpr std::array<ItemKindRow, 5> kItemKinds{{
    {"nail", ItemKind::NailForm},
    {"acc", ItemKind::Ring},
    {"color", ItemKind::Color},
    {"pat", ItemKind::Pattern},
    {"bratara", ItemKind::Bracelet},
}};

constexpr ItemKind itemKindOf(std::string_view name) {
    for (const ItemKindRow& row : kItemKinds) {
        if (name.find(row.part) != std::string_view::npos) return row.kind;
    }
    return ItemKind::None;
}

}  // namespace game::nail_rows
