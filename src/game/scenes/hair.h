#pragma once
// The Hair station: the baby's hair is treated in ten steps taken strictly in order. The hair is
// a stack of layers "alphaC_1" .. "alphaC_10" in "body" whose alpha the tools change: a layer
// tool held over its layer fades it in; rubbing steps need a set of zones touched; steps 3 and 6
// can also be done with the shower; steps 8, 9 and 10 are three final looks whose tools stay
// available from step 8 on, so the look can be changed again and again. When the ten flags are
// set the congratulation comes up, and again after every later colour step. No photo.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"
#include "game/scenes/salon_tools.h"

namespace engine {
struct ContentExpectation;
}

namespace game {

// The names Hair looks up in its content, for the content check.
void addHairExpectations(std::vector<engine::ContentExpectation>& expectations);

class Hair : public SalonScene {
public:
    static constexpr int kLastStep = 10;
    // From step 7 on, a held tool faces the other way right of this x.
    static constexpr int kFacingStep = 7;
    static constexpr double kFacingX = 640;
    // A painting tool held this many ticks over "maskZone" ends its step.
    static constexpr int kMaskTicks = 180;
    // The pointers "hintFrunza_1" .. "hintFrunza_6" to the six zones of step 1.
    static constexpr int kZonePointers = 6;
    // The frame of "hintsHair" shown while a tool is held.
    static constexpr int kHeldHintFrame = 9;

    Hair(const engine::ClipInit& init, GameContext& context);
    ~Hair() override;

    static Hair* singleton;

    // The fields below under their names, the held tool, the swipe and the strip page.
    nlohmann::json automationState() const override;

    engine::Clip& body;
    engine::Element& buttons;
    engine::Element& waterZone;  // "water"
    engine::Element& maskZone;
    engine::Clip& hintsHair;
    engine::Clip& showerButton;

    ProgressBar progress;
    HeldTool held;
    StepPages pages;

    // The step to be done now; while a tool is held, that tool's step.
    int currentStep = 1;
    // Zones of the current rubbing step touched so far.
    int currentStepNr = 0;
    // One entry per step 1 to 10: zones of rubbing step n, painting tool of step n, layer tool
    // of step n. A step outside 1..10 reads 0.
    StepCounts overArray{kLastStep + 1};
    StepCounts maskArray{kLastStep + 1};
    StepCounts alphaArray{kLastStep + 1};
    // A tool is being worked with: decides which hint shows.
    bool objectPressed = false;
    // Once-only voices of a visit.
    bool soundCut = false;    // "Perfect", rubbing step 4
    bool soundSpray = false;  // "Muchbetter", rubbing step 7
    bool soundH1 = false;     // "Muchbetter", layer step 5
    bool soundH2 = false;     // "Fantastic", layer step 6
    bool sndShampoo = false;  // "Shampoo", the hint of step 4
    // Ticks the painting tool of the current step has spent over "maskZone".
    int maskTimer = 0;

    // Rule 9 of the tick update: "hintsHair" shows the hint of the current step and the swipe is
    // armed at step 8, disarmed at any step but 2 to 7, while no tool is worked with; frame 9
    // while one is. Public so that it can also be run in a state that only ends outside the
    // update (step 7, through its zones' hooks).
    void refreshHint();

protected:
    void onFirstFrame() override;
    // The tick update; see hair.cpp for its ten rules in their order.
    void update() override;
    void muteSounds() override;

private:
    // --- picking up ---
    void handleDragOver(const engine::PointerEvent& event);
    void handleDragAlpha(const engine::PointerEvent& event);
    void handleDragErase(const engine::PointerEvent& event);
    void handleDragShower();
    // The strip tool a handler was wired to; nullptr when the event came from elsewhere.
    engine::Clip* pressedTool(const engine::PointerEvent& event) const;
    // Takes the strip out of play, makes the tool's step current and picks it up; false when a
    // tool is in the hand already.
    bool takeStripTool(engine::Clip& tool);
    void addButtonListeners();
    void removeButtonListeners();
    void wireTool(const StripTool& entry);

    // --- step ends ---
    void handleStopDragOver();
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

    std::vector<StripTool> tools_;
    engine::Element& stripLook5_;  // the strip's "alphaC_5", shown only while step 5 is current
    std::array<engine::Element*, kZonePointers> hintFrunza_{};
};

}  // namespace game
