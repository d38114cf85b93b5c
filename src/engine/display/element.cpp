/*
 * Keeps the display tree and answers questions about it: ownership of children, stage
 * notifications, lookup by name, coordinate conversion, bounds and masks. addChildAt and
 * removeChild keep children_ and the raw parent_ pointer in step, and tell a subtree when it joins
 * or leaves the stage. Everything spatial rests on globalMatrix, which is worked out from the
 * transform fields at every call, so a changed field needs no invalidation. Handles to elements
 * depend on the token in life_, whose memory comes from a small locked free list.
 */
#include "engine/display/element.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/display/artwork_bounds.h"
#include "engine/display/clip.h"
#include "engine/display/content_fault.h"

namespace engine {

namespace {

// Liveness tokens come and go with elements (a clip's layer children, every element the renderer
// keeps state for, each parked layer child taking a new one): their blocks go back to a free list
// instead of the heap, so a steady tick that makes tokens allocates nothing. The list is short,
// so that a screen of many elements gone leaves no pile behind; it is locked because a Ref may die
// on another thread.
template <class T>
class TokenAllocator {
  public:
    using value_type = T;
    TokenAllocator() = default;
    // allocate_shared rebinds the allocator to its own control block type, which needs this
    // conversion. There is no state to copy, as the free list is static, one for each T.
    template <class U>
    TokenAllocator(const TokenAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n == 1) {
            std::lock_guard lock(mutex_);
            if (free_) {
                FreeBlock* block = free_;
                free_ = block->next;
                --freeCount_;
                return reinterpret_cast<T*>(block);
            }
        }
        // Sized by Slot, not T, so that a freed block can hold the list link even when T is
        // smaller than a pointer.
        return static_cast<T*>(::operator new(n * sizeof(Slot)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // With kMaxFree blocks already kept, the block falls through to the heap, once the
            // lock is released.
            if (freeCount_ < kMaxFree) {
                auto* block = reinterpret_cast<FreeBlock*>(p);
                block->next = free_;
                free_ = block;
                ++freeCount_;
                return;
            }
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const TokenAllocator<U>&) const {
        // Equal allocators may free each other's blocks, which holds here because all instances
        // for a T share one list and one heap.
        return true;
    }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Room for a T or a link of the free list.
    union Slot {
        alignas(T) unsigned char value[sizeof(T)];
        FreeBlock link;
    };
    static constexpr int kMaxFree = 128;
    static inline std::mutex mutex_;
    static inline FreeBlock* free_ = nullptr;
    static inline int freeCount_ = 0;
};

}  // namespace

Element::Element() = default;
Element::Element(std::string instanceName) : name(std::move(instanceName)) {}

Element::~Element() {
    // Expire refs first, so that nothing reached while the children go down sees this one alive.
    life_.reset();
    // The handle reads null when the mask died first, so only a living mask has its count lowered.
    // Without this the mask would go on counting as one, and stay undrawn, after its user is gone.
    if (Element* m = mask_.get()) --m->maskUsers_;
}

// The element holds the owning pointer and hands out weak ones, so dropping life_ expires them.
// The next call after expireRefs makes a fresh token: new handles work while the old ones stay
// dead.
std::weak_ptr<const void> Element::lifeToken() {
    if (!life_) life_ = std::allocate_shared<char>(TokenAllocator<char>{}, 0);
    return life_;
}

void Element::expireRefs() {
    life_.reset();
}

// --- children ---

void Element::notifyAdded(Element& e) {
    e.onAddedToStage();
    // By index: a handler may add children; those are notified by their own addChild.
    for (std::size_t i = 0; i < e.children_.size(); ++i) notifyAdded(*e.children_[i]);
}

// Children come before their parent, the reverse of notifyAdded, so a parent's handler runs after
// those of its descendants.
void Element::notifyRemoved(Element& e) {
    for (std::size_t i = 0; i < e.children_.size(); ++i) notifyRemoved(*e.children_[i]);
    e.onRemovedFromStage();
}

Element* Element::addChildAt(std::unique_ptr<Element> child, std::size_t index) {
    if (!child) return nullptr;
    // An element has one owner, its parent's children_. Taking one that still has a parent would
    // give it two, so this stops the program.
    if (child->parent_) {
        std::fprintf(stderr, "addChild: %s already has a parent; remove it first\n",
                     child->path().c_str());
        std::abort();
    }
    index = std::min(index, children_.size());
    Element* raw = child.get();
    raw->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // Runs once the child is linked in, so that its handlers see the new parent and isOnStage() as
    // true. Under a detached parent nothing is called until an ancestor is attached to the stage.
    if (isOnStage()) notifyAdded(*raw);
    return raw;
}

std::unique_ptr<Element> Element::removeChild(Element* child) {
    int i = indexOf(child);
    if (i < 0) return nullptr;
    bool onStage = isOnStage();
    std::unique_ptr<Element> out = std::move(children_[static_cast<std::size_t>(i)]);
    children_.erase(children_.begin() + i);
    // Cleared before the notification, so in onRemovedFromStage the removed child is already the
    // root of its own tree and isOnStage() is false. The subtree is still whole then, as the
    // caller now owns it.
    out->parent_ = nullptr;
    if (onStage) notifyRemoved(*out);
    return out;
}

std::unique_ptr<Element> Element::removeFromParent() {
    return parent_ ? parent_->removeChild(this) : nullptr;
}

// The index counts positions after the child has been taken out: in A B C, moving A to 1 gives B A
// C. The child never leaves the tree as far as handlers know, so no stage notification is sent.
void Element::setChildIndex(Element* child, std::size_t index) {
    int i = indexOf(child);
    if (i < 0) return;
    std::unique_ptr<Element> held = std::move(children_[static_cast<std::size_t>(i)]);
    children_.erase(children_.begin() + i);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
}

Element* Element::childAt(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int Element::indexOf(const Element* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

Element* Element::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

Element& Element::child(std::string_view childName) const {
    Element* found = findChild(childName);
    if (!found) failMissingChild(childName, "");
    return *found;
}

void Element::failMissingChild(std::string_view childName, const char* wanted) const {
    // Named after the symbol that should hold the child: the nearest clip at or above this one.
    const Clip* holder = nullptr;
    // Starts at this element, so a clip that lacks the child is itself the holder. With no clip on
    // the way up, the fault carries an empty file and symbol.
    for (const Element* at = this; at && !holder; at = at->parent())
        holder = dynamic_cast<const Clip*>(at);
    std::string where = path();
    std::string message = "the code looks up instance \"" + where + (where.empty() ? "" : "/") +
                          std::string(childName) + "\"";
    if (*wanted) message += std::string(" ") + wanted;
    message += ", which the content lacks: add it or fix the name";
    throw ContentFault(holder ? holder->symbol().file : std::string(),
                       holder ? holder->symbol().name : std::string(), std::move(message));
}

// The queue holds elements whose children are still to be searched, so a whole level is tried
// before the next. This element's own name is not tested.
Element* Element::findDescendant(std::string_view childName) const {
    std::deque<const Element*> open{this};
    while (!open.empty()) {
        const Element* e = open.front();
        open.pop_front();
        for (const auto& c : e->children_) {
            if (c->name == childName) return c.get();
            open.push_back(c.get());
        }
    }
    return nullptr;
}

std::string Element::pathName() const {
    if (!name.empty()) return name;
    std::string_view symbol = symbolName();
    if (!symbol.empty()) return std::string(symbol);
    std::string out = "#";
    // An element with neither name nor symbol shows its place among its siblings, so this part of
    // a path changes when they are reordered. Without a parent it is "#0".
    out.append(std::to_string(parent_ ? parent_->indexOf(this) : 0));
    return out;
}

std::string Element::path() const {
    if (isStage_) return {};
    // Collected leaf first, then joined from the top.
    std::vector<std::string> names{pathName()};
    // Stops below the stage, which adds no name of its own. For a detached tree the walk ends at
    // its topmost element instead.
    for (const Element* p = parent_; p && !p->isStage_; p = p->parent_)
        names.push_back(p->pathName());
    std::string out;
    for (std::size_t i = names.size(); i-- > 0;) {
        out.append(names[i]);
        if (i > 0) out.push_back('/');
    }
    return out;
}

Element& Element::root() {
    Element* e = this;
    while (e->parent_) e = e->parent_;
    return *e;
}

const Element& Element::root() const {
    const Element* e = this;
    while (e->parent_) e = e->parent_;
    return *e;
}

bool Element::isOnStage() const {
    return root().isStage_;
}

// --- coordinates ---

Matrix Element::localMatrix() const {
    return Matrix::compose(x, y, scaleX, scaleY, rotation);
}

Matrix Element::globalMatrix() const {
    Matrix m = localMatrix();
    // Each parent's matrix goes on the left, because multiply applies its argument first: a point
    // passes through this element's transform, then its parent's, and so on up to the root.
    for (const Element* p = parent_; p; p = p->parent_) m = p->localMatrix().multiply(m);
    return m;
}

Point Element::localToGlobal(Point local) const {
    return globalMatrix().apply(local);
}

// With a scale of 0 on the way up the matrix has no inverse, invert() gives the identity, and the
// stage point comes back unchanged.
Point Element::globalToLocal(Point stage) const {
    return globalMatrix().invert().apply(stage);
}

Point Element::convert(Point p, const Element& from) const {
    return globalToLocal(from.localToGlobal(p));
}

// --- bounds ---

Rect Element::localContentBounds() const {
    Rect r = artwork_ ? artworkBounds_ : Rect{};
    if (graphics_) r = r.unite(graphics_->bounds());
    return r;
}

bool Element::hitContent(Point local) const {
    // The overall bounds reject most points cheaply. Each shape is then tested by its own
    // rectangle, so a point in the gap between two shapes misses.
    if (artwork_ && artworkBounds_.contains(local) && !artworkBounds_.empty()) {
        for (const ShapeDef& shape : artwork_->shapes) {
            Rect b = shapeBounds(shape);
            if (!b.empty() && b.contains(local)) return true;
        }
    }
    if (graphics_) {
        Rect b = graphics_->bounds();
        if (!b.empty() && b.contains(local)) return true;
    }
    return false;
}

namespace {

// Only children are tested for visible, so the starting element counts even when hidden, while a
// hidden child drops its whole subtree.
void accumulate(const Element& e, const Matrix& toSpace, Rect& out) {
    Rect own = e.localContentBounds();
    if (!own.empty()) out = out.unite(toSpace.apply(own));
    for (const auto& c : e.children()) {
        if (!c->visible) continue;
        accumulate(*c, toSpace.multiply(c->localMatrix()), out);
    }
}

}  // namespace

Rect Element::bounds(const Element& space) const {
    // Goes from this element up to the root, then down into `space`, so both must be in the same
    // tree for the result to mean anything.
    Matrix toSpace = space.globalMatrix().invert().multiply(globalMatrix());
    Rect out;
    accumulate(*this, toSpace, out);
    if (out.empty()) {
        Point origin = toSpace.apply(Point{0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return out;
}

bool Element::overlaps(const Element& other) const {
    // Each side is measured in its own root's coordinates. An element that draws nothing has an
    // empty rectangle and overlaps nothing.
    return bounds(root()).intersects(other.bounds(other.root()));
}

// --- drawables ---

Graphics& Element::graphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>();
    return *graphics_;
}

// Both bounds are computed here and kept, so hit tests and bounds need not walk the shapes to get
// them.
void Element::setArtwork(const ArtworkDef* art) {
    artwork_ = art;
    artworkBounds_ = art ? artworkBounds(*art) : Rect{};
    // The engine:: is needed: the member function of the same name would otherwise hide the free
    // one.
    artworkInkBounds_ = art ? engine::artworkInkBounds(*art) : Rect{};
}

// --- masks ---

void Element::setMask(Element* maskElement) {
    // The old mask is released before the new one is counted, so setting the same mask again
    // leaves its count as it was.
    if (Element* old = mask_.get()) --old->maskUsers_;
    if (maskElement) {
        mask_ = maskElement->ref();
        ++maskElement->maskUsers_;
    } else {
        mask_.reset();
    }
}

}  // namespace engine
