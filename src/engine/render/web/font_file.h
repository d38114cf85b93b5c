#pragma once
// The content font in the browser, where there is no fontconfig: Comic Neue read by FreeType
// from the font files the page packs at /fonts.

#include <cairo.h>

namespace engine {

// The face for the regular or bold weight, loaded once; nullptr when the file cannot be read
// (the rasteriser then falls back to cairo's own sans-serif).
cairo_font_face_t* fontFileFace(bool bold);

}  // namespace engine
