#pragma once
// The Makeup station's rules as rows of data: the fourteen categories of the shelf, the twelve
// item families they open, and the sparkle and sounds of every item. The scene reads them with
// one category handler and one item handler; no family has code of its own.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace game::makeup_rows {

// The once-only sounds: each plays while its flag is false and sets it. The flags are shared by
// every item that names them, and keep the names the rules give them.
enum class Once { sndHair, sndAccessories, sndPants };

struct OnceSound {
    std::string_view sound;
    Once flag;
};

// One item's marking: the step sparkle, a once-only sound, a sound every time (played after
// the once-only one).
struct ItemRow {
    bool sparkle = false;
    std::optional<OnceSound> once = {};
    std::string_view everyTime = {};
};

inline constexpr ItemRow Sparkles{.sparkle = true};
inline constexpr ItemRow Plain{};
inline constexpr ItemRow MuchbetterOnce{.sparkle = true,
                                        .once = OnceSound{"Muchbetter", Once::sndAccessories}};
inline constexpr ItemRow MuchbetterOnceThenILoveit{
    .sparkle = true, .once = OnceSound{"Muchbetter", Once::sndAccessories}, .everyTime = "ILoveit"};
inline constexpr ItemRow MuchbetterEveryTime{.sparkle = true, .everyTime = "Muchbetter"};
inline constexpr ItemRow IlikeitOnce{.sparkle = true, .once = OnceSound{"Ilikeit", Once::sndHair}};
inline constexpr ItemRow PerfectOnce{.sparkle = true, .once = OnceSound{"Perfect", Once::sndPants}};

// clang-format off
inline constexpr std::array<ItemRow, 5> kLipColorItems{{MuchbetterEveryTime, Sparkles, Plain, Plain, Plain}};
inline constexpr std::array<ItemRow, 5> kLipPatternItems{{Sparkles, Sparkles, Sparkles, Plain, Plain}};
inline constexpr std::array<ItemRow, 8> kSprancene1Items{{Sparkles, Sparkles, Plain, Plain, Plain, Sparkles, Plain, Sparkles}};
inline constexpr std::array<ItemRow, 8> kSprancene2Items{{MuchbetterOnce, Sparkles, Sparkles, Plain, Plain, Plain, Sparkles, Sparkles}};
inline constexpr std::array<ItemRow, 8> kSprancene3Items{{MuchbetterOnceThenILoveit, Sparkles, Sparkles, Plain, Plain, Plain, Plain, Sparkles}};
inline constexpr std::array<ItemRow, 5> kRimelItems{{Sparkles, Sparkles, Sparkles, Plain, Plain}};
inline constexpr std::array<ItemRow, 5> kRimel3Items{{Sparkles, MuchbetterOnce, Sparkles, Sparkles, Sparkles}};
inline constexpr std::array<ItemRow, 10> kFardOneItems{{IlikeitOnce, MuchbetterOnce, Sparkles, Sparkles, Sparkles, Plain, Plain, Plain, Plain, Plain}};
inline constexpr std::array<ItemRow, 10> kFardTwoItems{{IlikeitOnce, Sparkles, Sparkles, Sparkles, Plain, Plain, Plain, Sparkles, Plain, Sparkles}};
inline constexpr std::array<ItemRow, 6> kIrisItems{{PerfectOnce, PerfectOnce, PerfectOnce, PerfectOnce, PerfectOnce, PerfectOnce}};
inline constexpr std::array<ItemRow, 10> kBlushItems{{Sparkles, Sparkles, Sparkles, Sparkles, Sparkles, Sparkles, Sparkles, Sparkles, Sparkles, Sparkles}};
// clang-format on

// One item family: the panel its category opens, its items ("item_" followed by firstItem,
// firstItem + 1, ... in the panel's "holder", giving looks 1, 2, ...) and what a look changes.
struct Family {
    std::string_view suffix;  // of the handlers: "onItem1LipColor"
    std::string_view wiring;  // "addLipColorListeners"
    std::string_view panel;
    int firstItem = 1;
    std::span<const ItemRow> items;
    std::string_view shows;                    // shows the look's frame; empty: the irises
    std::span<const std::string_view> rivals;  // show "none"
    std::string_view hides;                    // the bare look it covers
    std::string_view sparklePoint;
};

inline constexpr std::array<std::string_view, 1> kLipColorRivals{"lipPattern"};
inline constexpr std::array<std::string_view, 1> kLipPatternRivals{"lipColor"};
inline constexpr std::array<std::string_view, 2> kSprancene1Rivals{"mcSprancene2", "mcSprancene3"};
inline constexpr std::array<std::string_view, 2> kSprancene2Rivals{"mcSprancene1", "mcSprancene3"};
inline constexpr std::array<std::string_view, 2> kSprancene3Rivals{"mcSprancene1", "mcSprancene2"};
inline constexpr std::array<std::string_view, 2> kRimel1Rivals{"rimelform2", "rimelform3"};
inline constexpr std::array<std::string_view, 2> kRimel2Rivals{"rimelform1", "rimelform3"};
inline constexpr std::array<std::string_view, 2> kRimel3Rivals{"rimelform1", "rimelform2"};
inline constexpr std::array<std::string_view, 1> kFardOneRivals{"fardTwoColors"};
inline constexpr std::array<std::string_view, 1> kFardTwoRivals{"fardOneColors"};

enum FamilyIndex {
    LipColor,
    LipPattern,
    Sprancene1,
    Sprancene2,
    Sprancene3,
    Rimel1F,
    Rimel2F,
    Rimel3F,
    FardOneClr,
    FardTwoClr,
    IrisColor,
    Blush
};

inline constexpr std::array<Family, 12> kFamilies{{
    {"LipColor", "addLipColorListeners", "panelLipstickColor", 1, kLipColorItems, "lipColor",
     kLipColorRivals, "mouthDefault", "lipColor"},
    {"LipPattern", "addLipPatternListeners", "panelLipstickPattern", 1, kLipPatternItems,
     "lipPattern", kLipPatternRivals, "mouthDefault", "lipPattern"},
    {"Sprancene1", "addSprancene1Listeners", "panelSprancene1", 1, kSprancene1Items, "mcSprancene1",
     kSprancene1Rivals, "spranceneDefault", "mcSprancene1"},
    {"Sprancene2", "addSprancene2Listeners", "panelSprancene2", 1, kSprancene2Items, "mcSprancene2",
     kSprancene2Rivals, "spranceneDefault", "mcSprancene1"},
    {"Sprancene3", "addSprancene3Listeners", "panelSprancene3", 1, kSprancene3Items, "mcSprancene3",
     kSprancene3Rivals, "spranceneDefault", "mcSprancene1"},
    {"Rimel1F",
     "addRimel1FListeners",
     "panelRimelColor1",
     1,
     kRimelItems,
     "rimelform1",
     kRimel1Rivals,
     {},
     "rimelform1"},
    {"Rimel2F",
     "addRimel2FListeners",
     "panelRimelColor2",
     1,
     kRimelItems,
     "rimelform2",
     kRimel2Rivals,
     {},
     "rimelform1"},
    // The third form's items are "item_6" to "item_10" of its holder.
    {"Rimel3F",
     "addRimel3FListeners",
     "panelRimelColor3",
     6,
     kRimel3Items,
     "rimelform3",
     kRimel3Rivals,
     {},
     "rimelform1"},
    {"FardOneClr",
     "addFardOneClrListeners",
     "panelEyeColor1",
     1,
     kFardOneItems,
     "fardOneColors",
     kFardOneRivals,
     {},
     "fardOneColors"},
    {"FardTwoClr",
     "addFardTwoClrListeners",
     "panelEyeColor2",
     1,
     kFardTwoItems,
     "fardTwoColors",
     kFardTwoRivals,
     {},
     "fardOneColors"},
    {"IrisColor", "addIrisColorListeners", "panelIris", 1, kIrisItems, {}, {}, {}, "mcOpenedEyes"},
    {"Blush", "addBlushListeners", "panelBlushh", 1, kBlushItems, "mcBlush", {}, {}, "mcBlush"},
}};

// A category of the shelf ("item_" followed by its number in "shelfCat"): a panel category
// opens its family's panel, a sparkle category switches an overlay; each sets its flag.
struct Category {
    std::optional<FamilyIndex> family;  // none: a sparkle category
    std::string_view overlay = {};      // the sparkle category's overlay
    int flag = 0;
};

inline constexpr std::array<Category, 14> kCategories{{
    {Rimel1F, {}, 0},
    {Rimel2F, {}, 1},
    {Rimel3F, {}, 2},
    {FardOneClr, {}, 3},
    {FardTwoClr, {}, 4},
    {std::nullopt, "sparkleFard", 11},
    {LipColor, {}, 5},
    {LipPattern, {}, 6},
    {std::nullopt, "lipSparkle", 12},
    {IrisColor, {}, 7},
    // Shares flag 3 with the one-colour eyeshadow: thirteen flags can be set, twelve count.
    {Blush, {}, 3},
    {Sprancene1, {}, 8},
    {Sprancene2, {}, 9},
    {Sprancene3, {}, 10},
}};

// The face clips that take their bare look at construction and from the remover ("none", or
// frame 2 of the sparkle overlays), and the bare looks the remover shows again.
inline constexpr std::array<std::string_view, 11> kClearedToNone{
    "mcSprancene1",  "mcSprancene2",  "mcSprancene3", "rimelform1", "rimelform2", "rimelform3",
    "fardTwoColors", "fardOneColors", "lipPattern",   "lipColor",   "mcBlush"};
inline constexpr std::array<std::string_view, 2> kSparkleOverlays{"sparkleFard", "lipSparkle"};
inline constexpr int kOverlayOff = 2;
inline constexpr int kOverlayOn = 1;
inline constexpr std::array<std::string_view, 2> kBareLooks{"spranceneDefault", "mouthDefault"};
inline constexpr std::string_view kLashesDefault = "mcRimelDefault";

}  // namespace game::makeup_rows
