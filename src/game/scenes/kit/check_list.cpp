/*
 * Slides the panel in and out and brings its marks up to date from the step flags at each opening.
 * Flags set while the panel is open show at the next opening, since nothing here watches them.
 */
#include "game/scenes/kit/check_list.h"

#include <string>

namespace game {

CheckList::CheckList(Scene& scene, const CheckListDef& def)
    : scene_(scene),
      def_(def),
      checkList_(scene.child("checkList")),
      checkButton_(scene.child("checkButton")) {
    // `lastMark` is inclusive: 8 collects nine clips, "check_0" to "check_8", so a clip's index is
    // also its flag's index.
    for (int i = 0; i <= def.lastMark; ++i) {
        marks_.push_back(&checkList_.child<engine::Clip>("check_" + std::to_string(i)));
    }
    for (engine::Clip* mark : marks_) mark->gotoAndStop(1);
    checkList_.y = kRestY;
}

void CheckList::open(const StepFlags& flags) {
    if (def_.clickSound) scene_.context().sounds().getSound("Click").play();
    slideTo(kOpenY);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (flags[static_cast<int>(i)] == 1) marks_[i]->gotoAndStop(2);
    }
    // Runs after the loop so that it has the last word on its mark. With mark 2 and entries 2, 3
    // and 6, flag 2 alone puts the mark on frame 2 above, and this puts it back on 1.
    if (const auto& combined = def_.combinedMark) {
        bool all = true;
        for (int entry : combined->entries) all = all && flags[entry] == 1;
        if (combined->mark >= 0 && combined->mark < static_cast<int>(marks_.size())) {
            marks_[static_cast<std::size_t>(combined->mark)]->gotoAndStop(all ? 2 : 1);
        }
    }
}

void CheckList::close() {
    if (def_.clickSound) scene_.context().sounds().getSound("Click").play();
    slideTo(kRestY);
}

void CheckList::slideTo(double y) {
    scene_.runtime().tweens().to(checkList_, {.y = y}, {.seconds = kSlideSeconds}, scene_.scope());
}

}  // namespace game
