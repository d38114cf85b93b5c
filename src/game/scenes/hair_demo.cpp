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

namespace game {

namespace {

// The most ticks a step of the demo may wait for the scene.
constexpr int kPatienceTicks = 1200;

class HairScript {
public:
    explicit HairScript(Demo& demo) : demo_(demo), d_(demo.driver()) {}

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
        if (demo_.hostFrame() != kLevelFrame) throw DemoFailure("the pop-up's home did not lead back");
    }

private:
    Hair& hair() {
        if (!Hair::singleton) throw DemoFailure("the Hair is not on the screen");
        return *Hair::singleton;
    }

    template <class F>
    void wait(const char* what, F done) {
        for (int i = 0; i < kPatienceTicks; ++i) {
            if (done()) return;
            d_.advanceTicks(1);
        }
        throw DemoFailure(std::string("the Hair never showed ") + what);
    }
    void waitPutBack() {
        wait("the end of the step", [&] { return !hair().held.holding(); });
    }

    void lift() {
        engine::Input& input = d_.runtime().input();
        if (input.isPressed()) d_.releaseAt(input.pointer());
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

    // Turns the strip's pages with the arrows until `tool` lies on the screen.
    void showPageOf(const std::string& path) {
        for (int turn = 0; turn < 3; ++turn) {
            const double x = d_.centreOf(d_.element(path)).x;
            if (x > 0 && x < d_.runtime().stage().width()) return;
            demo_.click(x < 0 ? "Hair/prevButton" : "Hair/nextButton");
            demo_.wait(0.6);
        }
        throw DemoFailure("the strip never showed " + path);
    }

    // A tool is gripped at its origin.
    void pickUp(engine::Clip& tool) {
        lift();
        d_.pressAt(tool.localToGlobal({0, 0}));
        if (!hair().held.holds(tool)) throw DemoFailure("the Hair did not pick up " + tool.name);
    }
    void pickUp(const std::string& tool) {
        const std::string path = "Hair/buttons/" + tool;
        showPageOf(path);
        pickUp(dynamic_cast<engine::Clip&>(d_.element(path)));
    }

    // Glides the held tool until its hit zone is centred on `path`.
    void glideTo(const std::string& path, int steps = 14) {
        engine::Element* hit = hair().held.currentObjectHitZone;
        if (!hit) throw DemoFailure("no tool in the hand");
        const engine::Point target = d_.centreOf(d_.element(path));
        const engine::Point from = d_.centreOf(*hit);
        const engine::Point pointer = d_.runtime().input().pointer();
        d_.dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, steps);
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

    Demo& demo_;
    engine::Driver& d_;
};

}  // namespace

void demoHair(Demo& demo) { HairScript(demo).play(); }

}  // namespace game
