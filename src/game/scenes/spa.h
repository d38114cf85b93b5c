#pragma once
// The Spa station: the baby gets a bath and beauty treatments in eight steps, taken in any
// order from a paged tool strip. Rubbing tools must touch every zone of their step, painting
// tools are held over the treatment area "maskZone" until a time has run out, tapping tools
// play an animation on the baby. After a rubbing or painting step numbered above 3 the baby is
// showered until fully wet and dried with the towel before the next step can be taken. When the
// eight flags are set, the congratulation comes up. No photo.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/check.h"
#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/scenes/salon_tools.h"

namespace game {

// What the Spa looks up in its content, for the content check: its parts, the eyes' labels,
// and the strip's eight tools with what each needs (a hit zone, a paint layer, a body animation).
void addSpaExpectations(std::vector<engine::ContentExpectation>& expectations);

class Spa : public ToolStation {
  public:
    static constexpr int kSteps = 8;
    // Ticks from a hint being due to its showing.
    static constexpr int kHintTicks = 100;
    static constexpr int kShowerHint = 1;
    static constexpr int kTowelHint = 2;

    Spa(const engine::ClipInit& init, GameContext& context);
    ~Spa() override;

    static Spa* singleton;

    // The fields below under their names, the held tool, the strip page and the row of the
    // state table the scene is in ("idle", "rubbing", "painting", "tapping", "showerDue",
    // "showering", "towelDue", "drying", "done").
    nlohmann::json automationState() const override;
    std::string stateName() const;

    // A body animation of the current step is playing (a tapping step, or the end of a step).
    bool bodyAnimationPlaying() const { return playing_ != nullptr; }

    // The parts, the bar, the held tool, the pages, `currentStep`, `currentStepNr`, `maskTimer`,
    // `overArray` and `maskArray` are ToolStation's.
    engine::Clip& hints;
    engine::Clip& eyes;
    engine::Clip& mouth;
    engine::Clip& towelButton;

    bool betweenSteps = false;
    int hintHelp = 0;
    int hintCount = 0;

  protected:
    void onFirstFrame() override;
    void update() override;

  private:
    // --- picking up ---
    void handleDragOver(const engine::PointerEvent& event);
    void handleDragErase(const engine::PointerEvent& event);
    void handleAnimClick(const engine::PointerEvent& event);
    void handleDragShower();
    void handleDragTowel();

    // --- step ends ---
    void handleAnimClickOver();
    void handleStopDragOver();
    void handleStopDragErase();
    void handleAnimOver();
    void handleStopDragShower();
    void handleStopDragTowel();
    void enableShower();
    // Shows and plays the body's "anim_" n, with `onEnd` at its next-to-last frame.
    void playBodyAnimation(engine::Clip& anim, void (Spa::*onEnd)());
    void sparkle() { endStepAnimation(maskZone.x, maskZone.y); }

    // --- the rules of the tick update, in their order ---
    void countHint();
    void rub();
    void paint();
    void shower();
    void towel();

    void addButtonListeners();
    void removeButtonListeners();
    engine::Clip* bodyAnimation(int step) const;

    // The painting tool in the hand paints a MaskRemove layer.
    bool paintsRemove_ = false;
    // A body animation is playing for the current step.
    engine::Clip* playing_ = nullptr;
};

}  // namespace game
