// The Cleaning's demo script: the nine tools in their order as a child would take them, the
// finger pressing each tool's button and gliding the cursor over the dirt, an accessory, the
// photo and the congratulation.

#include "game/scenes/cleaning_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/app/demo.h"
#include "game/app/main_menu.h"
#include "game/scenes/cleaning.h"

namespace game {

namespace {

using namespace cleaning_rows;

// Drives the scene with one simulated finger. press leaves it down on a tool's button, glideTo
// drags it from there, and the next press or a lift raises it. The tool methods must run in the
// order of kTools, because the hand-over moves the one answering button on from tool to tool.
class CleaningScript {
  public:
    explicit CleaningScript(Demo& demo) : demo_(demo), d_(demo.driver()) {}

    void play() {
        fade(0, "cleaning_sponge");
        fade(1, "cleaning_brush");
        tweezers(2, "cleaning_spikes");
        tweezers(3, "cleaning_splinters");
        alcohol();
        patches();
        tweezers(6, "cleaning_leaves");
        fade(7, "cleaning_hair_brush");
        // The hair brush leaves the finger down, so it is raised before the picture of the clean
        // baby.
        lift();
        shot("cleaning_clean");
        press(8);
        demo_.wait(0.8);
        demo_.click("Cleaning/panouAccesorii/acc_1");
        demo_.wait(1);
        shot("cleaning_accessory");
        demo_.click("Cleaning/photoBut");
        demo_.wait(1);
        // Checked before the long wait, so a congratulation that was not scheduled is told apart
        // from one that did not open.
        if (d_.runtime().timers().size() == 0)
            throw DemoFailure("the Cleaning scheduled no congratulation");
        // The congratulation comes 5 s after the first accessory and grows 2 s later.
        demo_.wait(7);
        if (!d_.query("Cleaning/endPop").shown)
            throw DemoFailure("the Cleaning's congratulation never came");
        shot("cleaning_congratulation");
        demo_.click("Cleaning/endPop/home");
        if (demo_.hostFrame() != kLevelFrame)
            throw DemoFailure("the pop-up's home did not lead back");
    }

  private:
    // How many ticks wait allows. Fading an alpha from 1 to 0 at kFadeStep, 0.005 a tick, takes
    // 200 ticks of contact, so this leaves room for six times that.
    static constexpr int kPatienceTicks = 1200;

    Cleaning& cleaning() {
        if (!Cleaning::singleton) throw DemoFailure("the Cleaning is not on the screen");
        return *Cleaning::singleton;
    }
    void lift() {
        engine::Input& input = d_.runtime().input();
        // Releases where the pointer already is, so raising the finger drags nothing.
        if (input.isPressed()) d_.releaseAt(input.pointer());
        // The host's rate prompt comes after a fixed play time, over whatever shows.
        if (d_.query("MainMenu/ratePop").shown) demo_.click("MainMenu/ratePop/later");
    }
    void shot(const char* name) {
        if (d_.query("MainMenu/ratePop").shown) demo_.click("MainMenu/ratePop/later");
        demo_.shot(name);
    }
    std::string button(int tool) const {
        return "Cleaning/shelfCatH/" + std::string(kTools[static_cast<std::size_t>(tool)].button);
    }
    // Presses the tool's button, turning the strip's pages until it shows.
    void press(int tool) {
        lift();
        // A button whose centre is left of the stage needs arrowRight, one past its width
        // arrowLeft. The x is measured afresh after every turn.
        for (int turn = 0; turn < 3; ++turn) {
            const double x = d_.centreOf(d_.element(button(tool))).x;
            if (x > 0 && x < d_.runtime().stage().width()) break;
            demo_.click(x < 0 ? "Cleaning/arrowRight" : "Cleaning/arrowLeft");
            demo_.wait(0.6);
        }
        d_.press(button(tool));
        const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
        // The accessories row has "default" as its item, the same value as an empty hand, so this
        // comparison would prove nothing for it.
        if (row.family != Family::Accessories && cleaning().CurrentItem != row.item)
            throw DemoFailure("the Cleaning did not answer " + std::string(row.button));
    }
    // Glides the cursor, the finger down, until its spot is centred on `path`.
    void glideTo(const std::string& path, int steps = 12) {
        // The spot sits at an offset from the pointer, so the pointer moves by the spot's distance
        // to the target, not onto the target. With the pointer at x 300, the spot at 280 and the
        // target at 400, the pointer goes to 420.
        const engine::Point target = d_.centreOf(d_.element(path));
        const engine::Point from = d_.centreOf(cleaning().mcSpot);
        const engine::Point pointer = d_.runtime().input().pointer();
        d_.dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, steps);
    }
    template <class F>
    void wait(const char* what, F done) {
        // The condition is tested before the first tick, so one that already holds costs no time.
        for (int i = 0; i < kPatienceTicks; ++i) {
            if (done()) return;
            d_.advanceTicks(1);
        }
        throw DemoFailure(std::string("the Cleaning never showed ") + what);
    }
    void waitPutBack() {
        wait("the end of a tool's work", [&] { return cleaning().CurrentItem == "default"; });
        demo_.wait(0.6);
    }

    void fade(int tool, const char* shotName) {
        press(tool);
        // The tool's variant picks the dirt: tool 7 has variant 2, which is "messyHair".
        glideTo("Cleaning/" +
                std::string(
                    kFades[static_cast<std::size_t>(kTools[static_cast<std::size_t>(tool)].variant)]
                        .dirt));
        // 100 ticks of contact take 100 * 0.005 = 0.5 from the alpha, so the picture catches the
        // dirt partly faded.
        d_.advanceTicks(100);
        shot(shotName);
        waitPutBack();
    }
    void alcohol() {
        press(4);
        for (int n = 1; n <= kWounds.count; ++n) {
            glideTo("Cleaning/rana_" + std::to_string(n));
            // The tool may finish before the last wound is this faint: kAlcoholDone is reached at
            // a mean alpha of 0.01, for example 0, 0 and 0.03. Without the "default" test the wait
            // would then run out.
            wait("a clean wound", [&] {
                return cleaning().CurrentItem == "default" ||
                       d_.element("Cleaning/rana_" + std::to_string(n)).alpha <= 0.001;
            });
            if (n == 2) shot("cleaning_alcohol");
        }
        waitPutBack();
    }
    void patches() {
        press(5);
        for (int n = 1; n <= kPatchSpots.count; ++n) {
            glideTo("Cleaning/hint_" + std::to_string(n));
            d_.advanceTicks(2);
            if (n == 2) shot("cleaning_patches");
        }
        waitPutBack();
    }
    void tweezers(int tool, const char* shotName) {
        press(tool);
        demo_.wait(0.6);
        const TrayVariant& variant =
            kTrays[static_cast<std::size_t>(kTools[static_cast<std::size_t>(tool)].variant)];
        // Counts across the runs, so a variant with two runs still gives one picture. It is taken
        // with the second piece picked up and not yet over the tray.
        int taken = 0;
        for (int r = 0; r < variant.runCount; ++r) {
            const NameRun& pieces = variant.runs[static_cast<std::size_t>(r)].pieces;
            for (int n = 1; n <= pieces.count; ++n) {
                glideTo("Cleaning/" + std::string(pieces.prefix) + std::to_string(n));
                d_.advanceTicks(2);
                if (++taken == 2) shot(shotName);
                glideTo("Cleaning/tray/targetTray");
                d_.advanceTicks(2);
            }
        }
        waitPutBack();
    }

    Demo& demo_;
    engine::Driver& d_;
};

}  // namespace

void demoCleaning(Demo& demo) {
    CleaningScript(demo).play();
}

}  // namespace game
