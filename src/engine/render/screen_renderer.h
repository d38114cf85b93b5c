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
    // Composites through `renderer`, which must outlive this object (see setTarget); `surface`
    // is what a software renderer draws into (see Renderer).
    explicit ScreenRenderer(SDL_Renderer* renderer, Argb background = 0xFF000000,
                            SDL_Surface* surface = nullptr);

    // The stage drawn from now on; it must outlive this object. Nothing is drawn without one.
    void setStage(const Stage* stage) { stage_ = stage; }
    // Draws the stage as it stands; the caller presents when it returns true (see NewRasters).
    bool draw(NewRasters newRasters = NewRasters::Wait);
    // Draws the stage as it stands and reads it back; empty without a stage.
    Image captureScreen() override;
    ElementCapture captureElement(const Element& element, const Rect& region) override;

    Renderer& renderer() { return renderer_; }
    void setTarget(SDL_Renderer* renderer, SDL_Surface* surface = nullptr) {
        renderer_.setTarget(renderer, surface);
    }

  private:
    Renderer renderer_;
    const Stage* stage_ = nullptr;
    Argb background_;
};

}  // namespace engine
