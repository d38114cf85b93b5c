#pragma once
// A stage drawn headless into memory, with helpers to author artwork in code and read pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/element.h"
#include "engine/display/stage.h"
#include "engine/render/renderer.h"
#include "engine/render/software_canvas.h"
#include "engine/render/surface.h"

namespace engine::test {

inline Paint solid(Argb color) {
    return Paint{.kind = Paint::Kind::Solid, .color = color};
}

inline ShapeDef rectShape(double x, double y, double w, double h, Argb color) {
    ShapeDef s;
    s.path = {{.kind = PathOp::Kind::Move, .x = x, .y = y},
              {.kind = PathOp::Kind::Line, .x = x + w, .y = y},
              {.kind = PathOp::Kind::Line, .x = x + w, .y = y + h},
              {.kind = PathOp::Kind::Line, .x = x, .y = y + h},
              {.kind = PathOp::Kind::Close}};
    s.fill = solid(color);
    return s;
}

inline ArtworkDef rectArt(double x, double y, double w, double h, Argb color) {
    return ArtworkDef{.shapes = {rectShape(x, y, w, h, color)}};
}

// Channels of a pixel, for readable expectations.
struct Rgba {
    int a, r, g, b;
};
inline Rgba channels(std::uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
            static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 400, kHeight = 300;
    static constexpr Argb kBackground = 0xFF204060;

    RenderFixture()
        : canvas(kWidth, kHeight),
          stage(kWidth, kHeight),
          renderer(canvas.renderer(), canvas.surface()) {}

    Element& add(Element& parent, const ArtworkDef* art, double x = 0, double y = 0) {
        auto e = std::make_unique<Element>();
        e->setArtwork(art);
        e->x = x;
        e->y = y;
        return *parent.addChild(std::move(e));
    }

    // Draws the stage and returns the screen; also writes it as PNG when
    // PELLORIA_RENDER_TEST_OUT names a folder, to look at.
    Image draw(const std::string& name = {}) {
        renderer.drawFrame(stage, kBackground);
        Image screen = renderer.captureScreen();
        const char* out = std::getenv("PELLORIA_RENDER_TEST_OUT");
        if (out && !name.empty())
            Surface::fromImage(screen).writePng(std::string(out) + "/" + name + ".png");
        return screen;
    }

    SoftwareCanvas canvas;
    Stage stage;
    Renderer renderer;
};

}  // namespace engine::test
