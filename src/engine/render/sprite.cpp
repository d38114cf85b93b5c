/*
 * Keeps one picture as cairo pixels, as an SDL texture or as both, and turns the first into the
 * second on demand. Drawing code changes the raster through surface() and then reports the box to
 * touched(), which widens a pending dirty region; the next texture() call uploads that region and
 * clears it. While source_ is set, an upload also frees the raster, and raster() draws it again
 * when asked, so size and origin are stored apart from the pixels.
 */
#include "engine/render/sprite.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Words converted per texture upload band: a whole row of the widest raster fits.
constexpr int kUploadBandWords = 1 << 16;
// An upload band holds at least one row, so a raster row wider than the buffer would overrun it.
static_assert(kUploadBandWords >= kMaxRasterSide);

std::uint64_t nextSpriteId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

Sprite::Sprite() : id_(nextSpriteId()) {}

Sprite::Sprite(Raster raster, double scaleX, double scaleY)
    : raster_(std::move(raster)), scaleX_(scaleX), scaleY_(scaleY), id_(nextSpriteId()) {
    keepSize();
}

Sprite::Sprite(const ArtworkDef& artwork, double scaleX, double scaleY)
    : Sprite(rasterize(artwork, scaleX, scaleY), scaleX, scaleY) {
    source_ = &artwork;
}

// These copies stay valid after texture() drops the raster; empty() and bytes() go by them.
void Sprite::keepSize() {
    width_ = raster_.surface.width();
    height_ = raster_.surface.height();
    originX_ = raster_.originX;
    originY_ = raster_.originY;
}

const Raster& Sprite::raster() {
    // The empty() test keeps artwork that drew nothing from being rasterised again on each call.
    if (raster_.empty() && source_ && !empty()) raster_ = rasterize(*source_, scaleX_, scaleY_);
    return raster_;
}

Surface& Sprite::surface() {
    raster();
    // With the source gone, texture() no longer drops the raster, which would lose whatever the
    // caller is about to draw into it.
    source_ = nullptr;
    return raster_.surface;
}

Sprite::~Sprite() {
    releaseTexture();
}

Sprite::Sprite(Sprite&& other) noexcept
    : raster_(std::move(other.raster_)),
      source_(std::exchange(other.source_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      originX_(std::exchange(other.originX_, 0)),
      originY_(std::exchange(other.originY_, 0)),
      scaleX_(other.scaleX_),
      scaleY_(other.scaleY_),
      id_(other.id_),
      version_(other.version_),
      texture_(std::exchange(other.texture_, nullptr)),
      textureOwner_(std::exchange(other.textureOwner_, nullptr)),
      dirtyX_(other.dirtyX_),
      dirtyY_(other.dirtyY_),
      dirtyW_(other.dirtyW_),
      dirtyH_(other.dirtyH_),
      rebuild_(other.rebuild_),
      lastTouched_(other.lastTouched_) {
    // The moved-from sprite gets a fresh id, as its old one now names the picture in its new
    // owner.
    other.id_ = nextSpriteId();
}

Sprite& Sprite::operator=(Sprite&& other) noexcept {
    if (this != &other) {
        releaseTexture();
        raster_ = std::move(other.raster_);
        source_ = std::exchange(other.source_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        originX_ = std::exchange(other.originX_, 0);
        originY_ = std::exchange(other.originY_, 0);
        scaleX_ = other.scaleX_;
        scaleY_ = other.scaleY_;
        id_ = std::exchange(other.id_, nextSpriteId());
        version_ = other.version_;
        texture_ = std::exchange(other.texture_, nullptr);
        textureOwner_ = std::exchange(other.textureOwner_, nullptr);
        dirtyX_ = other.dirtyX_;
        dirtyY_ = other.dirtyY_;
        dirtyW_ = other.dirtyW_;
        dirtyH_ = other.dirtyH_;
        rebuild_ = other.rebuild_;
        lastTouched_ = other.lastTouched_;
    }
    return *this;
}

// A 100 x 50 sprite counts 20000 bytes per copy held, so 40000 while it has both raster and
// texture.
std::size_t Sprite::bytes() const {
    const std::size_t pixels = static_cast<std::size_t>(width()) * height() * 4;
    return (holdsRaster() ? pixels : 0) + (texture_ ? pixels : 0);
}

void Sprite::reset(Raster raster, double scaleX, double scaleY, const ArtworkDef* source) {
    releaseTexture();
    raster_ = std::move(raster);
    source_ = source;
    keepSize();
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    // The id stays, so the higher version alone tells that the picture changed.
    ++version_;
    rebuild_ = true;
    lastTouched_ = {};
}

void Sprite::redraw(const ArtworkDef& artwork, double scaleX, double scaleY) {
    reset(rasterize(artwork, scaleX, scaleY), scaleX, scaleY, &artwork);
}

void Sprite::touched(int x, int y, int w, int h) {
    // Clips the box to the raster: at width 100, x = 90 with w = 20 leaves 10 columns. A box
    // wholly outside changes nothing, not even the version.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
    if (x1 <= x0 || y1 <= y0) return;
    ++version_;
    lastTouched_ = {x0, y0, x1 - x0, y1 - y0};
    if (dirtyW_ == 0) {
        dirtyX_ = x0, dirtyY_ = y0, dirtyW_ = x1 - x0, dirtyH_ = y1 - y0;
        return;
    }
    // One box covers all pending changes: 10 x 10 at (0, 0) and 10 x 10 at (20, 5) become 30 x 15
    // at (0, 0).
    const int ux0 = std::min(dirtyX_, x0), uy0 = std::min(dirtyY_, y0);
    const int ux1 = std::max(dirtyX_ + dirtyW_, x1), uy1 = std::max(dirtyY_ + dirtyH_, y1);
    dirtyX_ = ux0, dirtyY_ = uy0, dirtyW_ = ux1 - ux0, dirtyH_ = uy1 - uy0;
}

SDL_Texture* Sprite::texture(SDL_Renderer* renderer) {
    if (empty()) return nullptr;
    // A texture can only be used with the renderer that created it.
    if (texture_ && textureOwner_ != renderer) releaseTexture();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width(), height());
        if (!texture_) return nullptr;
        textureOwner_ = renderer;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        rebuild_ = true;
    }
    // The whole picture replaces any pending box, which after reset() may still be measured on the
    // old size.
    if (rebuild_) {
        dirtyX_ = 0, dirtyY_ = 0, dirtyW_ = width(), dirtyH_ = height();
        rebuild_ = false;
    }
    if (dirtyW_ > 0 && dirtyH_ > 0) {
        // Must run before the pixel pointer is read, as an earlier upload may have dropped the
        // raster.
        raster();
        // SDL's default blend takes straight alpha; cairo draws premultiplied. Converted in
        // bands of rows through one buffer kept for the thread, so an upload allocates nothing.
        thread_local std::vector<std::uint32_t> band(kUploadBandWords);
        const std::uint32_t* in = raster_.surface.words();
        const int stride = raster_.surface.strideWords();
        // A box 1000 pixels wide gets 65 rows a band, so 200 rows go up in four bands, the last of
        // 5.
        const int bandRows = std::max(1, kUploadBandWords / dirtyW_);
        for (int y0 = 0; y0 < dirtyH_; y0 += bandRows) {
            const int rows = std::min(bandRows, dirtyH_ - y0);
            for (int y = 0; y < rows; ++y) {
                const std::uint32_t* row =
                    in + static_cast<std::size_t>(dirtyY_ + y0 + y) * stride + dirtyX_;
                std::uint32_t* out = band.data() + static_cast<std::size_t>(y) * dirtyW_;
                for (int x = 0; x < dirtyW_; ++x) out[x] = unpremultiply(row[x]);
            }
            const SDL_Rect rect{dirtyX_, dirtyY_ + y0, dirtyW_, rows};
            // Rows are packed in the buffer without padding, hence a pitch of the box's width and
            // not the surface's stride.
            SDL_UpdateTexture(texture_, &rect, band.data(), dirtyW_ * 4);
        }
        dirtyW_ = dirtyH_ = 0;
        // The texture holds the picture now; cairo can draw it again when it needs it.
        if (source_) raster_ = Raster{};
    }
    return texture_;
}

void Sprite::releaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
    // The next texture starts without the picture, so it needs a full upload.
    rebuild_ = true;
}

}  // namespace engine
