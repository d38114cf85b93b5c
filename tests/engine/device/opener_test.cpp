// The opener: only web and store links leave the game; store links map to the web store page.

#include <gtest/gtest.h>

#include "engine/device/headless/opener_recorder.h"
#include "engine/device/log.h"

namespace engine {
namespace {

// HeadlessOpener stands where a browser would be launched: it records what would have been opened
// and reports refusals to the log it was given.
TEST(Opener, RecordsWebAndStoreLinksAndRefusesEverythingElse) {
    Log log;
    HeadlessOpener opener(log);
    // The mixed-case last entry shows that the scheme is matched without regard to case, while the
    // link is recorded as written.
    const std::vector<std::string> allowed = {
        "market://details?id=air.com.kestrow.pelloria", "market://search?q=pub:Kestrow",
        "https://pelloria.example/privacy", "http://127.0.0.1:8765/x", "HTTPS://Example.org/"};
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "intent://scan#Intent;end",
                                              "market:details",
                                              "",
                                              "http://",
                                              "mailto:a@b.c",
                                              "/relative/path",
                                              "https://a.example/ x",
                                              "https://a.example/\n--flag",
                                              "data:text/html,hi",
                                              " https://lead.example/"};
    for (const std::string& url : allowed) EXPECT_TRUE(opener.open(url)) << url;
    for (const std::string& url : refused) EXPECT_FALSE(opener.open(url)) << url;
    // Links come back in the order they were opened. Reading them empties the list, so this has to
    // stay the first and single comparison of its content.
    EXPECT_EQ(opener.openedLinks(), allowed);
    EXPECT_TRUE(opener.openedLinks().empty());  // read once
    // One failure per refused link also proves that the allowed ones logged none.
    EXPECT_EQ(log.failures().size(), refused.size());
}

TEST(Opener, MapsStoreLinksToTheWebStorePage) {
    const std::string base = "https://play.google.com/store/apps/";
    EXPECT_EQ(marketToWeb("market://details?id=air.com.kestrow.pelloria", base),
              "https://play.google.com/store/apps/details?id=air.com.kestrow.pelloria");
    EXPECT_EQ(marketToWeb("market://search?q=pub:Kestrow", base),
              "https://play.google.com/store/apps/search?q=pub:Kestrow");
    // A link that is no store link gives nullopt instead of passing through, which lets a caller
    // tell the two apart.
    EXPECT_EQ(marketToWeb("https://example.org/", base), std::nullopt);
    EXPECT_EQ(marketToWeb("market:details?id=x", base), std::nullopt);
}

}  // namespace
}  // namespace engine
