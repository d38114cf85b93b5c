#pragma once
// The whole game on the headless backend with the real content, entered into the Spa the way a
// child gets there: past the splash, the start button, the Spa card of the level select. Tools
// are picked up by their path and moved so that their hit zone lands on an element.

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/kit/element_names.h"
#include "game/scenes/salon_tools.h"
#include "game/scenes/spa.h"

namespace game::test {

class SpaGame : public ToolStationGame<Spa> {
  protected:
    SpaGame() : ToolStationGame("Spa") {}

    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        // The level select slides its strip in on the first visit.
        seconds(4.5);
        bringCardIntoView();
        driver().click("LevelSelect/mcLevelSelectChar/Spa");
        ticks(2);
        ASSERT_NE(Spa::singleton, nullptr) << "the Spa card did not open the Spa";
        played();
    }

    Spa& spa() const { return station(); }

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
        turnPagesTo(path, 4);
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
        if (game->runtime().input().isPressed())
            driver().releaseAt(game->runtime().input().pointer());
    }

    // Moves the held tool well away from the baby.
    void moveAway() { moveHitZoneTo(driver().designToStage({60, 60})); }

    // Holds the shower over the water until the baby is wet, then the towel until dry.
    void showerAndDry() {
        pickUpShower();
        moveOver("Spa/body/water");
        tickWhile([&] { return spa().held.holding(); });
        pickUpTowel();
        moveOver("Spa/body/water");
        tickWhile([&] { return spa().held.holding(); });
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
