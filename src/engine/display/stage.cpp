/*
 * Constructs the display root, marking it as the stage, and overwrites its dimensions on request.
 */
#include "engine/display/stage.h"

namespace engine {

Stage::Stage(int width, int height) : Element("stage"), width_(width), height_(height) {
    markAsStage();
}

void Stage::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace engine
