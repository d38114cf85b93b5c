#pragma once
// The whole game on the headless backend with the real content, entered into the Cleaning
// station through the scene host. Tools are pressed on the strip and the cursor is moved so that
// its working spot lands on an element; each of the nine tools can be played the way it asks.

#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/display/clip.h"
#include "game/app/main_menu.h"
#include "game/scenes/cleaning.h"

namespace game::test {

class CleaningGame : public SalonGame {
  protected:
    void SetUp() override {
        boot();
        driver().click("TitleScreen/btnStart");
        seconds(1);
        MainMenu::singleton->showScene("Cleaning");
        ticks(2);
        ASSERT_NE(Cleaning::singleton, nullptr) << "the host did not build the Cleaning station";
        played();
    }

    Cleaning& cleaning() const { return *Cleaning::singleton; }
    static std::string path(std::string_view name) { return "Cleaning/" + std::string(name); }
    static std::string numbered(std::string_view prefix, int n) {
        return std::string(prefix) + std::to_string(n);
    }
    static std::string buttonPath(int tool) {
        return path("shelfCatH/" +
                    std::string(cleaning_rows::kTools[static_cast<std::size_t>(tool)].button));
    }
    engine::Clip& clip(std::string_view name) {
        return dynamic_cast<engine::Clip&>(at(path(name)));
    }
    double alpha(std::string_view name) { return at(path(name)).alpha; }
    bool visible(std::string_view name) { return driver().visible(path(name)); }
    bool inHand() const { return cleaning().CurrentItem != "default"; }

    // Presses (and releases) the button of tool `tool` (an index of the playing order).
    void pressTool(int tool) {
        const std::string p = buttonPath(tool);
        driver().press(p);
        driver().release(p);
        ticks(1);
    }

    // Moves the pointer in one step so that the cursor's working spot is centred on `target`; the
    // move takes a tick, which is the first tick of contact.
    void moveSpotTo(engine::Point target) {
        const engine::Point from = driver().centreOf(cleaning().mcSpot);
        const engine::Point pointer = game->runtime().input().pointer();
        driver().moveAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y});
    }
    void moveSpotOnto(std::string_view name) { moveSpotTo(driver().centreOf(at(path(name)))); }
    // Well away from everything a tool works on: the sky right of the baby.
    void moveSpotAway() { moveSpotTo(driver().designToStage({1000, 330})); }

    // Ticks until the tool in hand has been put back; false when it still is after `limit`.
    bool untilPutBack(int limit = 700) {
        for (int i = 0; i < limit && inHand(); ++i) ticks(1);
        return !inHand();
    }

    // Plays tool `tool` whole, the way it asks, and lets the strip come to rest.
    void playTool(int tool) {
        using namespace cleaning_rows;
        const ToolRow& row = kTools[static_cast<std::size_t>(tool)];
        pressTool(tool);
        if (row.family == Family::Accessories) return;
        ASSERT_TRUE(inHand()) << row.button << " did not answer";
        switch (row.family) {
            case Family::Fading:
                moveSpotOnto(kFades[static_cast<std::size_t>(row.variant)].dirt);
                break;
            case Family::Alcohol:
                for (int n = 1; n <= kWounds.count && inHand(); ++n) {
                    moveSpotOnto(numbered(kWounds.prefix, n));
                    for (int i = 0;
                         i < 250 && alpha(numbered(kWounds.prefix, n)) > 1e-9 && inHand(); ++i)
                        ticks(1);
                }
                break;
            case Family::Patches:
                for (int n = 1; n <= kPatchSpots.count; ++n) {
                    moveSpotOnto(numbered(kPatchSpots.prefix, n));
                    ticks(1);
                }
                break;
            case Family::Tweezers: {
                seconds(0.6);  // the tray comes in
                const TrayVariant& variant = kTrays[static_cast<std::size_t>(row.variant)];
                for (int r = 0; r < variant.runCount; ++r) {
                    const NameRun& pieces = variant.runs[static_cast<std::size_t>(r)].pieces;
                    for (int n = 1; n <= pieces.count; ++n) takeAndDrop(numbered(pieces.prefix, n));
                }
                break;
            }
            case Family::Accessories:
                break;
        }
        ASSERT_TRUE(untilPutBack()) << row.button << " did not end";
        seconds(0.6);
    }
    void playTools(int first, int last) {
        for (int tool = first; tool <= last; ++tool) ASSERT_NO_FATAL_FAILURE(playTool(tool));
    }
    // The tweezers take the piece and drop it in the tray.
    void takeAndDrop(std::string_view piece) {
        moveSpotOnto(piece);
        ticks(1);
        moveSpotOnto("tray/targetTray");
        ticks(1);
    }
};

}  // namespace game::test
