// The Makeup station's demo script: the fourteen categories in shelf order with an item from
// each panel, the remover, a new look, then a photo and its congratulation.

#include "game/scenes/makeup_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"
#include "game/scenes/makeup.h"

namespace game {

namespace {

// A category and the item picked in its panel (0: a sparkle category); `scrolls` taps of the
// panel's down arrow come first.
struct DemoPick {
    int category;
    const char* panel;
    int item;
    int scrolls = 0;
    const char* shot = nullptr;  // a screenshot once the item is on
};

constexpr DemoPick kFirstLook[] = {
    {1, "panelRimelColor1", 2},
    {2, "panelRimelColor2", 3},
    {3, "panelRimelColor3", 6},
    {4, "panelEyeColor1", 5, 2, "makeup_eyeshadow_panel"},
    {5, "panelEyeColor2", 2},
    {6, nullptr, 0},
    {7, "panelLipstickColor", 1, 0, "makeup_lip_colour_panel"},
    {8, "panelLipstickPattern", 1},
    {9, nullptr, 0},
    {10, "panelIris", 2},
    {11, "panelBlushh", 6, 2},
    {12, "panelSprancene1", 1},
    {13, "panelSprancene2", 2},
    {14, "panelSprancene3", 2, 0, "makeup_full_look"},
};

// After the remover: a second look for the photo.
constexpr DemoPick kSecondLook[] = {
    {14, "panelSprancene3", 1},     {5, "panelEyeColor2", 1}, {2, "panelRimelColor2", 5},
    {8, "panelLipstickPattern", 4}, {11, "panelBlushh", 1},
};

class MakeupScript {
  public:
    explicit MakeupScript(Demo& demo) : demo_(demo) {}

    void play() {
        makeup();
        demo_.shot("makeup_start");
        for (const DemoPick& pick : kFirstLook) take(pick);
        if (!demo_.driver().visible("Makeup/photoBut"))
            throw DemoFailure("the Makeup photo button did not show");
        demo_.click("Makeup/demachiantTool");
        demo_.wait(0.3);
        demo_.shot("makeup_remover");
        for (const DemoPick& pick : kSecondLook) take(pick);
        demo_.click("Makeup/photoBut");
        demo_.wait(1);
        // The pop-up grows 2 s after it comes.
        demo_.wait(2.5);
        demo_.shot("makeup_congratulation");
    }

  private:
    Makeup& makeup() {
        if (!Makeup::singleton) throw DemoFailure("the Makeup station is not on the screen");
        return *Makeup::singleton;
    }

    bool onScreen(const std::string& path) {
        engine::Element* e = demo_.driver().find(path);
        if (!e) throw DemoFailure("no element at \"" + path + "\"");
        const double x = demo_.driver().centreOf(*e).x;
        return x > 0 && x < demo_.game().runtime().stage().width();
    }

    void take(const DemoPick& pick) {
        demo_.closeRatePrompt();
        const std::string category = "Makeup/shelfCat/item_" + std::to_string(pick.category);
        for (int turn = 0; turn < 5 && !onScreen(category); ++turn) {
            const bool before = demo_.driver().centreOf(*demo_.driver().find(category)).x < 0;
            demo_.click(before ? "Makeup/arrowRight" : "Makeup/arrowLeft");
            demo_.wait(0.6);
        }
        if (!pick.panel) {
            demo_.click(category);
            demo_.wait(0.4);
            return;
        }
        // Open the panel unless it is open already (a tap on its category would close it).
        if (!makeup().shelf.isOpen(pick.panel)) {
            demo_.click(category);
            demo_.wait(1.2);
        }
        if (!makeup().shelf.isOpen(pick.panel))
            throw DemoFailure(std::string(pick.panel) + " did not open");
        const std::string base = "Makeup/" + std::string(pick.panel);
        for (int i = 0; i < pick.scrolls; ++i) {
            demo_.click(base + "/arrowDown");
            demo_.wait(0.6);
        }
        demo_.click(base + "/holder/item_" + std::to_string(pick.item));
        demo_.wait(0.8);
        if (pick.shot) demo_.shot(pick.shot);
    }

    Demo& demo_;
};

}  // namespace

void demoMakeup(Demo& demo) {
    MakeupScript(demo).play();
}

}  // namespace game
