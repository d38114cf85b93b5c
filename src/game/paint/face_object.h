#pragma once
// A zone of the baby that a tool has to touch. `activated` is set by the scene once the zone
// has been done, so that each zone counts once; nothing clears it during a visit.

#include "engine/display/clip.h"

namespace game {

class FaceObject : public engine::Clip {
  public:
    using engine::Clip::Clip;
    bool activated = false;
};

}  // namespace game
