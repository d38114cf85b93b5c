#pragma once
// The whole game on the headless backend with the real content, entered into the Dress-up
// station through the scene host. Categories are tapped on the strip (its pages turned until the
// button shows), items tapped in their panel once scrolled into its window, as a finger would.

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/dressup.h"

namespace game::test {

class DressupGame : public SalonGame {
  protected:
    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        seconds(1);
        played();
        MainMenu::singleton->showScene("Dressup");
        ticks(2);
        ASSERT_NE(Dressup::singleton, nullptr) << "the host did not build the Dress-up station";
    }

    Dressup& dressup() const { return *Dressup::singleton; }
    int frame(std::string_view layer) {
        return dynamic_cast<engine::Clip&>(at("Dressup/" + std::string(layer))).currentFrame();
    }
    int frameOf(std::string_view layer, std::string_view label) {
        return dynamic_cast<engine::Clip&>(at("Dressup/" + std::string(layer))).frameOfLabel(label);
    }
    bool accessoryShown(std::string_view child) {
        return driver().visible("Dressup/accessories/" + std::string(child));
    }
    double panelX(std::string_view panel) { return at("Dressup/" + std::string(panel)).x; }

    static std::string categoryPath(int k) { return "Dressup/shelfCat/item_" + std::to_string(k); }
    static std::string itemPath(std::string_view panel, int k) {
        return "Dressup/" + std::string(panel) + "/holder/item_" + std::to_string(k);
    }

    // A press at the element's centre would land on it (not on a cap or another control).
    bool tappable(const std::string& path) {
        engine::Element& target = at(path);
        const engine::Point c = driver().centreOf(target);
        for (engine::Element* e = game->runtime().input().hitTest(c); e; e = e->parent()) {
            if (e == &target) return true;
        }
        return false;
    }

    // Taps category k, turning the strip's pages to it first, and lets the slides end.
    void tapCategory(int k, double settle = 0.6) {
        const std::string path = categoryPath(k);
        for (int turn = 0; turn < 3 && !tappable(path); ++turn) {
            const bool before = driver().centreOf(at(path)).x < 0;
            driver().click(before ? "Dressup/arrowRight" : "Dressup/arrowLeft");
            seconds(0.6);
        }
        ASSERT_TRUE(tappable(path)) << path << " cannot be brought onto the strip";
        driver().click(path);
        seconds(settle);
    }

    // Scrolls the open panel until its item k can be tapped, then taps it.
    void tapItem(std::string_view panel, int k) {
        const std::string path = itemPath(panel, k);
        const std::string p = "Dressup/" + std::string(panel);
        for (int scroll = 0; scroll < 12 && !tappable(path); ++scroll) {
            const bool below = driver().centreOf(at(path)).y > driver().designToStage({0, 400}).y;
            const engine::Element* arrow = at(p).findChild(below ? "arrowDown" : "arrowUp");
            if (arrow && arrow->visible) {
                driver().click(p + "/" + arrow->name);
            } else {
                const engine::Point middle = driver().designToStage({at(p).x, 400});
                driver().swipeAt(middle, 0, below ? -1 : 1);
            }
            seconds(0.6);
        }
        ASSERT_TRUE(tappable(path)) << path << " never comes into its panel's window";
        driver().click(path);
        ticks(1);
    }
};

}  // namespace game::test
