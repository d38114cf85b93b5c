#pragma once
// The compositor: walks the display tree in draw order every frame and draws it: on the GPU
// renderer of a window through SDL textures, on a software canvas (headless) by blending each
// raster's premultiplied pixels into the canvas's surface itself, so that a raster there is the
// only copy of its picture (a large redraw in horizontal bands on a few threads). Vector art comes
// from the raster cache at the element's device scale, so blits are 1:1; the element's own
// transform only moves, flips, rotates and fades it.
//
// Per element, lowest first: its artwork, its bitmap, its vector drawing, then its children.
// Artwork entirely off the render target is neither rasterised nor drawn.
// Alpha is clamped per element and multiplied down the tree; an invisible element hides its
// subtree; an element serving as a mask is not drawn. A masked element is composited offscreen
// (its subtree, then kept only where the mask's subtree has pixels, cairo's DEST_IN) and the
// result is kept until either side changes.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/element.h"
#include "engine/display/image.h"
#include "engine/render/band_pool.h"
#include "engine/render/capture.h"
#include "engine/render/raster_workers.h"
#include "engine/render/sprite.h"
#include "engine/render/stroke_layer.h"
#include "engine/render/texture_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _cairo cairo_t;

namespace engine {

class Bitmap;
struct PixelTarget;

struct FrameStats {
    int drawCalls = 0;
    int maskComposites = 0;         // masked results drawn anew this frame, whole or in part
    int maskPartialComposites = 0;  // of those, the ones redrawn only where a stroke grew
    int strokeUpdates = 0;
    int bandedBlends = 0;  // redraws of the software canvas shared out in bands
};

// What a frame does about rasters the workers are still drawing: wait for them (captures,
// the headless screen, where the picture must be whole now), or, on a screen that keeps what
// it showed, draw nothing yet so that the loop goes on ticking (for a few frames at most).
// Held frames also take on the new art's uploads and masked composites a few milliseconds at
// a time, so that the frame that shows it has little left to do.
enum class NewRasters { Wait, Hold };

class Renderer {
  public:
    // Draws through `renderer`, which must outlive this object (or be replaced by setTarget).
    // `surface` is the surface a software renderer draws into, when the caller made it: every
    // raster is then blended straight into it from its own pixels, and no texture is made.
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the render target to `background` (0xAARRGGBB) and composites the tree under
    // `root` (normally the stage, whose coordinates are device pixels). Does not present.
    // False, with the target untouched, when the frame is held for new rasters.
    bool drawFrame(const Element& root, Argb background = 0xFF000000,
                   NewRasters newRasters = NewRasters::Wait);
    // The whole render target as drawn so far, in device pixels; call after drawFrame and
    // before presenting.
    Image captureScreen() const;
    // `element` and its descendants drawn into a transparent image at the device scale they
    // have on screen, covering `region` of the element's own coordinates (from the region's
    // top-left). The element's own visibility and alpha are left out, its descendants' kept,
    // so a visible, opaque element's capture matches its pixels on screen. The capture is
    // screen-aligned; the element's own mask is left out as well.
    ElementCapture captureElement(const Element& element, const Rect& region);
    // The same over everything the element draws.
    ElementCapture captureElement(const Element& element);

    SDL_Renderer* sdl() const { return sdl_; }
    TextureCache& textures() { return cache_; }
    const FrameStats& lastFrame() const { return stats_; }
    // Memory held by stroke rasters and mask composites (rasters and textures), outside the
    // cache's budget.
    std::size_t layerBytes() const;
    // Forgets every texture (the renderer lost them); rasters are kept and uploaded again.
    void releaseTextures();
    // Draws through another SDL renderer from now on (a recreated canvas or window); the
    // textures of the old one are released first, while it still exists.
    void setTarget(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
    // The render target's pixels as they are (premultiplied where the target was cleared
    // transparent); captureScreen() is this made opaque.
    Image readTarget() const;
    // For a software target that keeps its pixels and that nothing else draws into: each
    // frame redraws only the boxes around what changed since the last one (items that
    // appeared, went, moved or changed, where they were and where they are), the rest kept.
    void setRedrawChangesOnly(bool on);
    // On a software canvas, a redraw that blends at least `fromPixels` pixels is shared out
    // in horizontal bands among a few threads; the picture is the same as one thread's. A
    // negative value blends on the calling thread only.
    void setBandedBlending(std::int64_t fromPixels);
    static constexpr std::int64_t kBandFromPixels = 1 << 17;

    // One placed raster, in target pixels. Public for the offscreen compositor.
    struct DrawItem {
        Sprite* sprite = nullptr;
        float x = 0, y = 0, w = 0, h = 0;  // destination before flip and rotation
        double angle = 0;                  // degrees clockwise about (centerX, centerY)
        float centerX = 0, centerY = 0;    // relative to (x, y)
        bool flipX = false, flipY = false;
        std::uint8_t alpha = 255;
    };

  private:
    struct MaskGroup {
        // What the result was composited from: the box and the content side whole, the mask
        // side's geometry, and each mask raster's version, so that a stroke growing in the
        // mask recomposites only the region its new segment touched.
        std::uint64_t contentSignature = 0;
        std::uint64_t maskGeometry = 0;
        std::vector<std::uint64_t> maskVersions;
        Sprite sprite;
        int offsetX = 0, offsetY = 0;         // result's top-left relative to the group's anchor
        std::vector<DrawItem> content, mask;  // reused from frame to frame
    };
    template <class State>
    struct Keyed {
        Ref<Element> owner;
        State state;
        std::uint64_t lastFrame = 0;
    };
    struct BitmapSprite {
        std::uint64_t revision = ~0ull;
        Sprite sprite;
    };
    // The device scale an element's artwork had last frame: a scale that changes from frame to
    // frame (a tween, a growing pop-up) is drawn from rasters on a coarse ladder of scales,
    // resampled, rather than rasterised anew every frame; once it rests, it gets its own.
    struct ScaleMotion {
        std::int64_t qx = -1, qy = -1;
    };

    void collect(const Element& e, const Matrix& parent, double parentAlpha, bool groupRoot,
                 std::vector<DrawItem>& out);
    void addDrawables(const Element& e, const Matrix& m, double alpha, std::vector<DrawItem>& out);
    void addMasked(const Element& e, const Matrix& parent, double alpha,
                   std::vector<DrawItem>& out);
    void issue(const std::vector<DrawItem>& items);
    // The software surface's pixels when the compositor can blend into them itself (no render
    // target, viewport or scale of SDL's in the way), clipped as SDL would clip; false otherwise.
    bool softwareTarget(PixelTarget& out) const;
    // Clears and draws items_, only within what changed when the target keeps its pixels.
    void drawItems(Argb background, int width, int height);
    // Places the items of `lists` (of every list when empty) whose rasters the workers were
    // drawing, once those are done; an item whose raster came out empty leaves its list.
    void placeAhead(std::initializer_list<const std::vector<DrawItem>*> lists = {});
    // Whether every raster the items of `lists` wait for is drawn.
    bool aheadReady(std::initializer_list<const std::vector<DrawItem>*> lists) const;
    // In a frame that may be held: files the rasters of this frame the workers have finished
    // and makes their textures, within the frame's budget; false when the budget ran out first.
    bool uploadFinished();
    template <class State>
    State& stateFor(std::unordered_map<const Element*, Keyed<State>>& map, const Element& e);
    template <class State>
    // Drops the state of elements destroyed (unless `keepDead`) or long undrawn.
    void prune(std::unordered_map<const Element*, Keyed<State>>& map, bool keepDead = false);

    // Whether `art`, placed by `m`, can put a pixel inside the render target.
    bool onTarget(const Element& e, const Matrix& m) const;
    // Whether anything `e` draws (as a group's root, drawn even if hidden) can put a pixel
    // inside the render target.
    bool reachesTarget(const Element& e, const Matrix& parent, bool groupRoot) const;

    SDL_Renderer* sdl_;
    SDL_Surface* surface_;
    TextureCache cache_;
    // The render target's size while a frame is collected; 0 while collecting for a capture or
    // a mask, which draw everything.
    int cullWidth_ = 0, cullHeight_ = 0;
    RasterWorkers workers_;
    BandPool bands_;
    std::int64_t bandFromPixels_ = kBandFromPixels;
    // Items pushed with a raster still being drawn: where they are, and how to place them.
    struct AheadPlacement {
        std::vector<DrawItem>* list;
        std::size_t index;
        Matrix m;
        double alpha;
    };
    std::vector<AheadPlacement> ahead_;
    int heldFrames_ = 0;  // frames held in a row for rasters still being drawn
    // While a frame that may still be held is collected: a masked element whose rasters are
    // still being drawn is then left for a later frame rather than waited for.
    bool mayHold_ = false;
    int masksLeft_ = 0;          // such elements this frame
    std::int64_t heldWork_ = 0;  // pixels uploaded and composited by it so far
    std::unordered_map<const Element*, Keyed<StrokeLayer>> strokes_;
    std::unordered_map<const Element*, Keyed<BitmapSprite>> bitmaps_;
    std::unordered_map<const Element*, Keyed<ScaleMotion>> motion_;
    std::unordered_map<const Element*, Keyed<MaskGroup>> masks_;
    std::vector<DrawItem> items_;
    // A box of pixels, end-exclusive.
    struct DamageBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool overlaps(const DamageBox& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
        DamageBox united(const DamageBox& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
        std::int64_t area() const { return static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    };
    // What the last frame drew, when only changes are redrawn: each item's picture, placement
    // and the pixels it may touch.
    struct Drawn {
        std::uint64_t sprite = 0, version = 0;
        float x = 0, y = 0, w = 0, h = 0, centerX = 0, centerY = 0;
        double angle = 0;
        std::uint8_t alpha = 0;
        bool flipX = false, flipY = false;
        DamageBox bounds;
        bool samePicture(const Drawn& o) const {
            return sprite == o.sprite && version == o.version && x == o.x && y == o.y && w == o.w &&
                   h == o.h && centerX == o.centerX && centerY == o.centerY && angle == o.angle &&
                   alpha == o.alpha && flipX == o.flipX && flipY == o.flipY;
        }
    };
    bool changesOnly_ = false;
    bool keptValid_ = false;  // the target holds lastDrawn_ over lastBackground_
    std::vector<Drawn> lastDrawn_, drawn_;
    // Adds `box`, clipped to the target, to this frame's changed boxes: overlapping boxes become
    // one, and past kDamageBoxes the two whose union adds the least area.
    void addDamage(DamageBox box, int width, int height);
    std::vector<DamageBox> damage_;   // this frame's, reused
    std::vector<DrawItem> boxItems_;  // the items reaching into one of them, reused
    Argb lastBackground_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::uint64_t frame_ = 1;
    FrameStats stats_;
};

// Places `sprite`, drawn for an element whose stage transform is `m`, as a draw item; false
// when the transform collapses it (a scale of 0).
bool placeSprite(Sprite& sprite, const Matrix& m, double alpha, Renderer::DrawItem& out);

// Premultiplied ARGB32 pixels (a raster's): an item's source and the surface it lands on (only
// the box [x0, x1) x [y0, y1) of which is drawn).
struct RotatedSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitchWords = 0;
    bool smooth = false;  // bilinear, as a texture scaled linearly; else the nearest texel
};
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int pitchWords = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Blends `item` (its rectangle flipped, scaled, then rotated about its centre) from `source`
// over `target`, premultiplied OVER; draws nothing outside the item or the box.
void blendRotated(const RotatedSource& source, const Renderer::DrawItem& item,
                  const PixelTarget& target);
// The same for a copy at 1:1 with its top-left at (left, top), faded by `alpha`: the common
// case, in loops the compiler vectorises.
void blendCopy(const RotatedSource& source, int left, int top, std::uint8_t alpha,
               const PixelTarget& target);

// Draws items with cairo into `cr` (premultiplied OVER), offset by (-originX, -originY).
void paintItems(cairo_t* cr, const std::vector<Renderer::DrawItem>& items, int originX,
                int originY);

}  // namespace engine
