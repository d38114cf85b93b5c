#pragma once
// The automation mode (`pelloria --automation`): the headless game driven from outside, one
// JSON command per line in, one JSON answer per line out. Every pointer and key command goes
// through the driver, the path a finger takes. docs/AUTOMATION.md is the protocol.

#include <cstddef>
#include <iosfwd>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/display/geometry.h"

namespace engine {
class Driver;
}

namespace game {

class HeadlessGame;

// The most ticks one "advance" may run (about 4.6 hours of game time at 60 ticks a second).
inline constexpr long long kMaxAdvanceTicks = 1'000'000;

class Automation {
  public:
    // `game` is booted already (or is booted by the first command that needs it).
    explicit Automation(HeadlessGame& game);

    // Runs one command line; returns its answer line (without the newline). Bad input answers
    // {"ok":false,"error":...} and changes nothing.
    std::string handle(std::string_view line);
    // True once "quit" was asked or the game ended itself (the exit prompt's "yes").
    bool finished() const { return finished_; }

    // Answers every non-blank line of `in` on `out` until the end of the input or the session
    // ends. Returns the exit status (0).
    int run(std::istream& in, std::ostream& out);

  private:
    nlohmann::json dispatch(const nlohmann::json& command);
    engine::Point pointOf(const nlohmann::json& where) const;
    nlohmann::json targetJson(engine::Point p) const;
    nlohmann::json pointerCommand(const nlohmann::json& command,
                                  void (engine::Driver::*action)(engine::Point));
    nlohmann::json advanceCommand(const nlohmann::json& command);
    nlohmann::json skipSplashCommand(const nlohmann::json& command);
    nlohmann::json dragCommand(const nlohmann::json& command);
    nlohmann::json swipeCommand(const nlohmann::json& command);
    nlohmann::json keyCommand(const nlohmann::json& command);
    nlohmann::json activateCommand(const nlohmann::json& command);
    nlohmann::json deactivateCommand(const nlohmann::json& command);
    nlohmann::json queryCommand(const nlohmann::json& command);
    nlohmann::json sceneCommand(const nlohmann::json& command);
    nlohmann::json soundCommand(const nlohmann::json& command);
    nlohmann::json soundsCommand(const nlohmann::json& command);
    nlohmann::json linksCommand(const nlohmann::json& command);
    nlohmann::json photosCommand(const nlohmann::json& command);
    nlohmann::json storeCommand(const nlohmann::json& command);
    nlohmann::json screenshotCommand(const nlohmann::json& command);
    nlohmann::json quitCommand(const nlohmann::json& command);

    HeadlessGame& game_;
    bool finished_ = false;
    std::size_t photosRead_ = 0;
    std::map<std::string, std::string> storesRead_;  // store name -> contents as last read
};

}  // namespace game
