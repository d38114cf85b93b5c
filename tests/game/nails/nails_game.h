#pragma once
// The whole game on the headless backend with the real content, entered into the Nails station
// through the scene host. The tool "mouseC" is steered by moving the pointer so that its hit
// zone lands on a zone; the preparation steps can be played zone by zone, and the decorating
// controls are clicked where a finger would tap them.

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/nail.h"

namespace game::test {

class NailsGame : public SalonGame {
  protected:
    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        seconds(1);
        MainMenu::singleton->showScene("Nails");
        ticks(2);
        ASSERT_NE(Nail::singleton, nullptr) << "the host did not build the Nails station";
        played();
    }

    Nail& nail() const { return *Nail::singleton; }
    engine::Clip& clip(std::string_view path) { return dynamic_cast<engine::Clip&>(at(path)); }
    static std::string zone(std::string_view kind, int step, int k) {
        return "Nail/body/" + std::string(kind) + "_" + std::to_string(step) + "_" +
               std::to_string(k);
    }
    static std::string button(int step) {
        return step == 1 ? "Nail/buttons/alpha_1" : "Nail/buttons/over_" + std::to_string(step);
    }

    // Moves the pointer so that the tool's hit zone is centred on `path`, and ticks once.
    void toolOver(std::string_view path) {
        ticks(1);  // the tool stands at the pointer from the next tick on
        const engine::Element* hit = nail().currentObjectHitZone;
        ASSERT_NE(hit, nullptr) << "no tool in the hand";
        const engine::Point target = driver().centreOf(at(path));
        const engine::Point from = driver().centreOf(*hit);
        const engine::Point pointer = game->runtime().input().pointer();
        driver().moveAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y});
        ticks(1);
    }
    void toolAway() {
        driver().moveAt(driver().designToStage({1180, 420}));
        ticks(1);
    }
    // Holds the tool over a fade zone until it has gone.
    void fadeOff(std::string_view path, int limit = 80) {
        toolOver(path);
        for (int i = 0; i < limit && at(path).alpha > 0; ++i) ticks(1);
    }
    // Plays step `step` whole with its own button.
    void playStep(int step) {
        driver().click(button(step));
        ASSERT_EQ(nail().currentObject, &at(button(step))) << "step " << step << " gave no tool";
        for (int k = 1; k <= 5 && nail().currentStep == step; ++k) {
            if (step == 1) {
                fadeOff(zone("alpha", 1, k));
            } else {
                toolOver(zone("over", step, k));
            }
        }
        ASSERT_EQ(nail().currentStep, step + 1) << "step " << step << " did not end";
        toolAway();
    }
    void playPreparation() {
        for (int step = 1; step <= 3; ++step) ASSERT_NO_FATAL_FAILURE(playStep(step));
    }
    // Into the finger view of nail k, with the strip and panel at rest.
    void chooseNail(int k) {
        driver().click("Nail/bodyM/nail_" + std::to_string(k));
        seconds(0.6);
    }
    void openCategory(int n) {
        driver().click("Nail/buttons/cat_" + std::to_string(n));
        seconds(0.6);
    }
    void clickItem(std::string_view name) { driver().click("Nail/panel/" + std::string(name)); }
    int frameOf(std::string_view path) { return clip(path).currentFrame(); }
};

}  // namespace game::test
