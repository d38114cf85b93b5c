#pragma once
// The thin common base of the six salon scenes: the step flags, and the pieces every scene ends
// a visit with (check list, step sparkle, photo with its flash, congratulation, replay, back and
// home, the sound toggle), chosen and told apart by the scene's row (salon_rows.h). The scenes'
// own rules live in the scene classes; the step pages, the category shelf and the item panels
// are further pieces a scene owns when it has them.
//
// A scene class derives from SalonScene, hands its row to the constructor, and calls
// SalonScene::onFirstFrame() from its own onFirstFrame when it has one.

#include <optional>

#include "engine/display/clip.h"
#include "game/app/scene.h"
#include "game/scenes/kit/check_list.h"
#include "game/scenes/kit/congratulation.h"
#include "game/scenes/kit/photo_camera.h"
#include "game/scenes/kit/salon_scene_def.h"
#include "game/scenes/kit/step_flags.h"

namespace game {

class SalonScene : public Scene {
  public:
    // Wires what every scene shares, in this order: the pop-up and the balloons hidden (and the
    // photo button where the scene has one), "mcReply" to onReplyGame, the back control to
    // handleNewHome, "music_button" to the sound toggle, and the check list.
    SalonScene(const engine::ClipInit& init, GameContext& context, const SalonSceneDef& def);
    ~SalonScene() override;

    // Replay: "Click", then the host rebuilds this scene in its start state.
    void onReplyGame();

    const SalonSceneDef& def() const { return def_; }
    StepFlags stepsUsed;
    // Nails: the flash has opened the congratulation once; Hair and Cleaning use it by their
    // own rules.
    bool congrats = false;

    // Read by tests and the automation driver.
    const CheckList* checkListPiece() const { return checkList_ ? &*checkList_ : nullptr; }
    const PhotoCamera* photo() const { return photo_ ? &*photo_ : nullptr; }
    const Congratulation& congratulation() const { return congratulation_; }
    bool updateRunning() const;

  protected:
    void onFirstFrame() override;

    // The step sparkle at (x, y) of the scene, above all its children, with "Sparkle".
    void endStepAnimation(double x, double y);

    void handleCheckClick();
    void handleCheckOk();

    // The photo check: offers the photo once the counted entries reach the row's threshold.
    void verificaPasi();
    // Offers the photo at once (Nails, and the photo check).
    void offerPhoto();
    void takeScreenshot();
    void checkFlash();

    void showCongrats();
    void onAnimEnd();

    // Back and home: "Click", the update stopped and the sounds muted where the row says so,
    // then the level select.
    void handleNewHome();
    void onBackScreen();
    void handleHome();

    // The scene's tick update: startUpdate() runs update() on every tick until stopUpdate() or
    // the end of the scene.
    virtual void update() {}
    void startUpdate();
    void stopUpdate();
    // Silences what a tool in the hand has raised (Spa, Hair); run on leaving where the row says.
    virtual void muteSounds() {}

    engine::Clip& musicButton() const { return musicButton_; }

  private:
    void runUpdate();
    void onMusic();
    void onFlashEnd();
    void leave();

    const SalonSceneDef& def_;
    engine::Clip& musicButton_;
    Congratulation congratulation_;
    std::optional<CheckList> checkList_;
    std::optional<PhotoCamera> photo_;
};

}  // namespace game
