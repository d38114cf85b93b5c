// The monkey command's promises: a seed and a count of events replay the same game, and a fault
// in the game is reported with the seed and the event count that replays it.

#include "game/app/monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/anim/scope.h"
#include "engine/device/headless/temp_dir.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_flags.h"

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

// Faults planted in the game from outside: the monkey stops at the event in which each came,
// names it, and that count of events replays it.
struct PlantedFault {
    const char* name;
    Plant plant;
    const char* says;
};

// A position turned to NaN at a fixed moment of the game clock.
void nanPosition(HeadlessGame& game, engine::Scope& scope) {
    game.runtime().timers().after(20, scope, [&game] { game.root()->x = std::nan(""); });
}

// The step flags of a visit cleared once one has stood set for 5 s.
void clearedStepFlags(HeadlessGame& game, engine::Scope& scope) {
    struct Watch {
        const SalonScene* scene = nullptr;
        std::uint64_t since = 0;
    };
    auto watch = std::make_shared<Watch>();
    game.runtime().ticker().add(scope, engine::keyOf(watch.get(), "clear"), [&game, watch] {
        const MainMenu* host = MainMenu::singleton;
        auto* salon = host ? dynamic_cast<SalonScene*>(host->currentScene()) : nullptr;
        const std::uint64_t now = game.runtime().tickCount();
        const bool anySet = salon && salon->stepsUsed.sum(0, salon->stepsUsed.size() - 1) > 0;
        if (!anySet || salon != watch->scene) {
            watch->scene = anySet ? salon : nullptr;
            watch->since = now;
        } else if (now - watch->since >= 300) {
            salon->stepsUsed = StepFlags(salon->stepsUsed.size());
        }
    });
}

TEST(Monkey, AFaultStopsThePlayWithTheSeedAndTheEventThatReplaysIt) {
    for (const PlantedFault& fault : {
             PlantedFault{"a NaN position", nanPosition, "Main has alpha 1, x nan"},
             PlantedFault{"cleared step flags", clearedStepFlags, "returned to 0"},
         }) {
        SCOPED_TRACE(fault.name);
        const Outcome failed = play(5, 6000, fault.plant);
        ASSERT_EQ(failed.status, 1) << failed.out;
        EXPECT_EQ(failed.out, "");
        EXPECT_NE(failed.err.find(fault.says), std::string::npos) << failed.err;
        const std::string replay = "monkey: replay with --monkey 5 --events ";
        const std::size_t at = failed.err.find(replay);
        ASSERT_NE(at, std::string::npos) << failed.err;
        const std::int64_t event = std::stoll(failed.err.substr(at + replay.size()));
        EXPECT_NE(failed.err.find("seed 5, event " + std::to_string(event) + " "),
                  std::string::npos)
            << failed.err;

        const Outcome before = play(5, event - 1, fault.plant);
        EXPECT_EQ(before.status, 0) << before.err;
        const Outcome replayed = play(5, event, fault.plant);
        EXPECT_EQ(replayed.status, 1);
        EXPECT_EQ(replayed.err, failed.err);
    }
}

}  // namespace
}  // namespace game
