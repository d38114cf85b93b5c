#pragma once
// The station table: one row per station. The host's frames, the class bindings, the level
// select, the content check, the demo and the soak all read it, so a station is one row here
// plus its own files (docs/ADDING_A_STATION.md).

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/content/check.h"
#include "engine/display/clip.h"
#include "game/scenes/kit/salon_scene_def.h"

namespace game {

class Demo;
class GameContext;

// Builds a station's screen; makeScreen<T> fits every T(const ClipInit&, GameContext&).
using ScreenFactory = std::unique_ptr<engine::Clip> (*)(const engine::ClipInit& init,
                                                        GameContext& context);

template <class T>
std::unique_ptr<engine::Clip> makeScreen(const engine::ClipInit& init, GameContext& context) {
    return std::make_unique<T>(init, context);
}

struct Station {
    // The scene label: what the level select's card is named, what showScene() and the
    // congratulation's replay are given, and the demo's and the soak's name for it.
    std::string_view label;
    // The screen's symbol, bound to the class `make` builds (it may differ from the label).
    std::string_view symbol;
    int hostFrame;               // the host frame the screen is built on
    const SalonSceneDef* salon;  // the kit's row; nullptr for a screen without SalonScene
    ScreenFactory make;
    // Names the station's code looks up beyond its kit row (which the table adds); may be null.
    void (*expectations)(std::vector<engine::ContentExpectation>& expectations);
    // Plays the station from its entry to its congratulation; null: the demo enters and leaves.
    void (*demo)(Demo& demo);
    int stripPlace;  // the card's place on the level select, 0 leftmost
    // The card's symbol, placed on the strip at `stripPlace` when the strip's content has no card
    // named after the label; empty: the strip's content holds the card.
    std::string_view card = {};
};

// Every station, in host frame order.
std::span<const Station> stations();
// Every station, in strip order (the demo's road).
std::vector<const Station*> stationsOnStrip();
const Station* stationByLabel(std::string_view label);
const Station* stationAtFrame(int frame);

// The control that leads out of the station ("home" in the Spa, "mcBackMeniu" elsewhere).
std::string_view backControlOf(const Station& station);

}  // namespace game
