#pragma once
// The Dress-up's script for the demo (listed in app/demo_stations.cpp).

namespace game {

class Demo;

// Dresses the baby in every family, puts an accessory on and takes it off, opens the six
// categories, takes a photo and ends on its congratulation, with screenshots on the way.
void demoDressup(Demo& demo);

}  // namespace game
