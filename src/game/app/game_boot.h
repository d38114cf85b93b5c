#pragma once
// The wiring every way of running the game shares: the content library, the runtime, the
// game's context with its sound registry, the bound classes and the lifecycle notices. A
// platform (the headless game, the desktop window) builds its devices on the runtime this
// makes, hands them to start(), and calls stop() before its devices go.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/device/backend.h"
#include "engine/device/devices.h"
#include "engine/device/settings.h"
#include "engine/display/design_size.h"
#include "engine/runtime.h"
#include "game/app/game_context.h"

namespace engine {
class Clip;
}

namespace game {

struct GameBootDef {
    std::string contentDir;  // holds symbols/ and sounds/
    engine::Settings settings = {};
    int width = engine::kDesignWidth, height = engine::kDesignHeight;  // the stage in device pixels
    // When set, only what this symbol needs is loaded before the game starts, the rest of the
    // content after loadRestOfContent() (see engine::Library::loadFirst).
    std::string firstSymbol = {};
    std::string firstFile = {};  // below symbols/, expected to hold all the first symbol needs
};

class GameBoot {
  public:
    // Loads the content (its problems are kept, see problems()) and builds the runtime.
    explicit GameBoot(GameBootDef def);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Content problems found so far: loading, then (after start) classes the content binds
    // that the game lacks. Nothing may be built while there are any.
    const std::vector<engine::ContentProblem>& problems() const { return problems_; }

    // Hands the runtime its devices, builds the context, binds the game's classes, routes the
    // backend's lifecycle notices to the host and the host's quit to the backend. Returns false
    // when the content has problems.
    bool start(engine::Backend& backend, const engine::Devices& devices);
    // Starts parsing the content the first symbol did not need, beside the game.
    void loadRestOfContent() { library_.loadRest(); }
    // Takes in the rest of the content once it is parsed, with its problems and those of the
    // classes it binds (see problems()); false while it is still being parsed. The game goes on
    // only when there are none.
    bool restOfContentLoaded();
    // Puts `symbol` (the document clip "Main", or a test scene) on the stage.
    engine::Clip& boot(const std::string& symbol = "Main");
    // Takes the game off the stage and ends the context (the sound registry with it); the
    // platform calls it before its devices and mixer go. Safe to call twice.
    void stop();

    engine::Runtime& runtime() { return *runtime_; }
    engine::Library& library() { return library_; }
    const engine::Library& library() const { return library_; }
    const engine::Settings& settings() const { return def_.settings; }
    const std::string& contentDir() const { return def_.contentDir; }
    engine::Devices& devices() { return devices_; }
    GameContext& context() { return *context_; }
    engine::Clip* root() const { return root_; }

  private:
    GameBootDef def_;
    std::vector<engine::ContentProblem> problems_;
    engine::Library library_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Devices devices_;
    std::unique_ptr<GameContext> context_;
    engine::Clip* root_ = nullptr;
    bool restChecked_ = false;
};

// Prints each problem on its own line to stderr.
void printProblems(const std::vector<engine::ContentProblem>& problems);

}  // namespace game
