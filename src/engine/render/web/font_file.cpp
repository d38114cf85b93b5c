#include "engine/render/web/font_file.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

cairo_font_face_t* fontFileFace(bool bold) {
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    FT_Face ft = nullptr;
    const char* path = bold ? "/fonts/ComicNeue-Bold.otf" : "/fonts/ComicNeue-Regular.otf";
    if (FT_New_Face(library, path, 0, &ft) != 0) return nullptr;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The FreeType face lives as long as cairo's face: it is released with it.
    static cairo_user_data_key_t key;
    cairo_font_face_set_user_data(face, &key, ft,
                                  [](void* data) { FT_Done_Face(static_cast<FT_Face>(data)); });
    return face;
}

}  // namespace engine
