// The Spa's demo script: the eight steps in strip order, as a child would take them, with the
// shower and the towel after each step above 3, to the congratulation.

#include "game/scenes/spa_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"
#include "game/scenes/spa.h"
#include "game/scenes/tool_station_script.h"

namespace game {

namespace {

// Plays the station through pointer input and reads the scene's public state to know when to go
// on. Its helpers leave the finger down after a drag, so the next pick-up or tap begins with
// lift().
class SpaScript : ToolStationScript {
  public:
    explicit SpaScript(Demo& demo) : ToolStationScript(demo, "Spa") {}

    void play() {
        // Called for its check alone: without a Spa on the screen the script fails here, before it
        // touches anything.
        spa();
        paint("mask_1", "spa_mask_painting", 90);
        // The painting ends when the tool leaves the hand, and the body animation of step 1
        // follows; the short wait after this lets it get under way before the shot.
        wait("the cucumber slices", [&] { return spa().bodyAnimationPlaying(); });
        demo_.wait(0.6);
        demo_.shot("spa_cucumbers");
        waitIdle();
        rub("over_2", "spa_sponge_foam", 3);
        tap("anim_3");
        demo_.wait(1.2);
        demo_.shot("spa_duck");
        waitIdle();
        // With 0 no shot is taken during the painting; the finished cream is captured by the next
        // line.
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
    ToolStation& station() override { return spa(); }

    void waitIdle() {
        // "done" counts as well, because after the eighth step the scene does not return to
        // "idle".
        wait("the strip open again",
             [&] { return spa().stateName() == "idle" || spa().stateName() == "done"; });
    }

    void pickUp(const std::string& tool) {
        const std::string path = "Spa/buttons/" + tool;
        lift();
        showPageOf(path, 4);
        d_.press(path);
        // A press that missed the tool or met a closed strip shows up here and not later as a long
        // wait.
        if (!spa().held.holding()) throw DemoFailure("the Spa did not pick up " + tool);
    }
    void pickUpAt(engine::Clip& button) {
        // The shower and the towel lie outside the paged strip, so no page has to be turned first.
        lift();
        grip(button);
    }

    // Holds a painting tool over the face; `shotAfterTicks` ticks in (0: at the end) a shot.
    void paint(const std::string& tool, const char* shotName, int shotAfterTicks) {
        pickUp(tool);
        glideTo("Spa/body/maskZone");
        if (shotAfterTicks > 0) {
            d_.advanceTicks(shotAfterTicks);
            demo_.shot(shotName);
        }
        // The scene puts the tool back by itself when its timer runs out, so an empty hand marks
        // the end; the finger is still down.
        wait("the end of the painting", [&] { return !spa().held.holding(); });
    }

    // Rubs every zone of the tool's step, with a shot after `shotAfterZones` zones.
    void rub(const std::string& tool, const char* shotName, int shotAfterZones) {
        pickUp(tool);
        const int step = spa().currentStep;
        // Zones are numbered from 1, as in "over_2_1". The hold is tested too, since the last
        // touched zone makes the scene put the tool back.
        for (int k = 1; k <= spa().overArray[step] && spa().held.holding(); ++k) {
            glideTo("Spa/body/over_" + std::to_string(step) + "_" + std::to_string(k));
            // Touches are noticed in the tick update, so the tool rests on the zone for some
            // ticks.
            d_.advanceTicks(10);
            if (k == shotAfterZones) {
                demo_.wait(0.4);
                demo_.shot(shotName);
            }
        }
        if (spa().held.holding()) throw DemoFailure(tool + " did not finish its zones");
        // Step 2 leads back to the open strip and step 5 to the shower, so either state ends the
        // wait.
        waitIdleOrShowerDue();
    }

    void tap(const std::string& tool) {
        const std::string path = "Spa/buttons/" + tool;
        lift();
        showPageOf(path, 4);
        demo_.click(path);
        // The click handler holds the tool and starts the animation at once, so the state can be
        // read without waiting.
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
            // The shot has to fall while the baby is still getting wet, so these ticks must stay
            // below the time a full shower takes.
            d_.advanceTicks(60);
            demo_.shot("spa_shower");
        }
        // The shower leaves the hand in the same handler that makes the towel pressable, so the
        // towel can be gripped right after this.
        wait("the baby wet", [&] { return !spa().held.holding(); });
        pickUpAt(spa().towelButton);
        glideTo("Spa/body/water");
        if (shots) {
            d_.advanceTicks(50);
            demo_.shot("spa_towel");
        }
        wait("the baby dry", [&] { return !spa().held.holding(); });
        // Putting the towel back reopens the strip, and the next step must not begin before that.
        waitIdle();
    }
};

}  // namespace

void demoSpa(Demo& demo) {
    SpaScript(demo).play();
}

}  // namespace game
