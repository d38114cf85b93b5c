/*
 * Gives the salon scenes their common behaviour, with a row of SalonSceneDef choosing between the
 * variants. The constructor builds the optional camera and check list and wires the controls. From
 * there, finished steps are recorded in `stepsUsed`, verificaPasi turns enough of them into a
 * photo offer, the photo's flash ends in onFlashEnd, and that may show the congratulation. Every
 * way out except replay goes through leave.
 */
#include "game/scenes/kit/salon_scene.h"

#include "engine/anim/ticker.h"

namespace game {

SalonScene::SalonScene(const engine::ClipInit& init, GameContext& context, const SalonSceneDef& def)
    : Scene(init, context),
      stepsUsed(def.stepCount),
      def_(def),
      musicButton_(child<engine::Clip>("music_button")),
      congratulation_(*this) {
    // NeverShown hides the button without a camera, so `photo_` stays empty, as it does for None.
    // The methods below test it before use.
    if (def.photo.offer == PhotoOffer::NeverShown) {
        child("photoBut").visible = false;
    } else if (def.photo.offer != PhotoOffer::None) {
        photo_.emplace(*this, &child("photoBut"), [this] { onFlashEnd(); });
    }
    onPress(congratulation_.mcReply(), &SalonScene::onReplyGame);
    engine::Element& back = child(def.leave.backControl);
    input().on(back, def.leave.backEvent, this, &SalonScene::handleNewHome, scope());

    onClick(musicButton_, &SalonScene::onMusic);
    // Frame 1 shows sound on and frame 2 sound off; the state may have been changed in an earlier
    // scene.
    musicButton_.gotoAndStop(sounds().isSoundPlaying ? 1 : 2);

    if (def.checkList.present) {
        checkList_.emplace(*this, def.checkList);
        onClick(checkList_->ok(), &SalonScene::handleCheckOk);
        onClick(checkList_->closeBtn(), &SalonScene::handleCheckOk);
        onClick(checkList_->checkButton(), &SalonScene::handleCheckClick);
    }
}

SalonScene::~SalonScene() = default;

void SalonScene::onFirstFrame() {
    // Wired again when the first frame shows; the second wiring has no further effect.
    onPress(congratulation_.mcReply(), &SalonScene::onReplyGame);
}

void SalonScene::endStepAnimation(double x, double y) {
    std::unique_ptr<engine::Clip> spark = runtime().createSymbol("SparkEffect");
    // Placed before the clip is handed over, because `spark` is empty once addChild has taken
    // ownership.
    spark->x = x;
    spark->y = y;
    addChild(std::move(spark));
    playSound("Sparkle");
}

void SalonScene::handleCheckClick() {
    if (checkList_) checkList_->open(stepsUsed);
}

void SalonScene::handleCheckOk() {
    if (checkList_) checkList_->close();
}

void SalonScene::verificaPasi() {
    const PhotoDef& row = def_.photo;
    if (row.offer != PhotoOffer::WhenCounted) return;
    // May be called after every step: once the threshold is reached, offerPhoto ignores further
    // calls.
    if (stepsUsed.sum(row.countedFirst, row.countedLast) >= row.threshold) offerPhoto();
}

void SalonScene::offerPhoto() {
    // Besides a missing camera, this stops a repeated offer from wiring the click again.
    if (!photo_ || photo_->offered()) return;
    photo_->offer();
    onClick(*photo_->photoBut(), &SalonScene::takeScreenshot);
}

void SalonScene::takeScreenshot() {
    if (photo_) photo_->takeScreenshot();
}

void SalonScene::checkFlash() {
    if (photo_) photo_->checkFlash();
}

void SalonScene::onFlashEnd() {
    switch (def_.congrats.flashEnd) {
        case FlashEnd::Nothing:
            break;
        case FlashEnd::ShowCongrats:
            showCongrats();
            break;
        case FlashEnd::ShowCongratsOnce:
            // `congrats` limits only the showings started by a flash; a direct call of
            // showCongrats neither tests nor sets it. Further photos in such a scene still flash
            // but bring up no second pop-up.
            if (!congrats) {
                showCongrats();
                congrats = true;
            }
            break;
    }
}

void SalonScene::showCongrats() {
    congratulation_.show();
    engine::Element& home = congratulation_.home();
    // Both handlers end in leave, so the choice changes which method is called, not how the scene
    // is left.
    if (def_.congrats.popHome == PopHome::HandleHome) {
        onClick(home, &SalonScene::handleHome);
    } else {
        onClick(home, &SalonScene::onBackScreen);
    }
}

void SalonScene::onAnimEnd() {
    congratulation_.onAnimEnd();
}

void SalonScene::onReplyGame() {
    playSound("Click");
    // The host does the restart, using the row's label; without one the failure is reported and
    // the scene stays as it is.
    if (SceneHost* host = context().host) {
        host->replyGame(def_.leave.replayLabel);
    } else {
        context().reportFailure("replay", "no scene host");
    }
}

void SalonScene::handleNewHome() {
    leave();
}
void SalonScene::onBackScreen() {
    leave();
}
void SalonScene::handleHome() {
    leave();
}

// The sound, update and mute steps come before the host is looked up, so they take effect even
// when there is no host to change the scene.
void SalonScene::leave() {
    const LeaveDef& row = def_.leave;
    if (row.clickSound) playSound("Click");
    if (row.stopsUpdate) stopUpdate();
    if (row.mutesSounds) muteSounds();
    SceneHost* host = context().host;
    if (!host) {
        context().reportFailure("leave", "no scene host");
        return;
    }
    // 0 means that the row gives no frame number. Spa has 3 and goes by frame; the other rows
    // leave it out and go by label.
    if (row.targetFrame != 0) {
        host->showScene(row.targetFrame);
    } else {
        host->showScene(row.targetLabel);
    }
}

void SalonScene::startUpdate() {
    // The ticker entry is known by object and method, so startUpdate, stopUpdate and updateRunning
    // must all name runUpdate. The scene's scope is passed along with it.
    runtime().ticker().add(scope(), this, &SalonScene::runUpdate);
}

void SalonScene::stopUpdate() {
    runtime().ticker().remove(this, &SalonScene::runUpdate);
}

bool SalonScene::updateRunning() const {
    // The ticker takes a non-const object pointer, hence the cast in this const query.
    return runtime().ticker().has(const_cast<SalonScene*>(this), &SalonScene::runUpdate);
}

void SalonScene::runUpdate() {
    update();
}

void SalonScene::onMusic() {
    // The button is passed along so that the sound manager can work with it when the global
    // setting changes.
    sounds().handleGlobalChange(&musicButton_);
}

}  // namespace game
