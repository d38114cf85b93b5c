#pragma once
// Two small kinds of authored clips that belong to the shell.

#include "engine/display/clip.h"

namespace engine {
class Stage;
}

namespace game {

// The stretch of the 1280 x 800 design space over the whole screen, landscape whatever the
// device reports: width the larger and height the smaller of the screen's dimensions. Not
// uniform where the screen is not 16:10.
struct DesignScale {
    double x = 1, y = 1;
};
DesignScale designScale(const engine::Stage& stage);

// Scales itself the way the host does (the design space stretched over the whole screen):
// content shown while the host does not exist yet, the splash, is scaled this way.
class SelfScalingClip : public engine::Clip {
  public:
    using engine::Clip::Clip;

  protected:
    void onFirstFrame() override;
};

// Stops on its first frame and takes no pointer input, neither itself nor its children, so that
// presses reach what lies under it.
class PassThroughClip : public engine::Clip {
  public:
    using engine::Clip::Clip;

  protected:
    void onFirstFrame() override;
};

}  // namespace game
