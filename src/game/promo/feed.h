#pragma once
// A promotion feed: a small XML document whose root's child elements carry texts by name
// ("ShowAd", "ImageAd", "LinkAd", ...). A feed is read defensively, since anyone on the network
// path may write it: a document with a DOCTYPE, nested deeper than kFeedMaxDepth, larger than
// kFeedMaxBytes or not well-formed counts as absent.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::size_t kFeedMaxBytes = 64 * 1024;
// The root is depth 1; a feed needs 2 (root, values) and a little room for wrapping.
inline constexpr int kFeedMaxDepth = 8;

class Feed {
  public:
    // The text of the root's first child element called `name`; empty when there is none.
    // Texts are kept exactly as written: "Yes" is not " Yes".
    const std::string& text(std::string_view name) const;
    // Whether `name` reads exactly "Yes", the value that lets a promotion show.
    bool says(std::string_view name) const { return text(name) == "Yes"; }

    std::map<std::string, std::string, std::less<>> texts;
};

// The feed in `document`, or nothing with the reason in `why` when it counts as absent.
std::optional<Feed> parseFeed(std::string_view document, std::string* why = nullptr);

}  // namespace game
