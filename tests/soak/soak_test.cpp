// Every screen under a random finger for thousands of ticks: nothing crashes, the invariants of
// each moment hold, and visits leave nothing behind. One screen per case, so they run side by
// side. PELLORIA_SOAK_SEED and PELLORIA_SOAK_TICKS (ticks per round) play other or longer games.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/app/monkey.h"
#include "game/app/stations.h"

namespace game {
namespace {

// Ticks of random play before the first resting sample, and in each round after it.
constexpr int kWarmUpTicks = 6000;
constexpr int kRoundTicks = 5000;
constexpr int kRounds = 4;
constexpr std::uint32_t kSeed = 1;

// The monkey's failures as the test's own.
class TestReporter : public MonkeyReporter {
  public:
    void fail(const std::string& what) override { ADD_FAILURE() << what; }
    bool failed() const override { return ::testing::Test::HasFailure(); }
};

std::uint32_t envNumber(const char* name, std::uint32_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

// The same screen plays the same game on every run; the seed tells the screens apart.
std::uint32_t seedFor(const std::string& screen) {
    std::uint32_t seed = envNumber("PELLORIA_SOAK_SEED", kSeed);
    for (char c : screen) seed = seed * 31 + static_cast<unsigned char>(c);
    return seed;
}

class Soak : public ::testing::TestWithParam<MonkeyScreen> {
  protected:
    void SetUp() override {
        game = std::make_unique<HeadlessGame>(HeadlessGameDef{.contentDir = PELLORIA_CONTENT_DIR,
                                                              .width = GetParam().width,
                                                              .height = GetParam().height});
        game->boot();
        game->skipSplash();
        ASSERT_NE(MainMenu::singleton, nullptr);
    }
    std::unique_ptr<HeadlessGame> game;
};

TEST_P(Soak, RandomInputKeepsEveryInvariantAndVisitsLeaveNothingBehind) {
    const MonkeyScreen& screen = GetParam();
    const int roundTicks = static_cast<int>(envNumber("PELLORIA_SOAK_TICKS", kRoundTicks));
    SCOPED_TRACE(
        "replay with PELLORIA_SOAK_SEED=" + std::to_string(envNumber("PELLORIA_SOAK_SEED", kSeed)) +
        " PELLORIA_SOAK_TICKS=" + std::to_string(roundTicks) + " --gtest_filter=*/" + screen.name);
    TestReporter reporter;
    MonkeyPlayer player(*game, screen, seedFor(screen.name), reporter);
    player.enter();
    player.play(kWarmUpTicks);
    ASSERT_FALSE(HasFailure());
    std::vector<RestSample> rests{player.rest()};
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        player.play(roundTicks);
        rests.push_back(player.rest());
    }
    ASSERT_FALSE(HasFailure());

    for (std::size_t i = 0; i < rests.size(); ++i) {
        EXPECT_EQ(growthSince(rests.front(), rests[i]), "") << "rest " << i;
    }
    RecordProperty("events", static_cast<int>(player.eventsPlayed()));
    RecordProperty("ticks", static_cast<int>(player.tick()));
    RecordProperty("events_dragging", static_cast<int>(player.eventsDragging()));
}

// The title, the level select, every row of the station table, and the relay.
std::vector<MonkeyScreen> soakScreens() {
    std::vector<MonkeyScreen> screens{MonkeyScreen{.name = "Title", .frame = kTitleFrame},
                                      MonkeyScreen{.name = "LevelScreen", .frame = kLevelFrame}};
    for (const Station& station : stations()) {
        screens.push_back(
            MonkeyScreen{.name = std::string(station.label), .label = std::string(station.label)});
    }
    // On a phone's wider screen, stretched: every station in turn.
    screens.push_back(MonkeyScreen{.name = "Relay", .relay = true, .width = 2400, .height = 1080});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, Soak, ::testing::ValuesIn(soakScreens()),
                         [](const ::testing::TestParamInfo<MonkeyScreen>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace game
