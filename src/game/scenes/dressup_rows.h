#pragma once
// The Dress-up station's rules as data: the six categories with their panels and item counts,
// the frame each item shows on its layer, the accessory each panel item toggles, and the items
// that speak, with the once-only flag each shares.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace game::dressup_rows {

enum class Family { TShirt, Pants, Dress, Shoe, Accessory, Hat };

struct Category {
    std::string_view button;  // the category's button in "shelfCat"
    std::string_view panel;   // its item panel, a child of the scene
    Family family;
    int items;  // the panel's item buttons "item_1" .. "item_<items>"
    int step;   // the entry of `stepsUsed` the first tap sets
    // The item handlers' names, "onItem" + k + suffix: the keys of their wiring.
    std::string_view handlerSuffix;
};

inline constexpr std::array<Category, 6> kCategories{{
    {"item_1", "mcPanelShirts", Family::TShirt, 12, 0, "TShirts"},
    {"item_2", "mcPanelPants", Family::Pants, 12, 1, "Pants"},
    {"item_3", "mcPanelDresses", Family::Dress, 13, 2, "Dress"},
    {"item_4", "mcPanelShoes", Family::Shoe, 7, 3, "Shoe"},
    {"item_5", "mcPanelAcc", Family::Accessory, 13, 4, "ACC"},
    {"item_6", "mcPanelHats", Family::Hat, 6, 5, "Hat"},
}};

// The clothing layers, children of the scene.
inline constexpr std::string_view kTShirts = "tshirts";
inline constexpr std::string_view kPants = "pants";
inline constexpr std::string_view kDresses = "dresses";
inline constexpr std::string_view kShoes = "shoes";
inline constexpr std::string_view kHat = "hat";
inline constexpr std::string_view kAccessories = "accessories";

// T-shirts and pants stand empty on this frame, labelled "none"; the handlers test the number.
inline constexpr int kEmptyFrame = 13;
// What a t-shirt brings along when no pants are worn, and pants when no t-shirt is.
inline constexpr int kPartnerPantsFrame = 3;
inline constexpr int kPartnerTShirtFrame = 1;
inline constexpr std::string_view kNone = "none";
// The dress layer's empty frame once a t-shirt or pants took the dress off.
inline constexpr std::string_view kNoneB = "noneB";

// T-shirt and pants item k shows frame kTopFrames[k - 1]: each run of three runs backwards.
inline constexpr std::array<int, 12> kTopFrames{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
// Dress item k shows frame kDressFrames[k - 1]; frame 8 is shown by no item.
inline constexpr std::array<int, 13> kDressFrames{2, 1, 4, 3, 6, 5, 7, 10, 9, 11, 12, 14, 13};
inline constexpr int kShoeFrames = 7;
inline constexpr int kHatFrames = 6;

// Accessory item k toggles the child kAccessoryTargets[k - 1] of "accessories".
inline constexpr std::array<std::string_view, 13> kAccessoryTargets{
    "item_11", "item_12", "item_13", "item_4", "item_2", "item_3", "item_10",
    "item_5",  "item_8",  "item_6",  "item_9", "item_7", "item_1"};
// Accessory items 1 to 3 exclude each other; items 1 to 9 sparkle on every tap.
inline constexpr int kExclusiveAccessories = 3;
inline constexpr int kSparklingAccessories = 9;

// The flags that make a sound once-only; set when their sound plays.
enum class Once { Never, SndDress, SndHair, SndShoes, SndAccessories };

struct ItemSound {
    Family family;
    int item;
    std::string_view sound;
    Once once;  // Never: the sound plays at every choice
};

inline constexpr std::array<ItemSound, 12> kItemSounds{{
    {Family::TShirt, 1, "Ilikeit", Once::SndDress},
    {Family::Pants, 1, "Muchbetter", Once::SndHair},
    {Family::Pants, 8, "ILoveit", Once::Never},
    {Family::Dress, 3, "Ilikeit", Once::SndHair},
    {Family::Dress, 7, "ILoveit", Once::Never},
    {Family::Dress, 9, "Perfect", Once::Never},
    {Family::Dress, 11, "Muchbetter", Once::SndShoes},
    {Family::Shoe, 3, "Ilikeit", Once::Never},
    {Family::Shoe, 7, "Muchbetter", Once::Never},
    {Family::Accessory, 1, "Perfect", Once::Never},
    {Family::Accessory, 7, "Ilikeit", Once::Never},
    {Family::Hat, 1, "ILoveit", Once::SndAccessories},
}};

// The frame item `item` (from 1) shows in `frames`; none outside the table.
inline std::optional<int> frameOf(std::span<const int> frames, int item) {
    if (item < 1 || item > static_cast<int>(frames.size())) return std::nullopt;
    return frames[static_cast<std::size_t>(item - 1)];
}

inline const ItemSound* soundOf(Family family, int item) {
    for (const ItemSound& s : kItemSounds) {
        if (s.family == family && s.item == item) return &s;
    }
    return nullptr;
}

}  // namespace game::dressup_rows
