/*
 * Wraps a window backend and adds what the page reports. Each pump handles the window's events
 * first, then the page's back presses, then a change of visibility.
 */
#include "engine/device/web/web_backend.h"

#include "engine/device/web/web_page.h"
#include "engine/input/input.h"

namespace engine {

std::unique_ptr<WebBackend> WebBackend::create(std::string& error) {
    // The canvas follows the page; its size is the window's, at device pixels.
    std::unique_ptr<WindowBackend> window = WindowBackend::create(WindowDef{}, error);
    if (!window) return nullptr;
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<WebBackend>(new WebBackend(std::move(window)));
}

bool WebBackend::pumpEvents(Input& input) {
    window_->pumpEvents(input);
    // Each press becomes a full down and up pair, so several presses between two pumps stay
    // separate.
    for (int presses = pelloria_page_take_back_presses(); presses > 0; --presses) {
        input.pushKeyDown(Key::Back, 0);
        input.pushKeyUp(Key::Back, 0);
    }
    const bool visible = pelloria_page_visible() != 0;
    // Only a change is notified; visible_ starts true, so a page hidden at the first pump causes a
    // deactivation.
    if (visible != visible_) {
        visible_ = visible;
        if (visible)
            notifyActivate();
        else
            notifyDeactivate();
    }
    return true;
}

void WebBackend::performBackDefault(bool keyDown) {
    // Acting on the down half alone makes one press go back once.
    if (keyDown) pelloria_page_go_back();
}

}  // namespace engine
