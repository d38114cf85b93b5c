#pragma once
// A station whose play is not built yet: its room, the home button and the sound toggle, so
// that the road through the game works everywhere.

#include "game/app/scene.h"

namespace game {

class PlaceholderStation : public Scene {
  public:
    PlaceholderStation(const engine::ClipInit& init, GameContext& context);

  private:
    void onHome();
    void onMusic();

    engine::Clip& musicButton_;
};

}  // namespace game
