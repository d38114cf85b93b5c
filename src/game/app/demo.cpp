#include "game/app/demo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/device/headless/driver.h"
#include "engine/display/stage.h"
#include "game/app/headless_game.h"
#include "game/app/level_select.h"
#include "game/app/main_clip.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"
#include "game/promo/banner_ad_ingame.h"

namespace game {

namespace {

constexpr std::string_view kStrip = "LevelSelect/mcLevelSelectChar";
// A station button counts as in view when its centre lies this far inside the screen's edges
// (design units).
constexpr double kViewMargin = 220;
// The most swipes that bringing a button into view may take.
constexpr int kMaxSwipes = 8;
// The longest real time the demo waits for the promotion server.
constexpr auto kNetworkPatience = std::chrono::seconds(5);

std::string stationPath(std::string_view label) {
    return std::string(kStrip) + "/" + std::string(label);
}

}  // namespace

DemoFailure::DemoFailure(const std::string& what) : std::runtime_error(what) {
#ifdef __EMSCRIPTEN__
    // The page's build catches no exception: the failing step is told where it is found.
    std::fprintf(stderr, "demo: %s\n", what.c_str());
#endif
}

Demo::Demo(HeadlessGame& game, std::string outDir, RealTimeWait realTimeWait)
    : game_(game), outDir_(std::move(outDir)), realTimeWait_(std::move(realTimeWait)) {}

void Demo::sleepFor(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

engine::Driver& Demo::driver() {
    return game_.driver();
}

void Demo::shot(std::string_view name) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", shots_.size() + 1);
    const std::string path =
        (std::filesystem::path(outDir_) / (std::string(number) + "_" + std::string(name) + ".png"))
            .string();
    if (!game_.screenshot(path)) throw DemoFailure("cannot write " + path);
    shots_.push_back(path);
    std::printf("demo: %s\n", path.c_str());
    std::fflush(stdout);
}

void Demo::wait(double seconds) {
    driver().advanceSeconds(seconds);
}

void Demo::closeRatePrompt() {
    if (exists("MainMenu/ratePop") && driver().visible("MainMenu/ratePop"))
        click("MainMenu/ratePop/later");
}

bool Demo::exists(std::string_view path) const {
    return game_.driver().find(path) != nullptr;
}

void Demo::click(std::string_view path) {
    engine::Element* e = driver().find(path);
    if (!e) throw DemoFailure("no element at \"" + std::string(path) + "\"");
    driver().clickAt(driver().centreOf(*e));
}

void Demo::drag(std::string_view from, std::string_view to, int steps) {
    engine::Element* a = driver().find(from);
    engine::Element* b = driver().find(to);
    if (!a || !b) throw DemoFailure("no element at \"" + std::string(a ? to : from) + "\"");
    const engine::Point target = driver().centreOf(*b);
    driver().pressAt(driver().centreOf(*a));
    driver().dragToAt(target, steps);
    driver().releaseAt(target);
}

int Demo::hostFrame() const {
    return MainMenu::singleton ? MainMenu::singleton->currentFrame() : 0;
}

int Demo::run() {
    try {
        std::error_code error;
        std::filesystem::create_directories(outDir_, error);
        if (error) throw DemoFailure("cannot make " + outDir_ + ": " + error.message());
        game_.boot();
        awaitNetwork([] { return Main::singleton && !Main::singleton->promotionsPending(); });
        wait(std::max(0.0, 2.5 - game_.runtime().elapsedSeconds()));  // the splash has come in
        shot("splash");
        game_.skipSplash();
        if (!MainMenu::singleton) throw DemoFailure("the host did not come after the splash");
        titleAndPopUps();
        levelSelect();
        stations();
        exitGame();
    } catch (const DemoFailure& failure) {
        std::fprintf(stderr, "demo: %s\n", failure.what());
        return 1;
    }
    return 0;
}

void Demo::awaitNetwork(const std::function<bool()>& settled) {
    const auto giveUp = std::chrono::steady_clock::now() + kNetworkPatience;
    // Within the splash, so that the host finds what has arrived.
    const auto splashTicks =
        static_cast<std::uint64_t>(kSplashSeconds * game_.runtime().tickRate()) - 1;
    while (!settled() && std::chrono::steady_clock::now() < giveUp) {
        realTimeWait_(std::chrono::milliseconds(2));
        if (MainMenu::singleton || game_.runtime().tickCount() < splashTicks)
            driver().advanceTicks(1);
    }
}

void Demo::levelSelectPromotions() {
    awaitNetwork([this] {
        auto* banner = dynamic_cast<BannerAdIngame*>(driver().find("LevelSelect/bannerAd"));
        return !banner || !banner->pending();
    });
    engine::Element* button = driver().find("LevelSelect/XMLButton");
    if (!button || !button->visible) return;
    shot("promotion_button_and_banner");
    driver().press("LevelSelect/XMLButton");
    driver().release("LevelSelect/XMLButton");
    wait(0.3);
    shot("promotion_popup");
    driver().press("LevelSelect/INGPop/close");
    driver().release("LevelSelect/INGPop/close");
}

void Demo::closeSecondPromotion() {
    engine::Element* popUp = driver().find("MainMenu/xmlAd2");
    if (!popUp || !popUp->visible) return;
    secondPromotionShown_ = true;
    wait(0.3);
    shot("promotion_second");
    click("MainMenu/xmlAd2/close");
}

void Demo::titleAndPopUps() {
    wait(1);
    shot("title");
    click("TitleScreen/mcForParents");
    wait(0.5);
    shot("parents_popup");
    click("TitleScreen/forParentsPop/close");
    click("TitleScreen/rateButton");
    wait(0.5);
    shot("rate_prompt");
    click("MainMenu/ratePop/later");
    driver().keyTap(engine::Key::Back);
    wait(0.5);
    shot("exit_prompt");
    click("MainMenu/exitPop/no");
    click("TitleScreen/btnStart");
    if (hostFrame() != kLevelFrame)
        throw DemoFailure("the start button did not open the level select");
}

void Demo::levelSelect() {
    // The first visit slides the strip in: 1 s still, then 3 s of slide.
    wait(0.5);
    shot("level_select_slide");
    wait(4);
    levelSelectPromotions();
    for (int position = 0;; ++position) {
        shot("level_select_" + std::to_string(position));
        if (position == 4) break;
        swipeStrip(-1);
    }
    // Back to the start of the strip for the stations.
    for (int i = 0; i < 4; ++i) swipeStrip(1);
}

void Demo::swipeStrip(int dx) {
    // The swipe begins near the edge of the button nearest the screen's centre and ends beyond
    // it, so that it is not also a tap on that button.
    engine::Driver& d = driver();
    const engine::Point centre = d.designToStage({640, 400});
    const engine::Point unit = d.designToStage({1, 1});
    const engine::Element* best = nullptr;
    double bestDistance = 0;
    for (const Station* station : stationsOnStrip()) {
        const engine::Element* card = d.find(stationPath(station->label));
        if (!card) continue;
        const double distance = std::abs(d.centreOf(*card).x - centre.x);
        if (!best || distance < bestDistance) best = card, bestDistance = distance;
    }
    if (!best) throw DemoFailure("the level select has no station buttons");
    const engine::Rect b = best->bounds(game_.runtime().stage());
    const double x = dx < 0 ? b.x + 10 * unit.x : b.x + b.w - 10 * unit.x;
    d.swipeAt({x, b.y + b.h / 2}, dx, 0);
    wait(0.6);
}

void Demo::bringIntoView(std::string_view label) {
    engine::Driver& d = driver();
    const engine::Point margin = d.designToStage({kViewMargin, 0});
    const double width = game_.runtime().stage().width();
    for (int i = 0; i < kMaxSwipes; ++i) {
        // The rate prompt comes after a fixed play time, whatever shows, and takes the swipes.
        if (d.query("MainMenu/ratePop").shown) click("MainMenu/ratePop/later");
        const engine::Element* card = d.find(stationPath(label));
        if (!card)
            throw DemoFailure("the level select has no button \"" + std::string(label) + "\"");
        const double x = d.centreOf(*card).x;
        if (x > width - margin.x) {
            swipeStrip(-1);
        } else if (x < margin.x) {
            swipeStrip(1);
        } else {
            return;
        }
    }
    throw DemoFailure("cannot bring \"" + std::string(label) + "\" into view");
}

void Demo::stations() {
    for (const Station* station : stationsOnStrip()) playStation(*station);
    // The Makeup station brings the second promotion; without it, the demo asks the host itself.
    if (!secondPromotionShown_) {
        MainMenu::singleton->showXML2();
        closeSecondPromotion();
    }
}

void Demo::playStation(const Station& station) {
    bringIntoView(station.label);
    click(stationPath(station.label));
    if (hostFrame() != station.hostFrame)
        throw DemoFailure("the button \"" + std::string(station.label) +
                          "\" did not open its station");
    wait(1);
    closeSecondPromotion();
    shot("station_" + std::string(station.label));
    if (station.demo) station.demo(*this);
    if (hostFrame() != kLevelFrame) leaveStation();
    wait(0.5);
}

void Demo::leaveStation() {
    Scene* scene = MainMenu::singleton->currentScene();
    if (!scene) throw DemoFailure("no station to leave");
    // The rate prompt comes up after a fixed play time, over whatever station is playing.
    if (driver().visible("MainMenu/ratePop")) {
        click("MainMenu/ratePop/later");
        wait(0.5);
    }
    // Every station's home control: "home" in the Spa, "mcBackMeniu" elsewhere; with the
    // congratulation up, its own "home".
    engine::Element* endPop = scene->findChild("endPop");
    engine::Element* endHome = endPop && endPop->visible ? endPop->findChild("home") : nullptr;
    for (engine::Element* button :
         {endHome, scene->findChild("mcBackMeniu"), scene->findChild("home")}) {
        if (!button || !button->visible) continue;
        driver().clickAt(driver().centreOf(*button));
        wait(0.1);
        if (hostFrame() == kLevelFrame) return;
    }
    throw DemoFailure("the station's home button did not lead back to the level select");
}

void Demo::exitGame() {
    driver().keyTap(engine::Key::Back);
    click("MainMenu/exitPop/yes");
    if (!game_.backend().quitRequested())
        throw DemoFailure("the exit prompt's \"yes\" did not end the game");
}

}  // namespace game
