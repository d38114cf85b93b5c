#pragma once
// What tells one salon scene's completion, photo, congratulation and leaving apart from
// another's: one row per scene (salon_rows.h), read by SalonScene and its pieces.

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/events.h"

namespace game {

// A mark worked out anew at every opening of the check list: marked only while every one of
// `entries` is set, whatever its own flag says.
struct CombinedMark {
    int mark = 0;
    std::array<int, 3> entries{};
};

struct CheckListDef {
    bool present = false;     // "checkList", "checkButton", "ok", "closeBtn"
    int lastMark = -1;        // marks "check_0" .. "check_<lastMark>"
    bool clickSound = false;  // opening and closing play "Click"
    std::optional<CombinedMark> combinedMark = {};
};

enum class PhotoOffer {
    None,         // no "photoBut" in the scene
    NeverShown,   // "photoBut" hidden at construction and never offered
    WhenCounted,  // offered by the photo check once the counted entries reach the threshold
    Direct,       // the scene offers it itself (offerPhoto)
};

struct PhotoDef {
    PhotoOffer offer = PhotoOffer::None;
    int countedFirst = 0, countedLast = -1;  // entries of stepsUsed the photo check adds up
    int threshold = 0;                       // offered when the sum is this or more
};

// What the end of each photo's flash does.
enum class FlashEnd { Nothing, ShowCongrats, ShowCongratsOnce };
// The pop-up's "home" handler (both do what the back handler does).
enum class PopHome { OnBackScreen, HandleHome };

struct CongratsDef {
    FlashEnd flashEnd = FlashEnd::Nothing;
    PopHome popHome = PopHome::OnBackScreen;
};

struct LeaveDef {
    std::string_view backControl = "mcBackMeniu";
    engine::PointerType backEvent = engine::PointerType::Press;
    bool clickSound = false;   // "Click" on back and home
    bool stopsUpdate = false;  // the scene's tick update stops
    bool mutesSounds = false;  // the scene's muteSounds runs
    // Where back and home lead: a host frame by number when not 0, else by label.
    int targetFrame = 0;
    std::string_view targetLabel = "LevelScreen";
    std::string_view replayLabel = {};
};

struct SalonSceneDef {
    int stepCount = 0;  // entries of stepsUsed (0: the scene keeps none)
    CheckListDef checkList = {};
    PhotoDef photo = {};
    CongratsDef congrats = {};
    LeaveDef leave = {};
};

}  // namespace game
