#pragma once
// The congratulation: "endPop" comes up at scale 0 with the balloons "endBalloons" playing and
// "Hurray", and grows to full size 2 s later. Every showing arranges its own growth; a later
// showing sets the pop-up back to scale 0, and its own growth brings it to rest at scale 1.

#include "engine/display/clip.h"
#include "game/app/scene.h"

namespace game {

class Congratulation {
  public:
    static constexpr double kGrowDelaySeconds = 2;
    static constexpr double kGrowSeconds = 0.5;

    // Finds "endPop" (with "mcReply" and "home") and "endBalloons"; hides both and holds the
    // balloons still.
    explicit Congratulation(Scene& scene);

    // The first four steps of the showing; the scene wires the pop-up's "home" itself.
    void show();
    // The growth, 2 s after each show().
    void onAnimEnd();

    engine::Element& endPop() const { return endPop_; }
    engine::Clip& endBalloons() const { return endBalloons_; }
    engine::Element& mcReply() const { return endPop_.child("mcReply"); }
    engine::Element& home() const { return endPop_.child("home"); }

  private:
    Scene& scene_;
    engine::Element& endPop_;
    engine::Clip& endBalloons_;
};

}  // namespace game
