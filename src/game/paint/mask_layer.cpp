#include "game/paint/mask_layer.h"

namespace game {

namespace {

// The colour never shows: it only shapes the mask.
constexpr std::uint32_t kEraserColor = 0xFF0000;

}  // namespace

MaskLayer::MaskLayer(const engine::ClipInit& init) : engine::Clip(init), pShape_(child("pShape")) {
    auto eraser = std::make_unique<engine::Element>("eraser");
    eraser->x = pShape_.x;
    eraser->y = pShape_.y;
    eraser_ = addChild(std::move(eraser));
    eraser_->graphics().clear();
    eraser_->cacheAsBitmap = true;
    pShape_.cacheAsBitmap = true;
    pShape_.setMask(eraser_);
    drawingC_ = std::make_unique<DrawingClass>(runtime(), scope(), *eraser_, kEraserColor, sizeB);
}

MaskLayer::~MaskLayer() = default;

void MaskColor::completeDraw() {
    // Width and height as the layer sees them ("pShape" may be scaled); its origin is its
    // top-left corner, where the eraser stands.
    const engine::Rect size = pShape().bounds(*this);
    drawingC_->completeDraw(size.w, size.h);
}

// The host builds a scene before it places the scene on the screen, so a layer's painter starts
// out following its eraser, which shows nothing and so never takes a press. Once the layer is on
// the screen, it follows the whole screen, as it does for a layer built there: what the child
// paints shows stroke by stroke.
void MaskLayer::startDraw() {
    if (drawingC_->eventObject() == eraser_ && isOnStage()) {
        drawingC_->setEventSource(runtime().stage());
    }
    drawingC_->start();
}

}  // namespace game
