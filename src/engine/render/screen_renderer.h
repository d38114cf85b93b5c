#pragma once
// The screen of a running game: the stage composited onto an SDL renderer once per present,
// and the captures the game asks for, drawn by the same compositor. Shared by the window
// backend and the headless screen.

#include "engine/display/stage.h"
#include "engine/render/capture.h"
#include "engine/render/renderer.h"

namespace engine {

class ScreenRenderer : public Capture {
public:
    // Composites `stage` through `renderer`; both must outlive this object (see setTarget).
    ScreenRenderer(SDL_Renderer* renderer, const Stage& stage, Argb background = 0xFF000000);

    // Draws the stage as it stands; the caller presents.
    void draw();
    // Draws the stage as it stands and reads it back.
    Image captureScreen() override;
    ElementCapture captureElement(const Element& element, const Rect& region) override;

    Renderer& renderer() { return renderer_; }
    void setTarget(SDL_Renderer* renderer) { renderer_.setTarget(renderer); }

private:
    Renderer renderer_;
    const Stage& stage_;
    Argb background_;
};

}  // namespace engine
