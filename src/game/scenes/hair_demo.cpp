// The Hair's demo script: the ten steps in their order as a child would take them, the shower
// at step 3 followed by the shampoo that still answers, three final looks, and the
// congratulation.

#include "game/scenes/hair_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/scenes/hair.h"
#include "game/scenes/tool_station_script.h"

namespace game {

namespace {

class HairScript : ToolStationScript {
  public:
    explicit HairScript(Demo& demo) : ToolStationScript(demo, "Hair") {}

    void play() {
        hair();
        rub("over_1", "hair_comb_leaves", 3);
        layer("alphaC_2", "hair_spray", 50);
        shower();
        layer("alphaC_3", "hair_shampoo", 60);
        rub("over_4", "hair_scissors", 2);
        layer("alphaC_5", "hair_conditioner", 50);
        layer("alphaC_6", "hair_towel", 50);
        dry();
        layer("alphaC_8", "hair_pink", 0);
        layer("alphaC_9", "hair_blue", 0);
        layer("alphaC_10", "hair_rainbow", 0);
        // The pop-up grows 2 s after it comes.
        demo_.wait(3);
        lift();
        shot("hair_congratulation");
        // Home by the pop-up's own button, which the balloons rising past the back control
        // cannot cover.
        lift();
        demo_.click("Hair/endPop/home");
        if (demo_.hostFrame() != kLevelFrame)
            throw DemoFailure("the pop-up's home did not lead back");
    }

  private:
    Hair& hair() {
        if (!Hair::singleton) throw DemoFailure("the Hair is not on the screen");
        return *Hair::singleton;
    }
    ToolStation& station() override { return hair(); }

    void waitPutBack() {
        wait("the end of the step", [&] { return !hair().held.holding(); });
    }

    void lift() {
        ToolStationScript::lift();
        dismissRatePrompt();
    }
    // The host's rate prompt comes after a fixed play time, over whatever shows.
    void dismissRatePrompt() {
        if (!d_.query("MainMenu/ratePop").shown) return;
        engine::Input& input = d_.runtime().input();
        const bool pressed = input.isPressed();
        const engine::Point finger = input.pointer();
        demo_.click("MainMenu/ratePop/later");
        // A tool in the hand comes back under the finger.
        if (pressed) {
            d_.pressAt(finger);
            d_.moveAt(finger);
        }
    }
    void shot(const char* name) {
        dismissRatePrompt();
        demo_.shot(name);
    }

    // A tool is gripped at its origin.
    void pickUp(engine::Clip& tool) {
        lift();
        grip(tool);
    }
    void pickUp(const std::string& tool) {
        const std::string path = "Hair/buttons/" + tool;
        showPageOf(path, 3);
        pickUp(dynamic_cast<engine::Clip&>(d_.element(path)));
    }

    // Touches every zone of the tool's step, with a shot after `shotAfterZones` zones.
    void rub(const std::string& tool, const char* shotName, int shotAfterZones) {
        pickUp(tool);
        const int step = hair().currentStep;
        for (int k = 1; k <= hair().overArray[step] && hair().held.holding(); ++k) {
            glideTo("Hair/body/over_" + std::to_string(step) + "_" + std::to_string(k));
            d_.advanceTicks(10);
            if (k == shotAfterZones) {
                demo_.wait(0.3);
                shot(shotName);
            }
        }
        waitPutBack();
    }

    // Holds a layer tool over its hair layer; `shotAfterTicks` ticks in (0: at the end) a shot.
    void layer(const std::string& tool, const char* shotName, int shotAfterTicks) {
        pickUp(tool);
        glideTo("Hair/body/" + tool);
        if (shotAfterTicks > 0) {
            d_.advanceTicks(shotAfterTicks);
            shot(shotName);
        }
        waitPutBack();
        if (shotAfterTicks == 0) {
            demo_.wait(0.5);
            shot(shotName);
        }
    }

    void shower() {
        pickUp(hair().showerButton);
        glideTo("Hair/body/water");
        d_.advanceTicks(60);
        shot("hair_shower");
        waitPutBack();
    }

    // The dryer blows on the top of the head; the step ends with the first zone's animation.
    void dry() {
        pickUp("over_7");
        glideTo("Hair/body/over_7_2");
        d_.advanceTicks(4);
        glideTo("Hair/body/over_7_3", 6);
        shot("hair_dryer");
        waitPutBack();
    }
};

}  // namespace

void demoHair(Demo& demo) {
    HairScript(demo).play();
}

}  // namespace game
