#pragma once
// Opens external addresses: browser pages and store pages ("market:" links).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Opener {
  public:
    virtual ~Opener() = default;
    // Opens `url` outside the game. Only http, https and market links are opened; anything
    // else is refused. Returns whether the link was handed to the system.
    virtual bool open(std::string_view url) = 0;
};

enum class LinkKind { Web, Market, Refused };

// http:// and https:// are Web, market:// is Market (schemes in any letter case); links
// without a scheme, with other schemes, or with spaces or control characters are Refused.
LinkKind classifyLink(std::string_view url);

// "market://REST" as the store's web page `webBase` + REST
// ("market://details?id=X" with "https://play.google.com/store/apps/" gives
// "https://play.google.com/store/apps/details?id=X"). Nothing for a link that is not Market.
std::optional<std::string> marketToWeb(std::string_view url, std::string_view webBase);

}  // namespace engine
