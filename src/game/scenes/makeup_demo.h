#pragma once
// The Makeup station's script for the demo (listed in app/demo_stations.cpp).

namespace game {

class Demo;

// Opens every category, picks items, uses the remover, takes a photo and waits for its
// congratulation, with screenshots of the bare face, open panels, a full look and the end.
void demoMakeup(Demo& demo);

}  // namespace game
