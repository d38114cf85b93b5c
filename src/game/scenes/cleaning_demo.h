#pragma once
// The Cleaning's script for the demo (listed in app/demo_stations.cpp).

namespace game {

class Demo;

// Plays the Cleaning from its entry through all nine tools, an accessory and the photo to its
// congratulation, with screenshots of the tools at work and of the clean baby.
void demoCleaning(Demo& demo);

}  // namespace game
