/*
 * Turns a list of vector shapes into a tightly cropped pixel surface. Rasterising records the
 * drawing once to measure its ink, then replays that recording into a surface of that size.
 * Drawing walks the shapes in order, builds a path from path operations or from text outlines, and
 * fills and strokes it with colours passed through an optional swap. The font faces are the state
 * shared between calls: they are created on first use under a lock, kept for later calls and
 * released at exit.
 */
#include "engine/render/rasterizer.h"

#include <cairo-ft.h>
#include <cairo.h>
#if defined(__EMSCRIPTEN__)
#include "engine/render/web/font_file.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/display/geometry.h"

namespace engine {
namespace {

void addColorStop(cairo_pattern_t* pattern, double offset, Argb c) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, ((c >> 16) & 0xFF) / 255.0,
                                      ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                      ((c >> 24) & 0xFF) / 255.0);
}

// Rasters are drawn on several threads: the faces are matched under a lock.
std::mutex facesMutex;
// Index 0 is regular, 1 is bold; null until that weight is first asked for.
cairo_font_face_t* faces[2] = {nullptr, nullptr};

// At exit the faces, cairo's font caches and fontconfig's configuration are given back, so that
// a leak check sees nothing of them.
void releaseFonts() {
    for (cairo_font_face_t*& face : faces) {
        if (face) cairo_font_face_destroy(face);
        face = nullptr;
    }
    cairo_debug_reset_static_data();
#if !defined(__EMSCRIPTEN__)
    // Comes last, after the faces made from fontconfig patterns and cairo's own font caches have
    // been let go.
    FcFini();
#endif
}

// The content font, matched once per weight through fontconfig; cairo's toy API would silently
// fall back to another family, fontconfig at least picks the nearest installed face.
cairo_font_face_t* contentFont(bool bold) {
    const std::lock_guard<std::mutex> lock(facesMutex);
    // A reference into the cache, so each assignment to it below also stores the face for later
    // calls. The cache keeps ownership: callers must not destroy what they get.
    cairo_font_face_t*& face = faces[bold ? 1 : 0];
    if (face) return face;
    // Both slots are empty only before the first face is made, so the exit handler is registered
    // once, whichever weight comes first.
    if (!faces[0] && !faces[1]) std::atexit(releaseFonts);
#if defined(__EMSCRIPTEN__)
    face = fontFileFace(bold);
    if (face) return face;
#else
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Comic Neue"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before the match: they apply the configured rules and fill in
    // the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        return face;
    }
#endif
    // Reached when no face came from the steps above; the result is cached like any other.
    face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    return face;
}

void buildPath(cairo_t* cr, const std::vector<PathOp>& path) {
    cairo_new_path(cr);
    for (const PathOp& op : path) {
        switch (op.kind) {
            case PathOp::Kind::Move:
                cairo_move_to(cr, op.x, op.y);
                break;
            case PathOp::Kind::Line:
                cairo_line_to(cr, op.x, op.y);
                break;
            case PathOp::Kind::Cubic:
                cairo_curve_to(cr, op.c1x, op.c1y, op.c2x, op.c2y, op.x, op.y);
                break;
            case PathOp::Kind::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

void buildText(cairo_t* cr, const ShapeDef& shape) {
    cairo_new_path(cr);
    cairo_set_font_face(cr, contentFont(shape.bold));
    cairo_set_font_size(cr, shape.fontSize);
    // Unhinted outlines at unhinted advances: the text keeps one layout at every device scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, shape.text.c_str(), &extents);
    double x = shape.textX;
    // The text starts at textX less half or all of its advance: with textX 100 and an advance of
    // 40, centred text starts at 80 and right-aligned text at 60.
    if (shape.align == ShapeDef::Align::Center) x -= extents.x_advance / 2;
    if (shape.align == ShapeDef::Align::Right) x -= extents.x_advance;
    cairo_move_to(cr, x, shape.textY);
    // Adds the glyph outlines to the path rather than painting them, so text takes the same fills,
    // gradients and strokes as any other shape.
    cairo_text_path(cr, shape.text.c_str());
}

}  // namespace

bool setSource(cairo_t* cr, const Paint& paint, const ColorSwap* swap) {
    auto shown = [swap](Argb c) { return swap ? swap->apply(c) : c; };
    switch (paint.kind) {
        case Paint::Kind::None:
            return false;
        case Paint::Kind::Solid: {
            const Argb c = shown(paint.color);
            cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                  (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
            return true;
        }
        case Paint::Kind::Linear:
        case Paint::Kind::Radial: {
            cairo_pattern_t* pattern =
                paint.kind == Paint::Kind::Linear
                    ? cairo_pattern_create_linear(paint.x1, paint.y1, paint.x2, paint.y2)
                    : cairo_pattern_create_radial(paint.cx, paint.cy, 0, paint.cx, paint.cy,
                                                  paint.r);
            for (const GradientStop& stop : paint.stops)
                addColorStop(pattern, stop.offset, shown(stop.color));
            // Beyond its ends the gradient continues in the colour of the nearest stop; cairo
            // would otherwise leave the area outside a linear one transparent.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_set_source(cr, pattern);
            // The context holds its own reference to the pattern, so this gives up only the one
            // from its creation.
            cairo_pattern_destroy(pattern);
            return true;
        }
    }
    return false;
}

void setRoundStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void drawArtwork(cairo_t* cr, const ArtworkDef& art) {
    drawArtwork(cr, art, art.swap);
}

void drawArtwork(cairo_t* cr, const ArtworkDef& art, const ColorSwap* swap) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const ShapeDef& shape : art.shapes) {
        const bool strokes = shape.stroke.kind != Paint::Kind::None && shape.strokeWidth > 0;
        // A shape that neither fills nor strokes is skipped before its path is built, which also
        // spares a font lookup for text.
        if (shape.fill.kind == Paint::Kind::None && !strokes) continue;
        if (shape.text.empty())
            buildPath(cr, shape.path);
        else
            buildText(cr, shape);
        // The path is preserved because the stroke below follows the same outline. The fill goes
        // first, so the stroke's inner half lies over it.
        if (setSource(cr, shape.fill, swap)) cairo_fill_preserve(cr);
        if (strokes && setSource(cr, shape.stroke, swap)) {
            setRoundStroke(cr, shape.strokeWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void prepareContentFonts() {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    for (const bool bold : {false, true}) {
        cairo_set_font_face(cr, contentFont(bold));
        // Setting a face loads nothing by itself; asking for one glyph's outline makes cairo open
        // the font. The path is then thrown away.
        cairo_text_path(cr, "a");
        cairo_new_path(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

Raster rasterize(const ArtworkDef& art, double scaleX, double scaleY) {
    return rasterize(art, scaleX, scaleY, art.swap);
}

Raster rasterize(const ArtworkDef& art, double scaleX, double scaleY, const ColorSwap* swap) {
    // Only the size matters here: a mirrored placement is drawn by flipping the finished raster.
    scaleX = std::fabs(scaleX);
    scaleY = std::fabs(scaleY);
    Raster raster;
    // The product tests both scales at once: it is 0 when either is, and not finite when either is
    // infinite or not a number.
    if (art.shapes.empty() || scaleX * scaleY == 0 || !std::isfinite(scaleX * scaleY))
        return raster;

    // Record once to learn the exact ink extents at this scale, then replay into a tight surface.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_scale(cr, scaleX, scaleY);
    drawArtwork(cr, art, swap);
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    // Shapes may exist yet leave no ink, for example a path without area and without a stroke.
    if (w <= 0 || h <= 0) {
        cairo_surface_destroy(recording);
        return raster;
    }
    // Rounded outwards to whole pixels so that no partly covered edge is lost: ink from x = -3.4
    // with w = 10 ends at 6.6, so left is -4 and the width is 7 - (-4) = 11.
    const double left = std::floor(x), top = std::floor(y);
    // Capped while still a double, before the conversion to int; the right and bottom parts are
    // what gets cut.
    const double width = std::min<double>(kMaxRasterSide, std::ceil(x + w) - left);
    const double height = std::min<double>(kMaxRasterSide, std::ceil(y + h) - top);
    raster.originX = toPixel(left);
    raster.originY = toPixel(top);
    raster.surface = Surface(toPixel(width), toPixel(height));
    if (!raster.surface.empty()) {
        cr = cairo_create(raster.surface.get());
        // Shifts the recording so that the ink's corner lands on pixel (0, 0); with left at -4 it
        // moves 4 pixels right. The shift is whole, so the anti-aliasing stays as recorded.
        cairo_set_source_surface(cr, recording, -left, -top);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(recording);
    return raster;
}

}  // namespace engine
