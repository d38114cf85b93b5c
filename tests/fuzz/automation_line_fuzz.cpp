// One automation line on any bytes, against a booted game: the answer is one JSON object with
// "ok", and the session survives. Commands that write files or run for long are left out.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_target.h"
#include "game/app/automation.h"
#include "game/app/headless_game.h"

namespace {

game::Automation* automation = nullptr;

// A command the target does not run: a screenshot writes where its path says, and an advance
// of more than a second is slow without being wrong.
bool skipped(std::string_view line) {
    const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
    if (!command.is_object()) return false;
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) return false;
    if (*cmd == "screenshot") return true;
    if (*cmd != "advance") return false;
    for (const char* field : {"ticks", "seconds"}) {
        auto n = command.find(field);
        if (n != command.end() && n->is_number() && !(n->get<double>() <= (*field == 't' ? 60 : 1)))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static auto game = std::make_unique<game::HeadlessGame>(
        game::HeadlessGameDef{.contentDir = PELLORIA_CONTENT_DIR});
    game->boot();
    static game::Automation driver(*game);
    automation = &driver;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line = fuzz::text(data, size);
    if (line.find('\n') != std::string_view::npos || skipped(line)) return 0;
    const nlohmann::json answer = nlohmann::json::parse(automation->handle(line), nullptr, false);
    fuzz::require(answer.is_object() && answer.contains("ok"),
                  "every answer is an object with \"ok\"");
    return 0;
}
