#pragma once
// The content check every mode runs at start, and all that `--check-content` does: the content
// loads, every class it binds exists, the names the code is declared to look up are there, and
// every screen the host can show (the title, the level select, every station of the table) is
// built once on a headless game, so that any lookup its construction and first ticks make
// and the content lacks is reported too, with file, symbol and path.

#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/device/settings.h"
#include "engine/display/content_fault.h"

namespace game {

std::vector<engine::ContentProblem> checkGameContent(const std::string& contentDir,
                                                     const engine::Settings& settings);

// A failed lookup as a content problem: the same line whether the check finds it or play does.
engine::ContentProblem problemOf(const engine::ContentFault& fault);

}  // namespace game
