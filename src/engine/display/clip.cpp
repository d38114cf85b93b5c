/*
 * Plays a symbol's timeline and keeps its layer children in step with the frame shown. Ticks and
 * gotos meet in enterFrame, which sets frame_, lets buildLayers add, place and remove children,
 * then runs the frame's callbacks; the constructor and rewind call buildLayers directly, so they
 * run none. slots_ matches symbol_.layers index by index. Stage hooks and callbacks may change the
 * tree or destroy the clip, so children are held by Ref and looked up again after such code.
 */
#include "engine/display/clip.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/display/content_fault.h"

namespace engine {

namespace {

// Writes all seven values together: a placement change on the timeline also overwrites those that
// code had set.
void applyPlacement(Element& e, const PlacementState& s) {
    e.x = s.x;
    e.y = s.y;
    e.scaleX = s.scaleX;
    e.scaleY = s.scaleY;
    e.rotation = s.rotation;
    e.alpha = s.alpha;
    e.visible = s.visible;
}

}  // namespace

Clip::Clip(const ClipInit& init)
    : symbol_(init.symbol), runtime_(&init.runtime), children_(&init.children) {
    cacheAsBitmap = symbol_.cacheAsBitmap;
    if (!symbol_.takesInput) mouseEnabled = mouseChildren = false;
    // Before buildLayers, which indexes the slots by layer.
    slots_.resize(symbol_.layers.size());
    playing_ = totalFrames() > 1 && !symbol_.stopsAt(1);
    frame_ = 1;
    // Previous frame 0 stands for none: every placement counts as new.
    buildLayers(1, 0, Leaving::Destroy);
}

Clip::~Clip() = default;

Scope& Clip::scope() {
    // Made on first use; reusable takes its existence as a sign that code has attached something
    // to the clip.
    if (!scope_) scope_ = std::make_unique<Scope>();
    return *scope_;
}

void Clip::onDestroyPending() {
    if (scope_) scope_->end();
}

// --- timeline ---

int Clip::clampFrame(int frame) const {
    if (frame < 1) return 1;
    return frame > totalFrames() ? totalFrames() : frame;
}

int Clip::frameOfLabel(std::string_view label) const {
    auto it = symbol_.labels.find(std::string(label));
    // 0 can only mean a missing label, as found ones are clamped to at least 1: a label at 12 in a
    // clip of 10 frames gives 10.
    return it == symbol_.labels.end() ? 0 : clampFrame(it->second);
}

int Clip::labelFrameOrFail(std::string_view label) const {
    int frame = frameOfLabel(label);
    if (frame == 0) {
        throw ContentFault(symbol_.file, symbol_.name,
                           path() + " has no frame label \"" + std::string(label) +
                               "\", which the code goes to: add it or fix the name");
    }
    return frame;
}

std::string Clip::currentLabel() const {
    return symbol_.labelAt(frame_);
}

void Clip::gotoAndPlay(int frame) {
    // Set before entering, so that a stop on the target frame can clear it again. When the target
    // is already shown nothing is entered, and the clip plays on from there even if that frame has
    // a stop.
    playing_ = true;
    frame = clampFrame(frame);
    if (frame != frame_) enterFrame(frame, Leaving::Destroy);
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    frame = clampFrame(frame);
    if (frame != frame_) enterFrame(frame, Leaving::Destroy);
}

void Clip::gotoAndPlay(std::string_view label) {
    gotoAndPlay(labelFrameOrFail(label));
}
void Clip::gotoAndStop(std::string_view label) {
    gotoAndStop(labelFrameOrFail(label));
}
void Clip::nextFrame() {
    gotoAndStop(frame_ + 1);
}
void Clip::prevFrame() {
    gotoAndStop(frame_ - 1);
}

void Clip::timelineTick() {
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        onFirstFrame();
        return;
    }
    if (!playing_ || totalFrames() <= 1) return;
    // With 10 frames, 9 leads to 10 and 10 to 1. Only this path parks children that leave.
    enterFrame(frame_ >= totalFrames() ? 1 : frame_ + 1, Leaving::Park);
}

void Clip::enterFrame(int frame, Leaving leaving) {
    int previous = frame_;
    // Set before the children and callbacks, so code they run sees the new frame; the old one is
    // kept for comparing placements.
    frame_ = frame;
    if (symbol_.stopsAt(frame)) playing_ = false;
    buildLayers(frame, previous, leaving);
    runFrameCallbacks(frame);
}

std::unique_ptr<Element> Clip::makeLayerChild(const LayerDef& layer) {
    std::unique_ptr<Element> child;
    if (!layer.symbol.empty()) {
        child = children_->createSymbol(layer.symbol);
    } else {
        child = std::make_unique<Element>();
        child->hitsAsParent = true;
        // An index out of range leaves the element without artwork. The element points into
        // symbol_, so the symbol must outlive it.
        if (layer.artwork >= 0 && static_cast<std::size_t>(layer.artwork) < symbol_.artworks.size())
            child->setArtwork(&symbol_.artworks[static_cast<std::size_t>(layer.artwork)]);
    }
    child->name = layer.name;
    return child;
}

bool Clip::reusable(const Element& child, const LayerDef& layer) const {
    // Anything code may have given it that the timeline cannot take back.
    if (child.findGraphics() || child.mask() || child.isMask()) return false;
    if (layer.symbol.empty()) {
        const ArtworkDef* art =
            layer.artwork >= 0 && static_cast<std::size_t>(layer.artwork) < symbol_.artworks.size()
                ? &symbol_.artworks[static_cast<std::size_t>(layer.artwork)]
                : nullptr;
        // The exact type is asked for, since a derived class may hold state that makeNew does not
        // reset. Artwork is compared by address, as makeLayerChild points at the symbol's own
        // entry.
        return typeid(child) == typeid(Element) && child.numChildren() == 0 &&
               child.artwork() == art;
    }
    // A bound class keeps state of its own.
    if (typeid(child) != typeid(Clip)) return false;
    const auto& clip = static_cast<const Clip&>(child);
    if (clip.symbol_.name != layer.symbol || clip.scope_ || !clip.callbacks_.empty()) return false;
    // Exactly the timeline's children, in layer order, each reusable itself.
    std::size_t shown = 0;
    for (std::size_t i = 0; i < clip.slots_.size(); ++i) {
        const LayerSlot& slot = clip.slots_[i];
        if (!slot.present) continue;
        const Element* c = slot.child.get();
        if (!c || shown >= clip.numChildren() || clip.childAt(shown) != c ||
            !clip.reusable(*c, clip.symbol_.layers[i]))
            return false;
        ++shown;
    }
    // Anything left over is a child that code added above the timeline's.
    return shown == clip.numChildren();
}

void Clip::renewRefs() {
    expireRefs();
    for (LayerSlot& slot : slots_) {
        // Read before the Refs expire: slot.child is one of them and would no longer lead to the
        // child, so it is taken anew at the end.
        Element* c = slot.child.get();
        if (!c) continue;
        if (auto* clip = dynamic_cast<Clip*>(c))
            clip->renewRefs();
        else
            c->expireRefs();
        slot.child = c->ref();
    }
}

void Clip::rewind() {
    cacheAsBitmap = symbol_.cacheAsBitmap;
    mouseEnabled = mouseChildren = symbol_.takesInput;
    hitsAsParent = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Element* c = slots_[i].child.get();
        if (!c) continue;
        // Children still held are reset in place; buildLayers below then drops those not on frame
        // 1 and brings back those missing.
        makeNew(*c, symbol_.layers[i]);
    }
    playing_ = totalFrames() > 1 && !symbol_.stopsAt(1);
    firstFrameDone_ = false;
    frame_ = 1;
    // Placements are written whole, as for a new clip. What leaves was built by this subtree's
    // own playing: keeping it adds nothing to what is alive.
    buildLayers(1, 0, Leaving::Park);
}

std::unique_ptr<Element> Clip::takeLayerChild(std::size_t layerIndex) {
    const LayerDef& layer = symbol_.layers[layerIndex];
    // Empties the parking place. A parked child is reset only now, on its return, not when it was
    // put away.
    std::unique_ptr<Element> child = std::move(slots_[layerIndex].parked);
    if (!child) return makeLayerChild(layer);
    makeNew(*child, layer);
    return child;
}

void Clip::makeNew(Element& child, const LayerDef& layer) {
    // What makeLayerChild and the constructors set; the placement is the caller's.
    child.name = layer.name;
    if (auto* clip = dynamic_cast<Clip*>(&child)) {
        clip->rewind();
    } else {
        child.hitsAsParent = true;
        child.mouseEnabled = child.mouseChildren = true;
        child.cacheAsBitmap = false;
    }
}

std::size_t Clip::insertionIndex(std::size_t layerIndex) const {
    // Below the lowest child of a higher layer, else above the nearest lower layer's child;
    // children that code added stay above the timeline's.
    for (std::size_t j = layerIndex + 1; j < slots_.size(); ++j) {
        Element* c = slots_[j].child.get();
        if (c && c->parent() == this) return static_cast<std::size_t>(indexOf(c));
    }
    // Counts down from layerIndex - 1 to 0; the test comes before the decrement takes effect, so
    // the unsigned index never runs below 0 inside the loop.
    for (std::size_t j = layerIndex; j-- > 0;) {
        Element* c = slots_[j].child.get();
        if (c && c->parent() == this) return static_cast<std::size_t>(indexOf(c)) + 1;
    }
    // No other layer has a child here, so this one goes to the bottom, under whatever code added.
    return 0;
}

// Takes each layer through one of three cases: absent on this frame, newly present, or present
// already. A slot changes its child only when the layer's span begins or ends.
void Clip::buildLayers(int frame, int previousFrame, Leaving leaving) {
    for (std::size_t i = 0; i < symbol_.layers.size(); ++i) {
        const LayerDef& layer = symbol_.layers[i];
        LayerSlot& slot = slots_[i];
        if (!layer.presentAt(frame)) {
            if (slot.present) {
                // Kept as a plain pointer because the slot is cleared first. A child that code
                // destroyed or moved elsewhere is merely forgotten.
                Element* c = slot.child.get();
                slot.child.reset();
                slot.present = false;
                if (c && c->parent() == this) {
                    const bool keep = leaving == Leaving::Park && reusable(*c, layer);
                    std::unique_ptr<Element> out = removeChild(c);
                    if (keep) {
                        // Whatever held it (a tween, a listener, a press) lets go, as of a
                        // destroyed child.
                        if (auto* clip = dynamic_cast<Clip*>(out.get()))
                            clip->renewRefs();
                        else
                            out->expireRefs();
                        slots_[i].parked = std::move(out);
                    } else {
                        children_->deferDestroy(std::move(out));
                    }
                }
            }
            continue;
        }
        if (!slot.present) {
            std::unique_ptr<Element> child = takeLayerChild(i);
            // Placed before it is added, so code run by the adding finds it in position.
            applyPlacement(*child, layer.stateAt(frame));
            // Taken now, as the next line gives the child away.
            Ref<Element> handle = child->ref();
            addChildAt(std::move(child), insertionIndex(i));
            // addChildAt may have run onAddedToStage code; the slot is found again by index.
            slots_[i].child = handle;
            slots_[i].present = true;
            continue;
        }
        Element* c = slot.child.get();
        // `present` stays true, so no replacement is built while the span lasts.
        if (!c || c->parent() != this) continue;
        PlacementState now = layer.stateAt(frame);
        // If the layer has x 10 on frames 4 and 5 and code sets 50, 50 survives the step to 5;
        // should frame 6 say 12, the whole placement is written. After a goto the comparison is
        // with the frame left, not the one numbered before.
        if (previousFrame < 1 || !layer.presentAt(previousFrame) ||
            now != layer.stateAt(previousFrame))
            applyPlacement(*c, now);
    }
}

// --- frame callbacks ---

void Clip::onFrame(int frame, HandlerKey key, Scope& scope, std::function<void()> callback) {
    // Outside a callback run, dropped registrations go now, so re-wiring cannot pile them up.
    if (callbackDepth_ == 0)
        std::erase_if(callbacks_,
                      [](const FrameCallback& cb) { return cb.removed || !cb.scope.alive(); });
    // The first registration wins and the new callback is dropped. Entries removed or with an
    // ended scope do not count, so registering again after offFrame works.
    for (const FrameCallback& cb : callbacks_)
        if (cb.frame == frame && cb.key == key && !cb.removed && cb.scope.alive()) return;
    callbacks_.push_back({frame, key, scope.token(), std::move(callback), false});
}

void Clip::onFrame(int frame, Scope& scope, std::function<void()> callback) {
    onFrame(frame, keyOf(&scope, frame), scope, std::move(callback));
}

void Clip::offFrame(int frame, HandlerKey key) {
    // Only marked: a run may be going through the vector by index, and erasing would shift what it
    // has yet to visit.
    for (FrameCallback& cb : callbacks_)
        if (cb.frame == frame && cb.key == key) cb.removed = true;
}

void Clip::clearFrame(int frame) {
    for (FrameCallback& cb : callbacks_)
        if (cb.frame == frame) cb.removed = true;
}

void Clip::runFrameCallbacks(int frame) {
    if (callbacks_.empty()) return;
    Ref<Element> self = ref();
    // Fixed at the start: callbacks registered during the run wait for the next time the frame is
    // entered.
    std::size_t count = callbacks_.size();
    // A callback may move the clip and so start a run inside this one; only the outermost erases,
    // which keeps the indexes of the others valid.
    ++callbackDepth_;
    for (std::size_t i = 0; i < count; ++i) {
        FrameCallback& cb = callbacks_[i];
        if (cb.frame != frame || cb.removed || !cb.scope.alive()) continue;
        // Moved out for the call: the callback may register more and grow the vector.
        std::function<void()> call = std::move(cb.callback);
        call();
        // Leaves without touching a member, the depth count included, as they are gone with the
        // clip.
        if (!self.get()) return;  // the callback destroyed this clip
        // Found again by index, because `cb` may dangle once the vector has grown.
        callbacks_[i].callback = std::move(call);
        if (frame_ != frame) break;  // it moved the clip on; the new frame ran its own callbacks
    }
    if (--callbackDepth_ == 0) {
        std::erase_if(callbacks_,
                      [](const FrameCallback& cb) { return cb.removed || !cb.scope.alive(); });
    }
}

}  // namespace engine
