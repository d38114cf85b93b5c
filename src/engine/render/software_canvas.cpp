/*
 * Allocates a 32-bit ARGB surface in memory and puts SDL's software renderer on it; a refused step
 * leaves the pointers after it null.
 */
#include "engine/render/software_canvas.h"

#include <SDL.h>

namespace engine {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer goes first, since it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SoftwareCanvas::width() const {
    return surface_ ? surface_->w : 0;
}
int SoftwareCanvas::height() const {
    return surface_ ? surface_->h : 0;
}

}  // namespace engine
