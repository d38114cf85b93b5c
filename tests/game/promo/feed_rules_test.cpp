// What a feed is trusted with: which addresses taken from it are opened or fetched, and which
// documents count as feeds at all.

#include <gtest/gtest.h>

#include <string>

#include "game/promo/feed.h"
#include "game/promo/link_policy.h"

namespace game {
namespace {

// Checks the two gates between a promotion feed and the device: a table of addresses run through
// LinkPolicy, and documents run through parseFeed. LinkPolicy is built with a flag, true when the
// promotion server itself speaks http, and hands back the cleaned address or nothing; openable
// judges links to open, fetchable judges pictures to download. parseFeed hands back a Feed or
// nothing, and can write its reason for refusing into a string. The tests need no network and no
// running game, and they share no state, so their order does not matter.
struct LinkCase {
    const char* name;
    std::string address;
    // What the opener is handed with an https promotion server, and with an http one (a local
    // server); empty: refused.
    std::string overHttps, overHttp;
};

class LinkPolicyTest : public ::testing::TestWithParam<LinkCase> {};

// Every address goes through both policies, so a row shows at once whether an http server makes
// the difference. value_or turns a refusal into the empty string, which lets one comparison cover
// accepted and refused rows alike.
TEST_P(LinkPolicyTest, OpensOnlyPlainHttpsAndMarketLinks) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(LinkPolicy(false).openable(c.address).value_or(""), c.overHttps);
    EXPECT_EQ(LinkPolicy(true).openable(c.address).value_or(""), c.overHttp);
}

// Accepted rows fix the clean-up too: outer white space goes and the scheme comes out in lower
// case, the rest unchanged. NulByte passes the length 23 (8 for scheme and slashes, 12 for the
// host, 1 for the slash, then NUL and x), because a string made from the bare literal would end at
// the NUL. Each name becomes part of a gtest name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkPolicyTest,
    ::testing::Values(LinkCase{"Https", "https://apps.example/bubbles",
                               "https://apps.example/bubbles", "https://apps.example/bubbles"},
                      LinkCase{"Market", "market://details?id=com.example.bubbles",
                               "market://details?id=com.example.bubbles",
                               "market://details?id=com.example.bubbles"},
                      LinkCase{"MixedCaseScheme", "HtTpS://apps.example/a",
                               "https://apps.example/a", "https://apps.example/a"},
                      LinkCase{"MarketUpperCase", "MARKET://details?id=x", "market://details?id=x",
                               "market://details?id=x"},
                      LinkCase{"SurroundingSpace", " \n\thttps://apps.example/a \r\n",
                               "https://apps.example/a", "https://apps.example/a"},
                      LinkCase{"HttpOnlyForAnHttpServer", "http://127.0.0.1:8765/a", "",
                               "http://127.0.0.1:8765/a"},
                      LinkCase{"Javascript", "javascript:alert(1)", "", ""},
                      LinkCase{"JavascriptMixedCase", "JaVaScRiPt:alert(1)", "", ""},
                      LinkCase{"JavascriptLeadingSpaces", "   javascript:alert(1)", "", ""},
                      LinkCase{"JavascriptSlashes", "javascript://apps.example/%0Aalert(1)", "",
                               ""},
                      LinkCase{"File", "file:///etc/passwd", "", ""},
                      LinkCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", "", ""},
                      LinkCase{"Data", "data:text/html,<script>alert(1)</script>", "", ""},
                      LinkCase{"PercentEncodedScheme", "%68ttps://apps.example/a", "", ""},
                      LinkCase{"PercentEncodedColon", "https%3A//apps.example/a", "", ""},
                      LinkCase{"TabInsideScheme", "ht\ttps://apps.example/a", "", ""},
                      LinkCase{"NewlineInsideScheme", "java\nscript:alert(1)", "", ""},
                      LinkCase{"ControlCharacter", "https://apps.exa\x01mple/a", "", ""},
                      LinkCase{"NulByte", std::string("https://apps.example/\0x", 23), "", ""},
                      LinkCase{"Delete", "https://apps.example/\x7f", "", ""},
                      LinkCase{"InnerSpace", "https://apps.example/a b", "", ""},
                      LinkCase{"NonAscii", "https://\xc3\xa4pps.example/", "", ""},
                      LinkCase{"NoScheme", "apps.example/a", "", ""},
                      LinkCase{"SchemeRelative", "//apps.example/a", "", ""},
                      LinkCase{"NoHost", "https://", "", ""},
                      LinkCase{"EmptyHost", "https:///etc/passwd", "", ""},
                      LinkCase{"SingleSlash", "https:/apps.example", "", ""},
                      LinkCase{"Empty", "", "", ""},
                      LinkCase{"Ftp", "ftp://apps.example/a", "", ""},
                      LinkCase{"Vbscript", "vbscript:msgbox(1)", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(LinkPolicyTest, FetchesPicturesOverHttpsAndOverHttpOnlyFromAnHttpServer) {
    EXPECT_EQ(LinkPolicy(false).fetchable(" HTTPS://cdn.example/a.png").value_or(""),
              "https://cdn.example/a.png");
    EXPECT_FALSE(LinkPolicy(false).fetchable("http://cdn.example/a.png"));
    EXPECT_EQ(LinkPolicy(true).fetchable("http://127.0.0.1:8765/a.png").value_or(""),
              "http://127.0.0.1:8765/a.png");
    // Even the policy that admits http refuses these. A market link is where the two methods part:
    // openable accepts it, fetchable does not.
    for (const char* address :
         {"market://details?id=x", "file:///etc/passwd", "data:image/png;base64,AA",
          "ftp://cdn.example/a.png", "javascript:alert(1)"}) {
        EXPECT_FALSE(LinkPolicy(true).fetchable(address)) << address;
    }
}

// forServer derives the flag from the scheme of the server's address, whatever its letter case:
// both http spellings admit an http link, and an https server refuses it.
TEST(LinkPolicyTest, TakesHttpOnlyFromAnHttpServer) {
    EXPECT_TRUE(LinkPolicy::forServer("http://127.0.0.1:8765").openable("http://a.example/"));
    EXPECT_TRUE(LinkPolicy::forServer("HTTP://127.0.0.1:8765").openable("http://a.example/"));
    EXPECT_FALSE(LinkPolicy::forServer("https://promo.example").openable("http://a.example/"));
}

// Builds a document exactly `depth` elements deep, the root counted: nested(3) puts two w
// elements, one inside the other, under the feed root. ShowAd follows as a sibling of that chain
// at level 2, so `depth` must be at least 2 to be exact.
std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth - 1; ++i) {
        open += "<w>";
        close = "</w>" + close;
    }
    return "<feed>" + open + close + "<ShowAd>Yes</ShowAd></feed>";
}

TEST(FeedTest, ReadsTheRootsChildrenExactly) {
    const std::optional<Feed> feed = parseFeed(
        "<?xml version=\"1.0\"?>\n<ad>\n  <ShowAd>Yes</ShowAd>\n  <LinkAd> https://a.example/ "
        "</LinkAd>\n"
        "  <ImageAd><![CDATA[https://a.example/p.png]]></ImageAd>\n  <ShowAd>No</ShowAd>\n"
        "  <nested><ShowBanner>Yes</ShowBanner></nested>\n</ad>");
    ASSERT_TRUE(feed);
    EXPECT_TRUE(feed->says("ShowAd"));  // the first of a name counts
    // Text comes back with its outer spaces, as trimming is LinkPolicy's part; CDATA is unwrapped
    // already.
    EXPECT_EQ(feed->text("LinkAd"), " https://a.example/ ");
    EXPECT_EQ(feed->text("ImageAd"), "https://a.example/p.png");
    EXPECT_EQ(feed->text("ShowBanner"), "");  // only the root's own children are read
    EXPECT_EQ(feed->text("Missing"), "");
}

TEST(FeedTest, CountsHostileOrBrokenDocumentsAsAbsent) {
    // The external entity names a local file that an expanding parser would put into LinkAd. The
    // whole document is refused, ShowAd included.
    const std::string doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE ad [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<ad><ShowAd>Yes</ShowAd><LinkAd>&x;</LinkAd></ad>";
    // The padding alone is kFeedMaxBytes long, so the tags around it push the document over the
    // limit whatever that limit is. It is well formed otherwise, which leaves its size as the only
    // cause.
    const std::string oversized =
        "<ad><ShowAd>Yes</ShowAd><pad>" + std::string(kFeedMaxBytes, 'x') + "</pad></ad>";
    struct Case {
        const char* name;
        std::string document;
        const char* reason;
    };
    // `reason` is a fragment that must occur in the message, so a document refused for some other
    // cause than the one its row is about fails the test.
    for (const Case& c :
         {Case{"malformed", "<ad><ShowAd>Yes</ad>", "malformed"},
          Case{"not XML", "{\"ShowAd\": \"Yes\"}", "malformed"}, Case{"empty", "", "malformed"},
          Case{"doctype", doctype, "DOCTYPE"}, Case{"oversized", oversized, "larger"},
          Case{"too deep", nested(kFeedMaxDepth + 1), "deeper"}}) {
        std::string why;
        EXPECT_FALSE(parseFeed(c.document, &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
    // The limit is inclusive: kFeedMaxDepth levels pass here, while one level more is refused
    // above.
    EXPECT_TRUE(parseFeed(nested(kFeedMaxDepth)));
}

}  // namespace
}  // namespace game
