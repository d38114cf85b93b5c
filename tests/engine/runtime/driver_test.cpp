/*
 * Checks the scripted driver against a small menu built from hand-made symbols: lookup by path,
 * clicks, keys, swipes, drags and the passing of time. The driver turns each request into input
 * and ticks on the fixture's runtime, while the headless backend keeps the clock, the count of
 * presented frames and the back keys left to their default, which the tests read afterwards.
 */
#include "engine/device/headless/driver.h"

#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class DriverTest : public CoreFixture {
  protected:
    // The driver takes the backend by name here, so backend must stay declared before driver:
    // members are built in declaration order.
    DriverTest() : driver(runtime, backend) {
        defineBox("Button", 2);
        SymbolDef& title = define("TitleScreen", 1);
        title.layers.push_back(testing::layer("btnStart", "Button", 1, 1,
                                              {{.frame = 1, .state = {.x = 500, .y = 300}}}));
        SymbolDef& menu = define("MainMenu", 3);
        menu.labels = {{"LevelScreen", 3}};
        menu.layers.push_back(testing::layer("", "TitleScreen", 1, 2));  // unnamed: found by symbol
        Clip& host = place("MainMenu");
        host.name = "MainMenu";
        // Holds the menu on frame 1. Left playing, the ticks the driver spends would carry it to
        // frame 3, where the title screen and its button are gone.
        host.stop();
    }
    HeadlessBackend backend;
    Driver driver;
    Scope scope;
};

TEST_F(DriverTest, FindsElementsByPath) {
    Element* button = driver.find("MainMenu/TitleScreen/btnStart");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->path(), "MainMenu/TitleScreen/btnStart");
    EXPECT_EQ(driver.find("TitleScreen/btnStart"),
              button);  // first segment anywhere below the stage
    EXPECT_EQ(driver.find("btnStart"), button);
    EXPECT_EQ(driver.find("MainMenu/nothing"), nullptr);
    EXPECT_EQ(driver.find(""), &runtime.stage());
}

TEST_F(DriverTest, ClickByPathAndQuery) {
    int clicks = 0;
    runtime.input().on(
        driver.element("btnStart"), PointerType::Click, keyOf(this, 1),
        [&](const PointerEvent&) { ++clicks; }, scope);
    driver.click("MainMenu/TitleScreen/btnStart");
    EXPECT_EQ(clicks, 1);
    // Nothing earlier in this test ticks, so both ticks belong to the click.
    EXPECT_EQ(runtime.tickCount(), 2u);

    ElementState s = driver.query("btnStart");
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.x, 500);
    // The button's 100 x 100 artwork, moved by its layer's key to (500, 300).
    EXPECT_EQ(s.bounds, (Rect{500, 300, 100, 100}));
    EXPECT_EQ(s.totalFrames, 2);
    EXPECT_TRUE(s.shown);
    EXPECT_FALSE(driver.query("missing").found);

    dynamic_cast<Clip&>(driver.element("MainMenu")).gotoAndStop("LevelScreen");
    EXPECT_EQ(driver.frame("MainMenu"), 3);
    EXPECT_EQ(driver.label("MainMenu"), "LevelScreen");
    // The title screen's layer covers frames 1 to 2, so the jump to frame 3 removes it with its
    // button, without a tick in between.
    EXPECT_EQ(driver.find("btnStart"), nullptr);
}

TEST_F(DriverTest, AdvanceSecondsRoundsToWholeTicks) {
    driver.advanceSeconds(2.5);
    EXPECT_EQ(runtime.tickCount(), 150u);
    // 0.008 * 60 = 0.48 ticks, which rounds to none, so the backend's clock stays at 2.5 and
    // nothing more is presented.
    driver.advanceSeconds(0.008);  // under half a tick
    EXPECT_EQ(runtime.tickCount(), 150u);
    EXPECT_NEAR(backend.now(), 2.5, 1e-9);
    EXPECT_EQ(backend.presentCount(), 150u);
}

TEST_F(DriverTest, UnsuppressedBackKeysAreRecorded) {
    driver.keyTap(Key::Back);
    // One tap is two key events, down and then up, and each is recorded when no handler prevents
    // its default.
    ASSERT_EQ(backend.backDefaults().size(), 2u);
    EXPECT_TRUE(backend.backDefaults()[0].keyDown);
    runtime.input().onKeyUp(
        keyOf(this, 1), [](KeyEvent& e) { e.preventDefault(); }, scope);
    driver.keyTap(Key::Back);
    // Only the key up is prevented now, so the second tap adds just its key down: 2 + 1 = 3.
    EXPECT_EQ(backend.backDefaults().size(), 3u);
}

TEST_F(DriverTest, SwipeAndDragReachTheirTargets) {
    Element& strip = box(runtime.stage(), "strip", 0, 0, 1280, 200);
    runtime.input().setGestureMode(true);
    int offset = 0;
    runtime.input().onSwipe(
        strip, keyOf(this, 1), [&](const SwipeEvent& e) { offset = e.offsetX; }, scope);
    driver.swipe("strip", -1, 0);
    EXPECT_EQ(offset, -1);

    Element& tool = box(runtime.stage(), "tool", 0, 400, 50, 50);
    runtime.input().on(
        tool, PointerType::Press, keyOf(this, 2),
        [&](const PointerEvent&) { runtime.input().startDrag(tool); }, scope);
    driver.press("tool");  // at its centre (25, 425)
    // The press handler has already started the drag. The pointer moves by (600, 300), and the
    // tool keeps its distance to it: (0, 400) becomes (600, 700) instead of jumping to the
    // pointer.
    driver.dragToAt({625, 725});
    EXPECT_DOUBLE_EQ(tool.x, 600);
    EXPECT_DOUBLE_EQ(tool.y, 700);
}

TEST_F(DriverTest, LifecycleNoticesAreScripted) {
    int activations = 0, deactivations = 0;
    backend.setLifecycleHandlers([&] { ++activations; }, [&] { ++deactivations; });
    // Each notice reaches its handler during the call; no tick is needed.
    backend.deactivate();
    backend.activate();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(deactivations, 1);
}

}  // namespace
}  // namespace engine
