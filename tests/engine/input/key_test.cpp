/*
 * Checks how one tick hands queued keys to handlers and reports the Back presses and releases that
 * no handler prevented. Handlers are registered under a key of their own, which also removes them;
 * downs and ups are counted apart.
 */
#include <gtest/gtest.h>

#include "../runtime/core_fixture.h"

namespace engine {
namespace {

using testing::CoreFixture;

class KeyTest : public CoreFixture {
  protected:
    Scope scope;
};

TEST_F(KeyTest, BackDefaultRunsUnlessAHandlerPreventsIt) {
    runtime.input().pushKeyDown(Key::Back);
    runtime.input().pushKeyUp(Key::Back);
    InputOutcome none = runtime.tick();
    EXPECT_EQ(none.backDownsUnhandled, 1);
    EXPECT_EQ(none.backUpsUnhandled, 1);

    int downs = 0, ups = 0;
    runtime.input().onKeyDown(
        keyOf(this, 1),
        [&](KeyEvent& e) {
            ++downs;
            if (e.key == Key::Back) e.preventDefault();
        },
        scope);
    runtime.input().onKeyUp(
        keyOf(this, 2), [&](KeyEvent&) { ++ups; }, scope);
    // The first handler under a key stays and this one is ignored, so ups ends at 1 and not at 100
    // or 101.
    runtime.input().onKeyUp(
        keyOf(this, 2), [&](KeyEvent&) { ups += 100; }, scope);  // same key
    runtime.input().pushKeyDown(Key::Back);
    runtime.input().pushKeyUp(Key::Back);
    runtime.input().pushKeyDown(Key::Other, 65);
    InputOutcome some = runtime.tick();
    EXPECT_EQ(some.backDownsUnhandled, 0);
    EXPECT_EQ(some.backUpsUnhandled, 1);  // the up handler did not prevent it
    // The handler hears both Back and Key::Other, though only Back can enter the unhandled count.
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);

    runtime.input().offKeyDown(keyOf(this, 1));
    runtime.input().pushKeyDown(Key::Back);
    EXPECT_EQ(runtime.tick().backDownsUnhandled, 1);
}

}  // namespace
}  // namespace engine
