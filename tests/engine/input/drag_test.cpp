/*
 * Drives dragging through the pointer queue of a runtime. startDrag keeps the distance between
 * pointer and element, and later moves set x and y so that it stays the same, until stopDrag or
 * the element's destruction. Input is pushed first and handled by a tick, so at() ticks before
 * positions are read.
 */
#include <gtest/gtest.h>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class DragTest : public CoreFixture {
  protected:
    // kind is 0 for press, 1 for move and 2 for release.
    void at(Point p, int kind) {
        if (kind == 0) runtime.input().pushPointerDown(p);
        if (kind == 1) runtime.input().pushPointerMove(p);
        if (kind == 2) runtime.input().pushPointerUp(p);
        ticks();
    }
    Scope scope;
};

TEST_F(DragTest, KeepsTheOffsetFromThePressAndGoesOnAfterRelease) {
    Element& tool = box(runtime.stage(), "tool", 100, 100);
    runtime.input().on(
        tool, PointerType::Press, keyOf(this, 1),
        [&](const PointerEvent&) { runtime.input().startDrag(tool); }, scope);
    at({130, 120}, 0);  // pressed 30, 20 into the tool
    at({300, 300}, 1);
    // The pointer less the offset from the press: 300 - 30 and 300 - 20.
    EXPECT_EQ(tool.x, 270);
    EXPECT_EQ(tool.y, 280);
    at({310, 305}, 2);  // released: still held
    at({500, 400}, 1);
    EXPECT_EQ(tool.x, 470);
    EXPECT_EQ(tool.y, 380);
    EXPECT_EQ(runtime.input().dragged(), &tool);
    runtime.input().stopDrag();
    at({0, 0}, 1);
    EXPECT_EQ(tool.x, 470);
}

TEST_F(DragTest, FollowsInTheParentsCoordinates) {
    Element& scene = *runtime.stage().addChild(std::make_unique<Element>("scene"));
    scene.scaleX = 2;
    scene.scaleY = 0.5;
    Element& tool = box(scene, "tool", 0, 0);
    // Spa's pick-up: place the tool at the pointer, then drag with the offset that leaves (0).
    runtime.input().pushPointerMove({200, 100});
    ticks();
    // The scene's scale is undone: 200 / 2 is 100 and 100 / 0.5 is 200.
    Point inScene = runtime.input().pointerIn(scene);
    tool.x = inScene.x;
    tool.y = inScene.y;
    runtime.input().startDrag(tool);
    at({400, 300}, 1);
    // With no offset the tool sits at the pointer in scene units, 400 / 2 and 300 / 0.5.
    EXPECT_DOUBLE_EQ(tool.x, 200);
    EXPECT_DOUBLE_EQ(tool.y, 600);
}

TEST_F(DragTest, DestroyedElementStopsBeingDragged) {
    Element& tool = box(runtime.stage(), "tool", 0, 0);
    runtime.input().startDrag(tool);
    // The drag is still on when the tool is destroyed, so the next move must find no target
    // instead of writing to a dead element.
    runtime.stage().removeChild(&tool);
    at({50, 50}, 1);
    EXPECT_EQ(runtime.input().dragged(), nullptr);
}

}  // namespace
}  // namespace engine
