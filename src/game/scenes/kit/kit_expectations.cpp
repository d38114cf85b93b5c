/*
 * Turns the kit's constants and a salon row into lists of frames, labels and instance paths for
 * the content check. The conditions mirror the lookups in SalonScene, CheckList and PhotoCamera,
 * so a new lookup there needs an entry here.
 */
#include "game/scenes/kit/kit_expectations.h"

#include <string>

#include "game/scenes/kit/photo_camera.h"
#include "game/scenes/kit/spark_effect.h"

namespace game {

void addKitExpectations(std::vector<engine::ContentExpectation>& expectations) {
    expectations.push_back({.symbol = "SparkEffect", .minFrames = SparkEffect::kEndFrame});
    expectations.push_back({.symbol = "CameraFlash",
                            .labels = {PhotoCamera::kFlashLabel},
                            .minFrames = PhotoCamera::kFlashWatchFrame});
    expectations.push_back({.symbol = "EndPop", .instancePaths = {"mcReply", "home"}});
}

engine::ContentExpectation salonExpectation(std::string_view symbol, const SalonSceneDef& def) {
    engine::ContentExpectation e{.symbol = std::string(symbol)};
    for (const char* path : {"endPop/mcReply", "endPop/home", "endBalloons", "music_button"}) {
        e.instancePaths.emplace_back(path);
    }
    // The name comes from the row because scenes differ: Spa uses "home" for its back control.
    e.instancePaths.emplace_back(def.leave.backControl);
    if (def.checkList.present) {
        for (const char* path : {"checkButton", "checkList/ok", "checkList/closeBtn"})
            e.instancePaths.emplace_back(path);
        // Inclusive like the loop in CheckList: a `lastMark` of 10 asks for eleven marks.
        for (int i = 0; i <= def.checkList.lastMark; ++i) {
            e.instancePaths.push_back("checkList/check_" + std::to_string(i));
        }
    }
    if (def.photo.offer != PhotoOffer::None) e.instancePaths.emplace_back("photoBut");
    // NeverShown asks for the button but not the flash, since SalonScene then only hides the
    // button and builds no PhotoCamera.
    if (def.photo.offer == PhotoOffer::WhenCounted || def.photo.offer == PhotoOffer::Direct) {
        e.instancePaths.emplace_back("flash");
    }
    return e;
}

}  // namespace game
