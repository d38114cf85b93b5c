#include "game/app/main_clip.h"

#include "engine/anim/timers.h"
#include "game/app/main_menu.h"
#include "game/promo/promotion.h"

namespace game {

Main* Main::singleton = nullptr;

Main::Main(const engine::ClipInit& init, GameContext& context) : Scene(init, context) {
    singleton = this;
    stop();
    loadFeed(kFirstFeedPath, xmlRequest_, &Main::firstFeedLoaded);
    loadFeed(kSecondFeedPath, xml2Request_, &Main::secondFeedLoaded);
    loadFeed(kSpecialFeedPath, extraRequest_, &Main::specialFeedLoaded);
    // Decoded while the splash shows, the sounds are ready when the host comes.
    runtime().timers().after(kSoundsAheadSeconds, scope(),
                             [this] { this->context().startSoundsAhead(); });
    runtime().timers().after(kSplashSeconds, scope(), [this] { showHost(); });
}

Main::~Main() {
    if (singleton == this) singleton = nullptr;
}

void Main::showHost() {
    gotoAndStop(2);
    host_ = dynamic_cast<MainMenu*>(addChild(runtime().createSymbol("MainMenu")));
}

bool Main::promotionsPending() const {
    if (xmlRequest_.pending() || xml2Request_.pending() || extraRequest_.pending()) return true;
    for (const auto* holder : {&imageLoader, &imageLoader2, &loaderExtra, &loaderButtonExtra})
        if (*holder && (*holder)->pending()) return true;
    return false;
}

void Main::loadFeed(std::string_view path, engine::NetworkRequest& request,
                    void (Main::*arrived)(const Feed& feed)) {
    engine::Network* network = context().devices().network;
    if (!network) return;
    const std::string url = promotionUrl(context(), path);
    request = network->loadText(url, [this, url, arrived](std::optional<std::string> document) {
        if (!document) return;  // the network has reported why
        std::string why;
        std::optional<Feed> feed = parseFeed(*document, &why);
        if (!feed) {
            context().reportFailure("promo", url + ": " + why);
            return;
        }
        (this->*arrived)(*feed);
    });
}

std::unique_ptr<PictureHolder> Main::loadPicture(PictureBox box, const Feed& feed,
                                                 std::string_view element) {
    auto holder = std::make_unique<PictureHolder>(context(), box);
    holder->load(promotionPicture(context(), feed.text(element)));
    return holder;
}

void Main::firstFeedLoaded(const Feed& feed) {
    myXML = feed;
    imageLoader = loadPicture(kPopUpPictureBox, feed, "ImageAd");
    hostPictureChanged();
}

void Main::secondFeedLoaded(const Feed& feed) {
    myXML2 = feed;
    imageLoader2 = loadPicture(kPopUpPictureBox, feed, "ImageAd");
    hostPictureChanged();
}

// The level select places these pictures anew each time it is built.
void Main::specialFeedLoaded(const Feed& feed) {
    myXMLExtra = feed;
    loaderExtra = loadPicture(kSpecialPictureBox, feed, "ImageAd");
    loaderButtonExtra = loadPicture(kButtonPictureBox, feed, "ButtonImage");
}

// A holder made after the host was built is placed at once: the pop-up then shows its
// picture as soon as it arrives, never an empty frame.
void Main::hostPictureChanged() {
    if (host_) host_->placeXmlPictures();
}

}  // namespace game
