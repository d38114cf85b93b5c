#pragma once
// The names the game's code looks up in the content, for `--check-content` and the check every
// mode runs at start. Each subsystem declares its own in its folder (a function appending to
// the list); a station's come from its row of the station table.

#include <vector>

#include "engine/content/check.h"

namespace game {

// The shell's: the document clip, the host and its pop-ups and frame labels, the title, the
// level select with a card per station, the music button.
void addShellExpectations(std::vector<engine::ContentExpectation>& expectations);
// Each station's: its back control and sound toggle, its kit row's, its own.
void addStationExpectations(std::vector<engine::ContentExpectation>& expectations);

// Every subsystem's expectations.
std::vector<engine::ContentExpectation> gameContentExpectations();

}  // namespace game
