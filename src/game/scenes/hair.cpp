#include "game/scenes/hair.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/anim/handler_key.h"
#include "engine/content/check.h"
#include "game/paint/face_object.h"
#include "game/paint/mask_layer.h"
#include "game/scenes/kit/element_names.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/step_page_rows.h"
#include "game/scenes/tool_step_rows.h"

namespace game {

namespace {

bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

std::string layerName(int n) {
    return "alphaC_" + std::to_string(n);
}

// The strip of the authored Hair: one tool per step, named by the naming rule.
constexpr std::string_view kHairTools[] = {"over_1",   "alphaC_2", "alphaC_3", "over_4",
                                           "alphaC_5", "alphaC_6", "over_7",   "alphaC_8",
                                           "alphaC_9", "alphaC_10"};

// The three final looks.
constexpr std::array<int, 3> kColourLooks{8, 9, 10};

bool isColourLook(int step) {
    return std::find(kColourLooks.begin(), kColourLooks.end(), step) != kColourLooks.end();
}

// What the layer rules and the shower add to or take from an alpha in one tick.
constexpr double kLayerStep = 0.01;
constexpr double kColourStep = 0.02;
constexpr double kShowerHairDry = 0.0025;  // "alphaC_1" under the shower
constexpr double kShowerStep6Look5 = 0.02;

}  // namespace

void addHairExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"body/water",           "body/maskZone", "buttons/alphaC_5",
                                   "showerButton/hitZone", "hintsHair",     "progressBar/pMask",
                                   "prevButton",           "nextButton"};
    for (int n = 1; n <= Hair::kLastStep; ++n) paths.push_back("body/" + layerName(n));
    for (int k = 1; k <= Hair::kZonePointers; ++k) {
        paths.push_back("hintFrunza_" + std::to_string(k));
        paths.push_back("body/over_1_" + std::to_string(k));
    }
    for (std::string_view tool : kHairTools) paths.push_back("buttons/" + std::string(tool));
    for (int look : kColourLooks) paths.push_back("buttons/" + layerName(look) + "/hitZone");
    expectations.push_back({.symbol = "Hair", .instancePaths = std::move(paths)});
}

Hair* Hair::singleton = nullptr;

// Construction leaves step 1 wired, "alphaC_1" the only hair layer showing, the zones of step 4
// and the strip's "alphaC_5" hidden, no zone pointer shown and the swipe disarmed.
Hair::Hair(const engine::ClipInit& init, GameContext& context)
    : ToolStation(init, context,
                  {.row = salon_rows::kHair,
                   .pages = page_rows::kHair,
                   .overSteps = kLastStep + 1,
                   .maskSteps = kLastStep + 1,
                   .firstStep = 1,
                   .steps = step_rows::kHair}),
      hintsHair(child<engine::Clip>("hintsHair")),
      stripLook5_(buttons.child("alphaC_5")) {
    singleton = this;
    stop();
    waterZone.alpha = 0;
    stripLook5_.visible = false;

    for (const StripTool& entry : tools_) {
        const int n = entry.step;
        switch (entry.kind) {
            case ToolKind::Painting:
                maskArray.set(n, 1);
                break;
            case ToolKind::Rubbing:
                // Holds every zone still on the way.
                overArray.add(n, countZones(body, n));
                if (n == 4) {
                    for (int k = 1; k <= overArray[4]; ++k) {
                        if (engine::Clip* zone = rubZone(body, 4, k)) zone->visible = false;
                    }
                }
                break;
            case ToolKind::Layer:
                alphaArray.set(n, 1);
                break;
            case ToolKind::Tapping:
            case ToolKind::None:
                continue;
        }
        entry.tool->gotoAndStop(1);
        if (n == currentStep) wireTool(entry);
    }
    for (const auto& part : body.children()) {
        if (contains(part->name, "alphaC") && numberInName(part->name) != 1) part->alpha = 0;
    }

    pages.previousControl().visible = false;
    for (int k = 1; k <= kZonePointers; ++k) {
        engine::Element& pointer = child("hintFrunza_" + std::to_string(k));
        pointer.visible = false;
        hintFrunza_[k - 1] = &pointer;
    }
    startUpdate();
}

Hair::~Hair() {
    if (singleton == this) singleton = nullptr;
}

void Hair::onFirstFrame() {
    SalonScene::onFirstFrame();
    pages.wire();
    onClick(pages.previousControl(), &Hair::onPageControl);
    onClick(pages.nextControl(), &Hair::onPageControl);
}

// No tool is held when a page control is clicked, so this changes nothing that shows.
void Hair::onPageControl() {
    objectPressed = false;
}

// --- picking up ---

void Hair::wireTool(const StripTool& entry) {
    engine::Input& in = input();
    engine::Clip& tool = *entry.tool;
    switch (entry.kind) {
        case ToolKind::Painting:
            in.on(tool, engine::PointerType::Press, this, &Hair::handleDragErase, scope());
            break;
        case ToolKind::Rubbing:
            in.on(tool, engine::PointerType::Press, this, &Hair::handleDragOver, scope());
            break;
        case ToolKind::Layer:
            in.on(tool, engine::PointerType::Press, this, &Hair::handleDragAlpha, scope());
            break;
        case ToolKind::Tapping:
        case ToolKind::None:
            break;
    }
}

bool Hair::takeStripTool(engine::Clip& tool) {
    // One tool in the hand at a time: the strip stays wired under the shower, for afterwards.
    if (held.holding()) return false;
    removeButtonListeners();
    currentStep = numberInName(tool.name).value_or(0);
    return held.pickUp(tool);
}

void Hair::handleDragOver(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    if (!tool || held.holding()) return;
    currentStepNr = 0;
    takeStripTool(*tool);
}

void Hair::handleDragAlpha(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    if (!tool || !takeStripTool(*tool)) return;
    objectPressed = true;
}

void Hair::handleDragErase(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    if (!tool || !takeStripTool(*tool)) return;
    objectPressed = true;
    if (MaskLayer* layer = paintLayer(body, currentStep, paintsRemoveLayer(tool->name)))
        layer->startDraw();
}

// The shower keeps `currentStep` (3 or 6) and leaves the strip wired.
void Hair::handleDragShower() {
    if (held.holding()) return;
    input().off(showerButton, engine::PointerType::Press, this, &Hair::handleDragShower);
    held.pickUp(showerButton);
    objectPressed = true;
}

void Hair::removeButtonListeners() {
    engine::Input& in = input();
    for (const StripTool& entry : tools_) {
        if (entry.kind == ToolKind::None || entry.kind == ToolKind::Tapping) continue;
        in.off(*entry.tool, engine::PointerType::Press, this, &Hair::handleDragErase);
        in.off(*entry.tool, engine::PointerType::Press, this, &Hair::handleDragOver);
        in.off(*entry.tool, engine::PointerType::Press, this, &Hair::handleDragAlpha);
        entry.tool->stop();
    }
    in.off(showerButton, engine::PointerType::Press, this, &Hair::handleDragShower);
}

void Hair::addButtonListeners() {
    bool stepLeft = false;
    for (const StripTool& entry : tools_) {
        if (entry.kind == ToolKind::None || entry.kind == ToolKind::Tapping) continue;
        entry.tool->stop();
        if (stepsUsed[entry.step] == 0) stepLeft = true;
        if (entry.step == currentStep && stepsUsed[entry.step] == 0) wireTool(entry);
    }
    if (stepRow(currentStep).showerDoes) {
        waterZone.alpha = 0;
        if (stepLeft) onPress(showerButton, &Hair::handleDragShower);
    }
    if (currentStep >= 8) {
        for (const StripTool& entry : tools_) {
            if (entry.kind == ToolKind::Layer && isColourLook(entry.step)) wireTool(entry);
        }
    }
    if (stepsUsed.sum(1, kLastStep) == kLastStep) showCongrats();
}

// --- step ends ---

void Hair::sparkle() {
    endStepAnimation(maskZone.x, maskZone.y);
    objectPressed = false;
}

void Hair::finishStep(int nextStep) {
    currentStep = nextStep;
    addButtonListeners();
    sparkle();
}

// The step's voice, the first time the step ends in a visit (`said` is that step's flag).
void Hair::speakOnce(bool& said) {
    if (said) return;
    said = true;
    speak(currentStep);
}

void Hair::handleStopDragOver() {
    if (currentStep == 4) speakOnce(soundCut);
    if (currentStep == 7) speakOnce(soundSpray);
    if (!held.holding()) return;
    stepsUsed.set(currentStep);
    progress.cancelTween();
    // A rubbing tool goes back facing as it does now.
    held.putBack();
    finishStep(currentStep + 1);
}

// Every touched zone of step 7 is hooked; only the first to fire ends the step, and a hook that
// fires once it has ended changes nothing, whatever tool is held then.
void Hair::handleStopDragOverAtHook() {
    if (currentStep != 7 || stepsUsed[7] != 0 || !holdsStripTool(ToolKind::Rubbing)) return;
    handleStopDragOver();
}

void Hair::handleStopDragAlpha() {
    engine::Clip* tool = held.currentObject;
    if (!tool) return;
    if (currentStep == 5) speakOnce(soundH1);
    if (currentStep == 6) speakOnce(soundH2);
    stepsUsed.set(currentStep);
    tool->scaleX = 1;
    held.putBack();
    finishStep(std::min(currentStep + 1, kLastStep));
}

// Painting steps end like the Spa's: the layer stops taking strokes, a MaskColor layer shows
// painted whole and a MaskRemove layer is hidden; the tool goes back facing forward.
void Hair::handleStopDragErase() {
    engine::Clip* tool = held.currentObject;
    if (!tool) return;
    const bool removeLayer = paintsRemoveLayer(tool->name);
    if (MaskLayer* layer = paintLayer(body, currentStep, removeLayer)) {
        layer->stopDraw();
        if (removeLayer) {
            layer->visible = false;
        } else {
            static_cast<MaskColor*>(layer)->completeDraw();
        }
    }
    maskTimer = 0;
    stepsUsed.set(currentStep);
    tool->scaleX = 1;
    held.putBack();
    finishStep(currentStep + 1);
}

void Hair::handleStopDragShower() {
    if (!held.holding()) return;
    stepsUsed.set(currentStep);
    held.putBack();
    finishStep(currentStep + 1);
}

// --- the tick update ---
//
// Nothing happens unless a tool is held when the update begins. Then, in this order: rubbing,
// painting, facing, the hair layers and the shower, each only while the tool is still held; and
// in every such tick, also once the tool was put back earlier in it: the strip's "alphaC_5",
// the layer resets, the congratulation past step 10, objectPressed while the bar shows, the
// hint refresh with the swipe, and the zone pointers of step 1.
void Hair::update() {
    if (!held.holding()) return;
    rub();
    if (held.holding()) paint();
    if (held.holding()) face();
    if (held.holding()) fadeLayers();
    if (held.holding()) shower();
    stripLook5_.visible = currentStep == 5;
    resetLayers();
    if (currentStep > kLastStep && !congrats) {
        showCongrats();
        congrats = true;
    }
    if (progress.progressBar.visible) objectPressed = true;
    refreshHint();
    refreshZonePointers();
}

// The tool does not advance its frame and the zones keep the frame their animation reaches.
// The dryer's step ends when a zone's swirl reaches its next-to-last frame, not at the touch.
void Hair::rub() {
    const int step = currentStep;
    const bool done = rubZones([&](FaceObject& zone, int) {
        if (step == 7)
            zone.onFrame(zone.totalFrames() - 1, scope(), this, &Hair::handleStopDragOverAtHook);
    });
    if (!done || step == 7) return;
    removeRubbedLayer(step);
    handleStopDragOver();
}

// 180 ticks in all over "maskZone" end a painting step, however much was painted; ticks away
// from it neither count nor reset the count.
void Hair::paint() {
    if (maskArray[currentStep] != 1 || !holdsStripTool(ToolKind::Painting)) return;
    if (!held.touches(maskZone)) return;
    ++maskTimer;
    progress.set(static_cast<double>(maskTimer) / kMaskTicks);
    if (maskTimer >= kMaskTicks) handleStopDragErase();
}

void Hair::face() {
    if (currentStep < kFacingStep) return;
    engine::Clip& tool = *held.currentObject;
    tool.scaleX = tool.x > kFacingX ? -1 : 1;
}

void Hair::fadeLayers() {
    const int step = currentStep;
    if (alphaArray[step] != 1) return;
    const std::string layer = layerName(step);
    // Only the step's layer tool fades its layer in: the shower, held at a layer step 3 or 6,
    // would otherwise take from "water" what it adds, and never wet the baby.
    if (!holdsStripTool(ToolKind::Layer)) return;
    engine::Element* hair = body.findChild(layer);
    if (!hair || !held.touches(*hair)) return;
    if (step == 8 || step == 9) {
        fadeColourLook(step, layer);
    } else {
        fadeLayer(step, layer);
    }
}

// Steps 8 and 9 fade their look in twice as fast as the others, and fade out whatever shows of
// the other looks (and, for step 8, of the dried hair "alphaC_7").
void Hair::fadeColourLook(int look, const std::string& layer) {
    if (alphaOf(layer) < 1) {
        if (look == 8) addAlpha(layerName(7), -kLayerStep);
        fadeOtherLooks(look, kLayerStep);
        addAlpha(layer, kColourStep);
        progress.set(alphaOf(layer));
        objectPressed = true;
        return;
    }
    if (look == 8) setAlpha(layerName(7), 0);
    fadeOtherLooks(look, 0);
    setAlpha(layer, 1);
    handleStopDragAlpha();
}

// Any other layer comes in as the water goes; step 10, a final look, also takes the other two
// looks away, so that each look can be shown again after another.
void Hair::fadeLayer(int step, const std::string& layer) {
    addAlpha(layer, kLayerStep);
    waterZone.alpha -= kLayerStep;
    if (isColourLook(step)) fadeOtherLooks(step, kLayerStep);
    progress.set(alphaOf(layer));
    if (alphaOf(layer) <= 1) return;
    waterZone.alpha = 0;
    setAlpha(layer, 1);
    if (isColourLook(step)) fadeOtherLooks(step, 0);
    if (step == 3) showZonesOf(4);
    handleStopDragAlpha();
}

// amount 0 clears them.
void Hair::fadeOtherLooks(int look, double amount) const {
    for (int other : kColourLooks) {
        if (other == look) continue;
        if (amount == 0) {
            setAlpha(layerName(other), 0);
        } else {
            addAlpha(layerName(other), -amount);
        }
    }
}

void Hair::showZonesOf(int step) const {
    for (int k = 1; k <= overArray[step]; ++k) {
        if (engine::Clip* zone = rubZone(body, step, k)) zone->visible = true;
    }
}

void Hair::shower() {
    if (!held.holds(showerButton)) return;
    held.raiseShower();
    if (!held.touches(waterZone)) return;
    if (currentStep == 6) {
        addAlpha(layerName(5), -kShowerStep6Look5);
        addAlpha(layerName(4), -kLayerStep);
    }
    fadePaintLayers(body);
    if (!wetten(waterZone, progress)) {
        addAlpha(layerName(1), -kShowerHairDry);
        addAlpha(layerName(2), kLayerStep);
        return;
    }
    setAlpha(layerName(1), 0);
    setAlpha(layerName(2), 1);
    washPaintLayers(body, unfinishedPaintSteps());
    handleStopDragShower();
}

void Hair::resetLayers() {
    auto clear = [this](std::initializer_list<int> layers) {
        for (int n : layers) setAlpha(layerName(n), 0);
    };
    if (currentStep == 7) clear({5, 4, 6});
    if (currentStep == 8) clear({6, 2});
    if (currentStep == 9) clear({7});
}

// The hint of the current step while no tool is worked with; the swipe is armed at step 8,
// left as it is at steps 2 to 7, and disarmed at any other.
void Hair::refreshHint() {
    if (objectPressed) {
        hintsHair.gotoAndStop(kHeldHintFrame);
        return;
    }
    switch (currentStep) {
        case 1:
            hintsHair.gotoAndStop(6);
            pages.disarmSwipe();
            break;
        case 2:
        case 3:
        case 5:
        case 7:
            hintsHair.gotoAndStop(currentStep);
            break;
        case 4:
            hintsHair.gotoAndStop(4);
            if (!sndShampoo) {
                sndShampoo = true;
                playSound("Shampoo");
            }
            break;
        case 6:
            hintsHair.gotoAndStop(10);
            break;
        case 8:
            hintsHair.gotoAndStop(kHeldHintFrame);
            pages.armSwipe();
            break;
        default:
            hintsHair.gotoAndStop(kHeldHintFrame);
            pages.disarmSwipe();
            break;
    }
}

// While step 1's tool is worked with, a pointer shows at each untouched zone that follows a
// touched one (and at zone 1 while it is untouched): touching the zones in order moves one
// pointer from zone to zone.
void Hair::refreshZonePointers() {
    for (int k = 1; k <= kZonePointers; ++k) {
        bool show = false;
        if (objectPressed && currentStep == 1) {
            const engine::Clip* zone = rubZone(body, 1, k);
            const bool untouched = zone && zone->currentFrame() == 1;
            if (k == 1) {
                show = untouched;
            } else {
                const engine::Clip* before = rubZone(body, 1, k - 1);
                show = untouched && before && before->currentFrame() != 1;
            }
        }
        hintFrunza_[k - 1]->visible = show;
    }
}

bool Hair::holdsStripTool(ToolKind kind) const {
    for (const StripTool& entry : tools_) {
        if (entry.kind == kind && held.holds(*entry.tool)) return true;
    }
    return false;
}

void Hair::addAlpha(const std::string& name, double amount) const {
    if (engine::Element* e = body.findChild(name)) e->alpha += amount;
}

void Hair::setAlpha(const std::string& name, double value) const {
    if (engine::Element* e = body.findChild(name)) e->alpha = value;
}

double Hair::alphaOf(const std::string& name) const {
    const engine::Element* e = body.findChild(name);
    return e ? e->alpha : 0;
}

nlohmann::json Hair::automationState() const {
    auto steps1to10 = [](const StepCounts& table) {
        nlohmann::json out = nlohmann::json::array();
        for (int n = 1; n <= kLastStep; ++n) out.push_back(table[n]);
        return out;
    };
    nlohmann::json flags = nlohmann::json::array();
    for (int i = 0; i < stepsUsed.size(); ++i) flags.push_back(stepsUsed[i]);
    const engine::Clip* tool = held.currentObject;
    return {
        {"currentStep", currentStep},
        {"currentStepNr", currentStepNr},
        {"overArray", steps1to10(overArray)},
        {"maskArray", steps1to10(maskArray)},
        {"alphaArray", steps1to10(alphaArray)},
        {"stepsUsed", flags},
        {"objectPressed", objectPressed},
        {"soundCut", soundCut},
        {"soundSpray", soundSpray},
        {"soundH1", soundH1},
        {"soundH2", soundH2},
        {"sndShampoo", sndShampoo},
        {"congrats", congrats},
        {"maskTimer", maskTimer},
        {"currentObject", tool ? tool->name : std::string()},
        {"swipeArmed", pages.swipeArmed()},
        {"steps", pages.steps},
    };
}

}  // namespace game
