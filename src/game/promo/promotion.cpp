/*
 * Addresses from a feed pass through a policy built from the promotion base URL setting on each
 * call. An accepted address is used in the form the policy returns; a refused one is reported
 * under "promo" with its control bytes masked.
 */
#include "game/promo/promotion.h"

#include "game/app/game_context.h"

namespace game {

namespace {

// A hostile address is shown to the developer without the control bytes it may carry.
std::string printable(std::string_view address) {
    std::string out;
    for (char c : address) {
        // Without the cast, where char is signed, a byte such as 0xC3 would be negative, fall
        // below 0x20 and become '?'.
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return out;
}

}  // namespace

std::string promotionUrl(const GameContext& context, std::string_view path) {
    return context.settings().promoBaseUrl() + std::string(path);
}

LinkPolicy promotionPolicy(const GameContext& context) {
    return LinkPolicy::forServer(context.settings().promoBaseUrl());
}

std::optional<std::string> promotionPicture(const GameContext& context, std::string_view address) {
    std::optional<std::string> url = promotionPolicy(context).fetchable(address);
    // An empty address yields nothing without a report; openPromotionLink makes no such exception.
    if (!url && !address.empty())
        context.reportFailure("promo", "refused picture address \"" + printable(address) + "\"");
    return url;
}

void openPromotionLink(const GameContext& context, std::string_view address) {
    if (std::optional<std::string> link = promotionPolicy(context).openable(address)) {
        context.openLink(*link);
    } else {
        context.reportFailure("promo", "refused link \"" + printable(address) + "\"");
    }
}

}  // namespace game
