#pragma once
// Which addresses taken from a promotion feed the game opens or fetches. A feed is written by
// someone else, so an address is used only in a plain, recognised form: "https:" and "market:"
// links open ("http:" too when the promotion server is itself reached over http, as a local
// server is), pictures come over https (or http on the same condition). The scheme is compared
// after trimming the surrounding white space and folding its letters to lower case; an address
// with a control character, a space, a non-ASCII byte or any other scheme is refused.

#include <optional>
#include <string>
#include <string_view>

namespace game {

class LinkPolicy {
  public:
    // The policy for feeds served from `baseUrl` (the promo.baseUrl setting).
    static LinkPolicy forServer(std::string_view baseUrl);
    explicit LinkPolicy(bool allowHttp) : allowHttp_(allowHttp) {}

    // The address to hand to the opener (scheme in lower case, white space trimmed), or nothing
    // when it must not be opened.
    std::optional<std::string> openable(std::string_view address) const;
    // The address of a picture to fetch, or nothing when it must not be fetched.
    std::optional<std::string> fetchable(std::string_view address) const;

  private:
    std::optional<std::string> accept(std::string_view address, bool market) const;

    bool allowHttp_;
};

}  // namespace game
