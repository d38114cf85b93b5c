/*
 * Runs as a chain of callbacks: the constructor hides the clip and requests the feed, xmlLoaded()
 * parses it and requests the picture, and showThumb() places the picture and starts play. A chain
 * that breaks off at any step leaves the banner hidden.
 */
#include "game/promo/banner_ad_ingame.h"

#include <nlohmann/json.hpp>

#include "game/promo/promotion.h"

namespace game {

BannerAdIngame::BannerAdIngame(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context), picture_(context, kBannerPictureBox) {
    stop();
    visible = false;
    if (engine::Network* network = context.devices().network) {
        const std::string url = promotionUrl(context, kBannerFeedPath);
        feedRequest_ = network->loadText(url, [this, url](std::optional<std::string> document) {
            // A load that brings no document ends here without a report; one that cannot be parsed
            // is reported by xmlLoaded().
            if (document) xmlLoaded(url, *document);
        });
    }
    onClick(*this, &BannerAdIngame::handleGoToLink);
}

// The placement of the banner's own layer is applied after construction and shows it: hide it
// again until its picture is here.
void BannerAdIngame::onFirstFrame() {
    visible = picture_.hasPicture();
}

void BannerAdIngame::xmlLoaded(const std::string& url, const std::string& document) {
    std::string why;
    apps_xml = parseFeed(document, &why);
    if (!apps_xml) {
        context().reportFailure("promo", url + ": " + why);
        return;
    }
    // The texts are stored before the "Yes" test, so automationState() shows them even for a
    // banner that stays hidden.
    show = apps_xml->text("ShowBanner");
    thumb = apps_xml->text("ThumbBanner");
    link = apps_xml->text("LinkBanner");
    if (show != "Yes") return;
    picture_.load(promotionPicture(context(), thumb), [this] { showThumb(); });
}

void BannerAdIngame::showThumb() {
    picture_.placeIn(child("image"));
    visible = true;
    play();
}

void BannerAdIngame::handleGoToLink() {
    openPromotionLink(context(), link);
}

nlohmann::json BannerAdIngame::automationState() const {
    return {{"show", show}, {"thumb", thumb}, {"link", link}, {"pending", pending()}};
}

}  // namespace game
