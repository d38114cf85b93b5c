/*
 * Swaps the screens of the host clip and runs what stays above them: the exit, rate and promotion
 * pop-ups, the back key and the pausing of music. Both showScene forms end in one path that
 * destroys the current screen, moves the clip and builds the next screen at child index 0; a
 * replay passes through the relay frame to get the same screen anew. The constructor publishes the
 * host before it builds the title, and the destructor withdraws it. The rate prompt counts ticks
 * against a value kept in the store, and the promotion pop-ups read the feeds and pictures that
 * Main owns.
 */
#include "game/app/main_menu.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ticker.h"
#include "engine/anim/timers.h"
#include "engine/device/store.h"
#include "engine/display/stage.h"
#include "game/app/main_clip.h"
#include "game/app/shell_clips.h"
#include "game/app/skin_tone.h"
#include "game/app/stations.h"
#include "game/promo/promotion.h"

namespace game {

MainMenu* MainMenu::singleton = nullptr;

MainMenu::MainMenu(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context),
      exitPop_(child("exitPop")),
      ratePop_(child("ratePop")),
      xmlAd_(child("xmlAd")),
      xmlAd2_(child("xmlAd2")),
      gate_(child("parentsGate"), *this) {
    singleton = this;
    context.host = this;
    context.linkGuard = &gate_;
    stop();
    // The host starts on frame 1 and moves to the title while it is being built; the title
    // already refers to the host.
    exitPop_.visible = false;
    ratePop_.visible = false;
    // The title's row in hostFrame hides the prompts but leaves this pop-up alone, so it is hidden
    // here.
    xmlAd_.visible = false;
    showScene(kTitleFrame);
    scaleAll();
    runtime().ticker().add(scope(), this, &MainMenu::followScreenSize);

    context.onActivate = [this] { handleActivate(); };
    context.onDeactivate = [this] { handleDeactivate(); };

    exitPop_.visible = false;
    onClick(exitPop_.child("yes"), &MainMenu::onExitYes);
    onClick(exitPop_.child("no"), &MainMenu::onExitNo);

    onClick(ratePop_.child("later"), &MainMenu::onRateLater);
    onClick(ratePop_.child("close"), &MainMenu::onRateLater);
    onClick(ratePop_.child("rate"), &MainMenu::onRate);
    ratePop_.visible = false;

    input().onKeyDown(this, &MainMenu::onKeyDown, scope());
    input().onKeyUp(this, &MainMenu::onKeyUp, scope());

    initMusic(sounds(), *context.takeSoundsAhead());
    // The stored rating is read before the countdown is registered, so its first tick already sees
    // a player who has rated.
    uploadCookies();
    showStoredSkinTone(context);
    startCountdown();

    // Main learns of the host after this constructor returns, so pictures whose feeds came during
    // the splash are placed from here.
    initXML();
}

// The context's two callbacks capture this host and must not outlive it. The shared pointers are
// cleared only while they still name this host, so one set by another host is left alone.
MainMenu::~MainMenu() {
    context().onActivate = nullptr;
    context().onDeactivate = nullptr;
    if (context().host == this) context().host = nullptr;
    if (context().linkGuard == &gate_) context().linkGuard = nullptr;
    if (singleton == this) singleton = nullptr;
}

// The size used is remembered with the scale; followScreenSize compares against it each tick and
// recomputes only after a change.
void MainMenu::scaleAll() {
    const engine::Stage& stage = runtime().stage();
    const DesignScale scale = designScale(stage);
    scaleX = scale.x;
    scaleY = scale.y;
    scaledWidth_ = stage.width();
    scaledHeight_ = stage.height();
}

// A desktop window can be resized; the design space keeps filling it.
void MainMenu::followScreenSize() {
    const engine::Stage& stage = runtime().stage();
    if (stage.width() != scaledWidth_ || stage.height() != scaledHeight_) scaleAll();
}

// The station table is asked first, so a station's row wins over the switch. For example, frame 3
// gives "LevelSelect", keeps "xmlAd" as it is and hides the two prompts.
HostFrame hostFrame(int frame) {
    if (const Station* station = stationAtFrame(frame)) return {station->symbol, true, true};
    switch (frame) {
        case 1:
            return {"", true, true};  // the host starts here
        case kTitleFrame:
            return {"TitleScreen", false, true};
        case kLevelFrame:
            return {"LevelSelect", false, true};
        default:
            return {"", false, false};  // 10: nothing leads here; 11: the replay relay
    }
}

void MainMenu::showScene(std::string_view label) {
    if (const Station* station = stationByLabel(label)) {
        showScene(station->hostFrame);
        return;
    }
    showScene(labelFrameOrFail(label));
}

// Out-of-range frames are clamped, so 0 shows frame 1 and 15 ends on 11, the relay. The old screen
// is destroyed before the clip moves, and the relay builds nothing itself: it calls back in with
// the label in gameReply.
void MainMenu::showScene(int frame) {
    frame = std::clamp(frame, 1, kHostFrameCount);
    if (frame == currentFrame()) return;
    destroyScene();
    gotoAndStop(frame);
    if (frame == kRelayFrame) {
        // The detour through the relay is how a scene is rebuilt in its start state.
        showScene(gameReply);
        return;
    }
    buildFrame(frame);
}

// Asking for the current station directly would return early, since its frame is already shown.
// Moving to the relay first makes the frames differ; gameReply must be set before that, because
// the relay reads it at once.
void MainMenu::replyGame(std::string_view label) {
    gameReply = std::string(label);
    showScene(kRelayFrame);
}

void MainMenu::buildFrame(int frame) {
    const HostFrame row = hostFrame(frame);
    if (!row.scene.empty()) {
        std::unique_ptr<engine::Clip> built = runtime().createSymbol(row.scene);
        // While the screen's constructor runs, currentScene() is still null. A symbol that is not
        // a Scene leaves scene_ null, but sceneElement_ still holds it, so it is destroyed like
        // any other screen.
        scene_ = dynamic_cast<Scene*>(built.get());
        sceneElement_ = built.get();
        // Screens lie beneath the host's pop-ups.
        addChildAt(std::move(built), 0);
    }
    // This runs after the screen is built, so a prompt opened by its constructor would be hidden
    // again. "xmlAd2" is not touched, which lets a screen open it while being constructed.
    if (row.hidesXmlAd) xmlAd_.visible = false;
    if (row.hidesPrompts) {
        exitPop_.visible = false;
        ratePop_.visible = false;
    }
}

void MainMenu::destroyScene() {
    if (!sceneElement_) return;
    // Nothing the screen registered runs from now on; the element itself goes at the end of the
    // current dispatch, since the screen may be the one asking for the change.
    if (scene_) scene_->endScope();
    runtime().destroyLater(*sceneElement_);
    // Both pointers are cleared before the element itself is gone, so a later call finds no screen
    // here and cannot destroy the same one twice.
    scene_ = nullptr;
    sceneElement_ = nullptr;
}

void MainMenu::onKeyDown(engine::KeyEvent& event) {
    playSound("Click");
    if (event.key == engine::Key::Back) event.preventDefault();
}

// Back acts on release, and one press does one thing: with the check open it closes that,
// otherwise it brings up the exit prompt. The default action is prevented on both key down and key
// up.
void MainMenu::onKeyUp(engine::KeyEvent& event) {
    playSound("Click");
    if (event.key != engine::Key::Back) return;
    event.preventDefault();
    // Back leaves the grown-ups' check, as its close button does.
    if (gate_.isOpen()) {
        gate_.close();
        return;
    }
    exitPop_.visible = true;
}

void MainMenu::onExitYes() {
    if (context().quit) context().quit();
}

void MainMenu::onExitNo() {
    playSound("Click");
    exitPop_.visible = false;
}

// The flag records whether the music was on when the game left the foreground. If the player had
// switched it off, handleActivate then leaves the sound alone instead of switching it on.
void MainMenu::handleDeactivate() {
    if (!sounds().isMusicPlaying) {
        pauseMusicHome = false;
        return;
    }
    pauseMusicHome = true;
    sounds().handleGlobalChange();
}

void MainMenu::handleActivate() {
    if (pauseMusicHome) sounds().handleGlobalChange();
}

nlohmann::json MainMenu::automationState() const {
    return {{"gameReply", gameReply},
            {"pauseMusicHome", pauseMusicHome},
            {"shoAnimationStart", shoAnimationStart},
            {"showRate", showRate},
            {"rateCountDown", rateCountDown},
            {"currentSesionShowed", currentSesionShowed},
            {"rateCountdownRunning", rateCountdownRunning()},
            {"skinTone", shownSkinTone(context())},
            {"skinToneName", shownSkinToneName(context())},
            {"gate", gate_.automationState()}};
}

// --- the rate prompt and the stored state ---

void MainMenu::uploadCookies() {
    engine::Store* store = context().devices().store;
    if (!store) return;
    const engine::StoreData data = store->read(kRateStore);
    auto it = data.find(kRateKey);
    if (it == data.end()) return;
    // A missing key, a value of another type and 0 all leave showRate at its default of 0, which
    // means the prompt may still appear.
    if (const double* value = std::get_if<double>(&it->second); value && *value != 0) {
        showRate = *value;
    }
}

void MainMenu::saveCookies() {
    engine::Store* store = context().devices().store;
    if (!store) return;
    // The whole store is read first and one key replaced, so that other keys in it survive the
    // write.
    engine::StoreData data = store->read(kRateStore);
    data[std::string(kRateKey)] = showRate;
    if (auto error = store->write(kRateStore, data)) context().reportFailure("store", *error);
}

void MainMenu::startCountdown() {
    runtime().ticker().add(scope(), this, &MainMenu::rateShowCountdown);
}

void MainMenu::stopCountdown() {
    runtime().ticker().remove(this, &MainMenu::rateShowCountdown);
}

bool MainMenu::rateCountdownRunning() const {
    return runtime().ticker().has(const_cast<MainMenu*>(this), &MainMenu::rateShowCountdown);
}

// Runs each tick while registered. At tick 5400 the prompt appears if the player has not rated and
// it has not come up this way before. After that currentSesionShowed blocks it, even though
// onRateLater starts the count again.
void MainMenu::rateShowCountdown() {
    ++rateCountDown;
    if (rateCountDown >= kRateCountdownTicks && showRate == 0 && !currentSesionShowed) {
        showRatePopUp();
        rateCountDown = 0;
        currentSesionShowed = true;
    }
}

void MainMenu::showRatePopUp() {
    playSound("Click");
    stopCountdown();
    ratePop_.visible = true;
}

// The rating counts as given once the link is requested, without waiting for any result. The
// stored 1 keeps the countdown's prompt away in later runs too.
void MainMenu::onRate() {
    playSound("Click");
    context().openLink(std::string(kStorePage));
    ratePop_.visible = false;
    stopCountdown();
    showRate = 1;
    saveCookies();
}

void MainMenu::onRateLater() {
    playSound("Click");
    ratePop_.visible = false;
    startCountdown();
}

// --- promotion pop-ups ---

void MainMenu::showXMLLater(double seconds) {
    runtime().timers().after(seconds, scope(), [this] { showXML(); });
}

void MainMenu::initXML() {
    xmlAd_.visible = false;
    xmlAd2_.visible = false;
    onClick(xmlAd2_.child("close"), &MainMenu::closeXML2);
    onClick(xmlAd2_.child("image"), &MainMenu::onXml2Image);
    onClick(xmlAd_.child("close"), &MainMenu::closeXML);
    onClick(xmlAd_.child("image"), &MainMenu::onXmlImage);
    placeXmlPictures();
}

void MainMenu::placeXmlPictures() {
    Main* main = Main::singleton;
    if (!main) return;
    // Called from initXML and again for each late feed, so a holder that already has a place is
    // skipped. A null holder means its feed has not arrived.
    if (main->imageLoader2 && !main->imageLoader2->place())
        main->imageLoader2->placeIn(xmlAd2_.child("image"));
    if (main->imageLoader && !main->imageLoader->place())
        main->imageLoader->placeIn(xmlAd_.child("image"));
}

void MainMenu::showXML() {
    const Main* main = Main::singleton;
    if (!main || !main->myXML || !main->myXML->says("ShowAd")) return;
    xmlAd_.visible = false;
    xmlAd_.child("close").visible = false;
}

void MainMenu::showXML2() {
    const Main* main = Main::singleton;
    if (!main || !main->myXML2 || !main->myXML2->says("ShowAd")) return;
    if (!main->imageLoader2 || !main->imageLoader2->hasPicture()) return;
    xmlAd2_.visible = true;
    engine::Element& image = xmlAd2_.child("image");
    image.scaleX = kXmlAd2ImageScaleX;
    image.scaleY = kXmlAd2ImageScaleY;
}

void MainMenu::onXmlImage() {
    if (const Main* main = Main::singleton; main && main->myXML)
        openPromotionLink(context(), main->myXML->text("LinkAd"));
    closeXML();
}

void MainMenu::onXml2Image() {
    if (const Main* main = Main::singleton; main && main->myXML2)
        openPromotionLink(context(), main->myXML2->text("LinkAd"));
    closeXML2();
}

void MainMenu::closeXML() {
    xmlAd_.visible = false;
}

void MainMenu::closeXML2() {
    xmlAd2_.visible = false;
}

}  // namespace game
