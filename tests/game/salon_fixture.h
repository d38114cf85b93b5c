#pragma once
// What the game fixtures of the salon stations share: the whole game on the headless backend
// with the real content, the clock stepped through the test driver, the sounds started since
// the last look, and for the tool stations (Spa, Hair) the strip's pages turned until a tool
// shows and the held tool moved so that its hit zone lands where a test wants it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/headless/driver.h"
#include "engine/display/clip.h"
#include "game/app/headless_game.h"
#include "game/scenes/salon_tools.h"

namespace game::test {

class SalonGame : public ::testing::Test {
  protected:
    // Boots the game built from `def` and skips the splash.
    void boot(HeadlessGameDef def = {.contentDir = PELLORIA_CONTENT_DIR}) {
        game = std::make_unique<HeadlessGame>(std::move(def));
        bootPastSplash();
    }
    // Boots the game already made in `game` and skips the splash.
    void bootPastSplash() {
        game->boot();
        game->skipSplash();
    }

    engine::Driver& driver() { return game->driver(); }
    void ticks(int n) { driver().advanceTicks(n); }
    void seconds(double s) { driver().advanceSeconds(s); }
    engine::Element& at(std::string_view path) { return driver().element(path); }

    // The sounds started since the last call, by asset name.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& start : game->audio().takeStarted()) names.push_back(start.asset);
        return names;
    }
    static bool has(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static int count(const std::vector<std::string>& names, std::string_view name) {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    double volume(std::string_view sound) {
        return game->context().sounds().getSound(sound).volume();
    }

    // The centre of the element at `path` lies on the screen.
    bool onScreen(const std::string& path) {
        const engine::Point c = driver().centreOf(at(path));
        return c.x > 0 && c.x < game->runtime().stage().width() && c.y > 0 &&
               c.y < game->runtime().stage().height();
    }

    std::unique_ptr<HeadlessGame> game;
};

// A tool station `S` (its `singleton`, `held` and the "prevButton" / "nextButton" of its
// strip), reached by paths that begin with `scene`.
template <class S>
class ToolStationGame : public SalonGame {
  protected:
    explicit ToolStationGame(std::string scene) : scene_(std::move(scene)) {}

    S& station() const { return *S::singleton; }

    // Turns the strip's pages with the arrows, at most `turns` times, until the element at
    // `path` lies on the screen.
    void turnPagesTo(const std::string& path, int turns) {
        for (int turn = 0; turn < turns && !onScreen(path); ++turn) {
            const bool before = driver().centreOf(at(path)).x < 0;
            driver().click(scene_ + (before ? "/prevButton" : "/nextButton"));
            seconds(0.6);
        }
        ASSERT_TRUE(onScreen(path)) << path << " cannot be brought onto the screen";
    }

    // Moves the pointer in one step so that the held tool's hit zone is centred on `path`.
    void moveOver(std::string_view path) { moveHitZoneTo(driver().centreOf(at(path))); }
    void moveHitZoneTo(engine::Point target) {
        engine::Element* hit = station().held.currentObjectHitZone;
        ASSERT_NE(hit, nullptr) << "no tool in the hand";
        const engine::Point from = driver().centreOf(*hit);
        const engine::Point pointer = game->runtime().input().pointer();
        driver().dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, 1);
    }

  private:
    std::string scene_;
};

}  // namespace game::test
