#pragma once
// The node of the display tree. A parent owns its children; the first child is drawn lowest.
// Transform and look are plain fields: code, tweens and timelines write them, the renderer and
// the hit test read them every frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/symbol.h"
#include "engine/display/geometry.h"
#include "engine/display/graphics.h"
#include "engine/display/ref.h"

namespace engine {

class Element {
  public:
    Element();
    explicit Element(std::string name);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- transform and look (in the parent's coordinates) ---
    std::string name;  // instance name; may be empty
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;  // negative flips
    double rotation = 0;            // degrees, clockwise
    double alpha = 1;               // kept unclamped; shown as displayAlpha()
    bool visible = true;
    bool mouseEnabled = true;    // the element itself may be the target of pointer events
    bool mouseChildren = true;   // its descendants may be targets; false makes them count as it
    bool cacheAsBitmap = false;  // drawn as one cached image (masks need it on both sides)
    // A hit on this element counts as a hit on its parent's own drawables: the parent, not this
    // element, is the event's target (inline artwork children, stroke layers: plain shapes).
    bool hitsAsParent = false;

    double displayAlpha() const { return alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }

    // --- children ---
    // Adds on top (drawn above every other child) and returns the added element.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        addChildAt(std::unique_ptr<Element>(std::move(child)), numChildren());
        return raw;
    }
    // Inserts at `index` (clamped to 0..numChildren()); returns the added element.
    Element* addChildAt(std::unique_ptr<Element> child, std::size_t index);
    // Hands the child back to the caller; nullptr when `child` is not a child of this element.
    std::unique_ptr<Element> removeChild(Element* child);
    // Removes this element from its parent and hands it back; nullptr when it has no parent.
    std::unique_ptr<Element> removeFromParent();
    // Moves a child to `index` (clamped) among its siblings.
    void setChildIndex(Element* child, std::size_t index);

    Element* parent() const { return parent_; }
    std::size_t numChildren() const { return children_.size(); }
    Element* childAt(std::size_t index) const;
    // Index among the children, or -1 when `child` is not one of them.
    int indexOf(const Element* child) const;
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }

    // A direct child by instance name (the first, lowest, when names repeat). child() throws a
    // ContentFault naming the full path ("MainMenu/exitPop/yes") and the symbol that should hold
    // it when it is missing: content the check would have refused. findChild() returns nullptr.
    Element& child(std::string_view childName) const;
    Element* findChild(std::string_view childName) const;
    template <class T>
    T& child(std::string_view childName) const;
    template <class T>
    T* findChild(std::string_view childName) const {
        return dynamic_cast<T*>(findChild(childName));
    }
    // The nearest descendant with this instance name, breadth first; nullptr when none.
    Element* findDescendant(std::string_view childName) const;

    // Names from the topmost ancestor below the stage down to this element, joined by '/'.
    // An unnamed element shows as its symbol name when it has one, else as "#index".
    std::string path() const;
    // The name used in paths: the instance name, else the symbol name, else "#index".
    std::string pathName() const;
    // The symbol a clip was built from; empty for other elements.
    virtual std::string_view symbolName() const { return {}; }
    Element& root();
    const Element& root() const;
    bool isOnStage() const;
    bool isStage() const { return isStage_; }

    // --- coordinates ---
    Matrix localMatrix() const;
    // From this element's coordinates to the stage's (device pixels).
    Matrix globalMatrix() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point stage) const;
    // A point in `from`'s coordinates, expressed in this element's coordinates.
    Point convert(Point p, const Element& from) const;

    // --- bounds ---
    // Axis-aligned bounds of everything this element draws (its own drawables and its visible
    // descendants; its own visibility is not considered) in `space`'s coordinates. Empty (w = h
    // = 0, at this element's origin) when it draws nothing.
    Rect bounds(const Element& space) const;
    // Their stage-space bounding rectangles intersect (screen-aligned, strict at the edges).
    bool overlaps(const Element& other) const;
    // Bounds of this element's own drawables (artwork, graphics, bitmap) in its coordinates.
    virtual Rect localContentBounds() const;
    // Whether a point in local coordinates falls on this element's own drawables.
    virtual bool hitContent(Point local) const;

    // --- drawables ---
    // Vector drawing, created on first use.
    Graphics& graphics();
    const Graphics* findGraphics() const { return graphics_.get(); }
    // Inline artwork of a symbol shown by this element; nullptr for none. The ArtworkDef must
    // outlive the element (it lives in the content library).
    void setArtwork(const ArtworkDef* artwork);
    const ArtworkDef* artwork() const { return artwork_; }
    // Where the artwork may put pixels, in this element's coordinates (artworkInkBounds).
    const Rect& artworkInkBounds() const { return artworkInkBounds_; }

    // --- masks ---
    // This element shows only where `maskElement` has rendered pixels; the mask itself is not
    // drawn. nullptr removes the mask. Held as a checked handle: a destroyed mask means none.
    void setMask(Element* maskElement);
    Element* mask() const { return mask_.get(); }
    // Whether this element serves as another's mask (and so is not drawn itself).
    bool isMask() const { return maskUsers_ > 0; }

    // --- lifetime ---
    Ref<Element> ref() { return Ref<Element>(*this); }
    // The liveness token behind Ref; created on first use.
    std::weak_ptr<const void> lifeToken();
    // Every Ref taken so far reads as destroyed from now on, while the element lives on: a
    // layer child kept for its layer's return comes back as a new element to whatever held it.
    void expireRefs();

  protected:
    // Called when this element becomes part of the stage's tree (for each element of an added
    // subtree, parents before children). Not called for elements built while detached until
    // they are attached.
    virtual void onAddedToStage() {}
    virtual void onRemovedFromStage() {}
    // Called on every element of a subtree handed to Runtime::deferDestroy (children first),
    // at the moment it is handed over: whatever it registered must stop running now, not at
    // the end of the tick. Clips end their scope() here.
    virtual void onDestroyPending() {}
    friend class Runtime;
    void markAsStage() { isStage_ = true; }

  private:
    static void notifyAdded(Element& e);
    static void notifyRemoved(Element& e);
    [[noreturn]] void failMissingChild(std::string_view childName, const char* wanted) const;

    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::unique_ptr<Graphics> graphics_;
    const ArtworkDef* artwork_ = nullptr;
    Rect artworkBounds_;
    Rect artworkInkBounds_;
    Ref<Element> mask_;
    int maskUsers_ = 0;
    bool isStage_ = false;
    std::shared_ptr<const void> life_;
};

template <class T>
T& Element::child(std::string_view childName) const {
    T* found = dynamic_cast<T*>(&child(childName));
    if (!found) failMissingChild(childName, "of the expected type");
    return *found;
}

}  // namespace engine
