#pragma once
// The check list panel: it rests above the screen (y = -1150) and slides down to y = 0 when
// opened, showing a mark ("check_" and the flag's index) on frame 2 for every step flag set.
// A mark once shown is never taken back, except a combined mark, worked out at every opening.

#include <vector>

#include "engine/display/clip.h"
#include "game/app/scene.h"
#include "game/scenes/kit/salon_scene_def.h"
#include "game/scenes/kit/step_flags.h"

namespace game {

class CheckList {
  public:
    static constexpr double kRestY = -1150;
    static constexpr double kOpenY = 0;
    static constexpr double kSlideSeconds = 0.5;

    // Finds "checkList" (with "ok", "closeBtn" and the marks) and "checkButton" in `scene`.
    CheckList(Scene& scene, const CheckListDef& def);

    void open(const StepFlags& flags);
    void close();

    engine::Element& checkList() const { return checkList_; }
    engine::Element& checkButton() const { return checkButton_; }
    engine::Element& ok() const { return checkList_.child("ok"); }
    engine::Element& closeBtn() const { return checkList_.child("closeBtn"); }

  private:
    void slideTo(double y);

    Scene& scene_;
    const CheckListDef& def_;
    engine::Element& checkList_;
    engine::Element& checkButton_;
    std::vector<engine::Clip*> marks_;  // index i is "check_i"
};

}  // namespace game
