#include "game/paint/mask_layer.h"

namespace game {

namespace {

// The colour never shows: it only shapes the mask.
constexpr std::uint32_t kEraserColor = 0xFF0000;

// The ink of `e` and of all its children, shown or hidden, mapped by `toSpace`.
void addInk(const engine::Element& e, const engine::Matrix& toSpace, engine::Rect& out) {
    const engine::Rect own = e.artworkInkBounds().unite(e.localContentBounds());
    if (!own.empty()) out = out.unite(toSpace.apply(own));
    for (const auto& c : e.children()) addInk(*c, toSpace.multiply(c->localMatrix()), out);
}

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
    boundStrokes();
}

// Strokes reveal "pShape" only where it has ink, so they are kept to that area: a child
// scribbling across the whole screen costs a raster no larger than the artwork.
void MaskLayer::boundStrokes() {
    engine::Element* strokes = drawingC_->drawLine();
    if (!strokes) return;
    const engine::Matrix toStrokes =
        strokes->globalMatrix().invert().multiply(pShape_.globalMatrix());
    engine::Rect ink;
    addInk(pShape_, toStrokes, ink);
    strokes->graphics().setVisibleArea(ink);
}

MaskLayer::~MaskLayer() = default;

void MaskColor::completeDraw() {
    // Width and height as the layer sees them ("pShape" may be scaled); its origin is its
    // top-left corner, where the eraser stands.
    const engine::Rect size = pShape().bounds(*this);
    boundStrokes();
    drawingC_->completeDraw(size.w, size.h);
}

// The host builds a scene before it places the scene on the screen, so a layer's painter starts
// out following its eraser, which shows nothing and so never takes a press. Once the layer is on
// the screen, it follows the whole screen, as it does for a layer built there: what the child
// paints shows stroke by stroke.
void MaskLayer::startDraw() {
    boundStrokes();
    if (drawingC_->eventObject() == eraser_ && isOnStage()) {
        drawingC_->setEventSource(runtime().stage());
    }
    drawingC_->start();
}

}  // namespace game
