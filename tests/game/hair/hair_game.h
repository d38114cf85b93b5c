#pragma once
// The whole game on the headless backend with the real content, entered into the Hair station
// through the scene host, past the splash, the title and the level select. Tools are picked up by
// their path and moved so that their hit zone lands on an element; each of the ten steps can be
// played the way its tool asks.

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/hair.h"
#include "game/scenes/kit/element_names.h"

namespace game::test {

class HairGame : public ToolStationGame<Hair> {
  protected:
    HairGame() : ToolStationGame("Hair") {}

    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        seconds(1);
        MainMenu::singleton->showScene("Hair");
        ticks(2);
        ASSERT_NE(Hair::singleton, nullptr) << "the host did not build the Hair station";
        played();
    }

    Hair& hair() const { return station(); }
    engine::Clip& clip(std::string_view path) { return dynamic_cast<engine::Clip&>(at(path)); }
    double alpha(std::string_view bodyChild) {
        return at("Hair/body/" + std::string(bodyChild)).alpha;
    }
    bool holding() const { return hair().held.holding(); }

    // The strip tool of step `step` ("over_1", "alphaC_2", ...).
    std::string toolOf(int step) {
        for (const auto& tool : at("Hair/buttons").children()) {
            if (numberInName(tool->name) == step) return tool->name;
        }
        ADD_FAILURE() << "the strip holds no tool of step " << step;
        return {};
    }

    // Turns the strip's pages with the arrows until `tool` lies on the screen, then presses it.
    void pickUp(std::string_view tool) {
        const std::string path = "Hair/buttons/" + std::string(tool);
        ASSERT_NO_FATAL_FAILURE(turnPagesTo(path, 3));
        pressOn(path);
    }
    void pickUpShower() { pressOn("Hair/showerButton"); }

    // Presses where a finger would: on the element's own artwork (its bounds may hold gaps and
    // an invisible hit zone), the first point of a grid over its bounds that hits it.
    void pressOn(std::string_view path) {
        engine::Element& target = at(path);
        const engine::Rect b = driver().bounds(path);
        engine::Input& input = game->runtime().input();
        for (double fy = 0.1; fy < 1; fy += 0.1) {
            for (double fx = 0.5, step = 0; step < 10;
                 fx = 0.5 + (step + 1) * (static_cast<int>(step) % 2 ? 0.05 : -0.05), ++step) {
                const engine::Point p{b.x + b.w * fx, b.y + b.h * fy};
                for (engine::Element* e = input.hitTest(p); e; e = e->parent()) {
                    if (e->name == "hitZone") break;
                    if (e == &target) return driver().pressAt(p);
                }
            }
        }
        FAIL() << "nothing of " << path << " takes a press";
    }

    // Moves the held tool well away from the baby, to design position (x, y).
    void moveAway(double x = 1000, double y = 160) {
        moveHitZoneTo(driver().designToStage({x, y}));
    }
    // Moves the held tool so that its hit zone touches zone k of `step` and no other zone of
    // that step (the zones' artwork overlaps; the first such place on a grid over the zone).
    void touchOnly(int step, int k) {
        engine::Element* hit = hair().held.currentObjectHitZone;
        ASSERT_NE(hit, nullptr) << "no tool in the hand";
        const engine::Rect size = hit->bounds(game->runtime().stage());
        const engine::Rect zone = driver().bounds(zonePath(step, k));
        for (double y = zone.y - size.h / 2; y <= zone.bottom() + size.h / 2; y += 4) {
            for (double x = zone.x - size.w / 2; x <= zone.right() + size.w / 2; x += 4) {
                const engine::Rect rect{x - size.w / 2, y - size.h / 2, size.w, size.h};
                bool alone = rect.intersects(zone);
                for (int other = 1; alone && other <= hair().overArray[step]; ++other) {
                    if (other != k && rect.intersects(driver().bounds(zonePath(step, other))))
                        alone = false;
                }
                if (alone) return moveHitZoneTo({x, y});
            }
        }
        FAIL() << zonePath(step, k) << " cannot be touched alone";
    }
    static std::string zonePath(int step, int k) {
        return "Hair/body/over_" + std::to_string(step) + "_" + std::to_string(k);
    }

    // Ticks until the held tool is put back; false when it still is after `limit` ticks.
    bool untilPutBack(int limit = 400) {
        for (int i = 0; i < limit && holding(); ++i) ticks(1);
        return !holding();
    }

    // Plays step `step` with its own tool: a rubbing tool touches its zones in order (step 7
    // one zone, then waits for its animation), a layer tool is held over its hair layer.
    void playStep(int step) {
        const std::string tool = toolOf(step);
        pickUp(tool);
        ASSERT_TRUE(holding()) << tool << " did not answer at step " << hair().currentStep;
        if (tool.find("over") != std::string::npos) {
            const int zones = step == 7 ? 1 : hair().overArray[step];
            for (int k = 1; k <= zones && holding(); ++k) {
                moveOver(zonePath(step, k));
                ticks(1);
            }
        } else {
            moveOver("Hair/body/alphaC_" + std::to_string(step));
        }
        ASSERT_TRUE(untilPutBack()) << "step " << step << " did not end";
    }
    void playSteps(int first, int last) {
        for (int step = first; step <= last; ++step) {
            ASSERT_NO_FATAL_FAILURE(playStep(step));
        }
    }
    // Holds the shower over the water until the baby is wet.
    void shower() {
        pickUpShower();
        ASSERT_TRUE(hair().held.holds(hair().showerButton)) << "the shower did not answer";
        moveOver("Hair/body/water");
        ASSERT_TRUE(untilPutBack()) << "the shower did not end";
    }
};

}  // namespace game::test
