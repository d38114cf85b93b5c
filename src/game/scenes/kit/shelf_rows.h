/*
 * Constant rows that configure the category shelves: the panels a shelf handles, its reference
 * panel and its way of switching between them. Makeup hands its row to its shelf, and also walks
 * the panel array to mask the item holders and to list the content it expects, so an edit there
 * reaches all three.
 */
#pragma once
// The shelves of Cleaning, Dress-up and Makeup.

#include <array>
#include <string_view>

#include "game/scenes/kit/category_shelf.h"

namespace game::shelf_rows {

inline constexpr std::array<std::string_view, 1> kCleaningPanels{"panouAccesorii"};
inline constexpr ShelfDef kCleaning{
    .variant = ShelfVariant::ChainedToggle,
    .referencePanel = "panouAccesorii",
    .panels = kCleaningPanels,
};

inline constexpr std::array<std::string_view, 6> kDressupPanels{
    "mcPanelShoes", "mcPanelDresses", "mcPanelPants", "mcPanelShirts", "mcPanelAcc", "mcPanelHats"};
// The same six names as kDressupPanels in another order, hats and accessories first. The two lists
// are separate, so a panel added to one has to be added to the other by hand.
inline constexpr std::array<std::string_view, 6> kDressupCloseOrder{
    "mcPanelHats", "mcPanelAcc", "mcPanelShoes", "mcPanelDresses", "mcPanelPants", "mcPanelShirts"};
inline constexpr ShelfDef kDressup{
    .variant = ShelfVariant::CloseAndOpen,
    .referencePanel = "mcPanelShoes",
    .panels = kDressupPanels,
    .closeOrder = kDressupCloseOrder,
    .clickSound = true,
};

// These are instance names looked up in the scene exactly as spelled, so an odd spelling such as
// "panelBlushh" has to match the content and can't be tidied here alone.
inline constexpr std::array<std::string_view, 14> kMakeupPanels{
    "panelLipstickColor", "panelLipstickPattern", "panelBlush",       "panelBlushh",
    "panelRimelColor3",   "panelRimelColor2",     "panelRimelColor1", "panelIris",
    "panelEyeColor2",     "panelEyeColor1",       "panelFard",        "panelSprancene1",
    "panelSprancene2",    "panelSprancene3"};
inline constexpr ShelfDef kMakeup{
    .variant = ShelfVariant::ChainedToggle,
    .referencePanel = "panelLipstickColor",
    .panels = kMakeupPanels,
};

}  // namespace game::shelf_rows
