#pragma once
// Paint layers whose authored artwork "pShape" stays hidden until it is painted over: the
// eraser is the mask of "pShape" (on rendered pixels), and the layer's painter draws its
// strokes into the eraser, so each stroke reveals the artwork under it. MaskColor layers can
// also be revealed whole; MaskRemove layers are the same layer bound to other artwork, and the
// scenes tell the two kinds apart.

#include <memory>

#include "engine/display/clip.h"
#include "game/paint/drawing_class.h"

namespace game {

class MaskLayer : public engine::Clip {
  public:
    explicit MaskLayer(const engine::ClipInit& init);
    ~MaskLayer() override;

    // The painter takes presses from now on; each paints a stroke into the eraser.
    void startDraw();
    // No new strokes; a stroke being drawn ends.
    void stopDraw() { drawingC_->stop(); }
    // Empties the eraser: the artwork is hidden again entirely.
    void clearDraw() { drawingC_->reset(); }

    static constexpr double kSizeB = 50;
    const double sizeB = kSizeB;

    engine::Element& pShape() const { return pShape_; }
    engine::Element& eraser() const { return *eraser_; }
    DrawingClass& drawingC() const { return *drawingC_; }

  protected:
    // Keeps the painter's strokes to where "pShape" can show, as it stands now.
    void boundStrokes();

  private:
    engine::Element& pShape_;
    engine::Element* eraser_;

  protected:
    std::unique_ptr<DrawingClass> drawingC_;
};

class MaskColor : public MaskLayer {
  public:
    using MaskLayer::MaskLayer;
    // Reveals the artwork whole: the eraser is filled over the current size of "pShape".
    void completeDraw();
};

class MaskRemove : public MaskLayer {
  public:
    using MaskLayer::MaskLayer;
};

}  // namespace game
