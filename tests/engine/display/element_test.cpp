/*
 * Exercises the display tree: finding children, mapping points and bounds between coordinate
 * spaces, overlap, masks, refs and arrival on the stage. The tests set public fields such as x,
 * scaleX, alpha or visible directly and read derived values with no tick in between, so those
 * values have to follow the fields at once. Adding a child moves its unique_ptr into the parent
 * and removing it hands the pointer back. References kept from addBox are therefore good only
 * while the tree or a test variable still owns the element.
 */
#include "engine/display/element.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/display/bitmap.h"
#include "engine/display/content_fault.h"
#include "engine/display/stage.h"

namespace engine {
namespace {

// The fill starts at the local origin, so the local content is (0, 0, w, h) and x, y only place it
// in parent. A zero w and h gives a positioned container whose bounds come from its children
// alone. The parent owns the result.
Element& addBox(Element& parent, std::string name, double x, double y, double w, double h) {
    auto e = std::make_unique<Element>(std::move(name));
    e->x = x;
    e->y = y;
    e->graphics().fillRect(0, 0, w, h, 0xFFFFFFFF);
    return *parent.addChild(std::move(e));
}

// The rectangles come out of matrix arithmetic, so they are compared with a small tolerance.
void expectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.x, want.x, 1e-9);
    EXPECT_NEAR(r.y, want.y, 1e-9);
    EXPECT_NEAR(r.w, want.w, 1e-9);
    EXPECT_NEAR(r.h, want.h, 1e-9);
}

TEST(Element, ChildrenByIndexAndName) {
    Stage stage(1280, 800);
    Element& a = addBox(stage, "a", 0, 0, 1, 1);
    Element& b = addBox(stage, "b", 0, 0, 1, 1);
    auto c = std::make_unique<Element>("c");
    // Inserting at index 0 pushes the existing children up, which is why a and b are looked for at
    // 1 and 2 below.
    Element* cRaw = stage.addChildAt(std::move(c), 0);
    EXPECT_EQ(stage.childAt(0), cRaw);
    EXPECT_EQ(stage.indexOf(&a), 1);
    EXPECT_EQ(stage.indexOf(&b), 2);
    EXPECT_EQ(stage.findChild("b"), &b);
    EXPECT_EQ(stage.findChild("zz"), nullptr);
    EXPECT_EQ(stage.childAt(7), nullptr);

    // Holding the returned owner keeps a alive; without it the checks on a after this line would
    // read a destroyed element.
    std::unique_ptr<Element> taken = a.removeFromParent();
    EXPECT_EQ(taken.get(), &a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(stage.numChildren(), 2u);
    EXPECT_EQ(stage.removeChild(&a), nullptr);  // not a child any more
}

TEST(Element, PathNamesEveryAncestorBelowTheStage) {
    Stage stage(1280, 800);
    Element& menu = addBox(stage, "MainMenu", 0, 0, 1, 1);
    Element& pop = addBox(menu, "exitPop", 0, 0, 1, 1);
    Element& yes = addBox(pop, "yes", 0, 0, 1, 1);
    EXPECT_EQ(yes.path(), "MainMenu/exitPop/yes");
    // An element without a name appears in the path by its index in the parent: "yes" is 0, so
    // this one is "#1".
    Element& anon = *pop.addChild(std::make_unique<Element>());
    EXPECT_EQ(anon.path(), "MainMenu/exitPop/#1");
    EXPECT_TRUE(yes.isOnStage());
    EXPECT_EQ(&yes.root(), &stage);
}

TEST(Element, MissingChildFailsWithFullPath) {
    Stage stage(1280, 800);
    Element& menu = addBox(stage, "MainMenu", 0, 0, 1, 1);
    Element& pop = addBox(menu, "exitPop", 0, 0, 1, 1);
    using ::testing::HasSubstr;
    using ::testing::ThrowsMessage;
    EXPECT_THAT([&] { pop.child("yes"); },
                ThrowsMessage<ContentFault>(HasSubstr("MainMenu/exitPop/yes")));
    // The child exists but is a plain Element, so a lookup of the wrong type throws just as a
    // missing name does, naming the child's full path.
    EXPECT_THAT([&] { menu.child<Bitmap>("exitPop"); },
                ThrowsMessage<ContentFault>(HasSubstr("MainMenu/exitPop")));
}

TEST(Element, AlphaKeptUnclampedShownClamped) {
    struct Case {
        double alpha, shown;
    } cases[] = {{-0.5, 0}, {0, 0}, {0.25, 0.25}, {1, 1}, {1.7, 1}};
    Element e;
    for (const Case& c : cases) {
        e.alpha = c.alpha;
        EXPECT_EQ(e.alpha, c.alpha);
        EXPECT_EQ(e.displayAlpha(), c.shown);
    }
    e.alpha = 1.5;
    // 1.5 - 0.75 leaves 0.75. Had the write of 1.5 been clamped to 1, this would show 0.25.
    e.alpha -= 0.75;  // driven back from above 1 keeps its history
    EXPECT_DOUBLE_EQ(e.displayAlpha(), 0.75);
}

// Parent transforms, a child at (10, 20) in it, and where the child's local (5, 5) lands.
TEST(Element, CoordinatesUnderScaleAndFlips) {
    // Second case traced: local (5, 5) is (15, 25) in the parent, scaled by (2, 3) it is (30, 75),
    // and the parent's position brings it to (130, 125).
    struct Case {
        double px, py, sx, sy;
        Point stage;
    } cases[] = {
        {100, 50, 1, 1, {115, 75}},     {100, 50, 2, 3, {130, 125}},
        {100, 50, -1, 1, {85, 75}},      // horizontal flip
        {100, 50, 1, -1, {115, 25}},     // vertical flip
        {0, 0, 1.5, 0.5, {22.5, 12.5}},  // non-uniform stretch
    };
    for (const Case& c : cases) {
        Stage stage(1280, 800);
        Element& parent = addBox(stage, "p", c.px, c.py, 1, 1);
        parent.scaleX = c.sx;
        parent.scaleY = c.sy;
        Element& child = addBox(parent, "c", 10, 20, 1, 1);
        Point g = child.localToGlobal({5, 5});
        EXPECT_NEAR(g.x, c.stage.x, 1e-9);
        EXPECT_NEAR(g.y, c.stage.y, 1e-9);
        Point back = child.globalToLocal(g);
        EXPECT_NEAR(back.x, 5, 1e-9);
        EXPECT_NEAR(back.y, 5, 1e-9);
        // convert: the same point seen from a sibling of the parent at (1000, 0).
        Element& other = addBox(stage, "o", 1000, 0, 1, 1);
        // The point is given in child's space and comes back in other's. As other is only shifted
        // by 1000, its x is the stage x less 1000 and its y is unchanged.
        Point seen = other.convert({5, 5}, child);
        EXPECT_NEAR(seen.x, c.stage.x - 1000, 1e-9);
        EXPECT_NEAR(seen.y, c.stage.y, 1e-9);
    }
}

TEST(Element, BoundsInAnySpaceUnderFlips) {
    Stage stage(1280, 800);
    Element& scene = addBox(stage, "scene", 100, 100, 0, 0);
    scene.scaleX = -2;  // flipped and doubled
    Element& tool = addBox(scene, "tool", 10, 0, 20, 10);
    expectRect(tool.bounds(tool), {0, 0, 20, 10});
    expectRect(tool.bounds(scene), {10, 0, 20, 10});
    // In the scene the tool spans x 10..30. Times -2 that is -20..-60, plus 100 it is 80..40, so
    // the flipped edges have to be put in order again to give x 40 and a positive width of 40.
    expectRect(tool.bounds(stage), {100 - 60, 100, 40, 10});
    // The scene draws nothing with an area, so its bounds are exactly the tool's and its own
    // origin at x 100 does not widen them.
    expectRect(scene.bounds(stage), {40, 100, 40, 10});
}

TEST(Element, BoundsCoverVisibleDescendantsOnly) {
    Stage stage(1280, 800);
    Element& holder = *stage.addChild(std::make_unique<Element>("holder"));
    addBox(holder, "a", 0, 0, 10, 10);
    Element& b = addBox(holder, "b", 50, 50, 10, 10);
    expectRect(holder.bounds(stage), {0, 0, 60, 60});
    // Hiding b takes it out of the union, so the far corner falls back from 60 to a's 10.
    b.visible = false;
    expectRect(holder.bounds(stage), {0, 0, 10, 10});
    holder.visible = false;  // its own flag does not matter to its bounds
    expectRect(holder.bounds(stage), {0, 0, 10, 10});
}

TEST(Element, EmptyBoundsSitAtTheOriginAndOverlapNothing) {
    Stage stage(1280, 800);
    Element& empty = *stage.addChild(std::make_unique<Element>("e"));
    empty.x = 30;
    empty.y = 40;
    Element& big = addBox(stage, "big", 0, 0, 100, 100);
    // Bounds without an area still carry a position, here the element's origin on the stage. That
    // point lies inside big, yet the overlap below is false because a zero-sized rectangle meets
    // nothing.
    expectRect(empty.bounds(stage), {30, 40, 0, 0});
    EXPECT_FALSE(empty.overlaps(big));
}

TEST(Element, ArtworkBoundsIncludeHalfTheStroke) {
    ShapeDef shape;
    shape.path = {{.kind = PathOp::Kind::Move, .x = 0, .y = 0},
                  {.kind = PathOp::Kind::Line, .x = 40, .y = 20}};
    shape.stroke = {.kind = Paint::Kind::Solid};
    shape.strokeWidth = 6;
    // Locals are destroyed in reverse order, so art outlives e and the address given to setArtwork
    // stays valid for the whole life of the element.
    ArtworkDef art{{shape}};
    Element e;
    e.setArtwork(&art);
    // Half of the 6 wide stroke is 3 on each side: the corner moves to -3, and the size grows from
    // 40 by 20 to 46 by 26.
    expectRect(e.localContentBounds(), {-3, -3, 46, 26});
}

TEST(Element, BitmapShowsAtDesignSize) {
    Image image{200, 100, std::vector<std::uint32_t>(200 * 100, 0xFFFFFFFF)};
    // The two numbers are scale factors rather than sizes: 200 * 0.5 is 100 and 100 * 0.25 is 25.
    Bitmap bmp(std::move(image), 0.5, 0.25);
    expectRect(bmp.localContentBounds(), {0, 0, 100, 25});
}

// Overlap of screen-aligned rectangles, with one element in a scaled, flipped parent.
TEST(Element, OverlapUsesStageRectangles) {
    // The zone's y range 50..60 is inside the tool's 0..100 in all cases, so x alone decides. With
    // sx 2 the tool ends at 300: a zone at 290 overlaps it, one starting at 300 does not.
    struct Case {
        double sx, zoneX;
        bool overlaps;
    } cases[] = {
        {1, 150, true},                    // tool covers 100..200
        {1, 210, false},  {-1, 50, true},  // flipped: tool covers 0..100
        {-1, 150, false}, {2, 290, true},  // doubled: tool covers 100..300
        {2, 300, false},                   // touching edge only
    };
    for (const Case& c : cases) {
        Stage stage(1280, 800);
        Element& parent = addBox(stage, "p", 100, 0, 0, 0);
        parent.scaleX = c.sx;
        Element& tool = addBox(parent, "tool", 0, 0, 100, 100);
        Element& zone = addBox(stage, "zone", c.zoneX, 50, 10, 10);
        EXPECT_EQ(tool.overlaps(zone), c.overlaps) << c.sx << " " << c.zoneX;
        EXPECT_EQ(zone.overlaps(tool), c.overlaps);
    }
}

TEST(Element, RefExpiresWithItsElement) {
    Stage stage(1280, 800);
    Element& parent = addBox(stage, "p", 0, 0, 1, 1);
    Element& child = addBox(parent, "c", 0, 0, 1, 1);
    Ref<Element> parentRef = parent.ref();
    Ref<Element> childRef = child.ref();
    EXPECT_EQ(childRef.get(), &child);
    // From here on parent and child dangle, so only the refs may be asked. Removing just the
    // parent also shows that a ref deeper in the subtree expires.
    stage.removeChild(&parent);  // dropped at once: parent and child destroyed
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
}

TEST(Element, MaskIsACheckedHandle) {
    Stage stage(1280, 800);
    Element& shape = addBox(stage, "pShape", 0, 0, 10, 10);
    Element& eraser = addBox(stage, "eraser", 0, 0, 10, 10);
    shape.setMask(&eraser);
    EXPECT_EQ(shape.mask(), &eraser);
    EXPECT_TRUE(eraser.isMask());
    // The owner returned here is dropped, which destroys the eraser. The mask link must then read
    // as null and not as a stale pointer.
    stage.removeChild(&eraser);
    EXPECT_EQ(shape.mask(), nullptr);
}

// Counts arrivals in an int of the test, because the test gives up the watcher itself when it adds
// it to a parent.
class Watcher : public Element {
  public:
    explicit Watcher(int& added) : added_(added) {}
    void onAddedToStage() override { ++added_; }

  private:
    int& added_;
};

TEST(Element, AddedToStageOnceTheSubtreeJoinsTheStage) {
    Stage stage(1280, 800);
    int added = 0;
    auto holder = std::make_unique<Element>("holder");
    holder->addChild(std::make_unique<Watcher>(added));
    EXPECT_EQ(added, 0);  // detached
    // The watcher is a grandchild of the stage, so the callback has to reach down the subtree and
    // not just the element passed to addChild.
    Element* h = stage.addChild(std::move(holder));
    EXPECT_EQ(added, 1);
    // Keeping the owner lets the same subtree join again, and a second arrival counts again.
    std::unique_ptr<Element> back = stage.removeChild(h);
    stage.addChild(std::move(back));
    EXPECT_EQ(added, 2);
}

}  // namespace
}  // namespace engine
