#pragma once
// The whole game on the headless backend with the real content, entered into the Makeup station
// through the scene host past the splash and the title. Categories are tapped on the shelf
// (turning its pages with the arrows until the button shows) and items in the open panel
// (scrolling a panel until the item shows in its window).

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/makeup.h"

namespace game::test {

class MakeupGame : public SalonGame {
  protected:
    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        seconds(1);
        MainMenu::singleton->showScene("Makeup");
        ticks(2);
        ASSERT_NE(Makeup::singleton, nullptr) << "the host did not build the Makeup station";
        played();
    }

    Makeup& makeup() const { return *Makeup::singleton; }
    engine::Clip& clip(std::string_view path) {
        return dynamic_cast<engine::Clip&>(at("Makeup/" + std::string(path)));
    }
    int frame(std::string_view path) { return clip(path).currentFrame(); }
    std::string label(std::string_view path) { return clip(path).currentLabel(); }
    bool visible(std::string_view path) { return at("Makeup/" + std::string(path)).visible; }
    int flag(int i) const { return makeup().stepsUsed[i]; }
    bool photoShown() { return visible("photoBut"); }

    // Taps category `n` on the shelf, turning its pages first, and lets the panels come to rest.
    void openCategory(int n, double settle = 1.1) {
        const std::string path = "Makeup/shelfCat/item_" + std::to_string(n);
        for (int turn = 0; turn < 5 && !onScreen(path); ++turn) {
            const bool before = driver().centreOf(at(path)).x < 0;
            driver().click(before ? "Makeup/arrowRight" : "Makeup/arrowLeft");
            seconds(0.6);
        }
        ASSERT_TRUE(onScreen(path)) << path << " cannot be brought onto the shelf";
        driver().click(path);
        seconds(settle);
    }

    // Taps item `item` of `panel`, open on the screen; a scrolling panel is scrolled down with
    // its arrow (or a swipe, once the arrow hides) until the item lies in its window.
    void pickItem(std::string_view panel, int item) {
        const std::string base = "Makeup/" + std::string(panel);
        const std::string path = base + "/holder/item_" + std::to_string(item);
        for (int step = 0; step < 8 && !inWindow(path); ++step) {
            if (driver().visible(base + "/arrowDown")) {
                driver().click(base + "/arrowDown");
            } else {
                // A swipe must start on the holder, inside the panel's window.
                driver().swipeAt(driver().centreOf(at(base + "/holderMask")), 0, -1);
            }
            seconds(0.6);
        }
        ASSERT_TRUE(inWindow(path)) << path << " cannot be scrolled into its panel's window";
        driver().click(path);
        ticks(1);
    }

    // The item's centre takes a press on the item itself (not the arrows, not outside the
    // panel's window).
    bool inWindow(const std::string& path) {
        engine::Element& target = at(path);
        for (engine::Element* e = game->runtime().input().hitTest(driver().centreOf(target)); e;
             e = e->parent()) {
            if (e == &target) return true;
        }
        return false;
    }

    // Opens `panel` by its category unless it is open, and taps its item named `item`.
    void choose(int category, std::string_view panel, int item) {
        if (!makeup().shelf.isOpen(panel)) openCategory(category);
        ASSERT_TRUE(makeup().shelf.isOpen(panel)) << panel << " did not open";
        pickItem(panel, item);
    }
};

}  // namespace game::test
