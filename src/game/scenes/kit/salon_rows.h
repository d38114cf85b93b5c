/*
 * Holds the constant data that SalonScene, CheckList and the content expectations act on, so that
 * scenes differ by row and not by code. A field left out takes its default from SalonSceneDef, so
 * changing a default there changes every row that omits it. The counted ranges and `lastMark` are
 * inclusive and index the step flags, so they must stay below `stepCount`.
 */
#pragma once
// The six salon scenes' rows: step flags, check list and photo offer; what opens the
// congratulation; how each scene is left.

#include "game/scenes/kit/salon_scene_def.h"

namespace game::salon_rows {

// Flags 0 to 8 are nine, and the threshold is 9, so with flags of 0 or 1 all must be set before
// the photo is offered. Mark 2 stands for three flags together: 2, 3 and 6.
inline constexpr SalonSceneDef kCleaning{
    .stepCount = 11,
    .checkList = {.present = true,
                  .lastMark = 8,
                  .combinedMark = CombinedMark{.mark = 2, .entries = {2, 3, 6}}},
    .photo = {.offer = PhotoOffer::WhenCounted,
              .countedFirst = 0,
              .countedLast = 8,
              .threshold = 9},
    .congrats = {.flashEnd = FlashEnd::Nothing, .popHome = PopHome::OnBackScreen},
    .leave = {.replayLabel = "Cleaning"},
};

// All six flags from 0 to 5 are needed. No check list is given, so SalonScene builds none.
inline constexpr SalonSceneDef kDressup{
    .stepCount = 11,
    .photo = {.offer = PhotoOffer::WhenCounted,
              .countedFirst = 0,
              .countedLast = 5,
              .threshold = 6},
    .congrats = {.flashEnd = FlashEnd::ShowCongrats, .popHome = PopHome::OnBackScreen},
    .leave = {.replayLabel = "Dressup"},
};

// Flags 0 to 12 are thirteen but the threshold is 12, so the photo is offered with one of them
// still unset.
inline constexpr SalonSceneDef kMakeup{
    .stepCount = 14,
    .photo = {.offer = PhotoOffer::WhenCounted,
              .countedFirst = 0,
              .countedLast = 12,
              .threshold = 12},
    .congrats = {.flashEnd = FlashEnd::ShowCongrats, .popHome = PopHome::OnBackScreen},
    .leave = {.clickSound = true, .replayLabel = "Makeup"},
};

// There are no steps to count, so verificaPasi does nothing here and the button appears only
// through a direct call of offerPhoto.
inline constexpr SalonSceneDef kNails{
    .stepCount = 0,
    .photo = {.offer = PhotoOffer::Direct},
    .congrats = {.flashEnd = FlashEnd::ShowCongratsOnce, .popHome = PopHome::OnBackScreen},
    .leave = {.clickSound = true, .stopsUpdate = true, .replayLabel = "Nails"},
};

// A nonzero `targetFrame` takes precedence over the target label. With no photo there is no flash,
// so the congratulation has to be started by a call of showCongrats.
inline constexpr SalonSceneDef kSpa{
    .stepCount = 9,
    .checkList = {.present = true, .lastMark = 8, .clickSound = true},
    .photo = {.offer = PhotoOffer::None},
    .congrats = {.flashEnd = FlashEnd::Nothing, .popHome = PopHome::HandleHome},
    .leave = {.backControl = "home",
              .backEvent = engine::PointerType::Click,
              .clickSound = true,
              .stopsUpdate = true,
              .mutesSounds = true,
              .targetFrame = 3,
              .replayLabel = "Spa"},
};

// The marks 0 to 10 match the eleven flags one to one. The photo button must exist in the scene,
// since it is looked up in order to be hidden.
inline constexpr SalonSceneDef kHair{
    .stepCount = 11,
    .checkList = {.present = true, .lastMark = 10, .clickSound = true},
    .photo = {.offer = PhotoOffer::NeverShown},
    .congrats = {.flashEnd = FlashEnd::Nothing, .popHome = PopHome::HandleHome},
    .leave = {.backEvent = engine::PointerType::Click,
              .clickSound = true,
              .stopsUpdate = true,
              .mutesSounds = true,
              .replayLabel = "Hair"},
};

}  // namespace game::salon_rows
