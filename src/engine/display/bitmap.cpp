/*
 * Gives an element a rectangle of pixels scaled to its units, and joins it with the element's own
 * drawing for bounds and hits.
 */
#include "engine/display/bitmap.h"

namespace engine {

Bitmap::Bitmap(Image image, double unitsPerPixelX, double unitsPerPixelY) {
    setImage(std::move(image), unitsPerPixelX, unitsPerPixelY);
}

void Bitmap::setImage(Image image, double unitsPerPixelX, double unitsPerPixelY) {
    image_ = std::move(image);
    unitsPerPixelX_ = unitsPerPixelX;
    unitsPerPixelY_ = unitsPerPixelY;
    // Counts every call, an empty image included; the image constructor therefore leaves 1, the
    // default one 0.
    ++revision_;
}

Rect Bitmap::localContentBounds() const {
    Rect own;
    // 200 pixels at 0.5 units each are 100 units wide.
    if (!image_.empty())
        own = {0, 0, image_.width * unitsPerPixelX_, image_.height * unitsPerPixelY_};
    return own.unite(Element::localContentBounds());
}

bool Bitmap::hitContent(Point local) const {
    if (!image_.empty()) {
        Rect own{0, 0, image_.width * unitsPerPixelX_, image_.height * unitsPerPixelY_};
        if (own.contains(local)) return true;
    }
    return Element::hitContent(local);
}

}  // namespace engine
