#include "engine/render/render_symbol.h"

#include <cstdio>
#include <memory>

#include "engine/content/library.h"
#include "engine/device/png_encoder.h"
#include "engine/display/clip.h"
#include "engine/display/design_size.h"
#include "engine/display/stage.h"
#include "engine/render/renderer.h"
#include "engine/render/software_canvas.h"
#include "engine/runtime.h"

namespace engine {

int renderSymbolToPng(const Library& library, Runtime& runtime, std::string_view symbol, int frame,
                      int width, int height, const std::string& path) {
    const SymbolDef* def = library.find(symbol);
    if (!def) {
        std::fprintf(stderr, "--render: no symbol named \"%.*s\" in %s\n",
                     static_cast<int>(symbol.size()), symbol.data(), library.directory().c_str());
        return 1;
    }
    if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide) {
        std::fprintf(stderr, "--render: bad size %dx%d\n", width, height);
        return 1;
    }
    // Built as a plain clip: drawing a symbol runs none of the game's behaviour bound to it.
    Stage stage(width, height);
    Clip* clip = stage.addChild(
        std::make_unique<Clip>(ClipInit{.symbol = *def, .runtime = runtime, .children = runtime}));
    clip->gotoAndStop(frame);
    clip->scaleX = width / static_cast<double>(kDesignWidth);
    clip->scaleY = height / static_cast<double>(kDesignHeight);
    // A symbol drawn around its origin (a button, a star) is moved into the picture whole.
    const Rect bounds = clip->bounds(*clip);
    if (bounds.x < 0) clip->x = -bounds.x * clip->scaleX;
    if (bounds.y < 0) clip->y = -bounds.y * clip->scaleY;

    SoftwareCanvas canvas(width, height);
    if (!canvas.ok()) {
        std::fprintf(stderr, "--render: cannot make a %dx%d canvas\n", width, height);
        return 1;
    }
    Image pixels;
    {
        Renderer renderer(canvas.renderer(), canvas.surface());
        renderer.drawFrame(stage, 0x00000000);
        // Blending onto a transparent target leaves premultiplied colour, what PNG writing takes.
        pixels = renderer.readTarget();
    }
    if (!writePng(encodePngInPlace(pixels), path)) {
        std::fprintf(stderr, "--render: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace engine
