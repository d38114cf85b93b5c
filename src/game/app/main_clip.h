#pragma once
// The document clip: the splash on frame 1 for nine seconds, then the scene host on frame 2 for
// the rest of the run. Nothing sounds and no key is handled during the splash. It also starts
// the three promotion feed loads and owns what they bring for the whole run: each feed is
// requested once, and every reader tests for absence, since a load may finish at any moment.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/device/network.h"
#include "game/app/scene.h"
#include "game/promo/feed.h"
#include "game/promo/picture_holder.h"

namespace game {

class MainMenu;

inline constexpr double kSplashSeconds = 9;
// When the splash begins decoding the sounds: after its first frames, which they would slow.
inline constexpr double kSoundsAheadSeconds = 1;

class Main : public Scene {
  public:
    Main(const engine::ClipInit& init, GameContext& context);
    ~Main() override;

    static Main* singleton;

    MainMenu* host() const { return host_; }

    // The first feed and its "ImageAd"; the second feed and its "ImageAd"; the special feed with
    // its "ImageAd" (the level select's pop-up) and "ButtonImage" (its button). Each is absent
    // until its load has finished.
    std::optional<Feed> myXML, myXML2, myXMLExtra;
    std::unique_ptr<PictureHolder> imageLoader, imageLoader2, loaderExtra, loaderButtonExtra;

    // Whether a feed or one of its pictures is still on its way.
    bool promotionsPending() const;

  private:
    void showHost();
    // Requests the feed at `path`; `arrived` runs with it once it is here and counts as a feed.
    void loadFeed(std::string_view path, engine::NetworkRequest& request,
                  void (Main::*arrived)(const Feed& feed));
    void firstFeedLoaded(const Feed& feed);
    void secondFeedLoaded(const Feed& feed);
    void specialFeedLoaded(const Feed& feed);
    std::unique_ptr<PictureHolder> loadPicture(PictureBox box, const Feed& feed,
                                               std::string_view element);
    // A feed of the host's pop-ups has arrived: the host places its picture holder.
    void hostPictureChanged();

    MainMenu* host_ = nullptr;
    engine::NetworkRequest xmlRequest_, xml2Request_, extraRequest_;
};

}  // namespace game
