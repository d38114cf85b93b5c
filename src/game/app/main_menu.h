#pragma once
// The scene host: an authored clip whose frames are the game's screens. Exactly one screen
// exists at a time; showing another frame destroys it and builds the next from scratch. The host
// also owns the pop-ups over every screen (exit, rate, promotion), the back key, the pausing of
// sound in the background, the stretch of the 1280 x 800 design space to the screen, the replay
// relay, the rate prompt with its stored value, and the grown-ups' check before links out.

#include <string>
#include <string_view>

#include "engine/display/clip.h"
#include "game/app/parents_gate.h"
#include "game/app/scene.h"
#include "game/audio/game_sounds.h"

namespace game {

// Frames of the host, counted from 1.
inline constexpr int kTitleFrame = 2;
inline constexpr int kLevelFrame = 3;
inline constexpr int kRelayFrame = 11;

// The store that remembers whether the player has rated the game, and the store page.
inline constexpr std::string_view kRateStore = "rateShowdBabyA";
inline constexpr std::string_view kRateKey = "showRate";
inline constexpr std::string_view kStorePage = "market://details?id=air.com.kestrow.pelloria";
inline constexpr int kRateCountdownTicks = 5400;
// "xmlAd2" shows its picture larger than "xmlAd" does.
inline constexpr double kXmlAd2ImageScaleX = 1.32;
inline constexpr double kXmlAd2ImageScaleY = 1.25;

inline constexpr int kHostFrameCount = 11;

// The screen built on a frame (its symbol; empty: no screen), and the pop-ups that showing the
// frame hides. Frames 1 to 3, 10 and 11 are the host's own; a station's frame comes from its row
// of the station table and hides both.
struct HostFrame {
    std::string_view scene;
    bool hidesXmlAd;
    bool hidesPrompts;  // "exitPop" and "ratePop"
};
HostFrame hostFrame(int frame);

class MainMenu : public Scene, public SceneHost {
  public:
    MainMenu(const engine::ClipInit& init, GameContext& context);
    ~MainMenu() override;

    static MainMenu* singleton;

    // Shows a frame by number or by scene label (a station's label names its row's frame; the
    // host's own labels are the content's). The frame shown already: nothing changes.
    void showScene(int frame) override;
    void showScene(std::string_view label) override;
    // Rebuilds a salon scene in its start state, through the relay frame "none".
    void replyGame(std::string_view label) override;

    // The rate prompt at once (the title's button, and the countdown).
    void showRatePopUp();
    void uploadCookies();
    void saveCookies();

    // Called 0.3 s after the title is built, on the host's lifetime: leaving the title within
    // that time does not prevent it. It never shows "xmlAd": with a first feed that says "Yes"
    // it keeps the pop-up hidden and hides its "close"; otherwise it does nothing.
    virtual void showXML();
    void showXMLLater(double seconds);
    // Shows "xmlAd2" when the second feed says "Yes" and its picture has arrived (an empty
    // frame whose tap opens a link is never shown); it then stays up across scenes until it is
    // closed or its picture tapped. The Makeup station calls it as its construction's last step.
    void showXML2() override;
    void closeXML();
    void closeXML2();
    // Places the pictures of the first and second feeds in the pop-ups, when their feeds have
    // arrived; Main calls it again for a feed that arrives after the host was built.
    void placeXmlPictures();

    // gameReply, pauseMusicHome, shoAnimationStart, showRate, rateCountDown, currentSesionShowed,
    // whether the countdown runs, the baby's skin tone (its number and name) and the grown-ups'
    // check ("gate").
    nlohmann::json automationState() const override;

    // The grown-ups' check, over every screen.
    ParentsGate& parentsGate() { return gate_; }
    const ParentsGate& parentsGate() const { return gate_; }

    // The current screen; nullptr on frames without one.
    Scene* currentScene() const { return scene_; }
    int sceneFrame() const { return currentFrame(); }

    std::string gameReply;
    bool pauseMusicHome = false;
    bool shoAnimationStart = false;
    double showRate = 0;
    int rateCountDown = 0;
    bool currentSesionShowed = false;
    bool rateCountdownRunning() const;

  private:
    void scaleAll();
    void followScreenSize();
    void buildFrame(int frame);
    void destroyScene();
    void onKeyDown(engine::KeyEvent& event);
    void onKeyUp(engine::KeyEvent& event);
    void onExitYes();
    void onExitNo();
    void onRate();
    void onRateLater();
    void rateShowCountdown();
    void startCountdown();
    void stopCountdown();
    void handleActivate();
    void handleDeactivate();
    void initXML();
    void onXmlImage();
    void onXml2Image();

    engine::Element& exitPop_;
    engine::Element& ratePop_;
    engine::Element& xmlAd_;
    engine::Element& xmlAd2_;
    ParentsGate gate_;
    Scene* scene_ = nullptr;
    engine::Element* sceneElement_ = nullptr;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
};

}  // namespace game
