/*
 * Sizes or silences the shell's clips on their first frame.
 */
#include "game/app/shell_clips.h"

#include <algorithm>

#include "engine/display/design_size.h"
#include "engine/display/stage.h"
#include "engine/runtime.h"

namespace game {

DesignScale designScale(const engine::Stage& stage) {
    // The larger side counts as width, so a stage of 800 x 1280 gives 1280 by 800 and both factors
    // are 1.
    const double width = std::max(stage.width(), stage.height());
    const double height = std::min(stage.width(), stage.height());
    return {.x = width / static_cast<double>(engine::kDesignWidth),
            .y = height / static_cast<double>(engine::kDesignHeight)};
}

void SelfScalingClip::onFirstFrame() {
    const DesignScale scale = designScale(runtime().stage());
    scaleX = scale.x;
    scaleY = scale.y;
}

void PassThroughClip::onFirstFrame() {
    stop();
    mouseEnabled = false;
    mouseChildren = false;
}

}  // namespace game
