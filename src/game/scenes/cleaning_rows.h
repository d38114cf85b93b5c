#pragma once
// The Cleaning station as rows of data: the nine tools in playing order, the hand-over from one
// tool to the next, the three fading tools and the three variants of the tweezers with their
// tray. The rules that read them are in cleaning.cpp, one rule per family of tools.

#include <array>
#include <string_view>

namespace game::cleaning_rows {

// A run of numbered instances, "hintSpike_1" .. "hintSpike_4".
struct NameRun {
    std::string_view prefix;  // up to the number, "hintSpike_"
    int count = 0;
};

enum class Family { Fading, Alcohol, Patches, Tweezers, Accessories };

// Frames of "mcHintsCleaning": frame 18 shows no hint.
inline constexpr int kNoHint = 18;
inline constexpr int kLastHintFrame = 18;
// No change to the hint frame.
inline constexpr int kKeepHint = 0;

// One tool of the strip, in playing order.
struct ToolRow {
    std::string_view button;   // "item_1"
    std::string_view handler;  // the pick handler's name, its wiring's key
    std::string_view item;     // `CurrentItem` while it is in hand; the cursor's frame label
    int entry = 0;             // its `stepsUsed` entry, set when it is picked
    Family family = Family::Fading;
    int variant = 0;              // index into kFades or kTrays
    int pickHint = kNoHint;       // hint frame set at pick
    NameRun pickMarkers[2] = {};  // the first marker of each run is shown at pick
};

inline constexpr std::array<ToolRow, 9> kTools{{
    {"item_1", "onCat1", "sponge", 0, Family::Fading, 0, kKeepHint},
    {"item_2", "onCat2", "brush", 1, Family::Fading, 1, kKeepHint},
    {"item_3", "onCat3", "tweezer", 2, Family::Tweezers, 0, kNoHint, {{"hintSpike_", 4}}},
    {"item_4", "onCat4", "tweezer", 3, Family::Tweezers, 1, kNoHint, {{"hintSpin_", 3}}},
    {"item_5", "onCat5", "spongeAlcohol", 4, Family::Alcohol, 0, kNoHint, {{"hintRana_", 3}}},
    {"item_6", "onCat6", "patch", 5, Family::Patches, 0, kNoHint, {{"hintPatch_", 3}}},
    {"item_7",
     "onCat7",
     "tweezer",
     6,
     Family::Tweezers,
     2,
     kNoHint,
     {{"hintFrunza_", 5}, {"hintWood_", 3}}},
    {"item_9", "onCat9", "hairBrush", 7, Family::Fading, 2, 16},
    {"item_8", "onCat8", "default", 8, Family::Accessories, 0, kNoHint},
}};

// The hand-over: every row whose entry of `stepsUsed` has `value` applies, in order; each moves
// the one answering button on, so the last that applies decides.
struct HandOverRow {
    int entry = 0;
    int value = 1;
    int unhook = -1;  // index into kTools; -1: none
    int hook = 0;     // index into kTools
    int hint = 1;
    NameRun hideMarkers[2] = {};
    int pageTurn = 0;  // 1 or 2: the first or second automatic page turn, made once
};

inline constexpr std::array<HandOverRow, 9> kHandOver{{
    {.entry = 0, .value = 0, .hook = 0, .hint = 1},
    {.entry = 0, .unhook = 0, .hook = 1, .hint = 3},
    {.entry = 1, .unhook = 1, .hook = 2, .hint = 5},
    {.entry = 2,
     .unhook = 2,
     .hook = 3,
     .hint = 7,
     .hideMarkers = {{"hintSpike_", 4}},
     .pageTurn = 1},
    {.entry = 3, .unhook = 3, .hook = 4, .hint = 9, .hideMarkers = {{"hintSpin_", 3}}},
    {.entry = 4, .unhook = 4, .hook = 5, .hint = 11, .hideMarkers = {{"hintRana_", 3}}},
    {.entry = 5,
     .unhook = 5,
     .hook = 6,
     .hint = 13,
     .hideMarkers = {{"hintPatch_", 3}},
     .pageTurn = 2},
    {.entry = 6,
     .unhook = 6,
     .hook = 7,
     .hint = 15,
     .hideMarkers = {{"hintFrunza_", 5}, {"hintWood_", 3}}},
    {.entry = 7, .unhook = 7, .hook = 8, .hint = 17},
}};

// What each tick of contact takes from the alpha of dirt, a wound or a layer.
inline constexpr double kFadeStep = 0.005;

// A fading tool: the dirt it fades out, the tick handler's name and the working hint it shows
// while off the dirt (kKeepHint: it leaves the hint alone).
struct FadeRow {
    std::string_view dirt;
    std::string_view handler;
    int workingHint = kKeepHint;
};

inline constexpr std::array<FadeRow, 3> kFades{{
    {"facemud", "fadeMaskDirtAway", 2},
    {"clothDirt", "fadeClothDirtAway", 4},
    {"messyHair", "fadeBadHairAway", kKeepHint},
}};

// One kind of piece the tweezers take: "greenSpike_1" .. "greenSpike_4" with their markers
// "hintSpike_1" .. "hintSpike_4", and the cursor's holding frame while one is held.
struct PieceRun {
    NameRun pieces;
    std::string_view markers;  // the marker prefix; marker n belongs to piece n
    int holdingFrame = 0;
};

// How the tray records a dropped piece.
enum class TrayRecord {
    Frames,  // frame `firstFrame` when on a frame below it, otherwise its next frame
    Copies,  // shows its copy named like the piece, and `pickCount` grows by 1
};

// A variant of the tweezers: its pieces in test order, how the tray records one, and when the
// tool is done: the tray on `doneFrame`, or `pickCount` at `donePickCount`.
struct TrayVariant {
    std::string_view pickHandler, dropHandler;
    std::array<PieceRun, 2> runs;
    int runCount = 1;
    TrayRecord record = TrayRecord::Frames;
    int firstFrame = 2;
    int doneFrame = 0;
    int donePickCount = 0;
    std::string_view doneSound = {};
};

inline constexpr std::array<TrayVariant, 3> kTrays{{
    {.pickHandler = "pickSGreeSpikes",
     .dropHandler = "trayCollector",
     .runs = {{{{"greenSpike_", 4}, "hintSpike_", 9}}},
     .firstFrame = 2,
     .doneFrame = 5},
    {.pickHandler = "pickWoodSpikes",
     .dropHandler = "traySpikeCollector",
     .runs = {{{{"spin_", 3}, "hintSpin_", 10}}},
     .firstFrame = 6,
     .doneFrame = 8,
     .doneSound = "Muchbetter"},
    {.pickHandler = "pickHairDirt",
     .dropHandler = "trayHairCollector",
     .runs = {{{{"frunzahair_", 5}, "hintFrunza_", 11}, {{"hairlemn_", 3}, "hintWood_", 12}}},
     .runCount = 2,
     .record = TrayRecord::Copies,
     .donePickCount = 8},
}};

// The tray rests at the x of "arrowRight" while the tweezers work and goes out to this x.
inline constexpr double kTrayOutX = -400;
inline constexpr double kTraySeconds = 0.5;

// The wounds, their red marks, and the patch spots with their patches.
inline constexpr NameRun kWounds{"rana_", 3};
inline constexpr NameRun kRedMarks{"mcDungaRosie_", 3};
inline constexpr NameRun kWoundMarkers{"hintRana_", 3};
inline constexpr double kRedMarkAlpha = 0.25;
// The alcohol step ends when the progress, 1 minus the wounds' mean alpha, reaches this.
inline constexpr double kAlcoholDone = 0.99;
inline constexpr NameRun kPatchSpots{"hint_", 3};
inline constexpr NameRun kPatches{"patch_", 3};
inline constexpr NameRun kPatchMarkers{"hintPatch_", 3};

// Every hint marker, hidden at the start.
inline constexpr std::array<NameRun, 6> kMarkers{{
    {"hintSpike_", 4},
    {"hintSpin_", 3},
    {"hintRana_", 3},
    {"hintPatch_", 3},
    {"hintFrunza_", 5},
    {"hintWood_", 3},
}};

// The accessories: "acc_1" .. "acc_6" in the panel, frames 1 to 6 of "hairAccessories".
inline constexpr int kAccessories = 6;
inline constexpr double kCongratsDelaySeconds = 5;

}  // namespace game::cleaning_rows
