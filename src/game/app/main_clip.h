#pragma once
// The document clip: the splash on frame 1 for nine seconds, then the scene host on frame 2 for
// the rest of the run. Nothing sounds and no key is handled during the splash.

#include "game/app/scene.h"

namespace game {

class MainMenu;

inline constexpr double kSplashSeconds = 9;

class Main : public Scene {
  public:
    Main(const engine::ClipInit& init, GameContext& context);
    ~Main() override;

    static Main* singleton;

    MainMenu* host() const { return host_; }

  private:
    void showHost();

    MainMenu* host_ = nullptr;
};

}  // namespace game
