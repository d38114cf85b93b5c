/*
 * Turns the steps of a demo script into pointer actions on the headless driver. The usual order is
 * lift(), showPageOf(), a press or grip(), then glideTo(), which needs a tool in the hand. Presses
 * and glides leave the finger down, hence the lift before the next one.
 */
#include "game/scenes/tool_station_script.h"

#include "engine/input/input.h"
#include "engine/runtime.h"

namespace game {

ToolStationScript::ToolStationScript(Demo& demo, std::string scene)
    : demo_(demo), d_(demo.driver()), scene_(std::move(scene)) {}

void ToolStationScript::lift() {
    engine::Input& input = d_.runtime().input();
    if (input.isPressed()) d_.releaseAt(input.pointer());
}

void ToolStationScript::showPageOf(const std::string& path, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        const double x = d_.centreOf(d_.element(path)).x;
        if (x > 0 && x < d_.runtime().stage().width()) return;
        demo_.click(scene_ + (x < 0 ? "/prevButton" : "/nextButton"));
        demo_.wait(0.6);
    }
    throw DemoFailure("the strip never showed " + path);
}

void ToolStationScript::grip(engine::Clip& tool) {
    demo_.closeRatePrompt();
    d_.pressAt(tool.localToGlobal({0, 0}));
    if (!station().held.holds(tool))
        throw DemoFailure("the " + scene_ + " did not pick up " + tool.name);
}

void ToolStationScript::glideTo(const std::string& path, int steps) {
    engine::Element* hit = station().held.currentObjectHitZone;
    if (!hit) throw DemoFailure("no tool in the hand");
    const engine::Point target = d_.centreOf(d_.element(path));
    // The pointer moves by the gap between hit zone and target: pointer x 100, hit zone 130 and
    // target 300 give 270.
    const engine::Point from = d_.centreOf(*hit);
    const engine::Point pointer = d_.runtime().input().pointer();
    d_.dragToAt({pointer.x + target.x - from.x, pointer.y + target.y - from.y}, steps);
}

}  // namespace game
