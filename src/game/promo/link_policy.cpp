/*
 * Decides which addresses from a feed may be opened or fetched, and returns the accepted ones in a
 * normal form. Both public checks go through accept() and differ only in whether the "market"
 * scheme passes; plain "http" passes only if the server's own base address uses it.
 */
#include "game/promo/link_policy.h"

namespace game {

namespace {

bool isFeedSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isFeedSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isFeedSpace(text.back())) text.remove_suffix(1);
    return text;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

LinkPolicy LinkPolicy::forServer(std::string_view baseUrl) {
    std::string scheme;
    for (char c : baseUrl.substr(0, baseUrl.find(':'))) scheme += lower(c);
    return LinkPolicy(scheme == "http");
}

std::optional<std::string> LinkPolicy::openable(std::string_view address) const {
    return accept(address, true);
}

std::optional<std::string> LinkPolicy::fetchable(std::string_view address) const {
    return accept(address, false);
}

std::optional<std::string> LinkPolicy::accept(std::string_view address, bool market) const {
    address = trimmed(address);
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces at the ends are already trimmed, so this refuses inner spaces, control characters
        // and every non-ASCII byte.
        if (byte <= 0x20 || byte >= 0x7F) return std::nullopt;
    }
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string scheme;
    for (char c : address.substr(0, colon)) scheme += lower(c);
    const bool allowed =
        scheme == "https" || (scheme == "http" && allowHttp_) || (scheme == "market" && market);
    if (!allowed) return std::nullopt;
    // A host (or the store's "details?id=...") must follow the "//".
    const std::string_view rest = address.substr(colon + 1);
    if (rest.size() <= 2 || rest.substr(0, 2) != "//" || rest[2] == '/') return std::nullopt;
    return scheme + ":" + std::string(rest);
}

}  // namespace game
