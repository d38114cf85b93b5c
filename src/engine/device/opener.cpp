/*
 * Sorts links by scheme and turns store links into web addresses. marketToWeb asks classifyLink
 * first, so both follow the same rules.
 */
#include "engine/device/opener.h"

namespace engine {
namespace {

// Only `text` is folded to lower case, so `prefix` must already be lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

LinkKind classifyLink(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return LinkKind::Refused;
    auto hasRest = [&](std::string_view scheme) {
        return startsWithNoCase(url, scheme) && url.size() > scheme.size();
    };
    if (hasRest("http://") || hasRest("https://")) return LinkKind::Web;
    if (hasRest("market://")) return LinkKind::Market;
    return LinkKind::Refused;
}

std::optional<std::string> marketToWeb(std::string_view url, std::string_view webBase) {
    if (classifyLink(url) != LinkKind::Market) return std::nullopt;
    return std::string(webBase) + std::string(url.substr(sizeof("market://") - 1));
}

}  // namespace engine
