/*
 * Tells what each tool of a strip does from its instance name, keeps the tool in the hand and its
 * progress bar, and works the zones, paint layers and water on the baby's body. A tool picked up
 * lends its hit zone, and the rubbing code tests the body's zones against it, counting each one
 * once towards the end of the step. HeldTool and ProgressBar work together: picking up shows the
 * bar, putting back hides it at 0. ToolStation joins these parts and reads the strip's tools once,
 * when it is built. Names carry the step number, so renaming an instance changes what it does.
 */
#include "game/scenes/salon_tools.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/scenes/kit/element_names.h"

namespace game {

namespace {

bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

bool isZoneOf(const engine::Element& e, int step) {
    return contains(e.name, "over") && numberInName(e.name) == step;
}

}  // namespace

// The order decides for a name that holds several parts: one with both "mask" and "over" is a
// painting tool.
ToolKind toolKindOf(std::string_view name) {
    if (contains(name, "mask")) return ToolKind::Painting;
    if (contains(name, "over")) return ToolKind::Rubbing;
    if (contains(name, "anim")) return ToolKind::Tapping;
    if (contains(name, "alphaC")) return ToolKind::Layer;
    return ToolKind::None;
}

bool paintsRemoveLayer(std::string_view toolName) {
    return contains(toolName, "r");
}

std::vector<StripTool> stripTools(const engine::Element& strip) {
    std::vector<StripTool> tools;
    for (const auto& child : strip.children()) {
        auto* tool = dynamic_cast<engine::Clip*>(child.get());
        const std::optional<int> step = numberInName(child->name);
        // A child without a number is passed over before the number is read, so dereferencing the
        // optional below is sound.
        if (!tool || !step) continue;
        tools.push_back({.tool = tool, .kind = toolKindOf(child->name), .step = *step});
    }
    return tools;
}

// The range test comes before the cast, since a negative step would turn into a huge index.
int StepCounts::operator[](int step) const {
    return inRange(step) ? entries_[static_cast<std::size_t>(step)] : 0;
}

void StepCounts::set(int step, int value) {
    if (inRange(step)) entries_[static_cast<std::size_t>(step)] = value;
}

void StepCounts::add(int step, int amount) {
    if (inRange(step)) entries_[static_cast<std::size_t>(step)] += amount;
}

ProgressBar::ProgressBar(Scene& scene)
    : progressBar(scene.child("progressBar")),
      progressBarMask(progressBar.child("pMask")),
      scene_(scene) {
    hide();
}

void ProgressBar::hide() {
    progressBar.visible = false;
    set(0);
}

// The tween starts from the mask's present scale, so a bar at 0.2 sent to 0.4 grows from where it
// stands instead of jumping.
void ProgressBar::tweenTo(double progress) {
    scene_.runtime().tweens().to(progressBarMask, {.scaleX = progress}, {.seconds = kTweenSeconds},
                                 scene_.scope());
}

void ProgressBar::cancelTween() {
    scene_.runtime().tweens().killTweensOf(progressBarMask);
}

HeldTool::HeldTool(Scene& scene, ProgressBar& bar) : scene_(scene), bar_(bar) {}

bool HeldTool::pickUp(engine::Clip& tool) {
    // Claiming the hand comes first, so a refused tool keeps its frame and the held tool keeps its
    // stored position and hit zone.
    if (!hold(tool)) return false;
    tool.gotoAndStop(2);
    currentObjectHitZone = &tool.child("hitZone");
    currentObjectX = tool.x;
    currentObjectY = tool.y;
    // The tool's position is in its strip's coordinates; it takes the pointer's position in the
    // scene's, and the drag keeps whatever distance that leaves.
    engine::Input& input = scene_.runtime().input();
    const engine::Point pointer = input.pointerIn(scene_);
    tool.x = pointer.x;
    tool.y = pointer.y;
    input.startDrag(tool);
    bar_.show();
    return true;
}

bool HeldTool::hold(engine::Clip& tool) {
    if (currentObject) return false;
    currentObject = &tool;
    return true;
}

// The position restored here is the one pickUp stored. A tool taken with hold() has none stored,
// so release() is its counterpart.
void HeldTool::putBack() {
    engine::Clip* tool = currentObject;
    if (!tool) return;
    muteSounds();
    engine::Input& input = scene_.runtime().input();
    // The drag ends before the position is restored, and only if it is this tool's, so another
    // element being dragged is left alone.
    if (input.dragged() == tool) input.stopDrag();
    tool->gotoAndStop(1);
    tool->x = currentObjectX;
    tool->y = currentObjectY;
    currentObject = nullptr;
    bar_.hide();
}

// The hit zone outlives putBack() and release(), so this can be true with an empty hand; callers
// that need a tool in it check holding() too.
bool HeldTool::touches(const engine::Element& zone) const {
    return currentObjectHitZone && zone.overlaps(*currentObjectHitZone);
}

void HeldTool::raiseShower() {
    scene_.context().sounds().getSound("Shower").setVolume(kShowerVolume);
}

// Can be called on every tick: the test keeps the sound from starting over each time.
void HeldTool::keepDrying() {
    SoundsManager& dry = scene_.context().sounds().getSound("Dry");
    if (!dry.isPlaying()) dry.play();
}

// The shower is only silenced, because raiseShower() sets a volume and does not start the loop;
// "Dry" is stopped, and keepDrying() starts it again.
void HeldTool::muteSounds() {
    SoundsPlayer& sounds = scene_.context().sounds();
    sounds.getSound("Shower").setVolume(0);
    sounds.getSound("Dry").stop();
}

engine::Clip* rubZone(const engine::Element& body, int step, int k) {
    return body.findChild<engine::Clip>("over_" + std::to_string(step) + "_" + std::to_string(k));
}

int countZones(const engine::Element& body, int step) {
    int count = 0;
    for (const auto& child : body.children()) {
        if (!contains(child->name, "over")) continue;
        if (auto* zone = dynamic_cast<engine::Clip*>(child.get())) zone->stop();
        if (numberInName(child->name) == step) ++count;
    }
    return count;
}

// Going back to frame 1 leaves the zone's activated mark as it is, so a zone already counted by
// rubZones() is not counted again.
void restZones(const engine::Element& body, int step) {
    for (const auto& child : body.children()) {
        auto* zone = dynamic_cast<engine::Clip*>(child.get());
        if (zone && isZoneOf(*zone, step)) zone->gotoAndStop(1);
    }
}

void restZonesTouching(const engine::Element& body, int step, const HeldTool& tool) {
    for (const auto& child : body.children()) {
        auto* zone = dynamic_cast<engine::Clip*>(child.get());
        if (zone && isZoneOf(*zone, step) && tool.touches(*zone)) zone->gotoAndStop(1);
    }
}

// The layer must be of the kind asked for: a MaskColor named "mask3" gives nullptr when a remove
// layer is wanted for step 3.
MaskLayer* paintLayer(const engine::Element& body, int step, bool removeLayer) {
    engine::Element* layer = body.findChild("mask" + std::to_string(step));
    if (removeLayer) return dynamic_cast<MaskRemove*>(layer);
    return dynamic_cast<MaskColor*>(layer);
}

void fadePaintLayers(const engine::Element& body) {
    for (const auto& child : body.children()) {
        if (contains(child->name, "mask")) child->alpha = std::max(0.0, child->alpha - kPaintFade);
    }
}

// Undoes what fadePaintLayers() did to the alpha. Colour layers lose their strokes before they can
// be painted anew, while remove layers of finished steps keep the alpha they faded to.
void washPaintLayers(const engine::Element& body, std::span<const int> unfinishedSteps) {
    for (const auto& child : body.children()) {
        if (auto* layer = dynamic_cast<MaskColor*>(child.get())) {
            layer->alpha = 1;
            layer->clearDraw();
        }
    }
    for (int step : unfinishedSteps) {
        if (MaskLayer* layer = paintLayer(body, step, true)) layer->alpha = 1;
    }
}

// The tick that brings the alpha to 1 still returns false; the next one returns true. Starting
// from 0 that takes about a hundred ticks, and setting the alpha to 1 at the end drops the
// rounding error of the repeated additions.
bool wetten(engine::Element& water, ProgressBar& bar) {
    if (water.alpha < 1) {
        water.alpha += kWaterStep;
        bar.set(water.alpha);
        return false;
    }
    water.alpha = 1;
    return true;
}

bool dryOff(engine::Element& water, ProgressBar& bar) {
    if (water.alpha > 0) {
        water.alpha -= kWaterStep;
        bar.set(1 - water.alpha);
        return false;
    }
    water.alpha = 0;
    return true;
}

// --- the tool stations ---

ToolStation::ToolStation(const engine::ClipInit& init, GameContext& context,
                         const ToolStationDef& def)
    : SalonScene(init, context, def.row),
      body(child<engine::Clip>("body")),
      buttons(child("buttons")),
      waterZone(body.child("water")),
      maskZone(body.child("maskZone")),
      showerButton(child<engine::Clip>("showerButton")),
      progress(*this),
      held(*this, progress),
      pages(*this, def.pages),
      currentStep(def.firstStep),
      overArray(def.overSteps),
      maskArray(def.maskSteps),
      tools_(stripTools(buttons)),
      steps_(def.steps) {
    // A tool in the hand stays under the finger while the pages turn; its place on the strip
    // turns with them. A tapping tool held for its animation is not in the hand and turns too.
    pages.carryHeld(
        [this]() -> engine::Element* {
            engine::Element* tool = held.currentObject;
            return tool && runtime().input().dragged() == tool ? tool : nullptr;
        },
        [this](double dx) { held.currentObjectX += dx; });
}

engine::Clip* ToolStation::pressedTool(const engine::PointerEvent& event) const {
    const StripTool* entry = event.currentTarget ? stripEntry(*event.currentTarget) : nullptr;
    return entry ? entry->tool : nullptr;
}

// Zones are looked up as 1 to the step's entry in overArray, so their numbers must run without
// gaps: a missing one is skipped and the total is not reached. With 5 zones, the third one touched
// sends the bar to 0.6. An entry of 0 gives false.
bool ToolStation::rubZones(const std::function<void(FaceObject& zone, int k)>& touched) {
    // Step and count are read once, so a reaction that changes currentStep does not switch zones
    // in the middle of the loop.
    const int step = currentStep;
    const int count = overArray[step];
    // The hand is checked again before each zone, because the reaction to the previous one may
    // have put the tool back.
    for (int k = 1; k <= count && held.holding(); ++k) {
        auto* zone = dynamic_cast<FaceObject*>(rubZone(body, step, k));
        if (!zone || zone->activated || !held.touches(*zone)) continue;
        ++currentStepNr;
        progress.tweenTo(static_cast<double>(currentStepNr) / count);
        zone->play();
        // Marked before the reaction runs, so the zone already counts as done there.
        zone->activated = true;
        touched(*zone, k);
        if (currentStepNr == count) return true;
    }
    return false;
}

void ToolStation::removeRubbedLayer(int step) {
    if (engine::Element* rubbed = body.findChild("remove_" + std::to_string(step))) {
        runtime().destroyLater(*rubbed);
    }
}

// A step counts as unfinished while its stepsUsed entry is 0. Two painting tools of one step list
// it twice, which does no harm in washPaintLayers().
std::vector<int> ToolStation::unfinishedPaintSteps() const {
    std::vector<int> unfinished;
    for (const StripTool& entry : tools_) {
        if (entry.kind == ToolKind::Painting && stepsUsed[entry.step] == 0)
            unfinished.push_back(entry.step);
    }
    return unfinished;
}

// The empty row is static, so the reference stays valid after the return. The station's rows are
// only viewed through a span and must outlive the station.
const ToolStepRow& ToolStation::stepRow(int step) const {
    static constexpr ToolStepRow kNoRow{};
    for (const ToolStepRow& row : steps_) {
        if (row.step == step) return row;
    }
    return kNoRow;
}

void ToolStation::speak(int step) const {
    const std::string_view voice = stepRow(step).voice;
    if (!voice.empty()) playSound(voice);
}

// Tools are matched by address, not by name, so only the very clips collected from the strip at
// construction are found.
const StripTool* ToolStation::stripEntry(const engine::Element& tool) const {
    for (const StripTool& entry : tools_) {
        if (entry.tool == &tool) return &entry;
    }
    return nullptr;
}

}  // namespace game
