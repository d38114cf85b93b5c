#include "engine/render/screen_renderer.h"

namespace engine {

ScreenRenderer::ScreenRenderer(SDL_Renderer* renderer, Argb background, SDL_Surface* surface)
    : renderer_(renderer, surface), background_(background) {}

bool ScreenRenderer::draw(NewRasters newRasters) {
    return stage_ && renderer_.drawFrame(*stage_, background_, newRasters);
}

Image ScreenRenderer::captureScreen() {
    // The photo shows the screen as it is now, which may be ahead of the last frame drawn
    // (it is taken from inside a tick). The next present clears and draws anew anyway.
    if (!stage_) return {};
    renderer_.drawFrame(*stage_, background_);
    return renderer_.captureScreen();
}

ElementCapture ScreenRenderer::captureElement(const Element& element, const Rect& region) {
    return renderer_.captureElement(element, region);
}

}  // namespace engine
