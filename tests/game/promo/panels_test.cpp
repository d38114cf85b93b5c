// The promotion panels: the host's second pop-up across scenes, the level select's button and
// pop-up with their presses, the banner, and links from a feed that are never opened.

#include "promo_game.h"

namespace game::test {
namespace {

class PanelsTest : public PromoGame {};

TEST_F(PanelsTest, SecondPopUpStaysUpAcrossScenesAndComesBackWithEveryCall) {
    serveEverything();
    bootWithFeeds();
    toLevelSelect();
    host().showScene("Spa");
    // As the Makeup station does as its construction's last step, through the context's host.
    game->context().host->showXML2();
    ASSERT_TRUE(visible("MainMenu/xmlAd2"));
    EXPECT_DOUBLE_EQ(driver().scaleX("MainMenu/xmlAd2/image"), 1.32);
    EXPECT_DOUBLE_EQ(driver().scaleY("MainMenu/xmlAd2/image"), 1.25);
    // No frame rule hides it: the replay relay, the level select, another station.
    host().replyGame("Spa");
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
    host().showScene(kLevelFrame);
    ticks(2);
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
    host().showScene("Hair");
    ticks(2);
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
    EXPECT_EQ(pictureAt("MainMenu/xmlAd2/image"), std::make_pair(8, 6));

    driver().click("MainMenu/xmlAd2/close");
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    EXPECT_TRUE(opened().empty());
    host().showXML2();
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
    driver().click("MainMenu/xmlAd2/image");
    EXPECT_EQ(opened(), std::vector<std::string>{"https://apps.example/second"});
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    EXPECT_TRUE(played().empty());
}

// The Makeup station itself asks for the pop-up at the end of its construction: every visit
// brings it back once it was closed, and it stays up through the other screens.
TEST_F(PanelsTest, EveryMakeupVisitBringsTheSecondPopUpBack) {
    serveEverything();
    bootWithFeeds();
    toLevelSelect();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        host().showScene("Makeup");
        ticks(2);
        ASSERT_TRUE(visible("MainMenu/xmlAd2"));
        host().showScene(kLevelFrame);
        ticks(2);
        EXPECT_TRUE(visible("MainMenu/xmlAd2"));
        driver().click("MainMenu/xmlAd2/close");
        EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    }
    host().replyGame("Makeup");
    ticks(30);
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
}

TEST_F(PanelsTest, LevelSelectButtonAndPopUpAnswerPressesAndMoveToEveryNewLevelSelect) {
    serveEverything();
    bootWithFeeds();
    toLevelSelect();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_TRUE(visible("LevelSelect/XMLButton"));
        EXPECT_TRUE(driver().query("LevelSelect/XMLButton").playing);
        EXPECT_FALSE(visible("LevelSelect/INGPop"));
        EXPECT_EQ(pictureAt("LevelSelect/XMLButton/butImage"), std::make_pair(8, 6));
        EXPECT_EQ(pictureAt("LevelSelect/INGPop/imageAd"), std::make_pair(8, 6));

        driver().press("LevelSelect/XMLButton");  // a press, before any release
        EXPECT_TRUE(visible("LevelSelect/INGPop"));
        driver().release("LevelSelect/XMLButton");
        driver().click("LevelSelect/INGPop/downloadB");
        driver().click("LevelSelect/INGPop/downloadB");
        driver().press("LevelSelect/INGPop/imageAd");
        driver().release("LevelSelect/INGPop/imageAd");
        EXPECT_EQ(opened(), std::vector<std::string>(3, "market://details?id=com.example.special"));
        EXPECT_TRUE(visible("LevelSelect/INGPop"));
        driver().press("LevelSelect/INGPop/close");
        EXPECT_FALSE(visible("LevelSelect/INGPop"));
        EXPECT_TRUE(played().empty());
        revisitLevelSelect();
    }
}

TEST_F(PanelsTest, BannerShowsWithItsPictureAndFetchesAnewInEveryLevelSelect) {
    serveEverything();
    bootWithFeeds();
    toLevelSelect();
    settleBanner();
    ASSERT_TRUE(visible("LevelSelect/bannerAd"));
    EXPECT_TRUE(driver().query("LevelSelect/bannerAd").playing);
    EXPECT_EQ(pictureAt("LevelSelect/bannerAd/image"), std::make_pair(30, 10));
    driver().click("LevelSelect/bannerAd");
    EXPECT_EQ(opened(), std::vector<std::string>{"https://apps.example/banner"});

    // Held back, the new picture cannot arrive within the revisit's ticks on a fast machine.
    server.hold("/p/banner.png");
    revisitLevelSelect();
    EXPECT_FALSE(visible("LevelSelect/bannerAd"));  // hidden until its own picture is here
    server.release("/p/banner.png");
    settleBanner();
    EXPECT_TRUE(visible("LevelSelect/bannerAd"));
    EXPECT_EQ(server.requests(std::string(kBannerFeedPath)), 2);
    EXPECT_EQ(server.requests("/p/banner.png"), 2);
}

TEST_F(PanelsTest, PicturesThatFailLeaveTheirPlacesEmpty) {
    serveEverything();
    for (const char* path : {"/p/special.png", "/p/button.png", "/p/banner.png"})
        server.route(path, {.bytes = LoopbackServer::ok("not a picture", "image/png")});
    bootWithFeeds();
    toLevelSelect();
    settleBanner();
    // The button and its pop-up show without their pictures; the banner stays hidden.
    EXPECT_TRUE(visible("LevelSelect/XMLButton"));
    EXPECT_EQ(pictureAt("LevelSelect/XMLButton/butImage"), std::make_pair(0, 0));
    EXPECT_FALSE(visible("LevelSelect/bannerAd"));
}

// Taps every promotion whose feed links to `link` (the host's second pop-up, the level select's
// pop-up and its picture, the banner), each shown first; returns what was opened.
class FeedLinksTest : public PromoGame {
  protected:
    std::vector<std::string> tapEveryPromotionLinkingTo(const std::string& link) {
        serveEverything();
        serve(kSecondFeedPath, feed("Yes", server.url("/p/second.png"), link));
        serve(kSpecialFeedPath,
              feed("Yes", server.url("/p/special.png"), link, server.url("/p/button.png")));
        serve(kBannerFeedPath, bannerFeed("Yes", server.url("/p/banner.png"), link));
        bootWithFeeds();
        toLevelSelect();
        settleBanner();
        host().showXML2();
        EXPECT_TRUE(visible("MainMenu/xmlAd2"));
        driver().click("MainMenu/xmlAd2/image");
        driver().press("LevelSelect/XMLButton");
        EXPECT_TRUE(visible("LevelSelect/INGPop"));
        driver().press("LevelSelect/INGPop/downloadB");
        driver().press("LevelSelect/INGPop/imageAd");
        driver().press("LevelSelect/INGPop/close");
        EXPECT_TRUE(visible("LevelSelect/bannerAd"));
        driver().click("LevelSelect/bannerAd");
        return opened();
    }
};

// The policy's whole table is in feed_rules_test.cpp; these go through every tap.
TEST_F(FeedLinksTest, HostileLinksAreNeverOpened) {
    for (const char* link : {"  JavaScript:alert(1)", "intent://x#Intent;scheme=evil;end",
                             "%6Aavascript:alert(1)", "https:///etc/passwd"}) {
        SCOPED_TRACE(link);
        EXPECT_TRUE(tapEveryPromotionLinkingTo(link).empty());
        game.reset();
    }
}

TEST_F(FeedLinksTest, LinksOpenTrimmedWithTheirSchemeInLowerCase) {
    EXPECT_EQ(tapEveryPromotionLinkingTo("\n    HTTPS://apps.example/a\n  "),
              std::vector<std::string>(4, "https://apps.example/a"));
}

TEST_F(PanelsTest, PicturesFromHostileAddressesAreNeverFetched) {
    serveEverything();
    serve(kSpecialFeedPath, feed("Yes", "file:///etc/passwd", "https://apps.example/special",
                                 " data:image/png;base64,iVBORw0KGgo="));
    bootWithFeeds();
    EXPECT_FALSE(main().loaderExtra->hasPicture() || main().loaderButtonExtra->hasPicture());
    EXPECT_FALSE(main().loaderExtra->pending() || main().loaderButtonExtra->pending());
}

}  // namespace
}  // namespace game::test
