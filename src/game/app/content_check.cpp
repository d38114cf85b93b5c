#include "game/app/content_check.h"

#include "engine/content/check.h"
#include "engine/device/headless/driver.h"
#include "game/app/content_expectations.h"
#include "game/app/game_classes.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/app/skin_tone.h"

namespace game {

namespace {

// Long enough for a screen's first frame and the delayed calls of its first second.
constexpr double kSecondsPerScreen = 1.5;

void checkDeclared(const std::string& contentDir, const engine::Settings& settings,
                   std::vector<engine::ContentProblem>& problems) {
    engine::Library library = engine::Library::load(contentDir + "/symbols", problems);
    const bool broken = !problems.empty();
    // The registry's factories are never called here: the context only has to exist.
    engine::Runtime runtime;
    engine::Devices devices;
    GameContext context(runtime, devices, settings, contentDir + "/sounds");
    registerGameClasses(library.registry(), context);
    library.checkClasses(problems);
    if (!broken) checkSkinPalette(library, problems);
    engine::checkExpectations(library, gameContentExpectations(), problems, broken);
}

// Builds the host, then every screen it can show, each on its own frame; a lookup that fails
// ends that screen's visit and the next one is built.
void checkBuilt(const std::string& contentDir, const engine::Settings& settings,
                std::vector<engine::ContentProblem>& problems) {
    // The check's own game asks nobody for anything: its promotion loads go to a port that
    // takes no connection (the run's own game requests each feed once), and its failures stay
    // out of the run's --verbose report.
    engine::Settings quiet = settings;
    quiet.set("promo.baseUrl", "http://127.0.0.1:0");
    quiet.set("verbose", "false");
    std::unique_ptr<HeadlessGame> game =
        HeadlessGame::create({.contentDir = contentDir, .settings = quiet}, problems);
    if (!game) return;
    try {
        game->boot();
        game->skipSplash();
    } catch (const engine::ContentFault& fault) {
        problems.push_back(problemOf(fault));
        return;
    }
    if (!MainMenu::singleton) return;
    for (int frame = kTitleFrame; frame <= kHostFrameCount; ++frame) {
        if (hostFrame(frame).scene.empty()) continue;
        try {
            MainMenu::singleton->showScene(frame);
            game->driver().advanceSeconds(kSecondsPerScreen);
        } catch (const engine::ContentFault& fault) {
            problems.push_back(problemOf(fault));
        }
    }
}

}  // namespace

std::vector<engine::ContentProblem> checkGameContent(const std::string& contentDir,
                                                     const engine::Settings& settings) {
    std::vector<engine::ContentProblem> problems;
    checkDeclared(contentDir, settings, problems);
    // Screens are built only from content that passed everything declared.
    if (problems.empty()) checkBuilt(contentDir, settings, problems);
    return problems;
}

engine::ContentProblem problemOf(const engine::ContentFault& fault) {
    return {.file = fault.file, .symbol = fault.symbol, .message = fault.message};
}

}  // namespace game
