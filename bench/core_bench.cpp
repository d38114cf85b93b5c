// Per-tick cost of the engine core, and heap allocations per steady-state tick.
//
// The tree: 2,000 elements in 20 panels, 200 running tweens, 50 playing clips with keyed layers
// and frame callbacks, a few tick handlers. Allocations are counted by replacing the global
// operator new in this program; the goal for a steady-state tick is none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/display/clip.h"
#include "engine/runtime.h"
#include "table.h"

namespace {
// Atomic because operator new can be called from any thread. It is constant-initialised, so
// allocations made during static initialisation are counted correctly too.
std::atomic<long long> gAllocations{0};
}  // namespace

// The single place where C++ allocations are counted. Only operator new is replaced, so a library
// that calls malloc directly does not show in the figure.
void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc may return null for zero bytes, but operator new must return a non-null pointer, so a
    // request for 0 asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
// Memory from the replaced operator new came from malloc, so each matching delete has to give it
// back with free. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The compiler may call the sized forms instead, so they are replaced as well; the size is not
// needed by free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

ArtworkDef square() {
    ShapeDef shape;
    shape.path = {{.kind = PathOp::Kind::Move, .x = 0, .y = 0},
                  {.kind = PathOp::Kind::Line, .x = 40, .y = 0},
                  {.kind = PathOp::Kind::Line, .x = 40, .y = 40},
                  {.kind = PathOp::Kind::Close}};
    shape.fill.kind = Paint::Kind::Solid;
    return {{shape}};
}

// A layer with one key at each end of its span. Leaving last at 0 stretches it to frames: 24
// frames give keys at 1 and 24, while first = 5 and last = 12 give keys at 5 and 12. Callers pass
// either an artwork index with an empty symbol name, or a symbol name with artwork -1.
LayerDef keyedLayer(std::string name, std::string symbol, int frames, int artwork, int first = 1,
                    int last = 0) {
    LayerDef l;
    l.name = std::move(name);
    l.symbol = std::move(symbol);
    l.artwork = artwork;
    l.firstFrame = first;
    l.lastFrame = last ? last : frames;
    Keyframe a{.frame = l.firstFrame, .state = {.x = 0}, .tween = EaseKind::Linear};
    Keyframe b{.frame = l.lastFrame, .state = {.x = 200, .alpha = 0.5}};
    l.keys = {a, b};
    return l;
}

struct World {
    // Members are destroyed in reverse order, so the scope goes first, then the runtime with its
    // clips, and the definitions those clips were built from go last.
    std::vector<std::unique_ptr<SymbolDef>> symbols;  // stable addresses
    Runtime runtime;
    Scope scope;
    int callbacks = 0;

    // comeAndGo: the animated clips also have a layer whose instance appears and disappears.
    explicit World(bool comeAndGo) {
        // The reference is to the heap object, not to the vector's slot, so it stays valid when
        // the next emplace_back moves the pointers.
        auto& leaf = *symbols.emplace_back(std::make_unique<SymbolDef>());
        leaf.name = "Leaf";
        leaf.artworks.push_back(square());
        leaf.layers.push_back(keyedLayer("", "", 1, 0));
        auto& anim = *symbols.emplace_back(std::make_unique<SymbolDef>());
        anim.name = "Anim";
        anim.frameCount = 24;
        anim.artworks.push_back(square());
        anim.layers.push_back(keyedLayer("", "", 24, 0));
        anim.layers.push_back(keyedLayer("moving", "Leaf", 24, -1));
        if (comeAndGo) anim.layers.push_back(keyedLayer("blink", "Leaf", 24, -1, 5, 12));
        // Has to be set before the first createSymbol below. The lambdas here capture this, so a
        // World must stay at one address for as long as its runtime ticks. A name that matches no
        // definition yields null.
        runtime.setInstanceFactory(
            [this](std::string_view name, Runtime& rt) -> std::unique_ptr<Clip> {
                for (auto& s : symbols)
                    if (s->name == name) return std::make_unique<Clip>(ClipInit{*s, rt, rt});
                return nullptr;
            });

        int elements = 0, clips = 0;
        std::vector<Element*> tweened;
        for (int p = 0; p < 20; ++p) {
            auto panel = std::make_unique<Element>("panel" + std::to_string(p));
            Element* panelRaw = runtime.stage().addChild(std::move(panel));
            ++elements;
            for (int i = 0; i < 99 && elements < 2000; ++i) {
                // Even positions become clips until there are 50. The first panel has exactly 50
                // even positions among 0 to 98, so it takes all the clips and the later panels
                // hold plain elements only.
                if (clips < 50 && i % 2 == 0) {
                    Clip* clip = panelRaw->addChild(runtime.createSymbol("Anim"));
                    clip->onFrame(12, scope, [this] { ++callbacks; });
                    // The clip's own children count towards the 2,000 as well, so the number of
                    // plain elements shrinks as the clips grow.
                    elements += 1 + static_cast<int>(clip->numChildren());
                    ++clips;
                    continue;
                }
                auto e = std::make_unique<Element>();
                e->x = i * 10;
                e->graphics().fillRect(0, 0, 10, 10, 0xFF336699);
                tweened.push_back(panelRaw->addChild(std::move(e)));
                ++elements;
            }
        }
        // The plain elements are tweened in creation order: 49 from the first panel, 99 from the
        // second and 52 from the third. A length of a million seconds keeps every tween running
        // through the whole measurement, since one that ended would lighten the tick.
        for (std::size_t i = 0; i < 200 && i < tweened.size(); ++i)
            runtime.tweens().to(*tweened[i], {.x = 1000, .alpha = 0},
                                {.seconds = 1e6, .ease = Ease::QuadOut}, scope);
        // Mixing h into the key gives each of the five handlers a key of its own.
        for (int h = 0; h < 5; ++h)
            runtime.ticker().add(scope, keyOf(this, h),
                                 [this] { benchmark::DoNotOptimize(callbacks); });
        for (int i = 0; i < 60; ++i) runtime.tick();  // past the first frames, vectors at size
    }
};

// Allocations counted over `ticks` ticks, and the time of a tick, against an empty runtime's tick.
void tickRow(bool comeAndGo) {
    World world(comeAndGo);
    Runtime empty;
    // Read after both runtimes are built and warmed where needed, so setup is not counted. The
    // counting loop also runs before the timing, whose own bookkeeping could allocate.
    const long long before = gAllocations.load();
    constexpr int kTicks = 2000;
    for (int i = 0; i < kTicks; ++i) world.runtime.tick();
    // The verdict compares this with exactly zero, so a single allocation in 2,000 ticks, 0.0005 a
    // tick, already fails the row.
    const double perTick =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(kTicks);
    const bench::Turns turns =
        bench::inTurns([&] { world.runtime.tick(); }, [&] { empty.tick(); }, 11, 0.05);
    char allocations[48];
    std::snprintf(allocations, sizeof allocations, "%.3f allocations a tick", perTick);
    bench::row(
        std::string("no heap allocation in a steady tick, synthetic tree of 2,000 elements") +
            (comeAndGo ? ", layer children coming and going" : ""),
        std::string(allocations) + ", " + bench::duration(turns.measured) + " a tick",
        "an empty runtime's tick " + bench::duration(turns.baseline.median()), perTick == 0);
}

}  // namespace

int main() {
    tickRow(false);
    tickRow(true);
    return 0;
}
