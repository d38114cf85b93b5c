#pragma once
// The root of the display tree, sized in device pixels. Its coordinates are the screen's.

#include "engine/display/element.h"

namespace engine {

class Stage : public Element {
  public:
    Stage(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Follows the screen (a resized window, a rotated device). Scaling the design space to it is
    // the scene host's job.
    void setSize(int width, int height);

  private:
    int width_, height_;
};

}  // namespace engine
