// The Nails' demo script: the tool of each preparation step glides from nail to nail, then the
// middle nail is given a long oval form, two colours, hearts and sparkle and applied to all
// five; a ring goes on, and the first photo brings the congratulation.

#include "game/scenes/nail_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/app/demo.h"
#include "game/app/main_menu.h"
#include "game/scenes/nail.h"

namespace game {

namespace {

class NailsScript {
  public:
    static constexpr int kPatienceTicks = 1200;

    explicit NailsScript(Demo& demo) : demo_(demo), d_(demo.driver()) {}

    void play() {
        nail();
        demo_.shot("nails_hand_to_care_for");
        prepare(1, "alpha", "nails_soak_off");
        prepare(2, "over", "nails_file");
        prepare(3, "over", "nails_push_back");
        demo_.wait(1);
        demo_.shot("nails_ready_to_decorate");

        chooseNail(3);
        category(1);
        tap("Nail/panel/nail_2");
        category(3);
        tap("Nail/panel/color_1");
        stroke(45);
        demo_.shot("nails_painting");
        tap("Nail/panel/color_2");
        stroke(100);
        category(4);
        tap("Nail/panel/pat_2");
        tap("Nail/buttons/sparkleBut");
        demo_.shot("nails_finger_painted");
        tap("Nail/applyBut");
        demo_.wait(0.6);

        chooseNail(4);
        category(2);
        tap("Nail/panel/acc_1");
        tap("Nail/buttons/sparkleBut");
        tap("Nail/buttons/sparkleBut");
        tap("Nail/doneBut");
        demo_.wait(0.6);
        demo_.shot("nails_decorated");

        tap("Nail/photoBut");
        wait("the congratulation", [&] { return nail().congrats; });
        demo_.wait(3);
        demo_.shot("nails_congratulation");
        demo_.click("Nail/endPop/home");
        if (demo_.hostFrame() != kLevelFrame)
            throw DemoFailure("the pop-up's home did not lead back");
    }

  private:
    Nail& nail() {
        if (!Nail::singleton) throw DemoFailure("the Nails are not on the screen");
        return *Nail::singleton;
    }

    template <class F>
    void wait(const char* what, F done) {
        for (int i = 0; i < kPatienceTicks; ++i) {
            if (done()) return;
            d_.advanceTicks(1);
        }
        throw DemoFailure(std::string("the Nails never showed ") + what);
    }

    // Clicks, then lets the slides settle; the host's rate prompt is sent away when it comes.
    void tap(const std::string& path) {
        if (d_.query("MainMenu/ratePop").shown) demo_.click("MainMenu/ratePop/later");
        demo_.click(path);
        d_.advanceTicks(2);
    }
    // The strip slides the categories in; a tap on a moving button would miss it.
    void chooseNail(int k) {
        tap("Nail/bodyM/nail_" + std::to_string(k));
        demo_.wait(0.6);
    }
    void category(int n) {
        tap("Nail/buttons/cat_" + std::to_string(n));
        demo_.wait(0.6);
    }

    // Takes step `step`'s tool and glides it over the zones of that step, nail by nail.
    void prepare(int step, const std::string& kind, const char* shotName) {
        const std::string button = "Nail/buttons/" + kind + "_" + std::to_string(step);
        tap(button);
        if (!nail().currentObject)
            throw DemoFailure("the Nails gave no tool for step " + std::to_string(step));
        for (int k = 1; k <= 5 && nail().currentStep == step; ++k) {
            glideTo("Nail/body/" + kind + "_" + std::to_string(step) + "_" + std::to_string(k));
            if (step == 1) {
                const engine::Element& zone = d_.element("Nail/body/alpha_1_" + std::to_string(k));
                wait("a soaked-off nail",
                     [&] { return zone.alpha <= 0 || nail().currentStep != step; });
            } else {
                d_.advanceTicks(8);
            }
            if (k == 3) demo_.shot(shotName);
        }
        wait("the end of a step", [&] { return nail().currentStep == step + 1; });
        d_.moveAt(d_.designToStage({1180, 420}));
        d_.advanceTicks(1);
    }

    // The tool follows the pointer: the pointer moves so that the tool's hit zone meets `path`.
    void glideTo(const std::string& path) {
        d_.advanceTicks(1);
        const engine::Element* hit = nail().currentObjectHitZone;
        if (!hit) throw DemoFailure("no tool in the hand");
        const engine::Point target = d_.centreOf(d_.element(path));
        const engine::Point from = d_.centreOf(*hit);
        const engine::Point pointer = d_.runtime().input().pointer();
        const engine::Point to{pointer.x + target.x - from.x, pointer.y + target.y - from.y};
        for (int i = 1; i <= 12; ++i) {
            d_.moveAt(
                {pointer.x + (to.x - pointer.x) * i / 12, pointer.y + (to.y - pointer.y) * i / 12});
            d_.advanceTicks(1);
        }
    }

    // A brush stroke across the finger's nail at canvas height y, in a zig-zag a child would draw.
    void stroke(double y) {
        const engine::Element& canvas = d_.element("Nail/finger/nail/paint/colorHolder/colorMC");
        d_.pressAt(canvas.localToGlobal({8, y}));
        d_.advanceTicks(1);
        for (int i = 1; i <= 8; ++i) {
            d_.moveAt(canvas.localToGlobal({8 + 13.0 * i, y + (i % 2 ? 14 : -14)}));
            d_.advanceTicks(1);
        }
        d_.releaseAt(canvas.localToGlobal({112, y}));
        d_.advanceTicks(1);
    }

    Demo& demo_;
    engine::Driver& d_;
};

}  // namespace

void demoNails(Demo& demo) {
    NailsScript(demo).play();
}

}  // namespace game
