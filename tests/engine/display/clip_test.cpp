/*
 * Describes small symbols, puts them on the stage and checks how their clips move through frames,
 * keep their children and run callbacks. Symbols, bound classes and the runtime come from the
 * shared fixture; a definition gets its layers and labels before place builds a clip from it,
 * because the children of frame 1 exist as soon as the clip does. From there control comes either
 * from ticks or from direct goto calls, which take effect at once. A clip's first tick on the
 * stage does not advance it, so a newly placed, playing clip stands on frame n after n ticks,
 * until it loops.
 */
#include "engine/display/clip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../runtime/core_fixture.h"
#include "engine/display/content_fault.h"

namespace engine {
namespace {

using testing::CoreFixture;
using testing::layer;

class ClipTest : public CoreFixture {};

// Frame 3 is the last, so the fourth tick wraps to frame 1.
TEST_F(ClipTest, PlaysOneFramePerTickAndLoops) {
    define("Anim", 3);
    Clip& clip = place("Anim");
    EXPECT_TRUE(clip.isPlaying());
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        ticks();
        seen.push_back(clip.currentFrame());
    }
    // The first tick on the stage is the first-frame tick: no advance.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
}

// With nowhere to advance to, a clip of one frame counts as not playing from the start, though
// nobody stopped it.
TEST_F(ClipTest, SingleFrameClipStays) {
    define("Still", 1);
    Clip& clip = place("Still");
    ticks(3);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(ClipTest, GotoClampsAndStops) {
    SymbolDef& s = define("Menu", 11);
    // Pairs of a label and the frame it starts on.
    s.labels = {{"LevelScreen", 3}, {"Spa", 5}, {"none", 11}};
    Clip& clip = place("Menu");
    struct Case {
        int go;
        // The cases cover both ends: 99 ends on the last frame, 11, and both 0 and -3 end on frame
        // 1.
        int frame;
    } cases[] = {{4, 4}, {99, 11}, {0, 1}, {-3, 1}, {11, 11}};
    for (const Case& c : cases) {
        clip.gotoAndStop(c.go);
        EXPECT_EQ(clip.currentFrame(), c.frame) << c.go;
        EXPECT_FALSE(clip.isPlaying());
    }
    clip.gotoAndStop("Spa");
    EXPECT_EQ(clip.currentFrame(), 5);
    EXPECT_EQ(clip.currentLabel(), "Spa");
    clip.gotoAndPlay(7);
    // Frame 7 has no label of its own. The one in force is the last that starts at or before it:
    // "Spa" on 5, as "none" starts on 11.
    EXPECT_EQ(clip.currentLabel(), "Spa");  // the label in force
    EXPECT_TRUE(clip.isPlaying());
    clip.gotoAndStop(2);
    // Frame 2 lies before the first label, on 3, so no label is in force.
    EXPECT_EQ(clip.currentLabel(), "");
    EXPECT_EQ(clip.frameOfLabel("LevelScreen"), 3);
    // Frames count from 1, which leaves 0 free to mean "no such label".
    EXPECT_EQ(clip.frameOfLabel("Nope"), 0);
    clip.gotoAndStop(11);
    // Stepping by hand stops at the ends, unlike playing, which wraps from the last frame to the
    // first.
    clip.nextFrame();
    EXPECT_EQ(clip.currentFrame(), 11);
    clip.gotoAndStop(1);
    clip.prevFrame();
    EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(ClipTest, UnknownLabelFailsLoudly) {
    define("Menu", 3).labels = {{"a", 2}};
    Clip& clip = place("Menu");
    // The message must carry the instance's name as well as the wrong label, or a fault in a large
    // scene could not be traced.
    clip.name = "host";
    EXPECT_THAT([&] { clip.gotoAndStop("Spaa"); },
                ::testing::ThrowsMessage<ContentFault>(::testing::ContainsRegex("host.*Spaa")));
    // The label is looked up before anything moves, so a failed goto leaves the clip where it was.
    EXPECT_EQ(clip.currentFrame(), 1);
}

// A callback belongs to arriving on its frame, by play or by goto. Asking for the frame the clip
// is already on is no arrival.
TEST_F(ClipTest, FrameCallbacksOnPlayAndOnGoto) {
    define("Flash", 40);
    Clip& clip = place("Flash");
    Scope scope;
    int at30 = 0;
    clip.onFrame(30, keyOf(this, "flash30"), scope, [&] { ++at30; });
    // If this second registration replaced the first or were added to it, the count would jump by
    // 100.
    clip.onFrame(30, keyOf(this, "flash30"), scope, [&] { at30 += 100; });  // same key: nothing
    ticks(29);  // first-frame tick, then frames 2..29
    EXPECT_EQ(clip.currentFrame(), 29);
    EXPECT_EQ(at30, 0);
    ticks();
    EXPECT_EQ(at30, 1);
    clip.gotoAndStop(30);  // already there: nothing
    EXPECT_EQ(at30, 1);
    // Leaves frame 30 first, so that the next goto counts as an arrival; it fires within the call,
    // without a tick.
    clip.gotoAndStop(1);
    clip.gotoAndPlay(30);
    EXPECT_EQ(at30, 2);
    // The test is "at or past": standing on 30 satisfies 12 and 30 but not 31.
    EXPECT_TRUE(clip.reached(30));
    EXPECT_TRUE(clip.reached(12));
    EXPECT_FALSE(clip.reached(31));
    // From 30, ten ticks lead to frame 40, one wraps to 1 and 29 more reach 30 again: 40 in all.
    ticks(40);  // around the loop back to 30
    EXPECT_EQ(at30, 3);

    clip.offFrame(30, keyOf(this, "flash30"));
    clip.gotoAndStop(1);
    clip.gotoAndStop(30);
    EXPECT_EQ(at30, 3);
}

// The scope passed to onFrame limits the callback's life, so a listener with a shorter life than
// the clip needs no offFrame.
TEST_F(ClipTest, FrameCallbacksEndWithTheirScope) {
    define("Anim", 5);
    Clip& clip = place("Anim");
    int hits = 0;
    {
        Scope scope;
        // This form takes no key, so the callback cannot be named to offFrame; the end of the
        // scope is what removes it.
        clip.onFrame(3, scope, [&] { ++hits; });
        clip.gotoAndStop(3);
        EXPECT_EQ(hits, 1);
    }
    clip.gotoAndStop(1);
    clip.gotoAndStop(3);
    EXPECT_EQ(hits, 1);
}

// Two callbacks wait on the same frame and the first gives the clip away. The object must live
// until that callback has returned, yet the second must not run.
TEST_F(ClipTest, CallbackThatDestroysItsClipIsSafe) {
    define("Spark", 42);
    Clip& clip = place("Spark");
    // Taken while the clip is alive: after the destruction the plain reference dangles, whereas a
    // Ref reads as null.
    Ref<Element> ref = clip.ref();
    int later = 0;
    clip.onFrame(42, clip.scope(), [&] { runtime.destroyLater(clip); });
    clip.onFrame(42, keyOf(this, 2), clip.scope(), [&] { ++later; });
    ticks(42);
    EXPECT_EQ(ref.get(), nullptr);  // gone at the end of that tick
    EXPECT_EQ(later, 0);            // its scope ended when it was handed over
}

TEST_F(ClipTest, ChildrenComeAndGoWithFrames) {
    defineBox("Star");
    SymbolDef& s = define("Scene", 6);
    // The numbers are the first and last frame on which the layer shows, both included.
    s.layers.push_back(layer("early", "Star", 1, 2));
    s.layers.push_back(layer("late", "Star", 4, 6));
    s.layers.push_back(layer("always", "Star", 1, 6));
    Clip& clip = place("Scene");
    // Stopped so that the frames are chosen by the gotos alone. The cases also jump backwards, so
    // children must follow the target frame and not the direction of travel.
    clip.stop();
    struct Case {
        int frame;
        bool early, late, always;
    } cases[] = {{1, true, false, true},
                 {3, false, false, true},
                 {5, false, true, true},
                 {2, true, false, true}};
    for (const Case& c : cases) {
        clip.gotoAndStop(c.frame);
        EXPECT_EQ(clip.findChild("early") != nullptr, c.early) << c.frame;
        EXPECT_EQ(clip.findChild("late") != nullptr, c.late) << c.frame;
        EXPECT_EQ(clip.findChild("always") != nullptr, c.always) << c.frame;
    }
    // Drawn in layer order, whatever the order they appeared in.
    clip.gotoAndStop(5);
    // "always" has been there since frame 1 and "late" joined afterwards, but "late" is the lower
    // layer, so simply appending it would be wrong.
    EXPECT_LT(clip.indexOf(clip.findChild("late")), clip.indexOf(clip.findChild("always")));
}

// The timeline writes a child's placement when it differs from that of the frame before. Between
// such changes the child belongs to the code, which can move it without being overruled on the
// next tick.
TEST_F(ClipTest, InstanceKeepsStateWhileOnTheTimeline) {
    defineBox("Tool", 4);
    SymbolDef& s = define("Scene", 10);
    // "tool" is static; "mover" is keyed to move between frames 1 and 5.
    s.layers.push_back(layer("tool", "Tool", 1, 10, {{.frame = 1, .state = {.x = 50, .y = 60}}}));
    // A linear tween from 0 on frame 1 to 400 on frame 5 moves 100 a frame, which gives the 300
    // expected on frame 4.
    s.layers.push_back(layer("mover", "Tool", 1, 10,
                             {{.frame = 1, .state = {.x = 0}, .tween = EaseKind::Linear},
                              {.frame = 5, .state = {.x = 400}}}));
    Clip& scene = place("Scene");
    Clip& tool = scene.child<Clip>("tool");
    // The layer's placement is applied while the scene is built, before any tick.
    EXPECT_EQ(tool.x, 50);
    tool.x = 700;  // code moves it
    tool.gotoAndStop(3);
    Ref<Element> toolRef = tool.ref();
    ticks(4);  // first-frame tick, then frames 2..4
    EXPECT_EQ(scene.currentFrame(), 4);
    EXPECT_EQ(toolRef.get(), &tool);  // the same instance
    EXPECT_EQ(tool.x, 700);           // static layer: code's position sticks
    EXPECT_EQ(tool.currentFrame(), 3);
    EXPECT_DOUBLE_EQ(scene.child("mover").x, 300);
    // An odd value that no keyed placement produces, so the next check shows whether the timeline
    // wrote over it.
    scene.child("mover").x = -1;
    ticks();  // frame 5: the key differs from frame 4's placement, so it is written
    EXPECT_DOUBLE_EQ(scene.child("mover").x, 400);
    scene.child("mover").x = -1;
    ticks();  // frame 6 holds frame 5's placement: code's value sticks
    EXPECT_DOUBLE_EQ(scene.child("mover").x, -1);
}

TEST_F(ClipTest, InlineArtworkBecomesUnnamedChildren) {
    SymbolDef& s = defineBox("Button", 2);
    Clip& clip = place("Button");
    ASSERT_EQ(clip.numChildren(), 1u);
    // Compares addresses: the child shows the definition's own artwork and not a copy, so the
    // definition must outlive the clip.
    EXPECT_EQ(clip.childAt(0)->artwork(), &s.artworks[0]);
    EXPECT_TRUE(clip.childAt(0)->name.empty());
    Rect b = clip.bounds(runtime.stage());
    EXPECT_DOUBLE_EQ(b.w, 100);
}

TEST_F(ClipTest, FrameWithoutLayersShowsNothing) {
    SymbolDef& s = define("Pop", 3);
    s.labels = {{"none", 3}};
    s.artworks.push_back(testing::rectArt(0, 0, 10, 10));
    // A layer without a symbol shows inline artwork instead; the last argument is its index in
    // artworks. It ends on frame 2, which leaves frame 3 bare.
    s.layers.push_back(layer("", "", 1, 2, {}, 0));
    Clip& clip = place("Pop");
    clip.gotoAndStop("none");
    EXPECT_EQ(clip.numChildren(), 0u);
    // Bounds of a clip without children are empty, not a box of zero size that still counts as
    // content.
    EXPECT_TRUE(clip.bounds(clip).empty());
}

TEST_F(ClipTest, ChildRemovedByCodeIsNotRebuiltWhileItsLayerLasts) {
    defineBox("Star");
    SymbolDef& s = define("Scene", 5);
    s.layers.push_back(layer("star", "Star", 1, 3));
    Clip& scene = place("Scene");
    scene.stop();
    // The layer runs from frame 1 to 3, so on frame 2 it is still the same run and the removal by
    // code must hold.
    scene.removeChild(scene.findChild("star"));
    scene.gotoAndStop(2);
    EXPECT_EQ(scene.findChild("star"), nullptr);
    scene.gotoAndStop(5);  // the layer ends ...
    scene.gotoAndStop(1);  // ... and starts again: a fresh instance
    EXPECT_NE(scene.findChild("star"), nullptr);
}

// A scene of six frames whose "blink" layer shows on frames 1-4: playing, it loses its child on
// frame 5 and gets it back on frame 1. Blinker has a moving layer of its own and a "spark" on
// its frames 2-3.
class ReturningLayerTest : public ClipTest {
  protected:
    // Runs after the base fixture is set up and before the test body, so a test can still add
    // layers to "Scene" before placing it.
    ReturningLayerTest() {
        defineBox("Spark");
        SymbolDef& blinker = define("Blinker", 4);
        blinker.artworks.push_back(testing::rectArt(0, 0, 20, 20));
        // x goes from 0 on frame 1 to 30 on frame 4, so the artwork has a timeline position that a
        // returning child must be put back to.
        blinker.layers.push_back(layer("", "", 1, 4,
                                       {{.frame = 1, .state = {.x = 0}, .tween = EaseKind::Linear},
                                        {.frame = 4, .state = {.x = 30}}},
                                       0));
        blinker.layers.push_back(layer("spark", "Spark", 2, 3));
        SymbolDef& scene = define("Scene", 6);
        scene.layers.push_back(layer("blink", "Blinker", 1, 4,
                                     {{.frame = 1, .state = {.x = 5, .y = 6, .alpha = 0.5}}}));
        scene.layers.push_back(layer("always", "Spark", 1, 6));
        // Replaces the fixture's factory so that constructions can be counted. A child that is
        // kept and reused does not pass through here, which is how the tests tell reuse from
        // rebuilding. Symbols with a registered bound class are built by that class, the others as
        // plain clips.
        runtime.setInstanceFactory(
            [this](std::string_view name, Runtime& rt) -> std::unique_ptr<Clip> {
                ++built;
                const SymbolDef& def = symbols.at(std::string(name));
                auto bound = classes.find(def.boundClass);
                if (bound != classes.end()) return bound->second(ClipInit{def, rt, rt});
                return std::make_unique<Clip>(ClipInit{def, rt, rt});
            });
    }
    int built = 0;  // instances the factory made
    // Looks the child up anew at every call, since a reference from before the layer ended must
    // not be used afterwards.
    Clip& blink(Clip& scene) { return scene.child<Clip>("blink"); }
};

// When its layer ends, a plain child may be kept for the next loop, but nobody must notice:
// everything left on it is undone and old links to it are cut. A newly created clip serves as the
// model to compare with.
TEST_F(ReturningLayerTest, ReturningChildLooksAndActsAsANewOne) {
    Clip& scene = place("Scene");
    ticks();  // first frames
    Clip& before = blink(scene);
    before.gotoAndStop(3);  // its own timeline moved on: the spark shows
    ASSERT_NE(before.findChild("spark"), nullptr);
    // What code and the frame loop may leave on it.
    before.x = 400;
    before.mouseEnabled = false;
    before.cacheAsBitmap = true;
    before.childAt(0)->x = -50;
    before.childAt(0)->visible = false;
    // Handles to the child and to its own nested child; both must read as null once the layer
    // ends, even if the objects are kept.
    Ref<Element> held = before.ref();
    Ref<Element> heldSpark = before.child("spark").ref();
    Scope scope;
    int pressed = 0;
    // A running tween and a listener bound to a scope that outlives the layer, so they are not
    // ended by their scope and must be cut off from the child itself.
    runtime.tweens().to(before, {.y = 300}, {.seconds = 1}, scope);
    runtime.input().on(
        before, PointerType::Press, keyOf(this, 1), [&](const PointerEvent&) { ++pressed; }, scope);

    const int builtBefore = built;
    ticks(4);                        // frames 2-5: the layer has ended
    EXPECT_EQ(held.get(), nullptr);  // gone for whatever held it, as a destroyed child
    EXPECT_EQ(heldSpark.get(), nullptr);
    EXPECT_EQ(scene.findChild("blink"), nullptr);
    ticks(2);  // frames 6 and 1: it is back
    ASSERT_EQ(scene.currentFrame(), 1);

    Clip& back = blink(scene);
    EXPECT_EQ(held.get(), nullptr);  // refs from before do not come back with it
    // Checked before createSymbol below, which goes through the same factory and raises the count.
    EXPECT_EQ(built, builtBefore);   // the kept one, made new
    std::unique_ptr<Clip> fresh = runtime.createSymbol("Blinker");
    EXPECT_EQ(back.currentFrame(), 1);
    EXPECT_EQ(back.isPlaying(), fresh->isPlaying());
    // The first-frame work has to run again, just as for an instance placed for the first time.
    EXPECT_FALSE(back.firstFrameDone());
    EXPECT_EQ(back.x, 5);
    EXPECT_EQ(back.y, 6);
    EXPECT_EQ(back.alpha, 0.5);
    EXPECT_EQ(back.mouseEnabled, fresh->mouseEnabled);
    EXPECT_EQ(back.cacheAsBitmap, fresh->cacheAsBitmap);
    ASSERT_EQ(back.numChildren(), fresh->numChildren());  // no spark on frame 1
    EXPECT_EQ(back.childAt(0)->x, fresh->childAt(0)->x);
    EXPECT_TRUE(back.childAt(0)->visible);
    EXPECT_EQ(back.childAt(0)->artwork(), fresh->childAt(0)->artwork());
    EXPECT_TRUE(back.childAt(0)->hitsAsParent);
    // The child of the upper layer never left, so the returning one must be inserted under it, not
    // appended.
    EXPECT_EQ(scene.indexOf(&back), 0);  // below the higher layer's child

    // It plays from its start, neither the old tween nor the old listener reaching it.
    ticks();
    EXPECT_EQ(back.currentFrame(), 1);  // its first tick on the stage
    ticks();
    EXPECT_EQ(back.currentFrame(), 2);
    EXPECT_NE(back.findChild("spark"), nullptr);
    // One second of the old tween would have pulled y towards 300; it stays at the 6 set by the
    // layer.
    EXPECT_EQ(back.y, 6);
    runtime.input().pushPointerDown(back.localToGlobal({1, 1}));
    ticks();
    EXPECT_EQ(pressed, 0);
}

// Reuse is for children that the timeline alone has shaped. Each case does something to the child
// that must not be seen or run after its layer has ended and returned.
TEST_F(ReturningLayerTest, ChildTouchedBeyondTheTimelineIsBuiltAnew) {
    // Counts constructions by itself, so the check on bound classes does not mix with the plain
    // clips in built.
    struct Counted : Clip {
        explicit Counted(const ClipInit& init, int& constructed) : Clip(init) { ++constructed; }
    };
    int constructed = 0;
    classes["Counted"] = [&](const ClipInit& init) {
        return std::make_unique<Counted>(init, constructed);
    };
    SymbolDef& bound = defineBox("BoundBlinker");
    bound.boundClass = "Counted";
    // Ends together with "blink" on frame 4, so both children leave and return in the same ticks.
    symbols["Scene"].layers.push_back(layer("bound", "BoundBlinker", 1, 4));
    struct Case {
        const char* what;
        // Does the one thing under test to the child; the callbacks among the cases count their
        // runs in ran.
        std::function<void(Clip& child, int& ran)> touch;
    } cases[] = {
        {"drawn on", [](Clip& c, int&) { c.graphics().fillRect(0, 0, 5, 5, 0xFF0000FF); }},
        {"given a child", [](Clip& c, int&) { c.addChild(std::make_unique<Element>("mine")); }},
        {"its scope used",
         [this](Clip& c, int& ran) {
             // Tied to the child's own scope, this runs on every tick until that scope ends, so it
             // shows whether the end of the layer ends the scope.
             runtime.ticker().add(c.scope(), keyOf(this, 2), [&ran] { ++ran; });
         }},
        {"a frame callback", [](Clip& c, int& ran) { c.onFrame(2, c.scope(), [&ran] { ++ran; }); }},
        {"a child taken away", [](Clip& c, int&) { c.removeChild(c.childAt(0)); }},
    };
    for (const Case& c : cases) {
        Clip& scene = place("Scene");
        ticks();
        int ran = 0;
        c.touch(blink(scene), ran);
        ticks(4);  // frame 5: its layer has ended
        // The callback may rightly have run while the child was on show, so later counts are
        // compared with this value and not with zero.
        const int ranWhileAway = ran;
        ticks(3);                                // frames 6, 1 (back) and 2
        EXPECT_EQ(ran, ranWhileAway) << c.what;  // nothing of it runs once its layer is gone
        Clip& back = blink(scene);
        EXPECT_EQ(back.findGraphics(), nullptr) << c.what;
        // The child came back on the tick before and has just had its first tick, so it stands on
        // its frame 1: the inline artwork is there and the spark, due on frame 2, is not.
        EXPECT_EQ(back.numChildren(), 1u) << c.what;
        // The returned child passes its own frame 2 in these ticks, which is where a surviving
        // frame callback would fire.
        ticks(3);
        EXPECT_EQ(ran, ranWhileAway) << c.what;
        // Takes this scene away so that the next case starts with a scene of its own.
        runtime.destroyLater(scene);
    }
    // A bound class keeps state of its own: a new instance each time its layer returns.
    place("Scene");
    ticks();
    // Read after the scene has been placed; the six ticks that follow are one full loop, in which
    // the layer ends and returns once.
    const int placed = constructed;
    ticks(6);
    EXPECT_EQ(constructed, placed + 1);
}

// Guards against growth: a scene that loops for hours must neither build more instances nor gather
// children.
TEST_F(ReturningLayerTest, LoopingSceneKeepsOneChildPerLayer) {
    Clip& scene = place("Scene");
    ticks(7);  // one loop: the blink and its spark have been away and back
    // The baseline is taken after the first loop, when every layer has had its first child built
    // and has been through one return.
    const int afterOneLoop = built;
    for (int loop = 0; loop < 50; ++loop) {
        // Six ticks are one loop, so 50 rounds are 300 ticks and each ends on frame 1, where both
        // layers show.
        ticks(6);
        ASSERT_EQ(scene.currentFrame(), 1);
        EXPECT_EQ(scene.numChildren(), 2u);
    }
    EXPECT_EQ(built, afterOneLoop);
}

TEST_F(ClipTest, NewLayerChildGoesBetweenItsNeighbours) {
    defineBox("Star");
    SymbolDef& s = define("Scene", 3);
    s.layers.push_back(layer("low", "Star", 1, 3));
    s.layers.push_back(layer("mid", "Star", 2, 3));
    s.layers.push_back(layer("high", "Star", 1, 3));
    Clip& scene = place("Scene");
    scene.stop();
    // Added by code and so outside the layer order; it lies on top of low and high, at index 2.
    Element& codeAdded = *scene.addChild(std::make_unique<Element>("mine"));
    scene.gotoAndStop(2);
    // "mid" goes in at index 1, between its layer neighbours, which pushes the child added by code
    // from index 2 to 3.
    ASSERT_EQ(scene.numChildren(), 4u);
    EXPECT_EQ(scene.childAt(0)->name, "low");
    EXPECT_EQ(scene.childAt(1)->name, "mid");
    EXPECT_EQ(scene.childAt(2)->name, "high");
    EXPECT_EQ(scene.childAt(3), &codeAdded);
}

// A bound class: finds its children in its constructor, wires its first-frame work.
class TitleScreen : public Clip {
  public:
    // The base class is constructed first and builds frame 1, so child() can already find the
    // button when start is initialised. The stop() keeps the clip on its first frame.
    explicit TitleScreen(const ClipInit& init) : Clip(init), start(child("btnStart")) { stop(); }
    // A plain reference, good as long as the button stays on the timeline; its layer covers both
    // frames.
    Element& start;
    std::vector<std::string> log;
    std::uint64_t firstFrameTick = 0;

  protected:
    // Called by the runtime in the clip's first tick on the stage, when the constructors have long
    // finished.
    void onFirstFrame() override {
        firstFrameTick = runtime().tickCount();
        log.push_back("first frame");
    }
};

TEST_F(ClipTest, BoundClassFindsChildrenAndGetsItsFirstFrameOnce) {
    defineBox("Button");
    SymbolDef& s = define("Title", 2);
    s.boundClass = "TitleScreen";
    s.layers.push_back(layer("btnStart", "Button", 1, 2));
    // Registered before place, since the class is looked up by name when the instance is built.
    classes["TitleScreen"] = [](const ClipInit& init) {
        return std::make_unique<TitleScreen>(init);
    };

    TitleScreen& title = place<TitleScreen>("Title");
    EXPECT_EQ(title.start.name, "btnStart");
    EXPECT_TRUE(title.log.empty());  // not before the timeline phase
    ticks(3);
    // Three ticks and one entry: the hook does not repeat, even though the stopped clip stays on
    // frame 1.
    EXPECT_EQ(title.log, (std::vector<std::string>{"first frame"}));
    EXPECT_EQ(title.firstFrameTick, 1u);
}

// Fixes the order within a tick: input first, then the timeline, then the ticker callbacks. A clip
// built by a press still gets its first-frame tick in that same tick.
TEST_F(ClipTest, FirstFrameRunsInTheTickThatBuildsFromInput) {
    defineBox("Title", 3);
    Element& button = box(runtime.stage(), "button", 0, 0);
    Clip* built = nullptr;
    Scope scope;
    std::vector<std::string> order;
    runtime.input().on(
        button, PointerType::Press, keyOf(this, 1),
        [&](const PointerEvent&) {
            // Runs in the input phase. The pointer lets the ticker callback below see whether the
            // clip exists yet.
            built = &place("Title");
            built->onFrame(2, scope, [&] { order.push_back("frame 2"); });
        },
        scope);
    runtime.ticker().add(scope, keyOf(this, 2), [&] {
        if (built) order.push_back("tick at frame " + std::to_string(built->currentFrame()));
    });
    // The press is queued, and nothing happens until the next tick handles it.
    runtime.input().pushPointerDown({10, 10});
    ticks();
    EXPECT_EQ(order, (std::vector<std::string>{"tick at frame 1"}));
    ticks();
    // The second tick already moves to frame 2. Had the first-frame tick been put off until now,
    // the clip would still be on frame 1. The frame callback comes before the ticker's entry.
    EXPECT_EQ(order, (std::vector<std::string>{"tick at frame 1", "frame 2", "tick at frame 2"}));
}

TEST_F(ClipTest, ClipsOffTheStageDoNotAdvance) {
    define("Anim", 5);
    // Built but not added to any parent, so the runtime's walk over the stage does not reach it
    // and it stays on frame 1, although it is not stopped.
    std::unique_ptr<Clip> loose = runtime.createSymbol("Anim");
    ticks(3);
    EXPECT_EQ(loose->currentFrame(), 1);
}

}  // namespace
}  // namespace engine
