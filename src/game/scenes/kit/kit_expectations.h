#pragma once
// What the kit looks up in the content, for `--check-content`: its own symbols, and for a salon
// scene the instances its row makes SalonScene look up.

#include <string_view>
#include <vector>

#include "engine/content/check.h"
#include "game/scenes/kit/salon_scene_def.h"

namespace game {

// The sparkle's 42 frames, the flash's label and frame 30, the pop-up's buttons.
void addKitExpectations(std::vector<engine::ContentExpectation>& expectations);
// The instances SalonScene finds in the scene `symbol` under `def` (pop-up, balloons, sound
// toggle, back control, check list with its marks, photo button and flash).
engine::ContentExpectation salonExpectation(std::string_view symbol, const SalonSceneDef& def);

}  // namespace game
