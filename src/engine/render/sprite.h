#pragma once
// The pixels of one drawable at one device scale: a premultiplied cairo raster, and for a GPU
// renderer an SDL texture in straight alpha. On a software canvas the compositor blends the
// raster itself, so the raster is the only copy. A sprite of authored artwork can draw its raster
// again, so once it is uploaded to a texture it keeps only that and rasterises anew when cairo
// needs the pixels (a mask, a capture, a lost texture).

#include <cstdint>

#include "engine/content/symbol.h"
#include "engine/render/rasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A rectangle of whole pixels; w or h of 0 is empty.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

class Sprite {
  public:
    Sprite();
    Sprite(Raster raster, double scaleX, double scaleY);
    // The raster of `artwork` at (scaleX, scaleY), which may be dropped once uploaded and drawn
    // again when needed; `artwork` must outlive the sprite.
    Sprite(const ArtworkDef& artwork, double scaleX, double scaleY);
    ~Sprite();
    Sprite(Sprite&& other) noexcept;
    Sprite& operator=(Sprite&& other) noexcept;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // The pixels, rasterised again first when they were dropped.
    const Raster& raster();
    int width() const { return width_; }
    int height() const { return height_; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    // Whether the cairo raster is held now (a redrawable sprite drops it once uploaded).
    bool holdsRaster() const { return !raster_.empty(); }
    bool holdsTexture() const { return texture_ != nullptr; }
    // Raster pixels per unit of the drawable's own coordinates (magnitudes, > 0).
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // Unique for the life of the process, and bumped with every change of the pixels: two
    // equal (id, version) pairs are the same picture.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    // Memory held: the raster while it is kept, and the texture once created.
    std::size_t bytes() const;

    // Replaces the raster (and the scale it was drawn at); the texture is rebuilt on next use.
    // With a `source`, the raster is what that artwork draws at this scale, so that it can be
    // dropped once uploaded and drawn again when needed.
    void reset(Raster raster, double scaleX, double scaleY, const ArtworkDef* source = nullptr);
    // Rasterises `artwork` again (its colours changed), keeping it as the source.
    void redraw(const ArtworkDef& artwork, double scaleX, double scaleY);
    // Direct drawing into the raster; call touched() with the changed region afterwards. The
    // raster is kept from then on: it no longer shows what the artwork draws.
    Surface& surface();
    void touched(int x, int y, int w, int h);
    // The region of the last touched() call, clipped to the raster: what changed between
    // version() - 1 and version(). Empty after reset().
    PixelRect lastTouched() const { return lastTouched_; }

    // The texture for `renderer`, created or updated (only the touched region) as needed;
    // nullptr for an empty sprite or when the renderer refuses the size.
    SDL_Texture* texture(SDL_Renderer* renderer);
    // Forgets the texture (the renderer is going away or lost its textures).
    void releaseTexture();

  private:
    void keepSize();

    Raster raster_;
    const ArtworkDef* source_ = nullptr;  // set when the raster can be drawn again
    int width_ = 0, height_ = 0, originX_ = 0, originY_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureOwner_ = nullptr;
    // Region to upload on next use; w = 0 when the texture is current.
    int dirtyX_ = 0, dirtyY_ = 0, dirtyW_ = 0, dirtyH_ = 0;
    bool rebuild_ = true;
    PixelRect lastTouched_;
};

}  // namespace engine
