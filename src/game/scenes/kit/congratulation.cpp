/*
 * Hides the pop-up and balloons at construction, then shows them with sound and lets a timer start
 * the pop-up's growth. Timer and tween both belong to the scene's scope.
 */
#include "game/scenes/kit/congratulation.h"

namespace game {

Congratulation::Congratulation(Scene& scene)
    : scene_(scene),
      endPop_(scene.child("endPop")),
      endBalloons_(scene.child<engine::Clip>("endBalloons")) {
    endPop_.visible = false;
    endBalloons_.stop();
    endBalloons_.visible = false;
}

void Congratulation::show() {
    // A growth still running from an earlier showing must not undo the reset to 0.
    scene_.runtime().tweens().killTweensOf(endPop_);
    endPop_.scaleX = 0;
    endPop_.scaleY = 0;
    endPop_.visible = true;
    endBalloons_.visible = true;
    endBalloons_.play();
    scene_.context().sounds().getSound("Hurray").play();
    // Killing the tweens above does not cancel a timer already waiting. Two showings 1 s apart
    // therefore start growths at 2 s and 3 s, both towards scale 1.
    scene_.runtime().timers().after(kGrowDelaySeconds, scene_.scope(), [this] { onAnimEnd(); });
}

void Congratulation::onAnimEnd() {
    scene_.runtime().tweens().to(endPop_, {.scaleX = 1, .scaleY = 1}, {.seconds = kGrowSeconds},
                                 scene_.scope());
}

}  // namespace game
