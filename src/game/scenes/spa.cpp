/*
 * Runs the Spa as a cycle of picking up, ticking and putting back. A press or click handler closes
 * the strip, notes currentStep and puts the tool in `held`. For dragged tools update() then moves
 * the hold forward and calls a stop handler once the zones, the timer or the water are finished; a
 * tapping tool ends near the end of its animation instead. The end of a step sets its flag and
 * leads to a body animation, to the shower, or back to addButtonListeners(), which reopens the
 * unused tools and checks for completion. betweenSteps keeps the strip shut from enableShower()
 * until the towel is done.
 */
#include "game/scenes/spa.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/paint/face_object.h"
#include "game/scenes/kit/element_names.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/step_page_rows.h"
#include "game/scenes/tool_step_rows.h"

namespace game {

namespace {

// The strip of the authored Spa: one tool per step, named by the naming rule.
constexpr std::string_view kSpaTools[] = {"mask_1", "over_2", "anim_3",  "mask_4",
                                          "over_5", "mask_6", "maskr_7", "anim_8"};

}  // namespace

void addSpaExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"body",
                                   "body/eyes",
                                   "body/mouth",
                                   "body/water",
                                   "body/maskZone",
                                   "buttons",
                                   "hints",
                                   "progressBar/pMask",
                                   "prevButton",
                                   "nextButton",
                                   "showerButton/hitZone",
                                   "towelButton/hitZone"};
    // The number in the tool's name gives the paths on the body: "over_5" asks for
    // "buttons/over_5/hitZone" and "body/over_5_1", while "mask_4" asks for "body/mask4", without
    // an underscore before the number.
    for (std::string_view name : kSpaTools) {
        const std::string tool(name);
        const int step = numberInName(tool).value_or(0);
        switch (toolKindOf(tool)) {
            case ToolKind::Painting:
                paths.push_back("buttons/" + tool + "/hitZone");
                paths.push_back("body/mask" + std::to_string(step));
                break;
            case ToolKind::Rubbing:
                paths.push_back("buttons/" + tool + "/hitZone");
                // One zone is enough for the check. How many there are is counted from the content
                // by countZones() in the constructor.
                paths.push_back("body/over_" + std::to_string(step) + "_1");
                break;
            // A tapping tool is clicked where it lies and not dragged over the body, so no hit
            // zone is asked for.
            default:
                paths.push_back("buttons/" + tool);
                paths.push_back("body/anim_" + std::to_string(step));
                break;
        }
    }
    expectations.push_back({.symbol = "Spa", .instancePaths = std::move(paths)});
    // The shower and towel handlers send the eyes to these two labels by name.
    expectations.push_back({.symbol = "BabyEyes", .labels = {"normal", "blink"}});
}

Spa* Spa::singleton = nullptr;

Spa::Spa(const engine::ClipInit& init, GameContext& context)
    : ToolStation(init, context,
                  {.row = salon_rows::kSpa,
                   .pages = page_rows::kSpa,
                   .overSteps = 10,
                   .maskSteps = 12,
                   .steps = step_rows::kSpa}),
      hints(child<engine::Clip>("hints")),
      eyes(body.child<engine::Clip>("eyes")),
      mouth(body.child<engine::Clip>("mouth")),
      towelButton(child<engine::Clip>("towelButton")) {
    stop();
    singleton = this;

    waterZone.alpha = 0;
    body.stop();
    hints.stop();
    eyes.stop();
    mouth.stop();
    hints.visible = false;

    // Besides opening the strip for the first time, this loop fills what the tick rules read: a 1
    // in maskArray lets paint() work on that step, and overArray holds the number of zones to rub.
    // Later openings go through addButtonListeners().
    for (const StripTool& entry : tools_) {
        engine::Clip& tool = *entry.tool;
        switch (entry.kind) {
            case ToolKind::Painting:
                tool.gotoAndStop(1);
                maskArray.set(entry.step, 1);
                onPress(tool, &Spa::handleDragErase);
                break;
            case ToolKind::Rubbing:
                tool.gotoAndStop(1);
                overArray.add(entry.step, countZones(body, entry.step));
                onPress(tool, &Spa::handleDragOver);
                break;
            case ToolKind::Tapping:
                input().on(tool, engine::PointerType::Click, this, &Spa::handleAnimClick, scope());
                break;
            case ToolKind::Layer:
            case ToolKind::None:
                break;
        }
    }
    // A child with "anim" in its name is hidden even if it is not a clip; a clip is stopped as
    // well, so that it does not run unseen before playBodyAnimation() shows it.
    for (const auto& part : body.children()) {
        if (part->name.find("anim") == std::string::npos) continue;
        part->visible = false;
        if (auto* anim = dynamic_cast<engine::Clip*>(part.get())) anim->stop();
    }

    showerButton.gotoAndStop(1);
    towelButton.gotoAndStop(1);
    pages.previousControl().visible = false;
    startUpdate();
}

Spa::~Spa() {
    // If another Spa has already taken the pointer, it must survive the end of this one.
    if (singleton == this) singleton = nullptr;
}

void Spa::onFirstFrame() {
    SalonScene::onFirstFrame();
    pages.wire();
}

// --- picking up ---

engine::Clip* Spa::bodyAnimation(int step) const {
    // Null when the body has no animation for the step, which the stop handlers take as the sign
    // to go straight on.
    return body.findChild<engine::Clip>("anim_" + std::to_string(step));
}

void Spa::handleDragOver(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    // A press while something is held must change nothing, because currentStep has to go on
    // matching the tool in the hand.
    if (!tool || held.holding()) return;
    currentStepNr = 0;
    removeButtonListeners();
    currentStep = stripEntry(*tool)->step;
    // Frames 1 and 2 belong to the shower and towel hints, so a rubbing step sits one frame past
    // its number: step 2 shows frame 3, step 5 shows frame 6.
    hints.gotoAndStop(currentStep + 1);
    hints.visible = true;
    held.pickUp(*tool);
}

void Spa::handleDragErase(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    if (!tool || held.holding()) return;
    removeButtonListeners();
    currentStep = stripEntry(*tool)->step;
    held.pickUp(*tool);
    // Kept until handleStopDragErase(), which needs the same answer to find this layer again and
    // to choose how to finish it.
    paintsRemove_ = paintsRemoveLayer(tool->name);
    if (MaskLayer* layer = paintLayer(body, currentStep, paintsRemove_)) {
        layer->startDraw();
    } else {
        // The tool stays in the hand after the report. The timer does not depend on the layer and
        // the stop handler accepts a null one, so the step can still end.
        context().reportFailure("Spa: no paint layer",
                                body.path() + "/mask" + std::to_string(currentStep));
    }
}

void Spa::handleAnimClick(const engine::PointerEvent& event) {
    engine::Clip* tool = pressedTool(event);
    if (!tool || !held.hold(*tool)) return;
    // The animation on the body stands in for the tool while it plays; handleAnimClickOver() makes
    // the tool visible again.
    tool->visible = false;
    removeButtonListeners();
    currentStep = stripEntry(*tool)->step;
    engine::Clip& anim = body.child<engine::Clip>("anim_" + std::to_string(currentStep));
    playBodyAnimation(anim, &Spa::handleAnimClickOver);
}

void Spa::handleDragShower() {
    if (held.holding()) return;
    hints.visible = false;
    hintHelp = 0;
    removeButtonListeners();
    input().off(showerButton, engine::PointerType::Press, this, &Spa::handleDragShower);
    // No strip step is under way now. With 0 here paint() reads maskArray[0], which tools numbered
    // from 1 leave unset, and so returns early.
    currentStep = 0;
    held.pickUp(showerButton);
    eyes.gotoAndStop("blink");
}

void Spa::handleDragTowel() {
    if (held.holding()) return;
    hints.visible = false;
    hintHelp = 0;
    input().off(towelButton, engine::PointerType::Press, this, &Spa::handleDragTowel);
    currentStep = 0;
    held.pickUp(towelButton);
    eyes.gotoAndStop("blink");
}

// --- step ends ---

void Spa::playBodyAnimation(engine::Clip& anim, void (Spa::*onEnd)()) {
    playing_ = &anim;
    anim.visible = true;
    anim.play();
    // For a clip of 40 frames the callback comes at frame 39. The end handlers remove it with the
    // same frame number and their own key, so the two must stay in agreement, or a replay would
    // meet a leftover callback.
    anim.onFrame(anim.totalFrames() - 1, scope(), this, onEnd);
}

void Spa::handleAnimClickOver() {
    engine::Clip* anim = playing_;
    if (!anim) return;
    anim->offFrame(anim->totalFrames() - 1, engine::keyOf(this, &Spa::handleAnimClickOver));
    playing_ = nullptr;
    // The tool is reached through the hold, so it has to be shown before release() gives the hold
    // up.
    if (held.currentObject) held.currentObject->visible = true;
    held.release();
    anim->visible = false;
    anim->stop();
    stepsUsed.set(currentStep);
    addButtonListeners();
}

void Spa::handleStopDragOver() {
    if (!held.holding()) return;
    hints.visible = false;
    progress.cancelTween();
    held.putBack();
    stepsUsed.set(currentStep);
    // An animation takes precedence, and handleAnimOver() then makes the shower decision. Without
    // one the row decides here: step 5 has showerAfter and goes to the shower, step 2 does not and
    // reopens the strip.
    if (engine::Clip* anim = bodyAnimation(currentStep)) {
        playBodyAnimation(*anim, &Spa::handleAnimOver);
    } else if (stepRow(currentStep).showerAfter) {
        enableShower();
    } else {
        addButtonListeners();
    }
    sparkle();
}

void Spa::handleStopDragErase() {
    if (!held.holding()) return;
    held.putBack();
    MaskLayer* layer = paintLayer(body, currentStep, paintsRemove_);
    if (layer) {
        // A removing layer has done its work and is hidden. A colouring layer stays in view, so it
        // is completed first and then stops drawing. The cast relies on paintsRemove_ being the
        // value the layer was looked up with.
        if (paintsRemove_) {
            layer->stopDraw();
            layer->visible = false;
        } else {
            static_cast<MaskColor*>(layer)->completeDraw();
            layer->stopDraw();
        }
    }
    stepsUsed.set(currentStep);
    if (engine::Clip* anim = bodyAnimation(currentStep)) {
        // What was painted is cleared before the animation is shown on the body.
        if (layer) layer->clearDraw();
        playBodyAnimation(*anim, &Spa::handleAnimOver);
    } else if (stepRow(currentStep).showerAfter) {
        speak(currentStep);
        enableShower();
    } else {
        addButtonListeners();
    }
    sparkle();
}

void Spa::handleAnimOver() {
    engine::Clip* anim = playing_;
    if (!anim) return;
    anim->offFrame(anim->totalFrames() - 1, engine::keyOf(this, &Spa::handleAnimOver));
    playing_ = nullptr;
    anim->visible = false;
    anim->stop();
    if (stepRow(currentStep).showerAfter) {
        enableShower();
        return;
    }
    speak(currentStep);
    addButtonListeners();
}

void Spa::enableShower() {
    onPress(showerButton, &Spa::handleDragShower);
    // While this is set addButtonListeners() leaves the strip tools without handlers, so the next
    // step has to wait for both shower and towel.
    betweenSteps = true;
    hintHelp = kShowerHint;
    hintCount = 0;
}

void Spa::handleStopDragShower() {
    held.putBack();
    // The shower lost its press handler on pick-up and does not get it back here, which leaves the
    // towel as the next thing to take.
    onPress(towelButton, &Spa::handleDragTowel);
    hintHelp = kTowelHint;
    hintCount = 0;
    eyes.gotoAndStop("normal");
    sparkle();
}

void Spa::handleStopDragTowel() {
    // Must come before addButtonListeners(), which would otherwise skip the strip. After the last
    // step that call also brings up the congratulation.
    betweenSteps = false;
    held.putBack();
    addButtonListeners();
    eyes.gotoAndStop("normal");
    sparkle();
}

// --- tick update ---

void Spa::update() {
    countHint();
    if (!held.holding()) return;
    rub();
    // rub() may just have put the tool back, so the hold is tested again before each later rule.
    if (held.holding()) paint();
    if (held.holding() && held.holds(showerButton)) shower();
    if (held.holding() && held.holds(towelButton)) towel();
}

void Spa::countHint() {
    if (hintHelp == 0) return;
    // With kHintTicks at 100, the first 99 calls return here and the 100th shows the hint.
    // Clearing hintHelp then stops the count until another hint is due.
    if (++hintCount < kHintTicks) return;
    hints.gotoAndStop(hintHelp);
    hints.visible = true;
    hintHelp = 0;
}

// Each touched zone puts its hint away and shows the tool one frame further along.
void Spa::rub() {
    const int step = currentStep;
    const bool done = rubZones([&](FaceObject&, int k) {
        if (engine::Element* hint =
                hints.findChild("hint_" + std::to_string(step) + "_" + std::to_string(k))) {
            hint->visible = false;
        }
        held.currentObject->nextFrame();
    });
    if (!done) return;
    // The rubbed layer and the zones are settled for this step before the stop handler moves the
    // scene on to its next stage.
    removeRubbedLayer(step);
    restZones(body, step);
    handleStopDragOver();
}

void Spa::paint() {
    // Ticks count while the tool touches the zone. Moving it away pauses maskTimer without
    // resetting it, so the painting resumes where it was.
    if (maskArray[currentStep] != 1 || !held.touches(maskZone)) return;
    if (!stepRow(currentStep).timedPaint) return;
    ++maskTimer;
    progress.set(static_cast<double>(maskTimer) / kMaskTicks);
    if (maskTimer >= kMaskTicks) {
        // Resetting the timer afterwards lets the next painting step start its bar from zero.
        handleStopDragErase();
        maskTimer = 0;
    }
}

void Spa::shower() {
    held.raiseShower();
    if (!held.touches(waterZone)) return;
    restZonesTouching(body, 2, held);
    fadePaintLayers(body);
    // Until wetten() reports the end, the hold goes on and the fading above is repeated on each
    // tick over the water.
    if (!wetten(waterZone, progress)) return;
    washPaintLayers(body, unfinishedPaintSteps());
    restZones(body, 2);
    handleStopDragShower();
}

void Spa::towel() {
    held.keepDrying();
    if (!held.touches(waterZone)) return;
    if (dryOff(waterZone, progress)) handleStopDragTowel();
}

// --- the strip ---

void Spa::addButtonListeners() {
    if (!betweenSteps) {
        for (const StripTool& entry : tools_) {
            engine::Clip& tool = *entry.tool;
            // A step whose flag is set gets no handler back, so its tool cannot be taken a second
            // time.
            const bool open = stepsUsed[entry.step] == 0;
            switch (entry.kind) {
                case ToolKind::Painting:
                    if (open) onPress(tool, &Spa::handleDragErase);
                    tool.stop();
                    break;
                case ToolKind::Rubbing:
                    if (open) onPress(tool, &Spa::handleDragOver);
                    tool.stop();
                    break;
                case ToolKind::Tapping:
                    if (open)
                        input().on(tool, engine::PointerType::Click, this, &Spa::handleAnimClick,
                                   scope());
                    break;
                case ToolKind::Layer:
                case ToolKind::None:
                    break;
            }
        }
    }
    showerButton.stop();
    towelButton.stop();
    // The flags are 0 or 1, so a sum of 8 over steps 1 to 8 means none is missing. A last step
    // that needs the shower does not reach this line until the towel is finished.
    if (stepsUsed.sum(1, kSteps) == kSteps) showCongrats();
}

void Spa::removeButtonListeners() {
    for (const StripTool& entry : tools_) {
        engine::Clip& tool = *entry.tool;
        // The three handlers are taken off without looking at the tool's kind, so this works
        // whichever one was registered.
        input().off(tool, engine::PointerType::Press, this, &Spa::handleDragErase);
        input().off(tool, engine::PointerType::Press, this, &Spa::handleDragOver);
        input().off(tool, engine::PointerType::Click, this, &Spa::handleAnimClick);
        if (entry.kind == ToolKind::Painting || entry.kind == ToolKind::Rubbing) tool.stop();
    }
}

// --- state ---

std::string Spa::stateName() const {
    if (stepsUsed.sum(1, kSteps) == kSteps && !held.holding() && !betweenSteps) return "done";
    if (held.holds(showerButton)) return "showering";
    if (held.holds(towelButton)) return "drying";
    // During a tapping step the clicked tool is still held, so its kind answers. An animation that
    // follows rubbing or painting runs with an empty hand and is reported by the playing_ test
    // further down.
    if (const StripTool* entry = held.currentObject ? stripEntry(*held.currentObject) : nullptr) {
        switch (entry->kind) {
            case ToolKind::Painting:
                return "painting";
            case ToolKind::Rubbing:
                return "rubbing";
            default:
                return "tapping";
        }
    }
    if (playing_) return "tapping";
    if (betweenSteps) {
        // The towel's press handler tells the two waits apart: handleStopDragShower() adds it once
        // the baby is wet.
        return input().has(towelButton, engine::PointerType::Press, this, &Spa::handleDragTowel)
                   ? "towelDue"
                   : "showerDue";
    }
    return "idle";
}

nlohmann::json Spa::automationState() const {
    nlohmann::json state;
    state["state"] = stateName();
    state["currentStep"] = currentStep;
    state["currentStepNr"] = currentStepNr;
    state["maskTimer"] = maskTimer;
    state["overArray"] = overArray.entries();
    state["maskArray"] = maskArray.entries();
    std::vector<int> flags;
    // Counting from 0 keeps the flag of step n at index n in the output.
    for (int i = 0; i < stepsUsed.size(); ++i) flags.push_back(stepsUsed[i]);
    state["stepsUsed"] = flags;
    state["betweenSteps"] = betweenSteps;
    state["hintHelp"] = hintHelp;
    state["hintCount"] = hintCount;
    // An empty hand is written as JSON null, not as an empty name.
    state["currentObject"] =
        held.currentObject ? nlohmann::json(held.currentObject->name) : nlohmann::json();
    state["currentObjectX"] = held.currentObjectX;
    state["currentObjectY"] = held.currentObjectY;
    state["steps"] = pages.steps;
    return state;
}

}  // namespace game
