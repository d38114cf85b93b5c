#pragma once
// The headless screen: the stage composited into memory with SDL's software renderer, as the
// window would show it. It follows the stage's size; tests and the demo read its pixels.

#include <memory>

#include "engine/render/screen_renderer.h"
#include "engine/render/software_canvas.h"

namespace engine {

class OffscreenScreen : public Capture {
  public:
    explicit OffscreenScreen(const Stage& stage, Argb background = 0xFF000000);
    ~OffscreenScreen() override;

    // Draws the stage as it stands (resizing the canvas first when the stage was resized).
    // With NewRasters::Hold it may keep the last frame as a window does: then false, and
    // lastFrame() still shows the one before.
    bool present(NewRasters newRasters = NewRasters::Wait);
    // The pixels of the last present(); empty before the first.
    Image lastFrame() const;
    bool writePng(const std::string& path) const;

    Image captureScreen() override;
    ElementCapture captureElement(const Element& element, const Rect& region) override;
    Renderer& renderer() { return screen_->renderer(); }

  private:
    void fit();

    const Stage& stage_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<ScreenRenderer> screen_;
    bool drawn_ = false;
};

}  // namespace engine
