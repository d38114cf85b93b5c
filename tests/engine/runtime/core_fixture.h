#pragma once
// A runtime with hand-built symbols, for engine tests that need no content library.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/clip.h"
#include "engine/runtime.h"

namespace engine::testing {

// A filled rectangle as inline artwork.
inline ArtworkDef rectArt(double x, double y, double w, double h, double strokeWidth = 0) {
    ShapeDef shape;
    shape.path = {{.kind = PathOp::Kind::Move, .x = x, .y = y},
                  {.kind = PathOp::Kind::Line, .x = x + w, .y = y},
                  {.kind = PathOp::Kind::Line, .x = x + w, .y = y + h},
                  {.kind = PathOp::Kind::Line, .x = x, .y = y + h},
                  {.kind = PathOp::Kind::Close}};
    shape.fill = {.kind = Paint::Kind::Solid, .color = 0xFFFF0000};
    if (strokeWidth > 0) {
        shape.stroke = {.kind = Paint::Kind::Solid, .color = 0xFF000000};
        shape.strokeWidth = strokeWidth;
    }
    return {{shape}};
}

// A layer placing `symbol` (or inline artwork `artwork` when symbol is empty) over [first, last]
// with one key per (frame, state).
inline LayerDef layer(std::string name, std::string symbol, int first, int last,
                      std::vector<Keyframe> keys = {}, int artwork = -1) {
    LayerDef l;
    l.name = std::move(name);
    l.symbol = std::move(symbol);
    l.artwork = artwork;
    l.firstFrame = first;
    l.lastFrame = last;
    l.keys = keys.empty() ? std::vector<Keyframe>{{.frame = first}} : std::move(keys);
    return l;
}

class CoreFixture : public ::testing::Test {
  protected:
    CoreFixture() : runtime(RuntimeDef{}) {
        runtime.setInstanceFactory(
            [this](std::string_view name, Runtime& rt) -> std::unique_ptr<Clip> {
                auto it = symbols.find(std::string(name));
                if (it == symbols.end()) return nullptr;
                auto bound = classes.find(it->second.boundClass);
                if (bound != classes.end()) return bound->second(ClipInit{it->second, rt, rt});
                return std::make_unique<Clip>(ClipInit{it->second, rt, rt});
            });
    }

    // A symbol of `frames` frames with a 100 x 100 square of artwork on every frame.
    SymbolDef& define(const std::string& name, int frames = 1) {
        SymbolDef& s = symbols[name];
        s.name = name;
        s.frameCount = frames;
        return s;
    }
    SymbolDef& defineBox(const std::string& name, int frames = 1) {
        SymbolDef& s = define(name, frames);
        s.artworks.push_back(rectArt(0, 0, 100, 100));
        s.layers.push_back(layer("", "", 1, frames, {}, 0));
        return s;
    }
    template <class T = Clip>
    T& place(const std::string& name, Element* parent = nullptr) {
        std::unique_ptr<Clip> clip = runtime.createSymbol(name);
        T* typed = dynamic_cast<T*>(clip.get());
        EXPECT_NE(typed, nullptr);
        (parent ? *parent : static_cast<Element&>(runtime.stage())).addChild(std::move(clip));
        return *typed;
    }
    // A plain element with a w x h rectangle drawn at its origin.
    Element& box(Element& parent, std::string name, double x, double y, double w = 100,
                 double h = 100) {
        auto e = std::make_unique<Element>(std::move(name));
        e->x = x;
        e->y = y;
        e->graphics().fillRect(0, 0, w, h, 0xFF00FF00);
        return *parent.addChild(std::move(e));
    }
    void ticks(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.tick();
    }

    std::map<std::string, SymbolDef> symbols;
    std::map<std::string, std::function<std::unique_ptr<Clip>(const ClipInit&)>> classes;
    Runtime runtime;
};

}  // namespace engine::testing
