#pragma once
// The demo's per-station scripts. A station's script is one function in the station's own file
// (e.g. demoSpa in scenes/spa_demo.cpp), listed in the table of demo_stations.cpp. It starts
// with the station just entered and its first screenshot taken, plays it with Demo's helpers
// (click, drag, wait, shot) to its congratulation, and may leave the station or not: the demo
// returns to the level select by the home button either way.

#include <span>
#include <string_view>

namespace game {

class Demo;

struct StationDemo {
    std::string_view label;  // the station's scene label ("Spa", "Hair", ...)
    void (*play)(Demo& demo);
};

std::span<const StationDemo> stationDemos();

}  // namespace game
