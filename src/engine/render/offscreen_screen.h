#pragma once
// The headless screen: the stage composited into memory with SDL's software renderer, as the
// window would show it. It follows the stage's size; tests and the demo read its pixels. While
// a window shows the same stage, it draws and reads through the window's screen instead and
// holds no canvas or rasters of its own.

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
    // Writes the last present() to a PNG, holding one copy of the screen while it encodes;
    // false before the first present or when it cannot be written.
    bool writePng(const std::string& path) const;

    Image captureScreen() override;
    ElementCapture captureElement(const Element& element, const Rect& region) override;
    // The renderer drawing now: the window's while one is shown through, else its own.
    Renderer& renderer();
    // Draws, captures and reads through `window` (which shows the same stage and must outlive
    // this use) until called with nullptr; the own canvas is freed meanwhile.
    void showThrough(ScreenRenderer* window);

  private:
    void fit();
    void makeOwn();

    const Stage& stage_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    std::unique_ptr<ScreenRenderer> screen_;
    ScreenRenderer* window_ = nullptr;
    Argb background_;
    bool drawn_ = false;
};

}  // namespace engine
