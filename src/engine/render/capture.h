#pragma once
// What the game may ask of the screen's pixels: the photo of the whole screen, and the copy of
// one element (a painted nail) into an image that a Bitmap shows. The window and the headless
// screen both serve it through the same compositor, so captures match what is on screen.

#include "engine/display/element.h"
#include "engine/display/image.h"

namespace engine {

// A capture of one element: premultiplied pixels and how many of the element's units one
// pixel covers, ready for Bitmap(image, unitsPerPixelX, unitsPerPixelY).
struct ElementCapture {
    Image image;
    double unitsPerPixelX = 1, unitsPerPixelY = 1;
};

class Capture {
  public:
    virtual ~Capture() = default;
    // The whole screen in its state at this moment, at device pixels, opaque.
    virtual Image captureScreen() = 0;
    // `element` and its descendants over `region` of the element's coordinates, into a
    // transparent image at the device scale they have on screen (see Renderer::captureElement).
    virtual ElementCapture captureElement(const Element& element, const Rect& region) = 0;
};

}  // namespace engine
