#pragma once
// The Nails' script for the demo (listed in app/demo_stations.cpp).

namespace game {

class Demo;

// Plays the Nails: the three preparation steps, one nail dressed and applied to all five, a
// ring, a photo and the congratulation, with screenshots on the way.
void demoNails(Demo& demo);

}  // namespace game
