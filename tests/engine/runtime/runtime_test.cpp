/*
 * Pins down what one tick of the runtime does: how far the clock moves, the order of its phases,
 * and what happens to work or clips that are added, posted or destroyed while it runs. Most tests
 * register handlers that write to a shared log or a counter, queue input, tick once and compare.
 * Input runs first, then timelines, tick handlers, tweens, timers and posted work; clips marked
 * for destruction go last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class RuntimeTest : public CoreFixture {
  protected:
    Scope scope;
    // Destroyed before the base fixture's runtime, so a clip whose destructor writes here must be
    // gone by the end of its test.
    std::vector<std::string> log;
};

TEST_F(RuntimeTest, ClockAdvancesOneFixedStepPerTick) {
    Runtime fast(RuntimeDef{.tickRate = 30});
    EXPECT_DOUBLE_EQ(fast.tickSeconds(), 1.0 / 30);
    for (int i = 0; i < 45; ++i) fast.tick();
    EXPECT_EQ(fast.tickCount(), 45u);
    // 45 ticks of 1/30 s make 1.5 s.
    EXPECT_DOUBLE_EQ(fast.elapsedSeconds(), 1.5);
}

TEST_F(RuntimeTest, WorkInsideOneTickRunsInTheDocumentedOrder) {
    define("Anim", 3);
    Clip& clip = place("Anim");
    // The next tick then brings the clip to frame 2, so its frame handler fires in the same tick
    // as everything else.
    ticks();  // past its first frame
    Element& button = box(runtime.stage(), "b", 0, 0);
    // Registered in reverse order, so that registration order cannot explain the result.
    runtime.post([&] { log.push_back("5 posted"); });
    // A delay of 0, like the tween's 0 seconds, makes this due in the very next tick.
    runtime.timers().after(0, scope, [&] { log.push_back("4b timer"); });
    runtime.tweens().to(button, {.x = 5},
                        {.seconds = 0, .onComplete = [&] { log.push_back("4a tween"); }}, scope);
    runtime.ticker().add(scope, keyOf(this, 1), [&] { log.push_back("3 tick"); });
    clip.onFrame(2, scope, [&] { log.push_back("2 frame"); });
    runtime.input().on(
        button, PointerType::Press, keyOf(this, 2),
        [&](const PointerEvent&) { log.push_back("1 input"); }, scope);
    runtime.input().pushPointerDown({5, 5});
    ticks();
    EXPECT_EQ(log, (std::vector<std::string>{"1 input", "2 frame", "3 tick", "4a tween", "4b timer",
                                             "5 posted"}));
}

TEST_F(RuntimeTest, ATickHandlerAddedInAnyPhaseOfATickFirstRunsOnTheNext) {
    define("Anim", 3);
    Clip& clip = place("Anim");
    ticks();
    Element& button = box(runtime.stage(), "b", 0, 0);
    int fromInput = 0, fromFrame = 0;
    runtime.input().on(
        button, PointerType::Press, keyOf(this, 1),
        [&](const PointerEvent&) {
            // Input and timelines both come before the tick handlers, so this handler is
            // registered before its phase begins and still has to wait a tick.
            runtime.ticker().add(scope, keyOf(this, 2), [&] { ++fromInput; });
        },
        scope);
    clip.onFrame(2, scope,
                 [&] { runtime.ticker().add(scope, keyOf(this, 3), [&] { ++fromFrame; }); });
    runtime.input().pushPointerDown({5, 5});
    ticks();
    EXPECT_EQ(fromInput, 0);
    EXPECT_EQ(fromFrame, 0);
    // No new press is queued and the clip moves on to frame 3, so neither handler is added again
    // and each count is exactly 1.
    ticks();
    EXPECT_EQ(fromInput, 1);
    EXPECT_EQ(fromFrame, 1);
}

TEST_F(RuntimeTest, PostIsSafeFromOtherThreads) {
    std::atomic<int> done{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // The counter can be a plain int because the posted work runs on the ticking thread;
            // the other threads only queue it.
            for (int i = 0; i < 100; ++i) runtime.post([&] { ++ran; });
            ++done;
        });
    // Joining first means all 4 * 100 posts are queued before the single tick that runs them.
    for (std::thread& t : threads) t.join();
    ticks();
    EXPECT_EQ(ran, 400);
}

// A scene that destroys itself from its own click handler, as a home button does.
class Scene : public Clip {
  public:
    Scene(const ClipInit& init, std::vector<std::string>& log) : Clip(init), log_(log) {
        // Both this handler and the click listeners hang on the clip's own scope, so ending that
        // scope silences them before the object itself is destroyed.
        runtime().ticker().add(scope(), keyOf(this, "update"),
                               [this] { log_.push_back("update"); });
        runtime().input().on(
            child("home"), PointerType::Click, keyOf(this, "home"),
            [this](const PointerEvent&) {
                runtime().destroyLater(*this);
                // Reads a member after the request, which is valid only because destruction waits
                // for the end of the tick.
                log_.push_back(alive ? "still alive in handler" : "dead in handler");
            },
            scope());
        // Listens for the same click as the handler above, to show that a scope ended during
        // delivery also stops listeners not yet reached.
        runtime().input().on(
            child("home"), PointerType::Click, keyOf(this, "second"),
            [this](const PointerEvent&) { log_.push_back("second listener"); }, scope());
    }
    ~Scene() override { log_.push_back("destroyed"); }
    bool alive = true;

  private:
    std::vector<std::string>& log_;
};

TEST_F(RuntimeTest, SceneDestroyedFromItsOwnHandlerGoesAtTheEndOfTheTick) {
    defineBox("Button");
    SymbolDef& s = define("Spa", 1);
    s.boundClass = "Spa";
    s.layers.push_back(testing::layer("home", "Button", 1, 1));
    // Must be set before place, since the fixture's factory looks up the bound class when the
    // symbol is created.
    classes["Spa"] = [this](const ClipInit& init) { return std::make_unique<Scene>(init, log); };
    Scene& scene = place<Scene>("Spa");
    Ref<Element> ref = scene.ref();
    ticks();
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
    log.clear();
    runtime.input().pushPointerDown({10, 10});
    // Press and release are queued together, so the click happens within a single tick.
    runtime.input().pushPointerUp({10, 10});
    // Posted work is the last phase, so a reference still alive here shows that destruction comes
    // after every phase.
    runtime.post(
        [&] { log.push_back(ref.get() ? "kept until the end of the tick" : "gone too early"); });
    ticks();
    // Its scope ended at once: no second listener, no update in this tick's phase 3.
    EXPECT_EQ(log, (std::vector<std::string>{"still alive in handler",
                                             "kept until the end of the tick", "destroyed"}));
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(RuntimeTest, DeferDestroyOutsideATickDestroysAtOnce) {
    Element& e = box(runtime.stage(), "e", 0, 0);
    Ref<Element> ref = e.ref();
    runtime.destroyLater(e);
    // With no tick running there is no end to wait for; e must not be used after the call.
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(RuntimeTest, TimelineSkipsClipsDestroyedEarlierInThePhase) {
    define("Anim", 5);
    Clip& first = place("Anim");
    Clip& second = place("Anim");
    ticks();
    // The first clip was placed first and advances first, so the second is removed while the
    // timeline phase still has it ahead.
    first.onFrame(2, scope, [&] { runtime.stage().removeChild(&second); });
    ticks();  // must not advance the destroyed second clip
    EXPECT_EQ(first.currentFrame(), 2);
    EXPECT_EQ(runtime.stage().numChildren(), 1u);
}

}  // namespace
}  // namespace engine
