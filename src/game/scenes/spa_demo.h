#pragma once
// The Spa's script for the demo (its row of the station table, app/stations.cpp).

namespace game {

class Demo;

// Plays the Spa from its entry to its congratulation, with screenshots mid-step and at the end.
void demoSpa(Demo& demo);

}  // namespace game
