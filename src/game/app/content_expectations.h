#pragma once
// The names the game's code looks up in the content, for `--check-content`. Each subsystem
// declares its own in its folder (a function appending to the list) and adds one call to
// gameContentExpectations().

#include <vector>

#include "engine/content/check.h"

namespace game {

// The shell's: the document clip, the host and its pop-ups and frame labels, the title, the
// level select with its strip and six stations, the music button, the station screens.
void addShellExpectations(std::vector<engine::ContentExpectation>& expectations);

// Every subsystem's expectations.
std::vector<engine::ContentExpectation> gameContentExpectations();

}  // namespace game
