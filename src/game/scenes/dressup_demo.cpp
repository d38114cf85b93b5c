// The Dress-up's demo script: three outfits chosen the way a child would, a category at a time
// (the strip's pages turned to its button, the panel scrolled until the tile is in its window),
// an accessory on and off, the photo and its congratulation.

#include "game/scenes/dressup_demo.h"

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/scenes/dressup.h"

namespace game {

namespace {

constexpr int kShirts = 1, kPants = 2, kDresses = 3, kShoes = 4, kAccessories = 5, kHats = 6;

class DressupScript {
  public:
    explicit DressupScript(Demo& demo) : demo_(demo), d_(demo.driver()) {}

    void play() {
        dressup();
        choose(kShirts, 5);
        choose(kPants, 6);
        choose(kShoes, 2);
        choose(kHats, 2);
        choose(kAccessories, 2);
        demo_.wait(0.8);
        demo_.shot("dressup_tshirt_and_trousers");

        choose(kAccessories, 2);
        if (dressup().accessories.child("item_12").visible)
            throw DemoFailure("the Dress-up's glasses did not come off");
        demo_.wait(0.8);
        demo_.shot("dressup_accessory_off");

        choose(kDresses, 4);
        choose(kShoes, 1);
        choose(kHats, 5);
        for (int item : {5, 10, 13, 6, 12}) choose(kAccessories, item);
        demo_.wait(0.8);
        demo_.shot("dressup_party_dress");

        choose(kShirts, 9);
        choose(kPants, 8);
        choose(kShoes, 3);
        choose(kHats, 3);
        choose(kAccessories, 1);
        demo_.wait(0.8);
        demo_.shot("dressup_skirt_and_boots");

        category(kDresses);
        demo_.shot("dressup_dress_panel");

        if (!d_.visible("Dressup/photoBut"))
            throw DemoFailure("the Dress-up never offered the photo");
        demo_.click("Dressup/photoBut");
        demo_.wait(3.5);
        demo_.shot("dressup_congratulation");
        demo_.click("Dressup/endPop/home");
        if (demo_.hostFrame() != kLevelFrame)
            throw DemoFailure("the Dress-up's pop-up home did not lead back");
    }

  private:
    Dressup& dressup() {
        if (!Dressup::singleton) throw DemoFailure("the Dress-up is not on the screen");
        return *Dressup::singleton;
    }

    // A press at the element's centre lands on it, not on a cap, a neighbour or off the screen.
    bool tappable(const std::string& path) {
        engine::Element& target = d_.element(path);
        for (engine::Element* e = demo_.game().runtime().input().hitTest(d_.centreOf(target)); e;
             e = e->parent()) {
            if (e == &target) return true;
        }
        return false;
    }

    // Taps category k on the strip, turning its pages to the button first.
    void category(int k) {
        const std::string path = "Dressup/shelfCat/item_" + std::to_string(k);
        for (int turn = 0; turn < 3 && !tappable(path); ++turn) {
            const bool before = d_.centreOf(d_.element(path)).x < 0;
            demo_.click(before ? "Dressup/arrowRight" : "Dressup/arrowLeft");
            demo_.wait(0.6);
        }
        if (!tappable(path))
            throw DemoFailure("the Dress-up's category " + std::to_string(k) +
                              " never came onto the strip");
        demo_.click(path);
        demo_.wait(0.7);
    }

    // Opens the category's panel unless it is open, scrolls the tile into the window and taps it.
    void choose(int k, int item) {
        const std::string panel(dressup_rows::kCategories[static_cast<std::size_t>(k - 1)].panel);
        if (!dressup().shelf.isOpen(panel)) category(k);
        const std::string path = "Dressup/" + panel + "/holder/item_" + std::to_string(item);
        for (int scroll = 0; scroll < 12 && !tappable(path); ++scroll) {
            const bool below = d_.centreOf(d_.element(path)).y > d_.designToStage({0, 400}).y;
            d_.swipeAt(d_.designToStage({dressup().shelf.defaultX, 400}), 0, below ? -1 : 1);
            demo_.wait(0.6);
        }
        if (!tappable(path))
            throw DemoFailure("the Dress-up's " + path + " never came into its window");
        demo_.click(path);
        demo_.wait(0.3);
    }

    Demo& demo_;
    engine::Driver& d_;
};

}  // namespace

void demoDressup(Demo& demo) {
    DressupScript(demo).play();
}

}  // namespace game
