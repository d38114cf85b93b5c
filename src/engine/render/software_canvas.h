#pragma once
// Drawing without a window: an SDL surface in memory with SDL's software renderer on it. The
// headless backend, `--render`, the tests and the benches composite through it with the same
// Renderer as a window.

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SoftwareCanvas {
  public:
    // A canvas of width x height device pixels; ok() is false when SDL refuses it.
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
