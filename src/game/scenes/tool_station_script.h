#pragma once
// What the demo scripts of the tool stations (Spa, Hair) share: waiting on the scene with a
// patience, the finger lifted, the strip's pages turned until a tool shows, a tool gripped at
// its origin and the held tool glided over an element. Each step fails with DemoFailure, naming
// the station, where the scene does not answer.

#include <string>

#include "engine/device/headless/driver.h"
#include "engine/display/clip.h"
#include "game/app/demo.h"
#include "game/scenes/salon_tools.h"

namespace game {

class ToolStationScript {
  protected:
    // The most ticks a step of the demo may wait for the scene.
    static constexpr int kPatienceTicks = 1200;

    // `scene` begins the paths of the station's elements ("Spa", "Hair").
    ToolStationScript(Demo& demo, std::string scene);
    virtual ~ToolStationScript() = default;

    // The station on the screen; DemoFailure when there is none.
    virtual ToolStation& station() = 0;

    // Ticks until `done()` holds, at most kPatienceTicks.
    template <class F>
    void wait(const char* what, F done) {
        for (int i = 0; i < kPatienceTicks; ++i) {
            if (done()) return;
            d_.advanceTicks(1);
        }
        throw DemoFailure("the " + scene_ + " never showed " + what);
    }

    // Lifts the finger where it is (a held tool stays in the hand).
    void lift();
    // Turns the strip's pages with the arrows, at most `turns` times, until `path` lies on the
    // screen.
    void showPageOf(const std::string& path, int turns);
    // Presses `tool` at its origin, where it is gripped, and checks that the station holds it.
    void grip(engine::Clip& tool);
    // Glides the held tool until its hit zone is centred on `path`.
    void glideTo(const std::string& path, int steps = 14);

    Demo& demo_;
    engine::Driver& d_;

  private:
    std::string scene_;
};

}  // namespace game
