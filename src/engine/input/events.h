#pragma once
// What pointer, swipe and key listeners receive.

#include "engine/display/geometry.h"

namespace engine {

class Element;

enum class PointerType { Press, Release, Click, Move };

struct PointerEvent {
    PointerType type = PointerType::Press;
    Point stagePoint;  // device pixels
    // The element hit (the stage when nothing was hit). Should a listener destroy it, later
    // listeners see its nearest ancestor still alive instead.
    Element* target = nullptr;
    Element* currentTarget = nullptr;  // the element whose listener runs now
    // The pointer in `space`'s coordinates.
    Point localPoint(const Element& space) const;
};

// A swipe's direction per axis: +1 right / down, -1 left / up, 0 none.
struct SwipeEvent {
    int offsetX = 0, offsetY = 0;
    Element* target = nullptr;         // where the press that began the swipe landed (as above)
    Element* currentTarget = nullptr;  // the element whose listener runs now
};

enum class Key { Back, Escape, Enter, Space, Left, Right, Up, Down, Other };

struct KeyEvent {
    Key key = Key::Other;
    int code = 0;  // the platform's key code, 0 when synthetic
    bool defaultPrevented = false;
    // Suppresses the platform's default action (for the back key: closing or leaving the app).
    void preventDefault() { defaultPrevented = true; }
};

}  // namespace engine
