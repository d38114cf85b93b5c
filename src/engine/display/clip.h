#pragma once
// An authored clip: a symbol's timeline of frames (counted from 1) with labels, and the children
// that its layers place on each frame. Bound classes derive from Clip; their constructors run
// after the frame-1 children exist, so they can find their children at once.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/handler_key.h"
#include "engine/anim/scope.h"
#include "engine/display/element.h"
#include "engine/display/ref.h"

namespace engine {

class Clip;
class Runtime;

// Where a clip's layers get their instances and where the instances a layer drops go: handed to
// every clip, so that the display tree builds children without knowing the frame loop (the
// runtime is the game's).
class ClipFactory {
  public:
    // An instance of `symbol`: its bound class, or a plain clip.
    virtual std::unique_ptr<Clip> createSymbol(std::string_view symbol) = 0;
    // Keeps an element that left the tree alive until the current dispatch is over.
    virtual void deferDestroy(std::unique_ptr<Element> element) = 0;

  protected:
    ~ClipFactory() = default;
};

// What a clip is built from; handed to every Clip constructor (and so to every bound class).
struct ClipInit {
    const SymbolDef& symbol;
    Runtime& runtime;  // for the bound classes' own use; the clip builds through `children`
    ClipFactory& children;
};

// Timeline rules:
// - A clip starts on frame 1, playing when it has more than one frame. A playing clip advances
//   one frame per tick (timeline phase) and loops from its last frame to 1; a clip of one frame
//   stays.
// - Going to a frame past the last shows the last; a frame below 1 shows 1. An unknown label is
//   a content error: it fails loudly with the clip's path (the content check finds it first).
// - On entering a frame, each layer present there gets its child (an instance of its symbol, or
//   an unnamed element showing its inline artwork) created when it was absent, and removed when
//   the layer is absent. A child that only the timeline built and set, removed as the clip plays
//   on, is kept aside, its Refs expired as if destroyed, and comes back as a new one when its
//   layer returns. A child present on both frames is kept with its state; the timeline
//   writes its placement only when the layer's placement at the new frame differs from the one
//   at the frame before, so what code sets on a static instance sticks. A child that code has
//   removed or reparented is left alone until its layer ends.
// - Entering a frame (by playing, or by a goto to another frame than the one shown) runs the
//   frame callbacks of that frame, in the order registered, after the children are in place.
//   A goto to the frame already shown changes nothing and runs nothing.
class Clip : public Element {
  public:
    explicit Clip(const ClipInit& init);
    ~Clip() override;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // One frame on (or back) and stop; nextFrame on the last frame and prevFrame on 1 stay.
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_.frameCount < 1 ? 1 : symbol_.frameCount; }
    // The label in force: the nearest label at or before the current frame; empty if none.
    std::string currentLabel() const;
    // The frame of a label, or 0 when the symbol lacks it.
    int frameOfLabel(std::string_view label) const;
    // The frame of a label the code relies on; throws a ContentFault when the symbol lacks it.
    int labelFrameOrFail(std::string_view label) const;
    bool hasLabel(std::string_view label) const { return frameOfLabel(label) != 0; }
    // For watchers that wait for a frame: true once the clip shows `frame` or a later one, so a
    // skipped tick cannot lose the moment.
    bool reached(int frame) const { return frame_ >= frame; }

    // Runs `callback` each time the clip enters `frame` (frames outside 1..totalFrames never
    // come). Registering the same (frame, key) again while registered has no further effect.
    // The keyless form is keyed by (frame, scope): one such callback per frame and scope.
    void onFrame(int frame, HandlerKey key, Scope& scope, std::function<void()> callback);
    void onFrame(int frame, Scope& scope, std::function<void()> callback);
    template <class T>
    void onFrame(int frame, Scope& scope, T* owner, void (T::*method)()) {
        onFrame(frame, keyOf(owner, method), scope, [owner, method] { (owner->*method)(); });
    }
    void offFrame(int frame, HandlerKey key);
    // Every callback of `frame`, of any key and scope.
    void clearFrame(int frame);

    // A scope owned by the clip, for what a bound class registers (its tick handler, tweens,
    // listeners, delayed calls): it ends when the clip is destroyed or handed to
    // Runtime::deferDestroy, so nothing of it runs on a scene that is going.
    Scope& scope();

    const SymbolDef& symbol() const { return symbol_; }
    std::string_view symbolName() const override { return symbol_.name; }
    Runtime& runtime() const { return *runtime_; }

    // Timeline phase, called by the runtime for every clip on the stage in tree order: the
    // first call runs onFirstFrame() and does not advance; later calls advance a playing clip.
    void timelineTick();
    bool firstFrameDone() const { return firstFrameDone_; }

  protected:
    // Runs once, at the timeline phase of the first tick that finds this clip on the stage: for
    // a clip built during a tick's input phase (a scene built from a click), that same tick;
    // for one built later in a tick, the next tick. The clip shows frame 1 (unless code moved
    // it) and has not advanced yet. Scenes wire their first-frame work here.
    virtual void onFirstFrame() {}
    void onDestroyPending() override;

  private:
    struct LayerSlot {
        Ref<Element> child;
        bool present = false;  // the layer's span covers the frame shown
        // The child kept while its layer is away, put back as new when the layer returns.
        std::unique_ptr<Element> parked;
    };
    struct FrameCallback {
        int frame = 0;
        HandlerKey key;
        ScopeToken scope;
        std::function<void()> callback;
        bool removed = false;
    };

    // What becomes of a child whose layer ends. Only a playing timeline parks: it comes back to
    // the layer on its next loop, while code sending a clip through its frames (a digit shown
    // by frame) would keep a child for every layer it ever showed.
    enum class Leaving { Park, Destroy };
    void enterFrame(int frame, Leaving leaving);
    void buildLayers(int frame, int previousFrame, Leaving leaving);
    std::unique_ptr<Element> makeLayerChild(const LayerDef& layer);
    // The layer's child for its return: the parked one made new again, else one built anew.
    std::unique_ptr<Element> takeLayerChild(std::size_t layerIndex);
    // Whether `child`, leaving with its layer, can later be made exactly what makeLayerChild
    // would build: only what the timeline alone built and set can.
    bool reusable(const Element& child, const LayerDef& layer) const;
    // A reusable layer child made what makeLayerChild would build, but for its placement.
    static void makeNew(Element& child, const LayerDef& layer);
    // Back to what the constructor left: frame 1, its layer children as built there.
    void rewind();
    // Every Ref into this clip's subtree expires; the clip's own hold on its children is taken
    // again.
    void renewRefs();
    std::size_t insertionIndex(std::size_t layerIndex) const;
    void runFrameCallbacks(int frame);
    int clampFrame(int frame) const;

    const SymbolDef& symbol_;
    Runtime* runtime_;
    ClipFactory* children_;
    int frame_ = 0;
    bool playing_ = false;
    bool firstFrameDone_ = false;
    std::vector<LayerSlot> slots_;
    std::vector<FrameCallback> callbacks_;
    int callbackDepth_ = 0;
    std::unique_ptr<Scope> scope_;
};

}  // namespace engine
