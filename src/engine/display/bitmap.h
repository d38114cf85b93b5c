#pragma once
// An element that shows pixels: a capture of an element or of the screen.

#include <cstdint>

#include "engine/display/element.h"
#include "engine/display/image.h"

namespace engine {

// The image's top-left corner sits at the element's origin. A capture is taken at device
// pixels; `unitsPerPixelX/Y` say how many of the element's units one pixel covers, so that the
// bitmap shows at the size of what was captured (a capture of a scaled element at 2 pixels per
// unit is shown with 0.5 units per pixel).
class Bitmap : public Element {
  public:
    Bitmap() = default;
    explicit Bitmap(Image image, double unitsPerPixelX = 1, double unitsPerPixelY = 1);

    // Replaces the pixels; bumps revision() so that the renderer uploads them again.
    void setImage(Image image, double unitsPerPixelX = 1, double unitsPerPixelY = 1);
    const Image& image() const { return image_; }
    double unitsPerPixelX() const { return unitsPerPixelX_; }
    double unitsPerPixelY() const { return unitsPerPixelY_; }
    std::uint64_t revision() const { return revision_; }

    // The image's rectangle in the element's units, united with any vector drawing on it.
    Rect localContentBounds() const override;
    bool hitContent(Point local) const override;

  private:
    Image image_;
    double unitsPerPixelX_ = 1, unitsPerPixelY_ = 1;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
