#include "game/scenes/kit/spark_effect.h"

#include <algorithm>

#include "engine/runtime.h"

namespace game {

SparkEffect::SparkEffect(const engine::ClipInit& init) : engine::Clip(init) {
    // A shorter authored sparkle ends on its last frame rather than looping for ever.
    onFrame(std::min(kEndFrame, totalFrames()), scope(), this, &SparkEffect::onEnd);
    play();
}

void SparkEffect::onEnd() {
    stop();
    if (parent()) runtime().destroyLater(*this);
}

}  // namespace game
