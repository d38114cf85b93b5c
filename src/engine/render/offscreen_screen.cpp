#include "engine/render/offscreen_screen.h"

#include "engine/device/png_encoder.h"

namespace engine {

OffscreenScreen::OffscreenScreen(const Stage& stage, Argb background)
    : stage_(stage), background_(background) {
    makeOwn();
}

OffscreenScreen::~OffscreenScreen() {
    // Textures go before the renderer that made them.
    screen_.reset();
    canvas_.reset();
}

void OffscreenScreen::makeOwn() {
    canvas_ = std::make_unique<SoftwareCanvas>(stage_.width(), stage_.height());
    screen_ =
        std::make_unique<ScreenRenderer>(canvas_->renderer(), background_, canvas_->surface());
    // The canvas keeps its pixels and only this draws into it.
    screen_->renderer().setRedrawChangesOnly(true);
    screen_->setStage(&stage_);
}

void OffscreenScreen::showThrough(ScreenRenderer* window) {
    if (window == window_) return;
    window_ = window;
    drawn_ = false;
    if (window_) {
        screen_.reset();
        canvas_.reset();
    } else {
        makeOwn();
    }
}

Renderer& OffscreenScreen::renderer() {
    return window_ ? window_->renderer() : screen_->renderer();
}

void OffscreenScreen::fit() {
    if (window_) return;
    if (canvas_->width() == stage_.width() && canvas_->height() == stage_.height()) return;
    auto canvas = std::make_unique<SoftwareCanvas>(stage_.width(), stage_.height());
    screen_->setTarget(canvas->renderer(), canvas->surface());
    canvas_ = std::move(canvas);
    drawn_ = false;
}

bool OffscreenScreen::present(NewRasters newRasters) {
    fit();
    if (window_) {
        if (!window_->draw(newRasters)) return false;
    } else if (!canvas_->ok() || !screen_->draw(newRasters)) {
        return false;
    }
    drawn_ = true;
    return true;
}

Image OffscreenScreen::lastFrame() const {
    if (!drawn_) return {};
    if (window_) return window_->renderer().readTarget();
    if (!canvas_->ok()) return {};
    return screen_->renderer().readTarget();
}

bool OffscreenScreen::writePng(const std::string& path) const {
    // The frame is read back once and encoded in that copy, which goes with the shot: kept
    // for the next one it would add a screen's worth to the demo's peak between shots.
    Image shot = lastFrame();
    return engine::writePng(encodePngInPlace(shot), path);
}

Image OffscreenScreen::captureScreen() {
    fit();
    if (!window_ && !canvas_->ok()) return {};
    Image image = window_ ? window_->captureScreen() : screen_->captureScreen();
    drawn_ = true;
    return image;
}

ElementCapture OffscreenScreen::captureElement(const Element& element, const Rect& region) {
    return window_ ? window_->captureElement(element, region)
                   : screen_->captureElement(element, region);
}

}  // namespace engine
