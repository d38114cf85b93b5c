#include "engine/render/offscreen_screen.h"

#include "engine/render/surface.h"

namespace engine {

OffscreenScreen::OffscreenScreen(const Stage& stage, Argb background) : stage_(stage) {
    canvas_ = std::make_unique<SoftwareCanvas>(stage.width(), stage.height());
    screen_ = std::make_unique<ScreenRenderer>(canvas_->renderer(), background);
    screen_->setStage(&stage_);
}

OffscreenScreen::~OffscreenScreen() {
    // Textures go before the renderer that made them.
    screen_.reset();
    canvas_.reset();
}

void OffscreenScreen::fit() {
    if (canvas_->width() == stage_.width() && canvas_->height() == stage_.height()) return;
    auto canvas = std::make_unique<SoftwareCanvas>(stage_.width(), stage_.height());
    screen_->setTarget(canvas->renderer());
    canvas_ = std::move(canvas);
    drawn_ = false;
}

bool OffscreenScreen::present(NewRasters newRasters) {
    fit();
    if (!canvas_->ok() || !screen_->draw(newRasters)) return false;
    drawn_ = true;
    return true;
}

Image OffscreenScreen::lastFrame() const {
    if (!drawn_ || !canvas_->ok()) return {};
    return screen_->renderer().readTarget();
}

bool OffscreenScreen::writePng(const std::string& path) const {
    Image image = lastFrame();
    if (image.empty()) return false;
    return Surface::fromImage(image).writePng(path);
}

Image OffscreenScreen::captureScreen() {
    fit();
    if (!canvas_->ok()) return {};
    Image image = screen_->captureScreen();
    drawn_ = true;
    return image;
}

ElementCapture OffscreenScreen::captureElement(const Element& element, const Rect& region) {
    return screen_->captureElement(element, region);
}

}  // namespace engine
