#pragma once
// Vector artwork to pixels with cairo: fills, strokes with round caps and joints, linear and radial
// gradients, and text in the content font (Comic Neue through fontconfig and FreeType).

#include "engine/content/symbol.h"
#include "engine/render/surface.h"

typedef struct _cairo cairo_t;

namespace engine {

// Artwork drawn at one device scale. The surface's top-left corner lies at (originX, originY)
// device pixels from the artwork's origin, so the artwork's (0, 0) maps to (-originX, -originY).
struct Raster {
    Surface surface;
    int originX = 0, originY = 0;

    bool empty() const { return surface.empty(); }
};

// The largest raster side in pixels; artwork reaching further is cut off there, which keeps a
// runaway scale from allocating without bound.
inline constexpr int kMaxRasterSide = 8192;

// Draws `art` in the current user space of `cr`, its colours through its swap; leaves the
// context's state as it found it.
void drawArtwork(cairo_t* cr, const ArtworkDef& art);
// The same with the colours through `swap` (none when null) in place of the artwork's own.
void drawArtwork(cairo_t* cr, const ArtworkDef& art, const ColorSwap* swap);

// Finds the content font's faces and loads their outlines now, so that the first text drawn
// does not wait for fontconfig to read its configuration. Safe on any thread, at any time.
void prepareContentFonts();

// Rasterises `art` at device scale (scaleX, scaleY), both taken as magnitudes, into a raster just
// large enough for what it draws. Nothing drawn, or a scale of 0, gives an empty raster.
Raster rasterize(const ArtworkDef& art, double scaleX, double scaleY);
// The same with the colours through `swap` (none when null) in place of the artwork's own.
Raster rasterize(const ArtworkDef& art, double scaleX, double scaleY, const ColorSwap* swap);

// Sets a cairo source from an authored paint, its colours through `swap` when given; false (and
// no source set) for Paint::Kind::None.
bool setSource(cairo_t* cr, const Paint& paint, const ColorSwap* swap = nullptr);

// Sets stroke style: the given width in user units, round caps and round joints.
void setRoundStroke(cairo_t* cr, double width);

}  // namespace engine
