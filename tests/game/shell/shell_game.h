#pragma once
// The whole game on the headless backend with the real content, for the shell's tests: boot,
// the way past the splash, the host, and what was heard and opened since the last look.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/clip.h"
#include "engine/display/stage.h"
#include "game/app/headless_game.h"
#include "game/app/level_select.h"
#include "game/app/main_menu.h"
#include "game/audio/sounds_player.h"

namespace game::test {

class ShellGame : public ::testing::Test {
  protected:
    // Boots the game (the splash is on, nothing has ticked yet).
    void boot(engine::Settings settings = {}, int width = 1280, int height = 800) {
        game = std::make_unique<HeadlessGame>(HeadlessGameDef{.contentDir = PELLORIA_CONTENT_DIR,
                                                              .settings = std::move(settings),
                                                              .width = width,
                                                              .height = height});
        game->boot();
    }
    // Boots and advances until the host exists, on the title; forgets the sounds of the start.
    void bootToTitle(engine::Settings settings = {}) {
        boot(std::move(settings));
        game->skipSplash();
        ASSERT_NE(MainMenu::singleton, nullptr);
        played();
    }
    // From the title, through its start button, to the level select after its first-visit slide.
    void toLevelSelect() {
        driver().click("TitleScreen/btnStart");
        ASSERT_EQ(host().currentFrame(), kLevelFrame);
        seconds(4.5);
        played();
    }

    MainMenu& host() const { return *MainMenu::singleton; }
    engine::Driver& driver() { return game->driver(); }
    SoundsPlayer& sounds() { return game->context().sounds(); }
    void ticks(int n) { driver().advanceTicks(n); }
    void seconds(double s) { driver().advanceSeconds(s); }
    bool visible(std::string_view path) { return driver().query(path).visible; }

    // The effects started since the last call, oldest first; the passes of the two loops
    // ("Music", "Shower") are left out.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const engine::SoundStart& s : game->audio().takeStarted()) {
            if (s.asset != "Music" && s.asset != "Shower") names.push_back(s.asset);
        }
        return names;
    }
    static int count(const std::vector<std::string>& names, std::string_view name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    std::unique_ptr<HeadlessGame> game;
};

}  // namespace game::test
