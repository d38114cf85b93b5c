#include "engine/render/renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "engine/display/bitmap.h"

namespace engine {
namespace {

// Entries of elements not drawn for this many frames are dropped (a hidden layer shown again
// later is simply drawn anew).
constexpr std::uint64_t kKeepFrames = 600;
// The texture cache holds this many screens' worth of pixels (at least its default budget):
// a station's art at rest with room for the next screen's. The stations' busiest frame (the
// Makeup's congratulation under the rate prompt) draws rasters of about five and a half.
constexpr int kScreensCached = 6;

// A screen shows its last picture for at most this many frames (a third of a second at 60
// frames a second, about a card's tap) while new rasters are drawn; then the frame waits for
// them, so that art that keeps changing cannot freeze the picture.
constexpr int kMaxHeldFrames = 20;
// While new art comes in, a frame that may be held uploads and composites about this many
// pixels (a few milliseconds), then holds for the rest: the new art's work spread over the
// frames that keep the last picture rather than all in the one that shows it.
constexpr std::int64_t kHeldWorkPixels = 1 << 19;
// A frame that redraws only what changed does so in at most this many boxes.
constexpr std::size_t kDamageBoxes = 8;
// A redraw shared out in bands is cut into this many per thread, each at least this many rows.
constexpr int kBandsPerThread = 4;
constexpr int kMinBandRows = 16;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t bitsOf(float f) {
    std::uint32_t u = 0;
    static_assert(sizeof u == sizeof f);
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Axis-aligned bounds of an item in target pixels.
void itemBounds(const Renderer::DrawItem& item, double& x0, double& y0, double& x1, double& y1) {
    if (item.angle == 0) {
        x0 = item.x, y0 = item.y, x1 = item.x + item.w, y1 = item.y + item.h;
        return;
    }
    const double rad = item.angle * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double cx = item.x + item.centerX, cy = item.y + item.centerY;
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    const double xs[2] = {item.x, item.x + item.w}, ys[2] = {item.y, item.y + item.h};
    for (double px : xs)
        for (double py : ys) {
            const double rx = cx + (px - cx) * cs - (py - cy) * sn;
            const double ry = cy + (px - cx) * sn + (py - cy) * cs;
            x0 = std::min(x0, rx), y0 = std::min(y0, ry);
            x1 = std::max(x1, rx), y1 = std::max(y1, ry);
        }
}

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

PixelBox boundsOf(const std::vector<Renderer::DrawItem>& items) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& item : items) {
        double a, b, c, d;
        itemBounds(item, a, b, c, d);
        x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
    }
    if (x1 < x0) return {};
    return {toPixel(std::floor(x0)), toPixel(std::floor(y0)), toPixel(std::ceil(x1)),
            toPixel(std::ceil(y1))};
}

// A hash of the items' pictures and placements relative to (ax, ay); with `versions` false the
// pictures' versions are left out (the geometry alone).
std::uint64_t signatureOf(std::uint64_t h, const std::vector<Renderer::DrawItem>& items, int ax,
                          int ay, bool versions = true) {
    h = mix(h, items.size());
    for (const auto& item : items) {
        h = mix(h, item.sprite->id());
        if (versions) h = mix(h, item.sprite->version());
        h = mix(h, bitsOf(item.x - static_cast<float>(ax)));
        h = mix(h, bitsOf(item.y - static_cast<float>(ay)));
        h = mix(h, bitsOf(item.w));
        h = mix(h, bitsOf(item.h));
        h = mix(h, bitsOf(static_cast<float>(item.angle)));
        h = mix(h, (item.flipX ? 1u : 0u) | (item.flipY ? 2u : 0u) | (item.alpha << 2));
    }
    return h;
}

// Content painted, then kept only where the mask has pixels, within `region` of `result`
// (result pixels; the result's top-left is at (originX, originY) in target pixels).
void compositeMasked(Surface& result, const PixelRect& region, int originX, int originY,
                     const std::vector<Renderer::DrawItem>& content,
                     const std::vector<Renderer::DrawItem>& mask) {
    cairo_t* cr = cairo_create(result.get());
    cairo_rectangle(cr, region.x, region.y, region.w, region.h);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    paintItems(cr, content, originX, originY);
    Surface maskPixels(region.w, region.h);
    cairo_t* mc = cairo_create(maskPixels.get());
    paintItems(mc, mask, originX + region.x, originY + region.y);
    cairo_destroy(mc);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, maskPixels.get(), region.x, region.y);
    cairo_paint(cr);
    cairo_destroy(cr);
}

// The next step up on a ladder of eight scales per octave: rasters a little larger than
// needed, scaled down when blitted, shared by every frame of a scale animation.
double ladderScale(double scale) {
    return std::exp2(std::ceil(std::log2(scale) * 8.0) / 8.0);
}

// Narrows [from, to) to the steps i for which start + step * i lies in [0, limit).
void insideSpan(double start, double step, double limit, int& from, int& to) {
    if (std::fabs(step) < 1e-12) {
        if (start < 0 || start >= limit) to = from;
        return;
    }
    const double atZero = -start / step, atLimit = (limit - start) / step;
    const double lo = step > 0 ? std::ceil(atZero) : std::floor(atLimit) + 1;
    const double hi = step > 0 ? std::ceil(atLimit) : std::floor(atZero) + 1;
    from = std::max(from, static_cast<int>(std::clamp(lo, -1e9, 1e9)));
    to = std::min(to, static_cast<int>(std::clamp(hi, -1e9, 1e9)));
}

// Whether scaled and rotated copies are filtered, as SDL filters a texture made now.
bool smoothScaling() {
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    return quality &&
           (std::strcmp(quality, "1") == 0 || std::strcmp(quality, "2") == 0 ||
            SDL_strcasecmp(quality, "linear") == 0 || SDL_strcasecmp(quality, "best") == 0);
}

// Every channel of `p` times k / 255, rounded exactly: two channels at a time in the halves of
// a word, plain integer steps the compiler vectorises.
inline std::uint32_t scaled(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0x00FF00FFu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied `src` over premultiplied `dst`: src + dst * (255 - a) / 255 in every channel.
// No channel carries into the next, as a premultiplied channel never exceeds its alpha.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    return src + scaled(dst, 255 - (src >> 24));
}

inline void blendOver(std::uint32_t& dst, std::uint32_t src, std::uint32_t alpha) {
    dst = over(dst, alpha == 255 ? src : scaled(src, alpha));
}

// The pixels the items may touch within the target: what blending them costs.
std::int64_t blendWork(const std::vector<Renderer::DrawItem>& items, const PixelTarget& target) {
    std::int64_t pixels = 0;
    for (const auto& item : items) {
        double x0, y0, x1, y1;
        itemBounds(item, x0, y0, x1, y1);
        const double w = std::min<double>(x1, target.x1) - std::max<double>(x0, target.x0);
        const double h = std::min<double>(y1, target.y1) - std::max<double>(y0, target.y0);
        if (w > 0 && h > 0) pixels += static_cast<std::int64_t>(w * h);
    }
    return pixels;
}

}  // namespace

void blendRotated(const RotatedSource& source, const Renderer::DrawItem& item,
                  const PixelTarget& target) {
    if (source.width <= 0 || source.height <= 0 || item.w <= 0 || item.h <= 0) return;
    double bx0, by0, bx1, by1;
    itemBounds(item, bx0, by0, bx1, by1);
    const int x0 = std::max(target.x0, toPixel(std::floor(bx0)));
    const int y0 = std::max(target.y0, toPixel(std::floor(by0)));
    const int x1 = std::min(target.x1, toPixel(std::ceil(bx1)));
    const int y1 = std::min(target.y1, toPixel(std::ceil(by1)));
    if (x1 <= x0 || y1 <= y0) return;

    const int sw = source.width, sh = source.height;
    auto texel = [&source](int x, int y) -> std::uint32_t {
        return source.pixels[static_cast<std::size_t>(y) * source.pitchWords + x];
    };
    if (item.angle == 0 && item.w == sw && item.h == sh && item.x == std::floor(item.x) &&
        item.y == std::floor(item.y)) {
        // A flip at 1:1 on whole pixels: every pixel centre lands on a texel centre, the same
        // texel whichever way the texture is filtered.
        const int left = toPixel(item.x), top = toPixel(item.y);
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.pitchWords;
            const int ty = item.flipY ? sh - 1 - (y - top) : y - top;
            for (int x = x0; x < x1; ++x)
                blendOver(row[x], texel(item.flipX ? sw - 1 - (x - left) : x - left, ty),
                          item.alpha);
        }
        return;
    }

    const double rad = item.angle * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    const double cx = item.x + item.centerX, cy = item.y + item.centerY;
    // Source pixels per target pixel along each of the item's own axes, signed by its flips.
    const double kx = source.width / static_cast<double>(item.w) * (item.flipX ? -1 : 1);
    const double ky = source.height / static_cast<double>(item.h) * (item.flipY ? -1 : 1);
    const double ux = item.flipX ? source.width : 0, vy = item.flipY ? source.height : 0;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::size_t>(y) * target.pitchWords;
        // The centre of the row's first pixel turned back into the item's rectangle; each step
        // right moves it by (cs, -sn) there. Only the pixels whose centres land inside are drawn.
        const double dx = x0 + 0.5 - cx, dy = y + 0.5 - cy;
        const double u0 = dx * cs + dy * sn + item.centerX;
        const double v0 = dy * cs - dx * sn + item.centerY;
        int from = 0, to = x1 - x0;
        insideSpan(u0, cs, item.w, from, to);
        insideSpan(v0, -sn, item.h, from, to);
        double su = ux + (u0 + cs * from) * kx, sv = vy + (v0 - sn * from) * ky;
        const double stepU = cs * kx, stepV = -sn * ky;
        for (int i = from; i < to; ++i, su += stepU, sv += stepV) {
            std::uint32_t* out = row + x0 + i;
            if (!source.smooth) {
                const int tx = std::clamp(static_cast<int>(su), 0, sw - 1);
                const int ty = std::clamp(static_cast<int>(sv), 0, sh - 1);
                blendOver(*out, texel(tx, ty), item.alpha);
                continue;
            }
            // Bilinear between texel centres; premultiplied, so the transparent pixels around a
            // shape lend it no colour. Outside the source is transparent.
            const double fx = su - 0.5, fy = sv - 0.5;
            const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            const double tx = fx - ix, ty = fy - iy;
            double sa = 0, sr = 0, sg = 0, sb = 0;
            for (int j = 0; j < 2; ++j)
                for (int k = 0; k < 2; ++k) {
                    const int px = ix + k, py = iy + j;
                    if (px < 0 || py < 0 || px >= sw || py >= sh) continue;
                    const std::uint32_t p = texel(px, py);
                    const double w = (k ? tx : 1 - tx) * (j ? ty : 1 - ty);
                    sa += w * (p >> 24);
                    sr += w * ((p >> 16) & 0xFF), sg += w * ((p >> 8) & 0xFF), sb += w * (p & 0xFF);
                }
            const auto channel = [](double v) {
                return std::min(static_cast<std::uint32_t>(v + 0.5), 255u);
            };
            blendOver(*out, channel(sa) << 24 | channel(sr) << 16 | channel(sg) << 8 | channel(sb),
                      item.alpha);
        }
    }
}

void blendCopy(const RotatedSource& source, int left, int top, std::uint8_t alpha,
               const PixelTarget& target) {
    const int x0 = std::max(target.x0, left), y0 = std::max(target.y0, top);
    const int x1 = std::min(target.x1, left + source.width);
    const int y1 = std::min(target.y1, top + source.height);
    if (x1 <= x0 || y1 <= y0) return;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = target.pixels + static_cast<std::size_t>(y) * target.pitchWords + x0;
        const std::uint32_t* in =
            source.pixels + static_cast<std::size_t>(y - top) * source.pitchWords + (x0 - left);
        // Two loops without a branch inside, so that each vectorises.
        if (alpha == 255)
            for (int x = 0; x < n; ++x) out[x] = over(out[x], in[x]);
        else
            for (int x = 0; x < n; ++x) out[x] = over(out[x], scaled(in[x], alpha));
    }
}

namespace {

void blendItems(const std::vector<Renderer::DrawItem>& items, const PixelTarget& target,
                bool smooth) {
    for (const Renderer::DrawItem& item : items) {
        const Surface& pixels = item.sprite->raster().surface;
        if (pixels.empty()) continue;
        const RotatedSource source{.pixels = pixels.words(),
                                   .width = pixels.width(),
                                   .height = pixels.height(),
                                   .pitchWords = pixels.strideWords(),
                                   .smooth = smooth};
        if (item.angle == 0 && !item.flipX && !item.flipY && item.w == source.width &&
            item.h == source.height && item.x == std::floor(item.x) && item.y == std::floor(item.y))
            blendCopy(source, toPixel(item.x), toPixel(item.y), item.alpha, target);
        else
            blendRotated(source, item, target);
    }
}

}  // namespace

bool placeSprite(Sprite& sprite, const Matrix& m, double alpha, Renderer::DrawItem& out) {
    if (sprite.empty()) return false;
    const long alpha8 = std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0);
    if (alpha8 <= 0) return false;
    const double det = m.a * m.d - m.b * m.c;
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-9 || sy < 1e-9 || !std::isfinite(det)) return false;
    bool flipX = det < 0, flipY = false;
    double degrees =
        (flipX ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a)) * 180.0 / std::numbers::pi;
    // A half turn is a flip of both axes: no rotation pass for it.
    if (std::fabs(std::fabs(degrees) - 180.0) < 1e-6) {
        degrees = 0;
        flipX = !flipX;
        flipY = true;
    }
    if (std::fabs(degrees) < 1e-6) degrees = 0;

    const double sw = sprite.width(), sh = sprite.height();
    double w = sw * sx / sprite.scaleX(), h = sh * sy / sprite.scaleY();
    if (std::fabs(w - sw) < 0.5) w = sw;
    if (std::fabs(h - sh) < 0.5) h = sh;
    const double ox = sprite.originX() * (w / sw), oy = sprite.originY() * (h / sh);
    double px = m.tx, py = m.ty;
    if (degrees == 0) {
        // Axis-aligned blits land on whole pixels, so a 1:1 raster is copied, not resampled.
        px = std::round(px), py = std::round(py);
        w = std::round(w), h = std::round(h);
    }
    double left = flipX ? px - ox - w : px + ox;
    double top = flipY ? py - oy - h : py + oy;
    if (degrees == 0) left = std::round(left), top = std::round(top);
    out = Renderer::DrawItem{.sprite = &sprite,
                             .x = static_cast<float>(left),
                             .y = static_cast<float>(top),
                             .w = static_cast<float>(w),
                             .h = static_cast<float>(h),
                             .angle = degrees,
                             .centerX = static_cast<float>(px - left),
                             .centerY = static_cast<float>(py - top),
                             .flipX = flipX,
                             .flipY = flipY,
                             .alpha = static_cast<std::uint8_t>(alpha8)};
    return out.w > 0 && out.h > 0;
}

void paintItems(cairo_t* cr, const std::vector<Renderer::DrawItem>& items, int originX,
                int originY) {
    for (const auto& item : items) {
        const Surface& surface = item.sprite->raster().surface;
        const double sw = surface.width(), sh = surface.height();
        cairo_save(cr);
        cairo_translate(cr, item.x - originX + item.centerX, item.y - originY + item.centerY);
        if (item.angle != 0) cairo_rotate(cr, item.angle * std::numbers::pi / 180.0);
        cairo_translate(cr, -item.centerX, -item.centerY);
        if (item.flipX) {
            cairo_translate(cr, item.w, 0);
            cairo_scale(cr, -1, 1);
        }
        if (item.flipY) {
            cairo_translate(cr, 0, item.h);
            cairo_scale(cr, 1, -1);
        }
        const bool scaled = item.w != sw || item.h != sh;
        if (scaled) cairo_scale(cr, item.w / sw, item.h / sh);
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), scaled || item.angle != 0
                                                           ? CAIRO_FILTER_BILINEAR
                                                           : CAIRO_FILTER_NEAREST);
        if (item.alpha == 255)
            cairo_paint(cr);
        else
            cairo_paint_with_alpha(cr, item.alpha / 255.0);
        cairo_restore(cr);
    }
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : sdl_(renderer), surface_(surface) {}

Renderer::~Renderer() {
    releaseTextures();
}

void Renderer::releaseTextures() {
    cache_.releaseTextures();
    for (auto& [e, k] : strokes_) k.state.sprite().releaseTexture();
    for (auto& [e, k] : bitmaps_) k.state.sprite.releaseTexture();
    for (auto& [e, k] : masks_) k.state.sprite.releaseTexture();
}

std::size_t Renderer::layerBytes() const {
    std::size_t bytes = 0;
    for (const auto& [e, k] : strokes_) bytes += k.state.sprite().bytes();
    for (const auto& [e, k] : masks_) bytes += k.state.sprite.bytes();
    return bytes;
}

template <class State>
State& Renderer::stateFor(std::unordered_map<const Element*, Keyed<State>>& map, const Element& e) {
    Keyed<State>& k = map[&e];
    if (k.owner.get() != &e) {
        // A new element, or another one built where a destroyed one lived.
        k.owner = const_cast<Element&>(e).ref();
        k.state = State{};
    }
    k.lastFrame = frame_;
    return k.state;
}

template <class State>
void Renderer::prune(std::unordered_map<const Element*, Keyed<State>>& map, bool keepDead) {
    for (auto it = map.begin(); it != map.end();) {
        if ((!keepDead && !it->second.owner.get()) || it->second.lastFrame + kKeepFrames < frame_)
            it = map.erase(it);
        else
            ++it;
    }
}

bool Renderer::drawFrame(const Element& root, Argb background, NewRasters newRasters) {
    stats_ = {};
    items_.clear();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) w = h = 0;
    cache_.fitScreen(w, h, kScreensCached);
    cullWidth_ = w, cullHeight_ = h;
    // The first frame waits: with no picture to keep, holding it would only show it later.
    const bool shownBefore = frame_ > 1;
    mayHold_ = newRasters == NewRasters::Hold && shownBefore && heldFrames_ < kMaxHeldFrames;
    masksLeft_ = 0;
    heldWork_ = 0;
    collect(root, Matrix{}, 1.0, false, items_);
    cullWidth_ = cullHeight_ = 0;
    bool hold = mayHold_ && (masksLeft_ > 0 || (!ahead_.empty() && !cache_.aheadDone()));
    if (mayHold_ && !uploadFinished()) hold = true;
    mayHold_ = false;
    if (hold) {
        ++heldFrames_;
        ahead_.clear();
        items_.clear();
        return false;
    }
    heldFrames_ = 0;
    placeAhead();
    // Rasters a held frame asked for that this one no longer draws are filed too, so that none
    // is still being drawn when the cache sheds entries.
    cache_.finishAhead();
    drawItems(background, w, h);
    prune(strokes_);
    prune(bitmaps_);
    prune(masks_);
    // A scale motion is two numbers: its entry is kept until it ages out, so that an element
    // coming back where it lived (a clip's layer child parked while its layer was away) reuses
    // the entry rather than allocating one; its state starts anew all the same.
    prune(motion_, true);
    cache_.endFrame();
    ++frame_;
    return true;
}

void Renderer::placeAhead(std::initializer_list<const std::vector<DrawItem>*> lists) {
    auto chosen = [lists](const AheadPlacement& p) {
        return lists.size() == 0 || std::find(lists.begin(), lists.end(), p.list) != lists.end();
    };
    for (const AheadPlacement& p : ahead_) {
        if (!chosen(p)) continue;
        DrawItem& item = (*p.list)[p.index];
        cache_.finishAhead(*item.sprite);
        DrawItem placed;
        if (placeSprite(*item.sprite, p.m, p.alpha, placed))
            item = placed;
        else
            item.sprite = nullptr;
    }
    // A list is placed whole, so the indices of what stays pending in others still hold.
    for (const AheadPlacement& p : ahead_)
        if (chosen(p))
            std::erase_if(*p.list, [](const DrawItem& item) { return item.sprite == nullptr; });
    std::erase_if(ahead_, chosen);
}

void Renderer::drawItems(Argb background, int width, int height) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                           background & 0xFF, (background >> 24) & 0xFF);
    const bool keeps = changesOnly_ && surface_ && SDL_GetRenderTarget(sdl_) == nullptr;
    if (!keeps) {
        keptValid_ = false;
        SDL_RenderClear(sdl_);
        issue(items_);
        return;
    }
    drawn_.clear();
    for (const DrawItem& item : items_) {
        double x0, y0, x1, y1;
        itemBounds(item, x0, y0, x1, y1);
        // Two pixels of slack for rounding and the edge of a smoothly scaled copy.
        drawn_.push_back(Drawn{.sprite = item.sprite->id(),
                               .version = item.sprite->version(),
                               .x = item.x,
                               .y = item.y,
                               .w = item.w,
                               .h = item.h,
                               .centerX = item.centerX,
                               .centerY = item.centerY,
                               .angle = item.angle,
                               .alpha = item.alpha,
                               .flipX = item.flipX,
                               .flipY = item.flipY,
                               .bounds = {toPixel(std::floor(x0)) - 2, toPixel(std::floor(y0)) - 2,
                                          toPixel(std::ceil(x1)) + 2, toPixel(std::ceil(y1)) + 2}});
    }
    damage_.clear();
    if (keptValid_ && background == lastBackground_ && width == lastWidth_ &&
        height == lastHeight_) {
        // Compared in draw order: where the lists agree item for item, the pixels agree.
        const std::size_t n = std::max(drawn_.size(), lastDrawn_.size());
        for (std::size_t i = 0; i < n; ++i) {
            const Drawn* was = i < lastDrawn_.size() ? &lastDrawn_[i] : nullptr;
            const Drawn* is = i < drawn_.size() ? &drawn_[i] : nullptr;
            if (was && is && was->samePicture(*is)) continue;
            if (was) addDamage(was->bounds, width, height);
            if (is) addDamage(is->bounds, width, height);
        }
    } else {
        addDamage({0, 0, width, height}, width, height);
    }
    std::swap(drawn_, lastDrawn_);
    keptValid_ = true;
    lastBackground_ = background;
    lastWidth_ = width, lastHeight_ = height;
    // Each box is cleared and what reaches into it drawn again, clipped to it.
    for (const DamageBox& d : damage_) {
        boxItems_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (lastDrawn_[i].bounds.overlaps(d)) boxItems_.push_back(items_[i]);
        const SDL_Rect box{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        SDL_RenderSetClipRect(sdl_, &box);
        SDL_RenderFillRect(sdl_, &box);
        issue(boxItems_);
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::addDamage(DamageBox box, int width, int height) {
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, width),
           std::min(box.y1, height)};
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    for (std::size_t k = 0; k < damage_.size();) {
        if (damage_[k].overlaps(box)) {
            box = box.united(damage_[k]);
            damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0;
        } else {
            ++k;
        }
    }
    damage_.push_back(box);
    if (damage_.size() <= kDamageBoxes) return;
    std::size_t bestA = 0, bestB = 1;
    std::int64_t bestGrowth = INT64_MAX;
    for (std::size_t a = 0; a < damage_.size(); ++a)
        for (std::size_t b = a + 1; b < damage_.size(); ++b) {
            const std::int64_t growth =
                damage_[a].united(damage_[b]).area() - damage_[a].area() - damage_[b].area();
            if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
        }
    damage_[bestA] = damage_[bestA].united(damage_[bestB]);
    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bestB));
}

void Renderer::setBandedBlending(std::int64_t fromPixels) {
    bandFromPixels_ = fromPixels;
}

void Renderer::setRedrawChangesOnly(bool on) {
    changesOnly_ = on;
    keptValid_ = false;
}

bool Renderer::aheadReady(std::initializer_list<const std::vector<DrawItem>*> lists) const {
    for (const AheadPlacement& p : ahead_)
        if (std::find(lists.begin(), lists.end(), p.list) != lists.end() &&
            !cache_.aheadDone(*(*p.list)[p.index].sprite))
            return false;
    return true;
}

bool Renderer::uploadFinished() {
    // A software canvas blends rasters as they are: there is nothing to upload.
    PixelTarget target;
    const bool uploads = !softwareTarget(target);
    for (const AheadPlacement& p : ahead_) {
        Sprite& sprite = *(*p.list)[p.index].sprite;
        if (!cache_.aheadDone(sprite)) continue;
        // What is left stays with the cache, still to place: the next frame asks for it again.
        if (heldWork_ >= kHeldWorkPixels) return false;
        cache_.finishAhead(sprite);
        if (!uploads || !sprite.holdsRaster()) continue;  // already uploaded, or nothing to draw
        sprite.texture(sdl_);
        heldWork_ += static_cast<std::int64_t>(sprite.width()) * sprite.height();
    }
    return true;
}

void Renderer::issue(const std::vector<DrawItem>& items) {
    PixelTarget target;
    if (softwareTarget(target)) {
        // The clear SDL may still hold lands first.
        SDL_RenderFlush(sdl_);
        const bool smooth = smoothScaling();
        for (const DrawItem& item : items)
            if (!item.sprite->raster().surface.empty()) ++stats_.drawCalls;
        const int rows = target.y1 - target.y0;
        if (bandFromPixels_ < 0 || bands_.threads() < 2 || rows < 2 * kMinBandRows ||
            blendWork(items, target) < bandFromPixels_) {
            blendItems(items, target, smooth);
            return;
        }
        // Each band blends every item in the same order within its own rows, so the picture
        // is the one a single thread draws. More bands than threads even out the work of art
        // that crowds some rows.
        const int parts = std::min(bands_.threads() * kBandsPerThread, rows / kMinBandRows);
        auto band = [&](int i) {
            PixelTarget rowsOf = target;
            rowsOf.y0 = target.y0 + rows * i / parts;
            rowsOf.y1 = target.y0 + rows * (i + 1) / parts;
            blendItems(items, rowsOf, smooth);
        };
        bands_.run(parts, band);
        ++stats_.bandedBlends;
        return;
    }
    for (const DrawItem& item : items) {
        SDL_Texture* texture = item.sprite->texture(sdl_);
        if (!texture) continue;
        SDL_SetTextureAlphaMod(texture, item.alpha);
        const auto flip = static_cast<SDL_RendererFlip>((item.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (item.flipY ? SDL_FLIP_VERTICAL : 0));
        if (item.angle == 0 && flip == SDL_FLIP_NONE) {
            const SDL_Rect dest{toPixel(item.x), toPixel(item.y), toPixel(item.w), toPixel(item.h)};
            SDL_RenderCopy(sdl_, texture, nullptr, &dest);
        } else {
            const SDL_FRect dest{item.x, item.y, item.w, item.h};
            const SDL_FPoint center{item.centerX, item.centerY};
            SDL_RenderCopyExF(sdl_, texture, nullptr, &dest, item.angle, &center, flip);
        }
        ++stats_.drawCalls;
    }
}

bool Renderer::softwareTarget(PixelTarget& out) const {
    // A window's pixels may have no alpha byte (XRGB): blending never reads the target's alpha.
    const bool blendable = surface_ && (surface_->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                                        surface_->format->format == SDL_PIXELFORMAT_RGB888);
    if (!blendable || SDL_GetRenderTarget(sdl_) != nullptr) return false;
    // Drawn in the surface's own pixels: a viewport or scale of the renderer's is left to SDL.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(sdl_, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) return false;
    out = PixelTarget{.pixels = static_cast<std::uint32_t*>(surface_->pixels),
                      .pitchWords = surface_->pitch / 4,
                      .x1 = surface_->w,
                      .y1 = surface_->h};
    // The renderer's clip rectangle holds for these pixels as for SDL's own copies.
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(sdl_, &clip);
        out.x0 = std::max(0, clip.x), out.y0 = std::max(0, clip.y);
        out.x1 = std::min(out.x1, clip.x + clip.w);
        out.y1 = std::min(out.y1, clip.y + clip.h);
    }
    return true;
}

void Renderer::collect(const Element& e, const Matrix& parent, double parentAlpha, bool groupRoot,
                       std::vector<DrawItem>& out) {
    if (!groupRoot && (!e.visible || e.isMask())) return;
    const double alpha = groupRoot ? 1.0 : parentAlpha * e.displayAlpha();
    if (alpha <= 0) return;
    if (!groupRoot && e.mask()) {
        addMasked(e, parent, alpha, out);
        return;
    }
    const Matrix m = parent.multiply(e.localMatrix());
    addDrawables(e, m, alpha, out);
    for (const auto& child : e.children()) collect(*child, m, alpha, false, out);
}

void Renderer::addDrawables(const Element& e, const Matrix& m, double alpha,
                            std::vector<DrawItem>& out) {
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-9 || sy < 1e-9) return;
    DrawItem item;
    if (const ArtworkDef* art = e.artwork()) {
        // The scale is followed off the target too, so art that comes into view at rest is
        // rasterised at its own scale at once.
        ScaleMotion& motion = stateFor(motion_, e);
        const std::int64_t qx = TextureCache::quantise(sx), qy = TextureCache::quantise(sy);
        const bool moving = motion.qx >= 0 && (motion.qx != qx || motion.qy != qy);
        motion = {qx, qy};
        if (onTarget(e, m)) {
            const double rx = moving ? ladderScale(sx) : sx, ry = moving ? ladderScale(sy) : sy;
            // New rasters are drawn by the workers while the walk goes on; placing them waits.
            const TextureCache::Ahead ahead = cache_.artworkAhead(*art, rx, ry, workers_, moving);
            if (!ahead.ready) {
                ahead_.push_back({.list = &out, .index = out.size(), .m = m, .alpha = alpha});
                out.push_back(DrawItem{.sprite = &ahead.sprite});
            } else if (placeSprite(ahead.sprite, m, alpha, item)) {
                out.push_back(item);
            }
        }
    }
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&e)) {
        BitmapSprite& bs = stateFor(bitmaps_, e);
        if (bs.revision != bitmap->revision()) {
            bs.revision = bitmap->revision();
            const double upx = bitmap->unitsPerPixelX(), upy = bitmap->unitsPerPixelY();
            bs.sprite.reset(
                Raster{.surface = Surface::fromImage(bitmap->image()), .originX = 0, .originY = 0},
                upx > 0 ? 1.0 / upx : 1.0, upy > 0 ? 1.0 / upy : 1.0);
        }
        if (placeSprite(bs.sprite, m, alpha, item)) out.push_back(item);
    }
    if (const Graphics* graphics = e.findGraphics(); graphics && graphics->empty()) {
        // Cleared: its raster goes now, not when the element does.
        strokes_.erase(&e);
    } else if (graphics) {
        StrokeLayer& layer = stateFor(strokes_, e);
        layer.update(*graphics, sx, sy);
        ++stats_.strokeUpdates;
        if (placeSprite(layer.sprite(), m, alpha, item)) out.push_back(item);
    }
}

bool Renderer::reachesTarget(const Element& e, const Matrix& parent, bool groupRoot) const {
    if (!groupRoot && (!e.visible || e.isMask())) return false;
    const Matrix m = parent.multiply(e.localMatrix());
    if (e.artwork() && onTarget(e, m)) return true;
    // Strokes and bitmaps are not culled: they may reach it wherever they are.
    if (e.findGraphics() || dynamic_cast<const Bitmap*>(&e)) return true;
    for (const auto& child : e.children())
        if (reachesTarget(*child, m, false)) return true;
    return false;
}

bool Renderer::onTarget(const Element& e, const Matrix& m) const {
    if (cullWidth_ <= 0 || cullHeight_ <= 0) return true;
    const Rect ink = e.artworkInkBounds();
    if (ink.empty()) return true;
    // A pixel of slack for anti-aliasing.
    const Rect device = m.apply(ink);
    return device.right() > -1 && device.bottom() > -1 && device.x < cullWidth_ + 1 &&
           device.y < cullHeight_ + 1;
}

void Renderer::addMasked(const Element& e, const Matrix& parent, double alpha,
                         std::vector<DrawItem>& out) {
    const Element* maskElement = e.mask();
    MaskGroup& group = stateFor(masks_, e);
    group.content.clear();
    group.mask.clear();
    const Matrix maskParent =
        maskElement->parent() ? maskElement->parent()->globalMatrix() : Matrix{};
    // A mask wholly off the screen shows nothing of its content (a panel parked beside the
    // screen): neither side is rasterised until the mask comes into view.
    if (!reachesTarget(*maskElement, maskParent, true)) {
        if (!group.sprite.empty()) group.sprite.reset(Raster{}, 1, 1);
        return;
    }
    // A composite is kept while only its position changes, so it holds all of both sides.
    const int cullWidth = std::exchange(cullWidth_, 0), cullHeight = std::exchange(cullHeight_, 0);
    const int masksLeftBefore = masksLeft_;
    collect(e, parent, 1.0, true, group.content);
    collect(*maskElement, maskParent, 1.0, true, group.mask);
    cullWidth_ = cullWidth, cullHeight_ = cullHeight;
    // Composited once all of both sides is drawn: a frame that may be held does not wait for
    // them (nor composite around a masked element inside that was left).
    if (mayHold_ && (masksLeft_ > masksLeftBefore || !aheadReady({&group.content, &group.mask}))) {
        ++masksLeft_;
        return;
    }
    placeAhead({&group.content, &group.mask});

    PixelBox box = boundsOf(group.content);
    const PixelBox maskBox = boundsOf(group.mask);
    box = {std::max(box.x0, maskBox.x0), std::max(box.y0, maskBox.y0), std::min(box.x1, maskBox.x1),
           std::min(box.y1, maskBox.y1)};
    box.x1 = std::min(box.x1, box.x0 + kMaxRasterSide);
    box.y1 = std::min(box.y1, box.y0 + kMaxRasterSide);
    // Nothing to show (a paint layer cleared), or wholly off the screen: no composite is kept,
    // nor its texture.
    const bool offScreen =
        cullWidth > 0 && cullHeight > 0 &&
        (box.x1 <= 0 || box.y1 <= 0 || box.x0 >= cullWidth || box.y0 >= cullHeight);
    if (group.content.empty() || group.mask.empty() || box.empty() || offScreen) {
        if (!group.sprite.empty()) group.sprite.reset(Raster{}, 1, 1);
        return;
    }

    // The signature is taken relative to the element's own position, so a masked element that
    // only moves keeps its composited result.
    const Matrix m = parent.multiply(e.localMatrix());
    const int ax = toPixel(std::round(m.tx)), ay = toPixel(std::round(m.ty));
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    std::uint64_t contentSig = mix(0, static_cast<std::uint32_t>(box.x0 - ax));
    contentSig = mix(contentSig, static_cast<std::uint32_t>(box.y0 - ay));
    contentSig =
        mix(contentSig, static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
    contentSig = signatureOf(contentSig, group.content, ax, ay);
    const std::uint64_t maskGeometry = signatureOf(0, group.mask, ax, ay, false);

    bool whole = group.sprite.empty() || contentSig != group.contentSignature ||
                 maskGeometry != group.maskGeometry ||
                 group.mask.size() != group.maskVersions.size();
    PixelRect damage;
    if (!whole) {
        // Same box, same content, mask rasters in the same places: only what the mask's
        // rasters touched since the last composite needs doing again.
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (std::size_t i = 0; i < group.mask.size() && !whole; ++i) {
            const DrawItem& item = group.mask[i];
            const std::uint64_t seen = group.maskVersions[i], now = item.sprite->version();
            if (now == seen) continue;
            const PixelRect t = item.sprite->lastTouched();
            if (now != seen + 1 || t.empty() || item.angle != 0 || item.flipX || item.flipY ||
                item.w != item.sprite->width() || item.h != item.sprite->height()) {
                whole = true;
                break;
            }
            const int ix = toPixel(item.x) - box.x0, iy = toPixel(item.y) - box.y0;
            x0 = std::min(x0, ix + t.x), y0 = std::min(y0, iy + t.y);
            x1 = std::max(x1, ix + t.x + t.w), y1 = std::max(y1, iy + t.y + t.h);
        }
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
        if (x1 > x0 && y1 > y0) damage = {x0, y0, x1 - x0, y1 - y0};
    }

    // Composited and uploaded: a frame that may be held while new art comes in spreads these.
    const std::int64_t work = 2 * static_cast<std::int64_t>(w) * h;
    if (whole && mayHold_ && heldFrames_ > 0) {
        if (heldWork_ > 0 && heldWork_ + work > kHeldWorkPixels) {
            ++masksLeft_;
            return;
        }
        heldWork_ += work;
    }
    if (whole) {
        Surface result(w, h);
        compositeMasked(result, PixelRect{0, 0, w, h}, box.x0, box.y0, group.content, group.mask);
        group.sprite.reset(Raster{.surface = std::move(result), .originX = 0, .originY = 0}, 1, 1);
        group.offsetX = box.x0 - ax;
        group.offsetY = box.y0 - ay;
        ++stats_.maskComposites;
    } else if (!damage.empty()) {
        compositeMasked(group.sprite.surface(), damage, box.x0, box.y0, group.content, group.mask);
        group.sprite.touched(damage.x, damage.y, damage.w, damage.h);
        ++stats_.maskComposites;
        ++stats_.maskPartialComposites;
    }
    group.contentSignature = contentSig;
    group.maskGeometry = maskGeometry;
    group.maskVersions.resize(group.mask.size());
    for (std::size_t i = 0; i < group.mask.size(); ++i)
        group.maskVersions[i] = group.mask[i].sprite->version();
    const long alpha8 = std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0);
    if (alpha8 <= 0) return;
    // A frame that may be held uploads as it goes: a held one leaves less for the next. A
    // software canvas blends the composite as it is.
    PixelTarget target;
    if (mayHold_ && !softwareTarget(target)) group.sprite.texture(sdl_);
    out.push_back(DrawItem{.sprite = &group.sprite,
                           .x = static_cast<float>(ax + group.offsetX),
                           .y = static_cast<float>(ay + group.offsetY),
                           .w = static_cast<float>(group.sprite.width()),
                           .h = static_cast<float>(group.sprite.height()),
                           .alpha = static_cast<std::uint8_t>(alpha8)});
}

void Renderer::setTarget(SDL_Renderer* renderer, SDL_Surface* surface) {
    surface_ = surface;
    keptValid_ = false;
    if (renderer == sdl_) return;
    releaseTextures();
    sdl_ = renderer;
}

Image Renderer::readTarget() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    Image image{.width = w,
                .height = h,
                .pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), w * 4) !=
        0)
        return {};
    return image;
}

Image Renderer::captureScreen() const {
    Image image = readTarget();
    // The screen is opaque whatever the target's alpha channel says.
    for (std::uint32_t& p : image.pixels) p |= 0xFF000000u;
    return image;
}

ElementCapture Renderer::captureElement(const Element& element, const Rect& region) {
    const Matrix g = element.globalMatrix();
    const double sx = std::hypot(g.a, g.b), sy = std::hypot(g.c, g.d);
    ElementCapture capture{
        .image = {}, .unitsPerPixelX = sx > 0 ? 1 / sx : 1, .unitsPerPixelY = sy > 0 ? 1 / sy : 1};
    if (region.empty() || sx < 1e-9 || sy < 1e-9) return capture;
    const Rect device = g.apply(region);
    const int x0 = toPixel(std::round(device.x)), y0 = toPixel(std::round(device.y));
    const int w = std::min(kMaxRasterSide, toPixel(std::round(device.right())) - x0);
    const int h = std::min(kMaxRasterSide, toPixel(std::round(device.bottom())) - y0);
    if (w <= 0 || h <= 0) return capture;

    std::vector<DrawItem> items;
    const Matrix parent = element.parent() ? element.parent()->globalMatrix() : Matrix{};
    collect(element, parent, 1.0, true, items);
    placeAhead({&items});

    // Composited with cairo from the very rasters the screen blits, 1:1 on whole pixels:
    // exact premultiplied arithmetic, so opaque pixels stay opaque (SDL's software blend onto a
    // transparent target loses a little alpha at every blend).
    Surface pixels(w, h);
    cairo_t* cr = cairo_create(pixels.get());
    paintItems(cr, items, x0, y0);
    cairo_destroy(cr);
    capture.image = pixels.toImage();
    return capture;
}

ElementCapture Renderer::captureElement(const Element& element) {
    return captureElement(element, element.bounds(element));
}

}  // namespace engine
