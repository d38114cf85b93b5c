#include "game/paint/nail_color.h"

namespace game {

NailColor::NailColor(const engine::ClipInit& init)
    : engine::Clip(init),
      colorHolder_(child("colorHolder")),
      colorMC_(colorHolder_.child("colorMC")) {
    colorHolder_.graphics().clear();
    colorHolder_.cacheAsBitmap = true;
    drawingC_ =
        std::make_unique<DrawingClass>(runtime(), scope(), colorMC_, nailColorArray[0], sizeB);
}

NailColor::~NailColor() = default;

void NailColor::setColor(int index) {
    const bool inside = index >= 0 && index < static_cast<int>(nailColorArray.size());
    drawingC_->drawColor = inside ? nailColorArray[static_cast<std::size_t>(index)] : kOutsideColor;
}

}  // namespace game
