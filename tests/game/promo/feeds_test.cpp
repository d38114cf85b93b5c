// Main's three feed loads against a real server on loopback: what arrives, what counts as
// absent, and loads that finish at any moment relative to the scenes.

#include "promo_game.h"

namespace game::test {
namespace {

// Boots the whole game against a loopback server and follows Main's three feeds from request to
// panel. A test sets the server's routes and holds first and boots afterwards, since Main's loads
// run during the splash; ticking the frame loop delivers their results. Main keeps its feeds and
// picture loaders across scenes, while the level select's banner loads its own on each visit, so
// checks on the banner wait with settleBanner first. Two parameterised suites repeat the walk with
// other ShowAd values and with broken answers.
class FeedsTest : public PromoGame {};

TEST_F(FeedsTest, AllFeedsPresentFillMainOnceAndPlaceTheHostsPictures) {
    serveEverything();
    bootWithFeeds();
    ASSERT_TRUE(main().myXML && main().myXML2 && main().myXMLExtra);
    EXPECT_TRUE(main().imageLoader->hasPicture());
    EXPECT_TRUE(main().loaderButtonExtra->hasPicture());
    // The host's pop-ups hold their pictures but stay hidden until asked for.
    EXPECT_EQ(pictureAt("MainMenu/xmlAd2/image"), std::make_pair(8, 6));
    EXPECT_EQ(pictureAt("MainMenu/xmlAd/image"), std::make_pair(8, 6));
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    // showXML, 0.3 s after the title: "xmlAd" stays hidden and loses its "close".
    seconds(0.5);
    EXPECT_FALSE(visible("MainMenu/xmlAd"));
    EXPECT_FALSE(visible("MainMenu/xmlAd/close"));
    // Leaves the level select for a station and comes back. Main's feeds and the second picture
    // must still have been requested just once, unlike the banner's, which are fetched anew.
    toLevelSelect();
    host().showScene("Spa");
    host().showScene("LevelScreen");
    seconds(1);
    for (std::string_view path : {kFirstFeedPath, kSecondFeedPath, kSpecialFeedPath})
        EXPECT_EQ(server.requests(std::string(path)), 1) << path;
    EXPECT_EQ(server.requests("/p/second.png"), 1);
    // toHost emptied the list of sounds at the end of the boot, so this covers what has started
    // since then.
    EXPECT_TRUE(played().empty());
}

TEST_F(FeedsTest, WithoutAServerNothingPromotionalShows) {
    // Borrows a port from a server that is gone at the end of the block, so that nobody listens
    // there. The fixture's own server still runs, but the game is given the other address.
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.port();
    }
    bootWithFeeds("http://127.0.0.1:" + std::to_string(closedPort));
    EXPECT_FALSE(main().myXML || main().myXML2 || main().myXMLExtra);
    seconds(0.5);
    EXPECT_TRUE(visible("MainMenu/xmlAd/close"));  // showXML did nothing
    host().showXML2();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    toLevelSelect();
    // Without this wait the banner could be hidden merely because its load is still under way.
    settleBanner();
    EXPECT_FALSE(visible("LevelSelect/XMLButton"));
    EXPECT_FALSE(visible("LevelSelect/INGPop"));
    EXPECT_FALSE(visible("LevelSelect/bannerAd"));
    EXPECT_FALSE(driver().query("LevelSelect/XMLButton").playing);
}

TEST_F(FeedsTest, ASecondFeedArrivingAfterTheHostShowsOnlyWithItsPicture) {
    serveEverything();
    // Holds must be in place before the boot, or the answers would already be out.
    // bootWithLateFeeds allows a load 60 s instead of 800 ms, so that a held answer does not time
    // out first.
    server.hold(std::string(kSecondFeedPath));
    server.hold("/p/second.png");
    bootWithLateFeeds();
    ASSERT_FALSE(main().myXML2);
    server.release(std::string(kSecondFeedPath));
    ASSERT_TRUE(deliverUntil([&] { return main().myXML2.has_value(); }));
    // The feed is here, its picture is not: an empty frame whose tap opens a link never shows.
    host().showXML2();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    server.release("/p/second.png");
    ASSERT_TRUE(deliverUntil([&] { return main().imageLoader2->hasPicture(); }));
    // Asks again, because the earlier call came before the picture and showed nothing.
    host().showXML2();
    EXPECT_TRUE(visible("MainMenu/xmlAd2"));
    EXPECT_EQ(pictureAt("MainMenu/xmlAd2/image"), std::make_pair(8, 6));
}

TEST_F(FeedsTest, ASecondFeedWhosePictureFailsNeverShows) {
    serveEverything();
    // Set after serveEverything, which routes a good picture to the same path. The feed itself
    // still counts, so the failed picture alone keeps the pop-up hidden.
    server.route("/p/second.png", {.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"});
    bootWithFeeds();
    ASSERT_TRUE(main().myXML2);
    host().showXML2();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
}

TEST_F(FeedsTest, ASpecialFeedArrivingAfterTheFirstLevelSelectShowsFromTheNextVisit) {
    serveEverything();
    server.hold(std::string(kSpecialFeedPath));
    bootWithLateFeeds();
    toLevelSelect();
    server.release(std::string(kSpecialFeedPath));
    // Waits for the pictures as well as the feed, so the button is not hidden below for want of
    // one: the level select already on screen is not updated, and only the new one made by the
    // revisit shows it.
    ASSERT_TRUE(deliverUntil([&] { return main().loaderExtra && !main().promotionsPending(); }));
    EXPECT_FALSE(visible("LevelSelect/XMLButton"));
    revisitLevelSelect();
    EXPECT_TRUE(visible("LevelSelect/XMLButton"));
    EXPECT_TRUE(driver().query("LevelSelect/XMLButton").playing);
    EXPECT_EQ(pictureAt("LevelSelect/XMLButton/butImage"), std::make_pair(8, 6));
}

// A value other than "Yes" hides every promotion; the pictures are still fetched.
class ShowAdTest : public PromoGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShowAdTest, OnlyYesShows) {
    serveEverything();
    const std::string show = GetParam();
    serve(kFirstFeedPath, feed(show, server.url("/p/first.png"), "https://apps.example/first"));
    serve(kSecondFeedPath, feed(show, server.url("/p/second.png"), "https://apps.example/second"));
    serve(kSpecialFeedPath, feed(show, server.url("/p/special.png"), "https://apps.example/special",
                                 server.url("/p/button.png")));
    serve(kBannerFeedPath,
          bannerFeed(show, server.url("/p/banner.png"), "https://apps.example/banner"));
    bootWithFeeds();
    // The feed was parsed and its picture arrived, so the ShowAd value alone hides the pop-up
    // below.
    ASSERT_TRUE(main().myXML2 && main().imageLoader2->hasPicture());
    seconds(0.5);
    EXPECT_TRUE(visible("MainMenu/xmlAd/close"));
    host().showXML2();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    toLevelSelect();
    settleBanner();
    EXPECT_FALSE(visible("LevelSelect/XMLButton"));
    EXPECT_FALSE(visible("LevelSelect/bannerAd"));
    // The banner differs from Main's feeds here: when it is not to be shown, its picture is not
    // even requested.
    EXPECT_EQ(server.requests("/p/banner.png"), 0);
}

// Near misses in letter case and outer spaces show that the comparison is exact, without the
// trimming that links get. The cases go by number, as values with spaces cannot serve as gtest
// names.
INSTANTIATE_TEST_SUITE_P(Values, ShowAdTest,
                         ::testing::Values("yes", "YES", "No", " Yes", "Yes ", ""));

// `reply` is the raw HTTP answer, status line and headers included, so a case can break the
// transport as well as the document.
struct BrokenFeed {
    const char* name;
    LoopbackServer::Reply reply;
};

// Every feed served broken the same way: none of them counts, nothing shows, nothing crashes.
class BrokenFeedTest : public PromoGame, public ::testing::WithParamInterface<BrokenFeed> {};

TEST_P(BrokenFeedTest, CountsAsAbsent) {
    serveEverything();
    for (std::string_view path :
         {kFirstFeedPath, kSecondFeedPath, kSpecialFeedPath, kBannerFeedPath})
        server.route(std::string(path), GetParam().reply);
    // In the Stalled case this waits out the 800 ms load limit from settings, well within
    // deliverUntil's 10 s; settleBanner later does the same for the banner's feed.
    bootWithFeeds();
    EXPECT_FALSE(main().myXML || main().myXML2 || main().myXMLExtra);
    host().showXML2();
    EXPECT_FALSE(visible("MainMenu/xmlAd2"));
    toLevelSelect();
    settleBanner();
    EXPECT_FALSE(visible("LevelSelect/XMLButton"));
    EXPECT_FALSE(visible("LevelSelect/bannerAd"));
}

// One body for all four feed paths: ShowAd and ShowBanner both say Yes, so no feed is hidden by
// its own flag. It has no root element; the caller wraps it in one.
std::string everyFeedElement() {
    return "<ShowAd>Yes</ShowAd><ImageAd>http://127.0.0.1:1/p.png</ImageAd><LinkAd>https://"
           "a.example/</LinkAd>"
           "<ShowBanner>Yes</ShowBanner><ThumbBanner>http://127.0.0.1:1/p.png</ThumbBanner>";
}

// Nests `levels` w elements without counting a root, unlike nested in feed_rules_test.cpp:
// deep(40) inside the ad root reaches level 41, which must stay above kFeedMaxDepth for the
// TooDeep case to hold.
std::string deep(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) open += "<w>", close += "</w>";
    return open + close;
}

// Malformed closes its ad root under another name. Oversized pads with kFeedMaxBytes spaces, so
// the tags carry it over the limit. Stalled promises 500 bytes, sends 15 and then goes silent, so
// the load ends only by its timeout. NotFound is a complete answer that its status alone makes
// count as absent.
INSTANTIATE_TEST_SUITE_P(
    Feeds, BrokenFeedTest,
    ::testing::Values(
        BrokenFeed{"Malformed",
                   {.bytes = LoopbackServer::ok("<ad>" + everyFeedElement() + "</a>")}},
        BrokenFeed{"Doctype",
                   {.bytes = LoopbackServer::ok(
                        "<?xml version=\"1.0\"?><!DOCTYPE ad [<!ENTITY e \"Yes\">]><ad>" +
                        everyFeedElement() + "</ad>")}},
        BrokenFeed{"Oversized",
                   {.bytes = LoopbackServer::ok("<ad>" + everyFeedElement() + "<pad>" +
                                                std::string(kFeedMaxBytes, ' ') + "</pad></ad>")}},
        BrokenFeed{"TooDeep",
                   {.bytes = LoopbackServer::ok("<ad>" + everyFeedElement() + deep(40) + "</ad>")}},
        BrokenFeed{"Stalled",
                   {.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<ad><ShowAd>Yes",
                    .then = LoopbackServer::Then::Stall}},
        BrokenFeed{"NotFound", {.bytes = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game::test
