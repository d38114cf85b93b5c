/*
 * Checks which element a pointer event goes to and which listeners hear it. Pushed events are
 * handled by a tick: a hit test picks the target, then the event bubbles from it through its
 * ancestors to the stage. Listeners are told apart by element, event type and key, and they end
 * with off, with their scope or with their element. Several tests call hitTest directly, which
 * needs no event or tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class PointerTest : public CoreFixture {
  protected:
    // Logs "type:currentTarget<-target" for every listener call.
    void listen(Element& e, PointerType type) {
        // The key is the same on each call, so an element gets one log listener per event type.
        // The type is captured by value because the listener outlives this call.
        runtime.input().on(
            e, type, keyOf(this, "log"),
            [this, type](const PointerEvent& ev) {
                // Indexed by the numeric value of PointerType, so the order of the names must
                // match the enum.
                static const char* names[] = {"press", "release", "click", "move"};
                log.push_back(std::string(names[int(type)]) + ":" + ev.currentTarget->name + "<-" +
                              ev.target->name);
            },
            scope);
    }
    void press(Point p) { runtime.input().pushPointerDown(p), ticks(); }
    void release(Point p) { runtime.input().pushPointerUp(p), ticks(); }

    Scope scope;
    std::vector<std::string> log;
};

TEST_F(PointerTest, WiringTheSameHandlerTwiceHasNoFurtherEffect) {
    Element& button = box(runtime.stage(), "btn", 0, 0);
    int clicks = 0;
    struct Screen {
        int* clicks;
        void onClick() { ++*clicks; }
    } screen{&clicks};
    // Object and method together identify the listener, so the second and third rounds add nothing
    // and one click counts once.
    for (int i = 0; i < 3; ++i)
        runtime.input().on(button, PointerType::Click, &screen, &Screen::onClick, scope);
    press({10, 10});
    release({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(runtime.input().has(button, PointerType::Click, &screen, &Screen::onClick));
    EXPECT_TRUE(runtime.input().listens(button));
    runtime.input().off(button, PointerType::Click, &screen, &Screen::onClick);
    EXPECT_FALSE(runtime.input().has(button, PointerType::Click, &screen, &Screen::onClick));
    EXPECT_FALSE(runtime.input().listens(button));
    press({10, 10});
    release({10, 10});
    EXPECT_EQ(clicks, 1);
    // Another event type on the same element is another listener.
    runtime.input().on(button, PointerType::Press, &screen, &Screen::onClick, scope);
    runtime.input().on(button, PointerType::Click, &screen, &Screen::onClick, scope);
    press({10, 10});
    release({10, 10});
    // The count stood at 1; the press and the click each add one, since the type is part of a
    // listener's identity.
    EXPECT_EQ(clicks, 3);
    // Ending the scope removes both listeners without a call to off.
    scope.end();
    EXPECT_FALSE(runtime.input().listens(button)) << "a listener of an ended scope";
}

TEST_F(PointerTest, BubblesFromTargetThroughAncestorsToTheStage) {
    Element& panel = box(runtime.stage(), "panel", 100, 100, 300, 300);
    Element& item = box(panel, "item", 10, 10, 50, 50);
    runtime.stage().name = "stage";
    listen(item, PointerType::Press);
    listen(panel, PointerType::Press);
    listen(runtime.stage(), PointerType::Press);
    // The item's corner is at (110, 110) on the stage, so this is 10, 10 into it. The target stays
    // the item while currentTarget climbs.
    press({120, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"press:item<-item", "press:panel<-item",
                                             "press:stage<-item"}));
    log.clear();
    press({1000, 700});  // nothing there: only the stage hears it
    EXPECT_EQ(log, (std::vector<std::string>{"press:stage<-stage"}));
}

TEST_F(PointerTest, ClickGoesToTheDeepestElementHoldingPressAndRelease) {
    Element& panel = box(runtime.stage(), "panel", 0, 0, 400, 400);
    box(panel, "a", 0, 0, 50, 50);
    box(panel, "b", 100, 0, 50, 50);
    box(runtime.stage(), "far", 600, 0, 50, 50);
    runtime.stage().name = "stage";
    // One listener on the stage is enough, because clicks bubble up to it with their target
    // unchanged.
    listen(runtime.stage(), PointerType::Click);
    // Second case traced: the press is in a and the release at x 110 is in b. Neither holds both,
    // and the nearest ancestor they share is the panel, so the click is the panel's.
    struct Case {
        Point down, up;
        std::string click;
    } cases[] = {
        {{10, 10}, {20, 20}, "click:stage<-a"},       // same element
        {{10, 10}, {110, 10}, "click:stage<-panel"},  // siblings: their parent
        {{10, 10}, {610, 10}, "click:stage<-stage"},  // apart: the stage
    };
    for (const Case& c : cases) {
        log.clear();
        press(c.down);
        release(c.up);
        EXPECT_EQ(log, (std::vector<std::string>{c.click}));
    }
    log.clear();
    release({10, 10});  // a release without a press makes no click
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, TopmostVisibleElementTakesThePress) {
    Element& low = box(runtime.stage(), "low", 0, 0);
    Element& high = box(runtime.stage(), "high", 50, 50);
    listen(low, PointerType::Press);
    listen(high, PointerType::Press);
    // The point lies in both boxes, and the one added later is on top.
    press({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"press:high<-high"}));
    log.clear();
    high.visible = false;
    press({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"press:low<-low"}));
    log.clear();
    // Shown but scaled to nothing, as a pop-up before it grows: it covers nothing.
    high.visible = true;
    // A zero scale has no inverse, and Matrix::invert answers with the identity. Mapping (60, 60)
    // through that would land inside the box, so a hit test has to rule out a collapsed element
    // separately.
    high.scaleX = high.scaleY = 0;
    press({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"press:low<-low"}));
}

// A container over a base; which element takes a press on the container's child.
TEST_F(PointerTest, MouseEnabledAndMouseChildren) {
    struct Case {
        bool enabled, children;
        std::string target;
    } cases[] = {
        {true, true, "child"},
        {true, false, "holder"},  // its children count as it
        {false, true, "child"},   // the child still takes input
        {false, false, "base"},   // the whole subtree lets presses through
    };
    for (const Case& c : cases) {
        // A fresh runtime per case, so that elements left from an earlier case cannot take the
        // hit.
        Runtime rt;
        Element& base = *rt.stage().addChild(std::make_unique<Element>("base"));
        base.graphics().fillRect(0, 0, 500, 500, 0xFF000000);
        // The holder draws nothing itself, so a hit on it can only come through its child.
        Element& holder = *rt.stage().addChild(std::make_unique<Element>("holder"));
        holder.mouseEnabled = c.enabled;
        holder.mouseChildren = c.children;
        Element& child = *holder.addChild(std::make_unique<Element>("child"));
        child.graphics().fillRect(0, 0, 100, 100, 0xFF000000);
        EXPECT_EQ(rt.input().hitTest({50, 50})->name, c.target) << c.enabled << c.children;
    }
}

TEST_F(PointerTest, DisabledLeafLetsPressesReachWhatIsBelow) {
    Element& base = box(runtime.stage(), "base", 0, 0);
    Element& label = box(runtime.stage(), "label", 0, 0);
    // The label covers the same area and lies on top. Without input it is passed over and does not
    // swallow the press.
    label.mouseEnabled = false;
    EXPECT_EQ(runtime.input().hitTest({50, 50}), &base);
}

TEST_F(PointerTest, ASymbolThatTakesNoInputLetsPressesThrough) {
    Element& tool = box(runtime.stage(), "tool", 0, 0);
    // Set on the symbol's definition, before place makes a clip from it.
    defineBox("Hint").takesInput = false;
    place("Hint");
    EXPECT_EQ(runtime.input().hitTest({50, 50}), &tool);
}

TEST_F(PointerTest, InlineArtworkHitsCountAsTheClip) {
    defineBox("Button");
    Clip& button = place("Button");
    button.name = "btnStart";
    button.x = 200;
    // The artwork starts at x 200, so 250 is inside it and 150 is left of it. The hit counts as
    // the clip itself, not as some part within it.
    EXPECT_EQ(runtime.input().hitTest({250, 50}), &button);
    EXPECT_EQ(runtime.input().hitTest({150, 50}), &runtime.stage());
}

TEST_F(PointerTest, HitsFollowScaleAndFlip) {
    Element& holder = *runtime.stage().addChild(std::make_unique<Element>("holder"));
    holder.x = 400;
    holder.scaleX = -2;  // the 100-wide box covers 200..400
    Element& b = box(holder, "b", 0, 0);
    // (250 - 400) / -2 is 75, inside the 100 wide box; 450 gives -25, which is outside.
    EXPECT_EQ(runtime.input().hitTest({250, 50}), &b);
    EXPECT_EQ(runtime.input().hitTest({450, 50}), &runtime.stage());
}

TEST_F(PointerTest, MaskedElementTakesPressesOnlyWhereItsMaskIs) {
    Element& shape = box(runtime.stage(), "pShape", 0, 0, 200, 200);
    auto eraser = std::make_unique<Element>("eraser");
    Element& mask = *runtime.stage().addChild(std::move(eraser));
    shape.setMask(&mask);
    // A mask without content shows nothing of the shape, so the press falls through to the stage.
    EXPECT_EQ(runtime.input().hitTest({50, 50}), &runtime.stage());  // nothing painted yet
    mask.graphics().fillRect(0, 0, 100, 100, 0xFFFF0000);
    // The mask was added later and its fill covers this point, yet the shape is hit: a mask limits
    // another element and is no target itself.
    EXPECT_EQ(runtime.input().hitTest({50, 50}), &shape);
    // Inside the 200 wide shape but beyond the 100 wide fill of the mask.
    EXPECT_EQ(runtime.input().hitTest({150, 150}), &runtime.stage());
}

TEST_F(PointerTest, ListenerThatDestroysItsElementEndsTheBubbleSafely) {
    Element& panel = box(runtime.stage(), "panel", 0, 0, 300, 300);
    Element& item = box(panel, "item", 0, 0, 50, 50);
    runtime.stage().name = "stage";
    runtime.input().on(
        item, PointerType::Press, keyOf(this, 1),
        [&](const PointerEvent&) {
            // The returned owner is dropped here, so item and panel are both gone while their
            // event is still bubbling. The panel's listener must not run, but the stage's still
            // does.
            runtime.stage().removeChild(&panel);  // destroyed at once, mid-dispatch
        },
        scope);
    listen(panel, PointerType::Press);
    listen(runtime.stage(), PointerType::Press);
    press({10, 10});
    ASSERT_EQ(log.size(), 1u);
    // Only the first 12 characters are compared, up to the "<". The item no longer exists, so the
    // target named after that is left open; it still has to be a live element, as the log listener
    // reads its name.
    EXPECT_EQ(log[0].substr(0, 12), "press:stage<");
}

TEST_F(PointerTest, PointerPositionInAnyElement) {
    Element& holder = box(runtime.stage(), "holder", 100, 0);
    holder.scaleX = 2;
    runtime.input().pushPointerMove({300, 40});
    ticks();
    EXPECT_EQ(runtime.input().pointer(), (Point{300, 40}));
    // (300 - 100) / 2 is 100, and y is neither moved nor scaled.
    EXPECT_EQ(runtime.input().pointerIn(holder), (Point{100, 40}));
    EXPECT_FALSE(runtime.input().isPressed());
    press({300, 40});
    // press() pushes no release, so the pointer still counts as down after the tick.
    EXPECT_TRUE(runtime.input().isPressed());
}

}  // namespace
}  // namespace engine
