// The Spa's demo script: the eight steps in strip order, as a child would take them, with the
// shower and the towel after each step above 3, to the congratulation.

#include "game/scenes/spa_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"
#include "game/scenes/spa.h"

namespace game {

namespace {

// The most ticks a step of the demo may wait for the scene.
constexpr int kPatienceTicks = 1200;

class SpaScript {
public:
    explicit SpaScript(Demo& demo) : demo_(demo), d_(demo.driver()) {}

    void play() {
        spa();
        paint("mask_1", "spa_mask_painting", 90);
        wait("the cucumber slices", [&] { return spa().bodyAnimationPlaying(); });
        demo_.wait(0.6);
        demo_.shot("spa_cucumbers");
        waitIdle();
        rub("over_2", "spa_sponge_foam", 3);
        tap("anim_3");
        demo_.wait(1.2);
        demo_.shot("spa_duck");
        waitIdle();
        paint("mask_4", "spa_cream", 0);
        demo_.shot("spa_cream_done");
        showerAndTowel(true);
        rub("over_5", "spa_plasters", 2);
        showerAndTowel(false);
        paint("mask_6", "spa_soap", 120);
        showerAndTowel(false);
        paint("maskr_7", "spa_scrub", 120);
        showerAndTowel(false);
        tap("anim_8");
        demo_.wait(1.2);
        demo_.shot("spa_bath_bomb");
        waitIdle();
        // The pop-up grows 2 s after it comes.
        demo_.wait(3);
        demo_.shot("spa_congratulation");
    }

private:
    Spa& spa() {
        if (!Spa::singleton) throw DemoFailure("the Spa is not on the screen");
        return *Spa::singleton;
    }

    template <class F>
    void wait(const char* what, F done) {
        for (int i = 0; i < kPatienceTicks; ++i) {
            if (done()) return;
            d_.advanceTicks(1);
        }
        throw DemoFailure(std::string("the Spa never showed ") + what);
    }
    void waitIdle() {
        wait("the strip open again", [&] { return spa().stateName() == "idle" || spa().stateName() == "done"; });
    }

    void lift() {
        engine::Input& input = d_.runtime().input();
        if (input.isPressed()) d_.releaseAt(input.pointer());
    }

    // Turns the strip's pages with the arrows until `tool` lies on the screen.
    void showPageOf(const std::string& path) {
        for (int turn = 0; turn < 4; ++turn) {
            const double x = d_.centreOf(d_.element(path)).x;
            if (x > 0 && x < d_.runtime().stage().width()) return;
            demo_.click(x < 0 ? "Spa/prevButton" : "Spa/nextButton");
            demo_.wait(0.6);
        }
        throw DemoFailure("the strip never showed " + path);
    }

    void pickUp(const std::string& tool) {
        const std::string path = "Spa/buttons/" + tool;
        lift();
        showPageOf(path);
        d_.press(path);
        if (!spa().held.holding()) throw DemoFailure("the Spa did not pick up " + tool);
    }
    void pickUpAt(engine::Clip& button) {
        lift();
        d_.pressAt(button.localToGlobal({0, 0}));
        if (!spa().held.holds(button)) throw DemoFailure("the Spa did not pick up " + button.name);
    }

    // Glides the held tool until its hit zone is centred on `path`.
    void glideTo(const std::string& path, int steps = 14) {
        engine::Element* hit = spa().held.currentObjectHitZone;
        if (!hit) throw DemoFailure("no tool in the hand");
        const engine::Point target = d_.centreOf(d_.element(path));
        const engine::Point from = d_.centreOf(*hit);
        const engine::Point pointer = d_.runtime().input().pointer();
        d_.dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, steps);
    }

    // Holds a painting tool over the face; `shotAfterTicks` ticks in (0: at the end) a shot.
    void paint(const std::string& tool, const char* shotName, int shotAfterTicks) {
        pickUp(tool);
        glideTo("Spa/body/maskZone");
        if (shotAfterTicks > 0) {
            d_.advanceTicks(shotAfterTicks);
            demo_.shot(shotName);
        }
        wait("the end of the painting", [&] { return !spa().held.holding(); });
    }

    // Rubs every zone of the tool's step, with a shot after `shotAfterZones` zones.
    void rub(const std::string& tool, const char* shotName, int shotAfterZones) {
        pickUp(tool);
        const int step = spa().currentStep;
        for (int k = 1; k <= spa().overArray[step] && spa().held.holding(); ++k) {
            glideTo("Spa/body/over_" + std::to_string(step) + "_" + std::to_string(k));
            d_.advanceTicks(10);
            if (k == shotAfterZones) {
                demo_.wait(0.4);
                demo_.shot(shotName);
            }
        }
        if (spa().held.holding()) throw DemoFailure(tool + " did not finish its zones");
        waitIdleOrShowerDue();
    }

    void tap(const std::string& tool) {
        const std::string path = "Spa/buttons/" + tool;
        lift();
        showPageOf(path);
        demo_.click(path);
        if (spa().stateName() != "tapping") throw DemoFailure(tool + " did not play its animation");
    }

    void waitIdleOrShowerDue() {
        wait("the end of the step", [&] {
            const std::string state = spa().stateName();
            return state == "idle" || state == "showerDue" || state == "done";
        });
    }

    void showerAndTowel(bool shots) {
        if (spa().stateName() != "showerDue") throw DemoFailure("no shower due");
        if (shots) {
            // The hint points at the shower after 100 ticks.
            d_.advanceTicks(110);
            demo_.shot("spa_shower_hint");
        }
        pickUpAt(spa().showerButton);
        glideTo("Spa/body/water");
        if (shots) {
            d_.advanceTicks(60);
            demo_.shot("spa_shower");
        }
        wait("the baby wet", [&] { return !spa().held.holding(); });
        pickUpAt(spa().towelButton);
        glideTo("Spa/body/water");
        if (shots) {
            d_.advanceTicks(50);
            demo_.shot("spa_towel");
        }
        wait("the baby dry", [&] { return !spa().held.holding(); });
        waitIdle();
    }

    Demo& demo_;
    engine::Driver& d_;
};

}  // namespace

void demoSpa(Demo& demo) { SpaScript(demo).play(); }

}  // namespace game
