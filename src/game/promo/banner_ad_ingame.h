#pragma once
// The in-scene banner: an authored clip that, each time it is built, fetches the banner feed
// and, when the feed says "Yes", its picture; it shows and plays only once the picture is here,
// so it takes no tap before its link is known. A tap opens the feed's link.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/device/network.h"
#include "game/app/scene.h"
#include "game/promo/feed.h"
#include "game/promo/picture_holder.h"

namespace game {

class BannerAdIngame : public Scene {
  public:
    BannerAdIngame(const engine::ClipInit& init, GameContext& context);

    // show, thumb, link, and whether a load is still on its way.
    nlohmann::json automationState() const override;
    bool pending() const { return feedRequest_.pending() || picture_.pending(); }

    std::optional<Feed> apps_xml;
    std::string show, thumb, link;

  protected:
    void onFirstFrame() override;

  private:
    void xmlLoaded(const std::string& url, const std::string& document);
    void showThumb();
    void handleGoToLink();

    engine::NetworkRequest feedRequest_;
    PictureHolder picture_;
};

}  // namespace game
