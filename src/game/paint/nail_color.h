#pragma once
// A nail's paint layer: the brush strokes are themselves the paint, drawn into "colorMC" in a
// colour taken from a palette of six.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/clip.h"
#include "engine/display/image.h"
#include "engine/render/capture.h"
#include "game/paint/drawing_class.h"

namespace game {

class NailColor : public engine::Clip {
  public:
    static constexpr std::array<std::uint32_t, 6> nailColorArray{0x30CDFF, 0xFF109C, 0x30CDFF,
                                                                 0xFDC13B, 0x00D70B, 0xC300B9};
    // What an index outside the palette gives.
    static constexpr std::uint32_t kOutsideColor = 0x000000;

    explicit NailColor(const engine::ClipInit& init);
    ~NailColor() override;

    // The colour of the strokes begun from now on: palette entry `index`, black outside 0..5.
    void setColor(int index);
    // Presses paint strokes from now on; a layer on the screen follows the whole screen.
    void startDraw();
    void stopDraw() { drawingC_->stop(); }
    // Removes every stroke of this layer; the applied image in "colorMC" stays.
    void clearDraw() { drawingC_->reset(); }

    // Lays `paint` (a capture of another nail's "colorMC" over the same rectangle, `region`, of
    // its units) over what earlier applications left here. "colorMC" keeps one image, above its
    // strokes, however often paint is applied: the look is that of the images stacked, the
    // memory that of one.
    void applyPaint(engine::ElementCapture paint, const engine::Rect& region);
    // The image applications have left; nullptr before the first.
    const engine::Element* appliedImage() const { return applied_.get(); }

    static constexpr double kSizeB = 50;
    const double sizeB = kSizeB;

    engine::Element& colorHolder() const { return colorHolder_; }
    engine::Element& colorMC() const { return colorMC_; }
    DrawingClass& drawingC() const { return *drawingC_; }

  private:
    engine::Element& colorHolder_;
    engine::Element& colorMC_;
    std::unique_ptr<DrawingClass> drawingC_;
    engine::Ref<engine::Element> applied_;
};

// `over` laid over `under` (premultiplied "source over"), at the size of `over`; `under` covers
// the same rectangle and is sampled to that size when its own differs. An empty `under` gives
// `over` as it is.
engine::Image layImageOver(const engine::Image& under, const engine::Image& over);

}  // namespace game
