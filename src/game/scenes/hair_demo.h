#pragma once
// The Hair's script for the demo (its row of the station table, app/stations.cpp).

namespace game {

class Demo;

// Plays the Hair from its entry to its congratulation, with screenshots mid-step and at the end.
void demoHair(Demo& demo);

}  // namespace game
