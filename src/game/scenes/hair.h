#pragma once
// The Hair station: the baby's hair is treated in ten steps taken strictly in order. The hair is
// a stack of layers "alphaC_1" .. "alphaC_10" in "body" whose alpha the tools change: a layer
// tool held over its layer fades it in; rubbing steps need a set of zones touched; steps 3 and 6
// can also be done with the shower; steps 8, 9 and 10 are three final looks whose tools stay
// available from step 8 on, so the look can be changed again and again. When the ten flags are
// set the congratulation comes up, and again after every later colour step. No photo.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/scenes/salon_tools.h"

namespace engine {
struct ContentExpectation;
}

namespace game {

// The names Hair looks up in its content, for the content check.
void addHairExpectations(std::vector<engine::ContentExpectation>& expectations);

class Hair : public ToolStation {
  public:
    static constexpr int kLastStep = 10;
    // From step 7 on, a held tool faces the other way right of this x.
    static constexpr int kFacingStep = 7;
    static constexpr double kFacingX = 640;
    // The pointers "hintFrunza_1" .. "hintFrunza_6" to the six zones of step 1.
    static constexpr int kZonePointers = 6;
    // The frame of "hintsHair" shown while a tool is held.
    static constexpr int kHeldHintFrame = 9;

    Hair(const engine::ClipInit& init, GameContext& context);
    ~Hair() override;

    static Hair* singleton;

    // The fields below under their names, the held tool, the swipe and the strip page.
    nlohmann::json automationState() const override;

    // The parts, the bar, the held tool, the pages, `currentStep` (1 at the start),
    // `currentStepNr` and `maskTimer` are ToolStation's.
    engine::Clip& hintsHair;

    // One entry per step 1 to 10: zones of rubbing step n (`overArray`), painting tool of step n
    // (`maskArray`), layer tool of step n. A step outside 1..10 reads 0.
    StepCounts alphaArray{kLastStep + 1};
    // A tool is being worked with: decides which hint shows.
    bool objectPressed = false;
    // Once-only voices of a visit.
    bool soundCut = false;    // "Perfect", rubbing step 4
    bool soundSpray = false;  // "Muchbetter", rubbing step 7
    bool soundH1 = false;     // "Muchbetter", layer step 5
    bool soundH2 = false;     // "Fantastic", layer step 6
    bool sndShampoo = false;  // "Shampoo", the hint of step 4

    // Rule 9 of the tick update: "hintsHair" shows the hint of the current step and the swipe is
    // armed at step 8, disarmed at any step but 2 to 7, while no tool is worked with; frame 9
    // while one is. Public so that it can also be run in a state that only ends outside the
    // update (step 7, through its zones' hooks).
    void refreshHint();

  protected:
    void onFirstFrame() override;
    // The tick update; see hair.cpp for its ten rules in their order.
    void update() override;

  private:
    // --- picking up ---
    void handleDragOver(const engine::PointerEvent& event);
    void handleDragAlpha(const engine::PointerEvent& event);
    void handleDragErase(const engine::PointerEvent& event);
    void handleDragShower();
    // Takes the strip out of play, makes the tool's step current and picks it up; false when a
    // tool is in the hand already.
    bool takeStripTool(engine::Clip& tool);
    void addButtonListeners();
    void removeButtonListeners();
    void wireTool(const StripTool& entry);

    // --- step ends ---
    void handleStopDragOver();
    void speakOnce(bool& said);
    void handleStopDragAlpha();
    void handleStopDragErase();
    void handleStopDragShower();
    void handleStopDragOverAtHook();
    // The end every step shares: its flag, the next step, the strip rewired, the sparkle.
    void finishStep(int nextStep);
    void sparkle();
    void onPageControl();

    // --- the rules of the tick update, in their order ---
    void rub();
    void paint();
    void face();
    void fadeLayers();
    void fadeColourLook(int look, const std::string& layer);
    void fadeLayer(int step, const std::string& layer);
    void shower();
    void resetLayers();
    void refreshZonePointers();

    // Alpha of the body's children by name; a child the body lacks reads 0 and takes nothing.
    void addAlpha(const std::string& name, double amount) const;
    void setAlpha(const std::string& name, double value) const;
    double alphaOf(const std::string& name) const;
    // The other two final looks than `look`: faded while it comes in, cleared when it ends.
    void fadeOtherLooks(int look, double amount) const;
    void showZonesOf(int step) const;
    bool holdsStripTool(ToolKind kind) const;

    engine::Element& stripLook5_;  // the strip's "alphaC_5", shown only while step 5 is current
    std::array<engine::Element*, kZonePointers> hintFrunza_{};
};

}  // namespace game
