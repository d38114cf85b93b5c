#include "game/app/level_select.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ticker.h"
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"

namespace game {

LevelSelect* LevelSelect::singleton = nullptr;

LevelSelect::LevelSelect(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context),
      strip_(child("mcLevelSelectChar")),
      musicButton_(child<engine::Clip>("music_button")) {
    singleton = this;
    stop();
    initXML();
    placeMissingCards();
    for (const Station* station : stationsOnStrip()) {
        const std::string_view label = station->label;
        input().on(
            strip_.child(label), engine::PointerType::Click, engine::keyOf(this, label),
            [this, label](const engine::PointerEvent&) { onStation(label); }, scope());
    }
    onClick(child("moreApps"), &LevelSelect::onMoreApps);
    onClick(musicButton_, &LevelSelect::onMusic);
    musicButton_.gotoAndStop(sounds().isSoundPlaying ? 1 : 2);
}

LevelSelect::~LevelSelect() {
    if (singleton == this) singleton = nullptr;
}

// A station whose card the strip's content lacks brings its own, at its place; the strip then
// reaches as far as the last card, which rests where the sixth rests.
void LevelSelect::placeMissingCards() {
    double lastCardX = 0;
    for (const Station* station : stationsOnStrip()) {
        engine::Element* card = strip_.findChild(station->label);
        if (!card && !station->card.empty()) {
            std::unique_ptr<engine::Clip> made = runtime().createSymbol(station->card);
            made->name = std::string(station->label);
            made->x = kFirstCardX + kCardSpacing * station->stripPlace;
            made->y = kCardY;
            card = strip_.addChild(std::move(made));
        }
        if (card) lastCardX = std::max(lastCardX, card->x);
    }
    stripMinX_ = std::min(kStripMinX, -(lastCardX - (engine::kDesignWidth - kFirstCardX)));
}

// The promotion button and its pop-up show only for a special feed that allows them; this build
// loads no feeds, so both stay hidden and still.
void LevelSelect::initXML() {
    child("INGPop").visible = false;
    auto& button = child<engine::Clip>("XMLButton");
    button.visible = false;
    button.stop();
}

void LevelSelect::onFirstFrame() {
    input().setGestureMode(true);
    strip_.x = kStripStartX;
    MainMenu* host = MainMenu::singleton;
    if (host && !host->shoAnimationStart) {
        runtime().timers().after(kSlideDelaySeconds, scope(), [this] {
            runtime().tweens().to(strip_, {.x = kStripMaxX},
                                  {.seconds = kSlideSeconds, .ease = engine::Ease::QuadOut},
                                  scope());
        });
        host->shoAnimationStart = true;
    } else {
        strip_.x = kStripMaxX;
    }
    runtime().ticker().add(scope(), this, &LevelSelect::clampStrip);
    input().onSwipe(strip_, this, &LevelSelect::onSwipe, scope());
}

nlohmann::json LevelSelect::automationState() const {
    return {{"stripX", strip_.x}};
}

// Added in the tick of the first frame, the clamp first runs on the next tick: the first frame
// shows the strip where it was placed (-1280 on the first visit).
void LevelSelect::clampStrip() {
    if (strip_.x > kStripMaxX) strip_.x = kStripMaxX;
    if (strip_.x < stripMinX_) strip_.x = stripMinX_;
}

// Each tween starts from where the strip stands and takes over from one still running, so a
// quick second swipe moves it 300 on from wherever it is; the clamp keeps it in range.
void LevelSelect::onSwipe(const engine::SwipeEvent& event) {
    double target = strip_.x;
    if (event.offsetX == 1 && strip_.x < kStripMaxX) {
        target = strip_.x + kStripStep;
    } else if (event.offsetX == -1 && strip_.x > stripMinX_) {
        target = strip_.x - kStripStep;
    } else {
        return;
    }
    runtime().tweens().to(strip_, {.x = target},
                          {.seconds = kSwipeSeconds, .ease = engine::Ease::QuadOut}, scope());
}

void LevelSelect::onStation(std::string_view label) {
    playSound("Click");
    MainMenu::singleton->showScene(label);
}

void LevelSelect::onMoreApps() {
    playSound("Click");
    context().openLink(std::string(kPublisherPage));
}

void LevelSelect::onMusic() {
    sounds().handleGlobalChange(&musicButton_);
}

}  // namespace game
