// The grown-ups' check before every link out: each kind of link waits for it, only the right
// digits open the one link, a wrong digit, the close button and the back key open nothing, a
// stream of random taps never gets through, and its switch in the pop-up for parents.

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "../promo/promo_game.h"
#include "engine/device/headless/temp_dir.h"
#include "game/app/level_select.h"
#include "game/app/parents_gate.h"

namespace game::test {
namespace {

using nlohmann::json;

class Gate : public PromoGame {
  protected:
    engine::Settings gateSettings(bool on, const std::string& storeDir = "") {
        engine::Settings s = settings();
        EXPECT_FALSE(s.set("parents.gate", on ? "true" : "false"));
        EXPECT_FALSE(s.set("random.seed", "20261225"));
        if (!storeDir.empty()) {
            EXPECT_FALSE(s.set("store.dir", storeDir));
        }
        return s;
    }
    // Boots with every feed served and loaded, on the title.
    void bootGuarded(bool on) {
        serveEverything();
        boot(gateSettings(on));
        ASSERT_TRUE(
            deliverUntil([] { return Main::singleton && !Main::singleton->promotionsPending(); }));
        toHost();
    }

    // The check as the automation mode reports it.
    json gate() const { return host().automationState()["gate"]; }
    bool gateOpen() const { return gate()["open"].get<bool>(); }
    // The six digits the open check asks for, in order.
    std::vector<int> digits() const {
        std::vector<int> out;
        for (int number : gate()["question"].get<std::vector<int>>()) {
            out.push_back(number / 10);
            out.push_back(number % 10);
        }
        return out;
    }
    void tapKey(int digit) { driver().click("MainMenu/parentsGate/key_" + std::to_string(digit)); }
    void answer() {
        for (int digit : digits()) tapKey(digit);
    }
};

// One kind of link out: what brings its control on screen, and the tap on it.
struct LinkOut {
    const char* name;
    std::function<void()> reach;
    std::function<void()> tap;
    std::string link;
};

class GateLinks : public Gate {
  protected:
    std::vector<LinkOut> linksOut() {
        auto click = [this](const char* path) { return [this, path] { driver().click(path); }; };
        auto press = [this](const char* path) { return [this, path] { driver().press(path); }; };
        return {
            {"rate page", [] {},
             [this] {
                 host().showRatePopUp();
                 driver().click("MainMenu/ratePop/rate");
             },
             std::string(kStorePage)},
            {"privacy page", click("TitleScreen/mcForParents"),
             click("TitleScreen/forParentsPop/linkTerms"), engine::Settings().privacyUrl()},
            {"more apps", [this] { toLevelSelect(); }, click("LevelSelect/moreApps"),
             std::string(kPublisherPage)},
            {"second promotion pop-up", [] {},
             [this] {
                 host().showXML2();
                 driver().click("MainMenu/xmlAd2/image");
             },
             "https://apps.example/second"},
            {"level select promotion",
             [this] {
                 toLevelSelect();
                 driver().press("LevelSelect/XMLButton");
             },
             press("LevelSelect/INGPop/downloadB"), "market://details?id=com.example.special"},
            {"banner",
             [this] {
                 toLevelSelect();
                 settleBanner();
             },
             click("LevelSelect/bannerAd"), "https://apps.example/banner"},
        };
    }
};

TEST_F(GateLinks, EachLinkOutWaitsForTheRightDigitsAndThenOpensOnce) {
    for (const LinkOut& row : linksOut()) {
        SCOPED_TRACE(row.name);
        bootGuarded(true);
        row.reach();
        row.tap();
        EXPECT_TRUE(opened().empty());
        ASSERT_TRUE(gateOpen());
        EXPECT_TRUE(driver().query("MainMenu/parentsGate").shown);

        // Five right digits and a wrong last one: nothing opens and the check closes.
        std::vector<int> asked = digits();
        for (std::size_t i = 0; i + 1 < asked.size(); ++i) tapKey(asked[i]);
        EXPECT_EQ(gate()["entered"], 5);
        tapKey((asked.back() + 1) % 10);
        EXPECT_FALSE(gateOpen());
        EXPECT_TRUE(opened().empty());

        // Asked again: a new question, and its digits open exactly the one link.
        row.tap();
        ASSERT_TRUE(gateOpen());
        EXPECT_NE(digits(), asked);
        answer();
        EXPECT_FALSE(gateOpen());
        EXPECT_EQ(opened(), std::vector<std::string>{row.link});
        game.reset();
    }
}

TEST_F(GateLinks, OffEveryLinkOpensAtOnceAndTheCheckNeverShows) {
    for (const LinkOut& row : linksOut()) {
        SCOPED_TRACE(row.name);
        bootGuarded(false);
        row.reach();
        row.tap();
        EXPECT_EQ(opened(), std::vector<std::string>{row.link});
        EXPECT_FALSE(gateOpen());
        EXPECT_FALSE(gate()["enabled"].get<bool>());
        game.reset();
    }
}

TEST_F(Gate, TheCloseButtonAndTheBackKeyLeaveItOpeningNothing) {
    bootToTitle(gateSettings(true));
    driver().click("TitleScreen/mcForParents");
    for (int way = 0; way < 2; ++way) {
        driver().click("TitleScreen/forParentsPop/linkTerms");
        ASSERT_TRUE(gateOpen());
        tapKey(digits()[0]);
        if (way == 0) driver().click("MainMenu/parentsGate/close");
        if (way == 1) driver().keyTap(engine::Key::Back);
        EXPECT_FALSE(gateOpen());
        // The back key only leaves the check: no exit prompt behind it.
        EXPECT_FALSE(visible("MainMenu/exitPop"));
        // The keys of a closed check take no taps.
        for (int digit : digits()) tapKey(digit);
        EXPECT_TRUE(opened().empty());
    }
}

TEST_F(Gate, ThousandsOfRandomTapsOverTheCheckNeverOpenALink) {
    bootToTitle(gateSettings(true));
    driver().click("TitleScreen/mcForParents");
    std::mt19937 taps(4242);
    std::uniform_real_distribution<double> x(0, 1280), y(0, 800);
    int asked = 0, mostDigits = 0;
    for (int tap = 0; tap < 10000; ++tap) {
        if (!gateOpen()) {
            // The rate prompt comes up by itself after a while, over the privacy link.
            if (visible("MainMenu/ratePop")) driver().click("MainMenu/ratePop/later");
            driver().click("TitleScreen/forParentsPop/linkTerms");
            ASSERT_TRUE(gateOpen())
                << "after tap " << tap << " " << visible("TitleScreen/forParentsPop");
            ++asked;
        }
        driver().clickAt(driver().designToStage({x(taps), y(taps)}));
        mostDigits = std::max(mostDigits, gate()["entered"].get<int>());
    }
    EXPECT_TRUE(opened().empty());
    // The stream really tried: the check closed on wrong digits hundreds of times.
    EXPECT_GT(asked, 500);
    EXPECT_GE(mostDigits, 2);
    EXPECT_EQ(host().currentFrame(), kTitleFrame);
}

TEST_F(Gate, TheSwitchIsRememberedAndTurningItOffAsksTheCheck) {
    engine::TempDir folder;
    bootToTitle(gateSettings(false, folder.path().string()));
    driver().click("TitleScreen/mcForParents");
    EXPECT_EQ(driver().frame("TitleScreen/forParentsPop/gateSwitch"), 1);
    driver().click("TitleScreen/forParentsPop/gateSwitch");
    EXPECT_EQ(driver().frame("TitleScreen/forParentsPop/gateSwitch"), 2);
    EXPECT_FALSE(gateOpen());  // turning it on asks nothing
    game.reset();

    // The remembered choice wins over the setting.
    bootToTitle(gateSettings(false, folder.path().string()));
    EXPECT_TRUE(gate()["enabled"].get<bool>());
    driver().click("TitleScreen/mcForParents");
    EXPECT_EQ(driver().frame("TitleScreen/forParentsPop/gateSwitch"), 2);
    driver().click("TitleScreen/forParentsPop/gateSwitch");
    ASSERT_TRUE(gateOpen());
    tapKey((digits()[0] + 1) % 10);
    EXPECT_TRUE(gate()["enabled"].get<bool>());
    EXPECT_EQ(driver().frame("TitleScreen/forParentsPop/gateSwitch"), 2);
    driver().click("TitleScreen/forParentsPop/gateSwitch");
    answer();
    EXPECT_FALSE(gate()["enabled"].get<bool>());
    EXPECT_EQ(driver().frame("TitleScreen/forParentsPop/gateSwitch"), 1);
    driver().click("TitleScreen/forParentsPop/linkTerms");
    EXPECT_EQ(opened().size(), 1u);
    game.reset();

    bootToTitle(gateSettings(true, folder.path().string()));
    EXPECT_FALSE(gate()["enabled"].get<bool>());
}

TEST_F(Gate, AStoredValueThatIsNoNumberLeavesTheSetting) {
    engine::TempDir folder;
    { std::ofstream(folder.path() / (std::string(kGateStore) + ".json")) << R"({"gate": "off"})"; }
    bootToTitle(gateSettings(true, folder.path().string()));
    EXPECT_TRUE(gate()["enabled"].get<bool>());
}

TEST_F(Gate, TheQuestionShowsOnItsNumbersAndInWords) {
    bootToTitle(gateSettings(true));
    host().parentsGate().holdLink("https://example.org/a");
    const json state = gate();
    for (int i = 0; i < kGateNumbers; ++i) {
        const int number = state["question"][i];
        EXPECT_GE(number, kGateFirstNumber);
        EXPECT_LE(number, kGateLastNumber);
        EXPECT_EQ(state["words"][i], numberInWords(number));
        EXPECT_EQ(driver().frame("MainMenu/parentsGate/number_" + std::to_string(i + 1)),
                  number - kGateFirstNumber + 1);
    }
    struct Case {
        int number;
        const char* words;
    };
    for (Case c : {Case{10, "ten"}, Case{19, "nineteen"}, Case{20, "twenty"}, Case{42, "forty-two"},
                   Case{99, "ninety-nine"}, Case{9, ""}, Case{100, ""}})
        EXPECT_EQ(numberInWords(c.number), c.words) << c.number;
}

}  // namespace
}  // namespace game::test
