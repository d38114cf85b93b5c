#pragma once
// The first screen after the splash: the start button, the rate button, the pop-up for parents
// with the privacy link and the switch of the grown-ups' check, and the baby, whose tap changes
// its skin tone.

#include "game/app/scene.h"

namespace game {

// The host asks for the first promotion pop-up this long after the title is built.
inline constexpr double kShowXmlDelaySeconds = 0.3;

class TitleScreen : public Scene {
  public:
    TitleScreen(const engine::ClipInit& init, GameContext& context);

  private:
    void onStart();
    void onRate();
    void onParents();
    void onLinkTerms();
    void onCloseParents();
    void onBaby();
    void onGateSwitch();
    void showGateSwitch();

    engine::Element& forParentsPop_;
    engine::Clip& gateSwitch_;
};

}  // namespace game
