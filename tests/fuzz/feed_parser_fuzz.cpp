// The promotion feed reader and the link rules on any bytes: a feed is refused or read, and no
// address it carries passes the rules in any form but plain https (http only for an http
// server) or market, free of control characters and spaces.

#include <string>
#include <string_view>

#include "fuzz_target.h"
#include "game/promo/feed.h"
#include "game/promo/link_policy.h"

namespace {

bool plain(std::string_view address) {
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document = fuzz::text(data, size);
    const auto feed = game::parseFeed(document);
    if (feed) fuzz::require(document.size() <= game::kFeedMaxBytes, "an oversized feed is refused");
    // Every text of the feed, or the whole input when it is no feed, taken as an address.
    const game::LinkPolicy https(false), http(true);
    auto check = [&](std::string_view address) {
        if (const auto open = https.openable(address)) {
            fuzz::require(plain(*open), "an opened link is plain");
            fuzz::require(startsWith(*open, "https://") || startsWith(*open, "market://"),
                          "an opened link is https or market");
        }
        if (const auto fetch = https.fetchable(address)) {
            fuzz::require(plain(*fetch), "a fetched picture address is plain");
            fuzz::require(startsWith(*fetch, "https://"), "a picture is fetched over https");
        }
        if (const auto open = http.openable(address)) {
            fuzz::require(startsWith(*open, "https://") || startsWith(*open, "http://") ||
                              startsWith(*open, "market://"),
                          "an opened link is http(s) or market");
        }
    };
    if (feed) {
        for (const auto& [name, value] : feed->texts) check(value);
    } else {
        check(document.substr(0, 2048));
    }
    return 0;
}
