#pragma once
// The whole game on the headless backend with the real content, entered into the Spa the way a
// child gets there: past the splash, the start button, the Spa card of the level select. Tools
// are picked up by their path and moved so that their hit zone lands on an element.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/headless/driver.h"
#include "engine/display/clip.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/scenes/kit/element_names.h"
#include "game/scenes/salon_tools.h"
#include "game/scenes/spa.h"

namespace game::test {

class SpaGame : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>(HeadlessGameDef{.contentDir = PELLORIA_CONTENT_DIR});
        game->boot();
        game->skipSplash();
        driver().click("TitleScreen/btnStart");
        // The level select slides its strip in on the first visit.
        seconds(4.5);
        bringCardIntoView();
        driver().click("LevelSelect/mcLevelSelectChar/Spa");
        ticks(2);
        ASSERT_NE(Spa::singleton, nullptr) << "the Spa card did not open the Spa";
        played();
    }

    Spa& spa() const { return *Spa::singleton; }
    engine::Driver& driver() { return game->driver(); }
    void ticks(int n) { driver().advanceTicks(n); }
    void seconds(double s) { driver().advanceSeconds(s); }
    engine::Element& at(std::string_view path) { return driver().element(path); }

    // Turns the strip's pages with the arrows until `tool` lies on the screen, then presses it.
    void pickUp(std::string_view tool) {
        const std::string path = "Spa/buttons/" + std::string(tool);
        lift();
        showPageOf(path);
        driver().press(path);
    }
    // Turns the strip's pages with the arrows until the element at `path` lies on the screen.
    void showPageOf(const std::string& path) {
        lift();
        for (int turn = 0; turn < 4 && !onScreen(path); ++turn) {
            const bool before = driver().centreOf(at(path)).x < 0;
            driver().click(before ? "Spa/prevButton" : "Spa/nextButton");
            seconds(0.6);
        }
        ASSERT_TRUE(onScreen(path)) << path << " cannot be brought onto the screen";
    }
    // The strip tool of step `step` ("mask_1", "over_2", ...).
    std::string toolOf(int step) const {
        for (const auto& tool : spa().buttons.children()) {
            if (numberInName(tool->name) == step) return tool->name;
        }
        ADD_FAILURE() << "no strip tool for step " << step;
        return {};
    }
    // Clicks a tapping tool, with its page brought onto the screen.
    void tap(std::string_view tool) {
        const std::string path = "Spa/buttons/" + std::string(tool);
        lift();
        showPageOf(path);
        driver().click(path);
    }

    // Plays step `step` to its end by its kind, with the shower and the towel when they are due
    // and the body animation to its end.
    void doStep(int step) {
        doStepWithoutShower(step);
        if (spa().betweenSteps) showerAndDry();
    }
    // Plays step `step` and its body animation to their end, leaving the shower due.
    void doStepWithoutShower(int step) {
        const std::string tool = toolOf(step);
        switch (toolKindOf(tool)) {
            case ToolKind::Rubbing:
                pickUp(tool);
                for (int k = 1; k <= spa().overArray[step] && spa().held.holding(); ++k) {
                    moveOver("Spa/body/over_" + std::to_string(step) + "_" + std::to_string(k));
                }
                break;
            case ToolKind::Painting:
                pickUp(tool);
                moveOver("Spa/body/maskZone");
                tickWhile([&] { return spa().held.holding(); });
                break;
            default:
                tap(tool);
                break;
        }
        tickWhile([&] { return spa().stateName() == "tapping"; });
        ASSERT_EQ(spa().stepsUsed[step], 1) << "step " << step << " did not end";
    }
    // Ticks while `condition` holds, at most 1000 ticks.
    template <class F>
    void tickWhile(F condition) {
        for (int i = 0; i < 1000 && condition(); ++i) ticks(1);
        ASSERT_FALSE(condition()) << "still waiting after 1000 ticks";
    }

    void pickUpShower() {
        lift();
        // At the shower head: the centre of its bounds lies in the spray's empty space.
        driver().pressAt(spa().showerButton.localToGlobal({0, 0}));
    }
    void pickUpTowel() {
        lift();
        driver().pressAt(spa().towelButton.localToGlobal({0, 0}));
    }
    // Lifts the finger where it is (a held tool stays in the hand).
    void lift() {
        if (game->runtime().input().isPressed()) driver().releaseAt(game->runtime().input().pointer());
    }

    // Moves the pointer in one step so that the held tool's hit zone is centred on `path`.
    void moveOver(std::string_view path) { moveHitZoneTo(driver().centreOf(at(path))); }
    // Moves the held tool well away from the baby.
    void moveAway() { moveHitZoneTo(driver().designToStage({60, 60})); }
    void moveHitZoneTo(engine::Point target) {
        engine::Element* hit = spa().held.currentObjectHitZone;
        ASSERT_NE(hit, nullptr) << "no tool in the hand";
        const engine::Point from = driver().centreOf(*hit);
        const engine::Point pointer = game->runtime().input().pointer();
        driver().dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, 1);
    }

    // Holds the shower over the water until the baby is wet, then the towel until dry.
    void showerAndDry() {
        pickUpShower();
        moveOver("Spa/body/water");
        tickWhile([&] { return spa().held.holding(); });
        pickUpTowel();
        moveOver("Spa/body/water");
        tickWhile([&] { return spa().held.holding(); });
    }

    // The sounds started since the last call, by asset name.
    std::vector<std::string> played() {
        std::vector<std::string> names;
        for (const auto& start : game->audio().takeStarted()) names.push_back(start.asset);
        return names;
    }
    static bool has(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    double volume(std::string_view sound) { return game->context().sounds().getSound(sound).volume(); }

    std::unique_ptr<HeadlessGame> game;

    bool onScreen(const std::string& path) {
        const engine::Point c = driver().centreOf(at(path));
        return c.x > 0 && c.x < game->runtime().stage().width() && c.y > 0 &&
               c.y < game->runtime().stage().height();
    }
    void bringCardIntoView() {
        for (int i = 0; i < 6; ++i) {
            const double x = driver().centreOf(at("LevelSelect/mcLevelSelectChar/Spa")).x;
            const double width = game->runtime().stage().width();
            if (x > 150 && x < width - 150) return;
            driver().swipe("LevelSelect/mcLevelSelectChar/Spa", x > width / 2 ? -1 : 1, 0);
            seconds(1);
        }
    }
};

}  // namespace game::test
