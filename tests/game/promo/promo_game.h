#pragma once
// The whole game against a real promotion server on loopback, started and stopped by each
// test: the feeds and pictures it serves, completions delivered by ticking the frame loop while
// the real network works, and the links opened since the last look.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../shell/shell_game.h"
#include "engine/device/png_encoder.h"
#include "game/app/main_clip.h"
#include "game/promo/banner_ad_ingame.h"
#include "game/promo/promotion.h"
#include "loopback_server.h"

namespace game::test {

using engine::test::LoopbackServer;

class PromoGame : public ShellGame {
  protected:
    // A feed of the first, second or special kind.
    static std::string feed(const std::string& show, const std::string& image,
                            const std::string& link, const std::string& button = "") {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ad>\n  <ShowAd>" + show +
                          "</ShowAd>\n  <ImageAd>" + image + "</ImageAd>\n  <LinkAd>" + link +
                          "</LinkAd>\n";
        if (!button.empty()) xml += "  <ButtonImage>" + button + "</ButtonImage>\n";
        return xml + "</ad>\n";
    }
    static std::string bannerFeed(const std::string& show, const std::string& thumb,
                                  const std::string& link) {
        return "<banner><ShowBanner>" + show + "</ShowBanner><ThumbBanner>" + thumb +
               "</ThumbBanner><LinkBanner>" + link + "</LinkBanner></banner>";
    }
    void serve(std::string_view path, const std::string& body,
               const std::string& type = "text/xml") {
        server.route(std::string(path), {.bytes = LoopbackServer::ok(body, type)});
    }
    // A small opaque picture at `path`.
    void servePicture(const std::string& path, int width = 8, int height = 6) {
        engine::Image image{.width = width,
                            .height = height,
                            .pixels = std::vector<std::uint32_t>(
                                static_cast<std::size_t>(width * height), 0xFF40A0E0)};
        serve(path, engine::encodePng(image), "image/png");
    }
    // Every feed saying "Yes", with its pictures on the server and links of its own.
    void serveEverything() {
        serve(kFirstFeedPath,
              feed("Yes", server.url("/p/first.png"), "https://apps.example/first"));
        serve(kSecondFeedPath,
              feed("Yes", server.url("/p/second.png"), "https://apps.example/second"));
        serve(kSpecialFeedPath,
              feed("Yes", server.url("/p/special.png"), "market://details?id=com.example.special",
                   server.url("/p/button.png")));
        serve(kBannerFeedPath,
              bannerFeed("Yes", server.url("/p/banner.png"), "https://apps.example/banner"));
        for (const char* picture :
             {"/p/first.png", "/p/second.png", "/p/special.png", "/p/button.png"})
            servePicture(picture);
        servePicture("/p/banner.png", 30, 10);
    }

    // A stalled load gives up after `totalTimeoutMs`.
    engine::Settings settings(const std::string& baseUrl = "", int totalTimeoutMs = 800) {
        engine::Settings s;
        EXPECT_FALSE(s.set("promo.baseUrl", baseUrl.empty() ? server.url("") : baseUrl));
        EXPECT_FALSE(s.set("network.totalTimeoutMs", std::to_string(totalTimeoutMs)));
        return s;
    }

    // Ticks one at a time, letting the real network work between ticks, until `done` holds or
    // 10 s of real time have passed. The last ticks of the splash wait longer, so that a busy
    // machine still finishes the loads before the host is built.
    bool deliverUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto splashEnd =
            static_cast<std::uint64_t>(kSplashSeconds * game->runtime().tickRate());
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            const bool nearSplashEnd =
                !MainMenu::singleton && game->runtime().tickCount() + 10 > splashEnd;
            std::this_thread::sleep_for(std::chrono::milliseconds(nearSplashEnd ? 200 : 2));
            ticks(1);
        }
        return true;
    }
    // Boots and lets Main's loads finish during the splash, then builds the host (on the title).
    void bootWithFeeds(const std::string& baseUrl = "") {
        boot(settings(baseUrl));
        ASSERT_TRUE(
            deliverUntil([] { return Main::singleton && !Main::singleton->promotionsPending(); }));
        ASSERT_EQ(MainMenu::singleton, nullptr) << "the loads outlasted the splash";
        toHost();
    }
    // The same while the server holds some answers back (without a timeout to end them): the
    // splash ends once the first feed and its picture are here.
    void bootWithLateFeeds() {
        boot(settings("", 60000));
        ASSERT_TRUE(deliverUntil([] {
            const Main* main = Main::singleton;
            return main && main->imageLoader && main->imageLoader->hasPicture();
        }));
        ASSERT_EQ(MainMenu::singleton, nullptr) << "the loads outlasted the splash";
        toHost();
    }
    void toHost() {
        while (!MainMenu::singleton) ticks(1);
        played();
    }
    // Waits for the level select's banner to finish its loads.
    void settleBanner() {
        ASSERT_TRUE(deliverUntil([this] {
            auto* banner = dynamic_cast<BannerAdIngame*>(driver().find("LevelSelect/bannerAd"));
            return banner && !banner->pending();
        }));
    }
    // Goes into a station and back home to a new level select.
    void revisitLevelSelect() {
        host().showScene("Spa");
        ticks(2);
        host().showScene("LevelScreen");
        ticks(2);
    }

    Main& main() { return *Main::singleton; }
    std::vector<std::string> opened() { return game->devices().opener().openedLinks(); }
    // The picture placed in the element at `path`: its size in pixels, 0 x 0 when there is none.
    std::pair<int, int> pictureAt(const std::string& path) {
        auto* picture = dynamic_cast<engine::Bitmap*>(driver().find(path + "/picture"));
        if (!picture) return {0, 0};
        return {picture->image().width, picture->image().height};
    }

    LoopbackServer server;
};

}  // namespace game::test
