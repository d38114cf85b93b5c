#pragma once
// The step sparkle: a one-shot clip that plays from frame 1 as soon as it is shown and removes
// itself from its parent when its frame 42 shows. Several may play at once.

#include "engine/display/clip.h"

namespace game {

class SparkEffect : public engine::Clip {
  public:
    static constexpr int kEndFrame = 42;
    explicit SparkEffect(const engine::ClipInit& init);

  private:
    void onEnd();
};

}  // namespace game
