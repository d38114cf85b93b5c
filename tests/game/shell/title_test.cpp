// The title: its start button, the pop-up for parents with the privacy link, and the call to
// showXML 0.3 s after the title is built, which leaving the title at once does not prevent.

#include "engine/content/library.h"
#include "shell_game.h"

namespace game::test {
namespace {

// The host, counting its calls to showXML.
class CountingHost : public MainMenu {
  public:
    // The base class builds the host as usual; this class adds only a reference to the caller's
    // list, so call times stay readable without reaching into the host.
    CountingHost(const engine::ClipInit& init, GameContext& context, std::vector<double>& calls)
        : MainMenu(init, context), calls_(calls) {}
    void showXML() override {
        // The time is noted before the real showXML runs, and the call is then passed on so the
        // host behaves as it does in the game.
        calls_.push_back(runtime().elapsedSeconds());
        MainMenu::showXML();
    }

  private:
    std::vector<double>& calls_;
};

class Title : public ShellGame {
  protected:
    void bootCounting() {
        boot();
        GameContext& context = game->context();
        // The binding has to be in place before skipSplash, because the host is built on the way
        // past the splash; bound later, the plain MainMenu would stand there and no call would be
        // counted.
        game->runtime().content().registry().bind(
            "MainMenu", [this, &context](const engine::ClipInit& init) {
                return std::make_unique<CountingHost>(init, context, showXmlCalls);
            });
        game->skipSplash();
        hostBuiltAt = game->runtime().elapsedSeconds();
        played();
    }
    std::vector<double> showXmlCalls;
    double hostBuiltAt = 0;
};

TEST_F(Title, ShowXmlComesAfterThreeTenthsOfASecondEvenWhenTheTitleIsLeftAtOnce) {
    bootCounting();
    driver().click("TitleScreen/btnStart");
    ASSERT_EQ(host().currentFrame(), kLevelFrame);
    // The click has already left the title, and 0.3 s have not yet passed, so the call is still
    // pending here.
    EXPECT_TRUE(showXmlCalls.empty());
    seconds(1);
    ASSERT_EQ(showXmlCalls.size(), 1u);
    // Half a tick more than one tick is allowed, since both times are read on ticks. At 60 ticks a
    // second that would be 0.025 s.
    EXPECT_NEAR(showXmlCalls[0] - hostBuiltAt, 0.3, 1.5 / game->runtime().tickRate());
}

TEST_F(Title, StartOpensTheLevelSelectWithAClick) {
    bootToTitle();
    driver().click("TitleScreen/btnStart");
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(host().currentLabel(), "LevelScreen");
    EXPECT_NE(dynamic_cast<LevelSelect*>(host().currentScene()), nullptr);
}

TEST_F(Title, TheParentsPopUpOpensClosesAndOpensThePrivacyPageAsOftenAsAsked) {
    engine::Settings settings;
    ASSERT_FALSE(settings.set("privacy.url", "https://example.org/privacy"));
    bootToTitle(settings);
    EXPECT_FALSE(visible("TitleScreen/forParentsPop"));
    for (int round = 0; round < 2; ++round) {
        driver().click("TitleScreen/mcForParents");
        EXPECT_TRUE(visible("TitleScreen/forParentsPop"));
        driver().click("TitleScreen/forParentsPop/linkTerms");
        EXPECT_TRUE(visible("TitleScreen/forParentsPop"));
        // Each round expects exactly one link, so the first round's link must be gone from the
        // list by the second.
        EXPECT_EQ(game->devices().opener().openedLinks(),
                  std::vector<std::string>{"https://example.org/privacy"});
        driver().click("TitleScreen/forParentsPop/close");
        EXPECT_FALSE(visible("TitleScreen/forParentsPop"));
        EXPECT_EQ(played(), (std::vector<std::string>{"Click", "Click", "Click"}));
    }
    EXPECT_EQ(host().currentFrame(), kTitleFrame);
    EXPECT_FALSE(visible("MainMenu/ratePop"));
}

}  // namespace
}  // namespace game::test
