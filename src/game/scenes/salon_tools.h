#pragma once
// The pieces the Spa and Hair stations share beyond the scene kit: the tools of a paged strip
// told apart by their names, tables indexed by step numbers, the progress bar, the tool held in
// the hand (picked up at the pointer, following it, put back where it came from), the zones of
// a rubbing step, the shower and towel over the baby's "water", and ToolStation, the thin base
// both stations derive from for the parts and counters they keep under the same names.
//
// A held tool follows the pointer from the press that picked it up until its step ends; lifting
// the finger does not drop it. Only one tool is in the hand at a time: a pick-up while one is
// held is refused.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tweens.h"
#include "engine/display/clip.h"
#include "engine/display/element.h"
#include "engine/input/events.h"
#include "game/app/scene.h"
#include "game/audio/sounds_player.h"
#include "game/paint/face_object.h"
#include "game/paint/mask_layer.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"

namespace game {

// What a strip tool does, told by a part of its instance name, tested in this order: "mask"
// painting, "over" rubbing, "anim" tapping, "alphaC" layer.
enum class ToolKind { None, Painting, Rubbing, Tapping, Layer };
ToolKind toolKindOf(std::string_view name);

// A painting tool whose name holds the letter "r" paints a MaskRemove layer, any other a
// MaskColor layer.
bool paintsRemoveLayer(std::string_view toolName);

// One tool of a strip with its kind and step (the number after the first underscore).
struct StripTool {
    engine::Clip* tool = nullptr;
    ToolKind kind = ToolKind::None;
    int step = 0;
};
// The children of `strip` that are clips and carry a step number, in child order.
std::vector<StripTool> stripTools(const engine::Element& strip);

// Counters or 0/1 entries per step, sized when built. Step numbers come from instance names
// and from counters that are never clamped, so an entry outside the table reads 0 and writing
// one changes nothing.
class StepCounts {
  public:
    explicit StepCounts(int size) : entries_(size > 0 ? static_cast<std::size_t>(size) : 0, 0) {}
    int operator[](int step) const;
    void set(int step, int value);
    void add(int step, int amount = 1);
    int size() const { return static_cast<int>(entries_.size()); }
    const std::vector<int>& entries() const { return entries_; }

  private:
    bool inRange(int step) const { return step >= 0 && step < size(); }
    std::vector<int> entries_;
};

// "progressBar" with its child "pMask": progress 0 to 1 is the horizontal scale of "pMask".
class ProgressBar {
  public:
    static constexpr double kTweenSeconds = 0.5;

    // Finds the bar in `scene`; hides it and sets the progress to 0.
    explicit ProgressBar(Scene& scene);

    void show() { progressBar.visible = true; }
    // Hidden, at progress 0.
    void hide();
    void set(double progress) { progressBarMask.scaleX = progress; }
    // Tweens the progress to `progress` over 0.5 s, taking over from a running tween.
    void tweenTo(double progress);
    // Stops a running progress tween where it stands.
    void cancelTween();
    double progress() const { return progressBarMask.scaleX; }

    engine::Element& progressBar;
    engine::Element& progressBarMask;

  private:
    Scene& scene_;
};

// The tool in the hand and where it came from.
class HeldTool {
  public:
    HeldTool(Scene& scene, ProgressBar& bar);

    // Picks `tool` up: it shows frame 2, its child "hitZone" becomes the hit zone, its position
    // is stored, it moves to the pointer's position in the scene's coordinates and follows the
    // pointer from there, keeping the distance this leaves; the progress bar shows. Refused
    // (false, nothing changes) while a tool is held.
    bool pickUp(engine::Clip& tool);
    // Makes `tool` the held tool without picking it up (a tapping tool playing its animation):
    // no other tool is picked up until release(). Refused while a tool is held.
    bool hold(engine::Clip& tool);
    // Forgets the held tool without moving it.
    void release() { currentObject = nullptr; }
    // Puts the held tool back: muteSounds, it stops following the pointer, shows frame 1 and
    // returns to its stored position; the bar hides at 0. Nothing when no tool is held.
    void putBack();

    bool holding() const { return currentObject != nullptr; }
    bool holds(const engine::Element& tool) const { return currentObject == &tool; }
    // `zone` touches the tool when it overlaps the tool's hit zone (screen-aligned bounds).
    bool touches(const engine::Element& zone) const;

    // The "Shower" loop, which plays from start-up, at the volume of a shower in the hand.
    void raiseShower();
    // Plays "Dry" unless it is playing.
    void keepDrying();
    // "Shower" back to volume 0 and "Dry" stopped.
    void muteSounds();

    static constexpr double kShowerVolume = 0.5;

    engine::Clip* currentObject = nullptr;
    // The "hitZone" of the tool picked up last.
    engine::Element* currentObjectHitZone = nullptr;
    double currentObjectX = 0, currentObjectY = 0;

  private:
    Scene& scene_;
    ProgressBar& bar_;
};

// --- zones of rubbing steps: children of "body" whose names contain "over" ---

// Zone k of rubbing step n, "over_n_k"; nullptr when the body has none.
engine::Clip* rubZone(const engine::Element& body, int step, int k);
// Holds every zone still and returns how many belong to `step`.
int countZones(const engine::Element& body, int step);
// Every zone of `step` on frame 1, held still.
void restZones(const engine::Element& body, int step);
// Every zone of `step` that touches the held tool on frame 1, held still.
void restZonesTouching(const engine::Element& body, int step, const HeldTool& tool);

// --- water and paint under the shower ---

// What the shower and the towel add to or take from the alpha of "water" in a tick.
inline constexpr double kWaterStep = 0.01;
// What a paint layer loses in a tick under the shower.
inline constexpr double kPaintFade = 0.01;

// The paint layer "mask" followed by `step` in `body`, of the kind the tool paints; nullptr
// when the body holds no such layer.
MaskLayer* paintLayer(const engine::Element& body, int step, bool removeLayer);
// Every child of `body` whose name contains "mask" (the paint layers and "maskZone") loses
// 0.01 of alpha, not below 0.
void fadePaintLayers(const engine::Element& body);
// The shower washes paint off: every MaskColor layer back at alpha 1 with no strokes, and the
// MaskRemove layers of `unfinishedSteps`, still to be painted, back at alpha 1 so that they do
// not stay invisible.
void washPaintLayers(const engine::Element& body, std::span<const int> unfinishedSteps);
// One tick of the shower over the water: "water" gains 0.01 of alpha and the bar shows it.
// Once it has reached 1 it is set to 1 and true comes back (the baby is wet).
bool wetten(engine::Element& water, ProgressBar& bar);
// One tick of the towel over the water: "water" loses 0.01 and the bar shows 1 minus it. Once
// it has reached 0 it is set to 0 and true comes back (the baby is dry).
bool dryOff(engine::Element& water, ProgressBar& bar);

// --- the tool stations ---

// One step of a tool station as the rules read it (tool_step_rows.h); a step without a row
// has none of these.
struct ToolStepRow {
    int step = 0;
    bool timedPaint = false;      // painting ends after kMaskTicks over "maskZone"
    bool showerAfter = false;     // the shower, then the towel, follow the step
    bool showerDoes = false;      // the shower may do the step instead of its tool
    std::string_view voice = {};  // said when the step is done; empty: nothing
};

// What sets a tool station apart at construction: its salon row, its strip's page row, the
// sizes of its step tables, the step current at the start and its step rows.
struct ToolStationDef {
    const SalonSceneDef& row;
    const StepPagesDef& pages;
    int overSteps = 0;
    int maskSteps = 0;
    int firstStep = 0;
    std::span<const ToolStepRow> steps = {};
};

// The thin base of Spa and Hair: the parts of the scene both look up, the progress bar, the
// tool in the hand, the step pages, the strip's tools and the step counters both keep.
class ToolStation : public SalonScene {
  public:
    // A painting tool held this many ticks over "maskZone" ends its step.
    static constexpr int kMaskTicks = 180;

    engine::Clip& body;
    engine::Element& buttons;
    engine::Element& waterZone;  // "water"
    engine::Element& maskZone;
    engine::Clip& showerButton;

    ProgressBar progress;
    HeldTool held;
    StepPages pages;

    // The step to be done now; while a tool is held, that tool's step.
    int currentStep = 0;
    // Zones of the current rubbing step touched so far.
    int currentStepNr = 0;
    // Ticks the painting tool of the current step has spent over "maskZone".
    int maskTimer = 0;
    // Per step: zones of the rubbing step, 1 for a painting step.
    StepCounts overArray;
    StepCounts maskArray;

  protected:
    // Looks up "body" with its "water" and "maskZone", "buttons", "showerButton", the bar and
    // the pages, and reads the strip's tools.
    ToolStation(const engine::ClipInit& init, GameContext& context, const ToolStationDef& def);

    void muteSounds() override { held.muteSounds(); }

    // The strip tool a handler was wired to; nullptr when the event came from elsewhere.
    engine::Clip* pressedTool(const engine::PointerEvent& event) const;
    const StripTool* stripEntry(const engine::Element& tool) const;

    // One tick of rubbing: every zone of the current step that the held tool touches for the
    // first time counts (`currentStepNr`), moves the bar, plays once and is marked done; then
    // `touched(zone, k)` runs for it (the station's own reaction: the tool's next frame, a hint
    // put away). True when this tick touched the step's last zone.
    bool rubZones(const std::function<void(FaceObject& zone, int k)>& touched);
    // The step's "remove_" + step layer (mud, scratches, locks), if any, goes at the end of the
    // tick: what the rubbing took away.
    void removeRubbedLayer(int step);
    // The painting steps of the strip not done yet: the layers the shower must not leave
    // invisible (washPaintLayers).
    std::vector<int> unfinishedPaintSteps() const;
    // The row of `step`; an empty row for a step the station gave none.
    const ToolStepRow& stepRow(int step) const;
    // Says the step's voice, if it has one.
    void speak(int step) const;

    std::vector<StripTool> tools_;

  private:
    std::span<const ToolStepRow> steps_;
};

}  // namespace game
