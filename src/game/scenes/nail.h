#pragma once
// The Nails station. First three preparation steps on the baby's hand ("body"): the child takes
// a tool from the strip, the tool "mouseC" follows the pointer, and every zone of the step that
// its hit zone meets fades out (a fade step) or goes at a touch (a touch step) until all are
// done. Then decorating, with no end: a nail of the hand "bodyM" is chosen, dressed on the
// finger close-up (form, colour, pattern, sparkle) and applied to it alone or to all five;
// rings and bracelets go on the hand from the same panel. The first application brings the
// photo button; the first photo's flash brings the congratulation. No step flags.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/paint/nail_color.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/nail_rows.h"
#include "game/scenes/salon_tools.h"

namespace engine {
struct ContentExpectation;
}

namespace game {

// The names Nail looks up in its content, for the content check.
void addNailExpectations(std::vector<engine::ContentExpectation>& expectations);

class Nail : public SalonScene {
  public:
    Nail(const engine::ClipInit& init, GameContext& context);
    ~Nail() override;

    static Nail* singleton;

    // The fields below under their names, with the held button's name, the nails' frames and
    // the rings and bracelets shown.
    nlohmann::json automationState() const override;

    engine::Clip& body;
    engine::Clip& bodyM;
    engine::Clip& finger;
    engine::Clip& fingerNail;  // "finger/nail"
    engine::Clip& mouseC;
    engine::Clip& buttons;
    engine::Clip& panel;
    engine::Clip& mcHintsManicure;
    engine::Clip& hints;
    engine::Element& maskZone;
    engine::Element& applyBut;
    engine::Element& doneBut;
    ProgressBar progress;

    int currentStep = 1;
    int currentStepNr = 0;
    StepCounts stepsAlphaArray{nail_rows::kStepCounters};
    StepCounts stepsOverArray{nail_rows::kStepCounters};
    // The step button whose tool is held; nullptr when none is.
    engine::Element* currentObject = nullptr;
    engine::Element* currentObjectHitZone = nullptr;
    int currentSelectedNail = 0;
    bool soundForm = false;
    bool objectPressed = false;

    // The nail "nail_k" of "bodyM" (1 to 5); nullptr outside.
    engine::Clip* handNail(int k) const;
    // The paint layer of a nail clip; nullptr when it has none.
    static NailColor* paintOf(const engine::Clip& nail);
    // The rectangle of a nail's "colorMC" that an application copies: the nail canvas.
    static constexpr engine::Rect kNailCanvas{0, 0, 120, 160};

  protected:
    void update() override;

  private:
    void updateStep();
    void wireDecorating();
    void handleAlphaClick(const engine::PointerEvent& event);
    void handleOverClick(const engine::PointerEvent& event);
    void takeTool(engine::Element& button);
    void fadeZones();
    void touchZones();
    void refreshHint();
    void handleAlphaOver();
    void handleOverOver();
    void endStep();

    void handleNailCatClick(const engine::PointerEvent& event);
    void handleCatClick(const engine::PointerEvent& event);
    void addPanelButtons();
    void handleNailClick(const engine::PointerEvent& event);
    void handleColorClick(const engine::PointerEvent& event);
    void handlePatClick(const engine::PointerEvent& event);
    void handleAccClick(const engine::PointerEvent& event);
    void handleBrataracClick(const engine::PointerEvent& event);
    void handleSparkleNail();
    void handleClearNail();
    void handleApplyClick();
    void handleDoneClick();
    void applyTo(const std::vector<engine::Clip*>& targets);
    void showApplyButtons();

    // Hides every one of `prefix`_1 .. _count of "bodyM", then flips the state of number n.
    void flipAccessory(std::string_view prefix, int count, int n);
    void slide(engine::Element& element, double x);
    // Shows form k on a nail, its mask following.
    static void showForm(engine::Clip& nail, int k);
    // A nail shows no pattern and no sparkle.
    static void plainNail(engine::Clip& nail);

    std::vector<engine::Element*> stepButtons_;
};

}  // namespace game
