// The monkey command's promises: a seed and a count of events replay the same game, and a fault
// in the game is reported with the seed and the event count that replays it.

#include "game/app/monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/anim/scope.h"
#include "engine/device/headless/temp_dir.h"
#include "game/app/headless_game.h"

namespace game {
namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
    std::uint64_t ticks = 0;
    std::string picture;  // the screen at the end, as PNG bytes
};

// Something done to the booted game before the monkey plays, in a scope of the test's own.
using Plant = std::function<void(HeadlessGame&, engine::Scope&)>;

Outcome play(std::uint32_t seed, std::int64_t events, const Plant& plant = {}) {
    HeadlessGame game({.contentDir = PELLORIA_CONTENT_DIR});
    engine::Scope planted;
    game.boot();
    if (plant) plant(game, planted);
    std::ostringstream out, err;
    Outcome outcome;
    outcome.status = runMonkey(game, {.seed = seed, .events = events}, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    outcome.ticks = game.runtime().tickCount();
    engine::TempDir folder;
    const auto png = folder.path() / "end.png";
    EXPECT_TRUE(game.screenshot(png.string()));
    std::ifstream file(png, std::ios::binary);
    outcome.picture.assign(std::istreambuf_iterator<char>(file), {});
    return outcome;
}

// The summary without its last part, the peak memory, which the process's history decides.
std::string withoutMemory(const std::string& summary) {
    return summary.substr(0, summary.find(", peak RSS"));
}

TEST(Monkey, TheSameSeedAndCountPlayTheSameGameAndAnotherSeedAnother) {
    const Outcome first = play(7, 300);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("monkey: seed 7, 300 events in "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("peak RSS "), std::string::npos) << first.out;

    const Outcome again = play(7, 300);
    EXPECT_EQ(withoutMemory(again.out), withoutMemory(first.out));
    EXPECT_EQ(again.ticks, first.ticks);
    EXPECT_TRUE(again.picture == first.picture) << "the screens at the end differ";

    const Outcome other = play(8, 300);
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(other.ticks != first.ticks || other.picture != first.picture);
}

// A position turned to NaN in the middle of play, at a fixed moment of the game clock: the
// monkey stops at the event in which it happened, and that count replays it.
TEST(Monkey, AFaultStopsThePlayWithTheSeedAndTheEventThatReplaysIt) {
    const Plant nanPosition = [](HeadlessGame& game, engine::Scope& scope) {
        game.runtime().timers().after(20, scope, [&game] { game.root()->x = std::nan(""); });
    };
    const Outcome failed = play(5, 100000, nanPosition);
    ASSERT_EQ(failed.status, 1) << failed.out;
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("has alpha 1, x nan"), std::string::npos) << failed.err;
    const std::string replay = "monkey: replay with --monkey 5 --events ";
    const std::size_t at = failed.err.find(replay);
    ASSERT_NE(at, std::string::npos) << failed.err;
    const std::int64_t event = std::stoll(failed.err.substr(at + replay.size()));
    EXPECT_NE(failed.err.find("seed 5, event " + std::to_string(event) + " "), std::string::npos)
        << failed.err;

    const Outcome before = play(5, event - 1, nanPosition);
    EXPECT_EQ(before.status, 0) << before.err;
    const Outcome replayed = play(5, event, nanPosition);
    EXPECT_EQ(replayed.status, 1);
    EXPECT_EQ(replayed.err, failed.err);
}

}  // namespace
}  // namespace game
