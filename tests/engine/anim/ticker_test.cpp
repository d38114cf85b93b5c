/*
 * Checks the ticker on its own, with run() called by hand as one tick. A handler is identified by
 * its key, an owner with a method or a keyOf() value, and a second add under a live key returns
 * false. The other tests change the list from inside a running handler.
 */
#include "engine/anim/ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Scene {
    int updates = 0;
    void update() { ++updates; }
    void other() {}
};

TEST(Ticker, SameKeyTwiceHasNoFurtherEffect) {
    Ticker ticker;
    Scope scope;
    Scene scene;
    EXPECT_TRUE(ticker.add(scope, &scene, &Scene::update));
    EXPECT_FALSE(ticker.add(scope, &scene, &Scene::update));
    EXPECT_TRUE(ticker.add(scope, &scene, &Scene::other));  // another method: another key
    Scene second;
    EXPECT_TRUE(ticker.add(scope, &second, &Scene::update));  // another owner: another key
    ticker.run();
    EXPECT_EQ(scene.updates, 1);
    EXPECT_EQ(second.updates, 1);
    EXPECT_TRUE(ticker.has(&scene, &Scene::update));
    ticker.remove(&scene, &Scene::update);
    EXPECT_FALSE(ticker.has(&scene, &Scene::update));
    ticker.run();
    EXPECT_EQ(scene.updates, 1);
}

TEST(Ticker, AddedDuringATickRunsNextTickAndRemovalIsImmediate) {
    Ticker ticker;
    Scope scope;
    std::vector<std::string> log;
    ticker.add(scope, keyOf(&log, "a"), [&] {
        log.push_back("a");
        // The second run calls this add again while "late" is still registered, so it changes
        // nothing and "late" is logged once.
        ticker.add(scope, keyOf(&log, "late"), [&] { log.push_back("late"); });
        ticker.remove(keyOf(&log, "b"));
    });
    ticker.add(scope, keyOf(&log, "b"), [&] { log.push_back("b"); });
    ticker.run();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    ticker.run();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(Ticker, HandlerMayRemoveAndReAddItself) {
    Ticker ticker;
    Scope scope;
    int runs = 0;
    // The type is spelled out because the lambda names itself. A handler re-added during a run
    // waits for the next one; otherwise this would never finish.
    std::function<void()> self = [&] {
        ++runs;
        ticker.remove(keyOf(&runs, 1));
        ticker.add(scope, keyOf(&runs, 1), self);
    };
    ticker.add(scope, keyOf(&runs, 1), self);
    ticker.run();
    ticker.run();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ticker.size(), 1u);
}

}  // namespace
}  // namespace engine
