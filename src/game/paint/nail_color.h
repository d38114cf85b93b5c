#pragma once
// A nail's paint layer: the brush strokes are themselves the paint, drawn into "colorMC" in a
// colour taken from a palette of six.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/clip.h"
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
    void startDraw() { drawingC_->start(); }
    void stopDraw() { drawingC_->stop(); }
    // Removes every stroke of this layer; images the scene added to "colorMC" stay.
    void clearDraw() { drawingC_->reset(); }

    static constexpr double kSizeB = 50;
    const double sizeB = kSizeB;

    engine::Element& colorHolder() const { return colorHolder_; }
    engine::Element& colorMC() const { return colorMC_; }
    DrawingClass& drawingC() const { return *drawingC_; }

  private:
    engine::Element& colorHolder_;
    engine::Element& colorMC_;
    std::unique_ptr<DrawingClass> drawingC_;
};

}  // namespace game
