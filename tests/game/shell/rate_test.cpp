// The rate prompt and the game's one stored value: the countdown of 5400 ticks, the title's
// button, "later", "rate" and the store that remembers it across runs.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/headless/temp_dir.h"
#include "shell_game.h"

namespace game::test {
namespace {

class Rate : public ShellGame {
  protected:
    // Ticks until the countdown stands at `count` (it counts one a tick while it runs).
    void countTo(int count) {
        for (int i = 0; i < 2 * kRateCountdownTicks && host().rateCountDown < count; ++i) ticks(1);
        ASSERT_EQ(host().rateCountDown, count);
    }
};

TEST_F(Rate, ThePromptComesUpByItselfExactlyWhenTheCountReaches5400) {
    bootToTitle();
    countTo(kRateCountdownTicks - 1);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    EXPECT_EQ(count(played(), "Click"), 0);
    ticks(1);
    EXPECT_TRUE(visible("MainMenu/ratePop"));
    EXPECT_EQ(count(played(), "Click"), 1);
    EXPECT_EQ(host().rateCountDown, 0);
    EXPECT_TRUE(host().currentSesionShowed);
    EXPECT_FALSE(host().rateCountdownRunning());

    // "later": the countdown runs on, but the prompt does not come by itself again in this run.
    driver().click("MainMenu/ratePop/later");
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    EXPECT_TRUE(host().rateCountdownRunning());
    ticks(kRateCountdownTicks + 10);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    // The title's button still opens it.
    driver().click("TitleScreen/rateButton");
    EXPECT_TRUE(visible("MainMenu/ratePop"));
}

TEST_F(Rate, LaterAfterTheTitlesButtonContinuesTheCountFromWhereItPaused) {
    bootToTitle();
    countTo(999);
    driver().click("TitleScreen/rateButton");  // the press's tick still counts
    EXPECT_TRUE(visible("MainMenu/ratePop"));
    EXPECT_EQ(count(played(), "Click"), 1);
    EXPECT_EQ(host().rateCountDown, 1000);
    ticks(300);
    EXPECT_EQ(host().rateCountDown, 1000);
    driver().click("MainMenu/ratePop/close");
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    EXPECT_EQ(host().rateCountDown, 1000);  // the countdown starts again on the next tick
    countTo(kRateCountdownTicks - 1);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    ticks(1);
    EXPECT_TRUE(visible("MainMenu/ratePop"));
    EXPECT_TRUE(host().currentSesionShowed);
}

TEST_F(Rate, LeavingThePromptByASceneChangeLeavesTheCountdownStopped) {
    bootToTitle();
    driver().click("TitleScreen/rateButton");
    host().showScene(kLevelFrame);
    ticks(1);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    const int stoppedAt = host().rateCountDown;
    ticks(kRateCountdownTicks + 1);
    EXPECT_EQ(host().rateCountDown, stoppedAt);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
}

TEST_F(Rate, ARatingIsRememberedAcrossARestart) {
    engine::TempDir folder;
    engine::Settings settings;
    ASSERT_FALSE(settings.set("store.dir", folder.path().string()));
    bootToTitle(settings);
    EXPECT_EQ(host().showRate, 0);
    driver().click("TitleScreen/rateButton");
    played();
    driver().click("MainMenu/ratePop/rate");
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    EXPECT_EQ(game->devices().opener().openedLinks(),
              std::vector<std::string>{std::string(kStorePage)});
    EXPECT_EQ(host().showRate, 1);
    const std::filesystem::path file = game->devices().store().fileOf(kRateStore);
    ASSERT_TRUE(std::filesystem::exists(file));
    game.reset();

    bootToTitle(settings);
    EXPECT_EQ(host().showRate, 1);
    ticks(kRateCountdownTicks + 10);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
    EXPECT_FALSE(host().currentSesionShowed);
    // Rating again opens the page again; the stored value stays 1.
    driver().click("TitleScreen/rateButton");
    EXPECT_TRUE(visible("MainMenu/ratePop"));
    driver().click("MainMenu/ratePop/rate");
    EXPECT_EQ(game->devices().opener().openedLinks().size(), 1u);
    const engine::StoreData stored = game->devices().store().read(kRateStore);
    ASSERT_TRUE(stored.count(std::string(kRateKey)));
    EXPECT_EQ(std::get<double>(stored.at(std::string(kRateKey))), 1);
}

TEST_F(Rate, AStoreWithoutTheKeyOrWithZeroReadsAsNotRated) {
    for (const char* contents : {"{}", "{\"showRate\": 0}", "{\"other\": 1}"}) {
        engine::TempDir folder;
        { std::ofstream(folder.path() / (std::string(kRateStore) + ".json")) << contents; }
        engine::Settings settings;
        ASSERT_FALSE(settings.set("store.dir", folder.path().string()));
        bootToTitle(settings);
        EXPECT_EQ(host().showRate, 0) << contents;
        game.reset();
    }
}

}  // namespace
}  // namespace game::test
