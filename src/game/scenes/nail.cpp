/*
 * Runs a manicure in two phases: numbered preparation steps on `body`, then decorating on `bodyM`
 * with a close-up of one finger. In preparation a pressed step button hands out a tool, the update
 * moves it with the pointer and works on the zones it overlaps, and the last zone of a step raises
 * `currentStep` and wires the next step's buttons. Passing the last preparation step swaps the
 * views and wires the decorating buttons. From there a tapped nail opens the finger view, where
 * colour, pattern and sparkle are tried on `fingerNail`, and applying copies them to one or all
 * hand nails and offers the photo. Roles and numbers are read from element names, so renaming an
 * element in the content changes behaviour.
 */
#include "game/scenes/nail.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/content/check.h"
#include "engine/render/capture.h"
#include "game/paint/face_object.h"
#include "game/scenes/kit/element_names.h"
#include "game/scenes/kit/salon_rows.h"

namespace game {

namespace {

using nail_rows::ItemKind;

// Matches a part anywhere in the name, case-sensitively: "alpha" is found in "alpha_2" but not in
// "Alpha_2".
bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

// Builds the content's instance names: `numbered("nail", 3)` gives "nail_3".
std::string numbered(std::string_view prefix, int n) {
    return std::string(prefix) + "_" + std::to_string(n);
}

// A name without a number gives 0, which callers then treat like any other number, so it simply
// fails to match a step, nail or ring counted from 1.
int numberOf(const engine::Element& e) {
    return numberInName(e.name).value_or(0);
}

// Gives null both for a null element and for one that is not a clip, so callers need a single
// check.
engine::Clip* asClip(engine::Element* e) {
    return dynamic_cast<engine::Clip*>(e);
}

// The clip a handler was wired to.
engine::Clip* clickedClip(const engine::PointerEvent& event) {
    return asClip(event.currentTarget);
}

}  // namespace

// Lists the paths the station relies on, so that the content check can report a missing one. The
// numbered paths come from the same limits as the loops in the scene; raising `kNails`, `kRings`
// or `kBracelets` therefore also demands more content here.
void addNailExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"body/maskZone",
                                   "finger/nail/paint/colorHolder/colorMC",
                                   "finger/nail/patterns",
                                   "finger/nail/sparkle",
                                   "finger/nail/nailShape",
                                   "mouseC/hitZone",
                                   "buttons/clearBut",
                                   "buttons/sparkleBut",
                                   "panel",
                                   "progressBar/pMask",
                                   "mcHintsManicure",
                                   "hints",
                                   "applyBut",
                                   "doneBut",
                                   "photoBut",
                                   "flash",
                                   "endPop/home",
                                   "endPop/mcReply",
                                   "endBalloons"};
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        paths.push_back("bodyM/" + numbered("nail", k) + "/paint/colorHolder/colorMC");
        paths.push_back("bodyM/" + numbered("hint", k));
    }
    for (int r = 1; r <= nail_rows::kRings; ++r) paths.push_back("bodyM/" + numbered("cat", r));
    for (int b = 1; b <= nail_rows::kBracelets; ++b)
        paths.push_back("bodyM/" + numbered("brace", b));
    expectations.push_back({.symbol = "Nail", .instancePaths = std::move(paths)});
    // The hint clips are stopped on these frames by `refreshHint` and `handleNailCatClick`, so the
    // symbols need at least that many.
    expectations.push_back({.symbol = "NailsStepHints", .minFrames = nail_rows::kQuietHintFrame});
    expectations.push_back({.symbol = "NailsNailHint", .minFrames = nail_rows::kNailHintRestFrame});
}

Nail* Nail::singleton = nullptr;

// Construction in the order the station is set up: the kit's part (back, photo button hidden,
// replay) first, then the bar, the parts held still or hidden, the nails without pattern and
// sparkle, the zone counts, the sound toggle and the apply buttons, step 1 and the update.
Nail::Nail(const engine::ClipInit& init, GameContext& context)
    : SalonScene(init, context, salon_rows::kNails),
      body(child<engine::Clip>("body")),
      bodyM(child<engine::Clip>("bodyM")),
      finger(child<engine::Clip>("finger")),
      fingerNail(finger.child<engine::Clip>("nail")),
      mouseC(child<engine::Clip>("mouseC")),
      buttons(child<engine::Clip>("buttons")),
      panel(child<engine::Clip>("panel")),
      mcHintsManicure(child<engine::Clip>("mcHintsManicure")),
      hints(child<engine::Clip>("hints")),
      maskZone(body.child("maskZone")),
      applyBut(child("applyBut")),
      doneBut(child("doneBut")),
      progress(*this) {
    singleton = this;
    stop();

    body.stop();
    panel.stop();
    mouseC.stop();
    hints.stop();
    panel.x = nail_rows::kPanelRest;
    mouseC.visible = false;
    bodyM.visible = false;
    finger.visible = false;
    // The tool lies under the finger: presses go through it to what is below.
    mouseC.mouseEnabled = false;
    mouseC.mouseChildren = false;

    plainNail(fingerNail);
    for (const auto& part : bodyM.children()) {
        auto* clip = asClip(part.get());
        if (!clip) continue;
        if (contains(clip->name, "nail")) {
            clip->stop();
            plainNail(*clip);
        } else if (contains(clip->name, "cat") || contains(clip->name, "brace")) {
            // `flipAccessory` reads frame 2 as "not worn", so the first click on a ring or
            // bracelet puts it on.
            clip->gotoAndStop(2);
        }
    }
    // Paint stays inside the nail: each nail's colour layer shows only where its form is.
    for (engine::Clip* nail :
         {&fingerNail, handNail(1), handNail(2), handNail(3), handNail(4), handNail(5)}) {
        if (!nail) continue;
        if (NailColor* paint = paintOf(*nail)) {
            if (engine::Element* shape = nail->findChild("nailShape"))
                paint->colorHolder().setMask(shape);
        }
        showForm(*nail, 1);
    }

    // Builds the two step tables from the content. Each numbered "alpha" or "over" button stands
    // for a fade or touch step, and its entry is the number of `body` children carrying the same
    // number. With a button numbered 2 and three children numbered 2, step 2 ends at the third
    // finished zone. Zones are matched here by number alone, not by "alpha" or "over".
    for (const auto& button : buttons.children()) {
        const std::optional<int> n = numberInName(button->name);
        const bool fade = contains(button->name, "alpha"), touch = contains(button->name, "over");
        if (!n || (!fade && !touch)) continue;
        stepButtons_.push_back(button.get());
        int zones = 0;
        for (const auto& zone : body.children()) {
            if (numberInName(zone->name) == *n) ++zones;
        }
        (fade ? stepsAlphaArray : stepsOverArray).add(*n, zones);
    }

    onClick(applyBut, &Nail::handleApplyClick);
    onClick(doneBut, &Nail::handleDoneClick);
    applyBut.visible = false;
    doneBut.visible = false;

    // Comes after the tables and `stepButtons_` are filled, because it wires the first step's
    // buttons from that list and the update reads the counts.
    updateStep();
    startUpdate();
}

Nail::~Nail() {
    // Clears the pointer only while it still names this object; if another Nail has been
    // constructed in the meantime, that one stays registered.
    if (singleton == this) singleton = nullptr;
}

// Null when the hand has no nail of that number, including 0; callers check before use.
engine::Clip* Nail::handNail(int k) const {
    return bodyM.findChild<engine::Clip>(numbered("nail", k));
}

NailColor* Nail::paintOf(const engine::Clip& nail) {
    return nail.findChild<NailColor>("paint");
}

// The form number is the frame number. The nail and its "nailShape" must go to the same frame,
// because the shape masks the paint: moving only the nail would leave colour cut to the old form.
void Nail::showForm(engine::Clip& nail, int k) {
    nail.gotoAndStop(k);
    if (auto* shape = nail.findChild<engine::Clip>("nailShape")) shape->gotoAndStop(k);
}

// The last frame of "patterns" and of "sparkle" is the empty look, so it is found through
// `totalFrames()` and adding patterns in front of it needs no change here. The paint is left
// alone; callers that want a bare nail also call `clearDraw`.
void Nail::plainNail(engine::Clip& nail) {
    if (auto* patterns = nail.findChild<engine::Clip>("patterns"))
        patterns->gotoAndStop(patterns->totalFrames());
    if (auto* sparkle = nail.findChild<engine::Clip>("sparkle"))
        sparkle->gotoAndStop(sparkle->totalFrames());
}

// Animates x alone. Code that places an element at once has to stop a running slide first, as
// `handleNailCatClick` does for the panel, or the tween would go on moving it.
void Nail::slide(engine::Element& element, double x) {
    runtime().tweens().to(element, {.x = x}, {.seconds = nail_rows::kSlideSeconds}, scope());
}

// --- the preparation steps ---

void Nail::updateStep() {
    // Lets the hint of the new step show again; `refreshHint` sets the flag once the progress bar
    // is seen.
    objectPressed = false;
    for (engine::Element* button : stepButtons_) {
        if (numberOf(*button) != currentStep) continue;
        if (contains(button->name, "alpha")) {
            input().on(*button, engine::PointerType::Click, this, &Nail::handleAlphaClick, scope());
        } else {
            input().on(*button, engine::PointerType::Click, this, &Nail::handleOverClick, scope());
        }
    }
    // True once the last preparation step has been finished. `takeTool` hands out nothing from
    // then on, so no further step can end and bring the flow back here.
    if (currentStep > nail_rows::kLastPrepStep) wireDecorating();
}

void Nail::wireDecorating() {
    slide(buttons, nail_rows::kStripHandView);
    slide(panel, nail_rows::kPanelAside);
    body.visible = false;
    bodyM.visible = true;
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        // The hints on the hand run until the first nail is picked, when `handleNailCatClick`
        // stops them at their rest frame.
        if (auto* hint = bodyM.findChild<engine::Clip>(numbered("hint", k))) hint->play();
    }
    // The strip's remaining buttons are wired only now, so categories, clear and sparkle do
    // nothing during preparation.
    for (const auto& button : buttons.children()) {
        engine::Element& b = *button;
        if (contains(b.name, "cat")) {
            input().on(b, engine::PointerType::Click, this, &Nail::handleCatClick, scope());
        } else if (contains(b.name, "clear")) {
            onClick(b, &Nail::handleClearNail);
        } else if (contains(b.name, "sparkle")) {
            onClick(b, &Nail::handleSparkleNail);
        }
    }
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        if (engine::Clip* nail = handNail(k)) {
            input().on(*nail, engine::PointerType::Click, this, &Nail::handleNailCatClick, scope());
        }
    }
}

void Nail::handleAlphaClick(const engine::PointerEvent& event) {
    if (event.currentTarget) takeTool(*event.currentTarget);
}

void Nail::handleOverClick(const engine::PointerEvent& event) {
    if (event.currentTarget) takeTool(*event.currentTarget);
}

// Any wired step button hands out the current step's tool. Taken again while it is held (the
// buttons of earlier steps stay wired), the tool stays in the hand with the zones done so far
// still counted, and the button it came from shows again in place of the one just pressed.
void Nail::takeTool(engine::Element& button) {
    // Buttons of finished steps keep their handlers, so a press can still arrive while decorating;
    // without this test it would bring a tool back.
    if (currentStep > nail_rows::kLastPrepStep) return;
    mouseC.gotoAndStop(currentStep);
    mouseC.visible = true;
    // Looked up after the frame change, so that the zone is the one present on the current tool's
    // frame.
    currentObjectHitZone = mouseC.findChild("hitZone");
    progress.show();
    if (currentObject) {
        currentObject->visible = true;
    } else {
        // A fresh take starts the count at zero. `handleOverOver` leaves the old count standing
        // and relies on this line.
        currentStepNr = 0;
    }
    // The old button is shown before the new one is hidden; if both are the same button it
    // therefore ends hidden, as the held tool requires.
    currentObject = &button;
    button.visible = false;
}

// The tool follows the pointer even when none is held, so it is already in place when it becomes
// visible. The zones are worked on only while `currentObject` is set.
void Nail::update() {
    mouseC.x = input().pointerIn(*this).x;
    mouseC.y = input().pointerIn(*this).y;
    if (!currentObject) return;
    fadeZones();
    touchZones();
    // Also reached in the tick that finishes a step, although `currentObject` is null by then. If
    // the progress bar is hidden at that point, this pass moves the hint on to the new step; later
    // ticks return early until a tool is taken.
    refreshHint();
}

// A fade zone counts in any fade step, whatever its number.
void Nail::fadeZones() {
    // A count of 0 means the current step is not a fade step, and `touchZones` gets its turn
    // instead.
    const int count = stepsAlphaArray[currentStep];
    if (count == 0 || !currentObjectHitZone) return;
    for (const auto& part : body.children()) {
        auto* zone = dynamic_cast<FaceObject*>(part.get());
        if (!zone || zone->activated || !contains(zone->name, "alpha") ||
            !zone->overlaps(*currentObjectHitZone))
            continue;
        // Fading goes on for each update in which the tool overlaps the zone, so the time spent
        // rubbing matters, not the number of strokes. The bar grows by a fixed amount alongside
        // and is capped at 1; it only illustrates, since the step ends by the count of finished
        // zones.
        zone->alpha -= nail_rows::kFadeStep;
        progress.set(std::min(1.0, progress.progress() + nail_rows::kFadeProgress));
        // A zone is finished when its alpha drops below 0, so one that lands exactly on 0 needs
        // one more overlapping update. Alpha is then put back to 0, and `activated` keeps the zone
        // from being counted again.
        if (zone->alpha >= 0) continue;
        zone->alpha = 0;
        zone->activated = true;
        if (++currentStepNr == count) {
            handleAlphaOver();
            // `handleAlphaOver` has already raised `currentStep`, so `count` belongs to the step
            // before; continuing the loop would compare new zones with an old total.
            return;
        }
    }
}

// A touch zone counts only in the step whose number it carries.
void Nail::touchZones() {
    // Tested again because `fadeZones` may have just ended its step and put the tool down;
    // otherwise the next step's zones could be touched in the same tick.
    if (!currentObject || !currentObjectHitZone) return;
    const int count = stepsOverArray[currentStep];
    if (count == 0) return;
    for (const auto& part : body.children()) {
        auto* zone = dynamic_cast<FaceObject*>(part.get());
        if (!zone || zone->activated || !contains(zone->name, "over") ||
            numberOf(*zone) != currentStep || !zone->overlaps(*currentObjectHitZone)) {
            continue;
        }
        // In the dust step the first child of the tool clip is replayed from frame 2 at each zone
        // touched.
        if (currentStep == nail_rows::kDustStep && mouseC.numChildren() > 0) {
            if (auto* dust = asClip(mouseC.childAt(0))) dust->gotoAndPlay(2);
        }
        // A touch zone goes at the first overlap, unlike a fade zone, which wears down over
        // several updates.
        zone->visible = false;
        ++currentStepNr;
        // The share of finished zones: the second of four moves the bar to 0.5. Without the cast
        // the integer division would give 0 until the last zone.
        progress.tweenTo(static_cast<double>(currentStepNr) / count);
        zone->activated = true;
        if (currentStepNr == count) {
            handleOverOver();
            return;
        }
    }
}

// `objectPressed` latches: once the bar has been visible the hint stays quiet until `updateStep`
// clears the flag for the next step. Steps beyond the last preparation step have no hint frame of
// their own and also use the quiet one.
void Nail::refreshHint() {
    if (progress.progressBar.visible) objectPressed = true;
    if (objectPressed) {
        mcHintsManicure.gotoAndStop(nail_rows::kQuietHintFrame);
    } else {
        mcHintsManicure.gotoAndStop(
            currentStep <= nail_rows::kLastPrepStep ? currentStep : nail_rows::kQuietHintFrame);
    }
}

// Puts the tool down before `endStep`, so that `currentObject` is already null when the next step
// is set up and its first press counts as a fresh take.
void Nail::handleAlphaOver() {
    mouseC.visible = false;
    progress.hide();
    if (currentObject) currentObject->visible = true;
    currentObject = nullptr;
    currentStepNr = 0;
    endStep();
}

void Nail::handleOverOver() {
    // Has to come before `endStep`, which raises `currentStep`.
    if (currentStep == nail_rows::kLastPrepStep) playSound("Muchbetter");
    mouseC.visible = false;
    // The last zone has just started a tween of the bar in `touchZones`; it is stopped before the
    // bar is hidden.
    progress.cancelTween();
    progress.hide();
    if (currentObject) currentObject->visible = true;
    currentObject = nullptr;
    endStep();
}

// The number goes up first because `updateStep` wires the buttons that match `currentStep`. After
// the last preparation step this also switches to decorating, before the animation starts.
void Nail::endStep() {
    ++currentStep;
    updateStep();
    endStepAnimation(maskZone.x, maskZone.y);
}

// --- decorating ---

void Nail::handleNailCatClick(const engine::PointerEvent& event) {
    engine::Clip* nail = clickedClip(event);
    if (!nail) return;
    // Remembered for `handleDoneClick`, which applies the finger's look to this nail alone.
    currentSelectedNail = numberOf(*nail);
    slide(buttons, nail_rows::kStripFingerView);
    // Each visit starts from a bare nail: what the chosen hand nail already shows is not copied to
    // the finger. The form needs no reset, since `handleNailClick` gives it to the finger and the
    // hand together.
    if (NailColor* paint = paintOf(fingerNail)) paint->clearDraw();
    plainNail(fingerNail);
    // `applyTo` leaves the panel hidden, and a slide may still be running, so the tween is stopped
    // before the panel is shown and placed; otherwise it could drag the panel away from its
    // position.
    runtime().tweens().killTweensOf(panel);
    panel.visible = true;
    panel.x = nail_rows::kPanelAside;
    bodyM.visible = false;
    finger.visible = true;
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        if (auto* hint = bodyM.findChild<engine::Clip>(numbered("hint", k))) {
            hint->gotoAndStop(nail_rows::kNailHintRestFrame);
        }
    }
}

void Nail::handleCatClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    const int category = numberOf(*event.currentTarget);
    playSound("Click");
    panel.visible = true;
    // The category number is the panel's frame. It is changed before `addPanelButtons`, which
    // wires the children the panel has at that moment.
    panel.gotoAndStop(category);
    const auto& apply = nail_rows::kApplyCategories;
    if (std::find(apply.begin(), apply.end(), category) != apply.end()) showApplyButtons();
    addPanelButtons();
}

void Nail::addPanelButtons() {
    slide(panel, nail_rows::kPanelOpen);
    for (const auto& part : panel.children()) {
        engine::Element& item = *part;
        // The item's name decides its handler; names that match no kind stay unwired.
        switch (nail_rows::itemKindOf(item.name)) {
            case ItemKind::NailForm:
                input().on(item, engine::PointerType::Click, this, &Nail::handleNailClick, scope());
                break;
            case ItemKind::Ring:
                input().on(item, engine::PointerType::Click, this, &Nail::handleAccClick, scope());
                break;
            case ItemKind::Color:
                input().on(item, engine::PointerType::Click, this, &Nail::handleColorClick,
                           scope());
                break;
            case ItemKind::Pattern:
                input().on(item, engine::PointerType::Click, this, &Nail::handlePatClick, scope());
                break;
            case ItemKind::Bracelet:
                input().on(item, engine::PointerType::Click, this, &Nail::handleBrataracClick,
                           scope());
                break;
            case ItemKind::None:
                break;
        }
    }
}

void Nail::showApplyButtons() {
    applyBut.visible = true;
    doneBut.visible = true;
}

// Every nail takes the form; each keeps the pattern and sparkle it shows.
void Nail::handleNailClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    const int form = numberOf(*event.currentTarget);
    playSound("Click");
    slide(panel, nail_rows::kPanelRest);
    // The praise is played for the first form chosen and not again, while the click sound comes
    // each time.
    if (!soundForm) {
        soundForm = true;
        playSound("Perfect");
    }
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        if (engine::Clip* nail = handNail(k)) showForm(*nail, form);
    }
    showForm(fingerNail, form);
}

void Nail::handleColorClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    playSound("Click");
    if (NailColor* paint = paintOf(fingerNail)) {
        // The colour is the number in the item's name and is set before drawing starts. It goes on
        // the finger only; the hand changes when the look is applied.
        paint->setColor(numberOf(*event.currentTarget));
        paint->startDraw();
    }
}

void Nail::handlePatClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    if (auto* patterns = fingerNail.findChild<engine::Clip>("patterns")) {
        // The item's number is the pattern's frame, and it replaces the previous pattern.
        // `handleClearNail` brings back the empty last frame.
        patterns->gotoAndStop(numberOf(*event.currentTarget));
    }
}

void Nail::handleAccClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    playSound("Click");
    flipAccessory("cat", nail_rows::kRings, numberOf(*event.currentTarget));
}

void Nail::handleBrataracClick(const engine::PointerEvent& event) {
    if (!event.currentTarget) return;
    playSound("Click");
    flipAccessory("brace", nail_rows::kBracelets, numberOf(*event.currentTarget));
}

// Frame 1 is "worn", frame 2 "not worn"; the others are hidden but keep their frame, so that a
// ring hidden by another still reads as worn and its next click takes it off.
void Nail::flipAccessory(std::string_view prefix, int count, int n) {
    // All are hidden first, so at most one of the kind shows. For example, ring 1 is put on, then
    // ring 2: ring 1 is hidden but stays on frame 1. Clicking ring 1 now sends it to frame 2 and
    // leaves it hidden, so no ring shows; one more click puts it on. A number without a matching
    // clip hides them all too.
    for (int i = 1; i <= count; ++i) {
        if (engine::Element* e = bodyM.findChild(numbered(prefix, i))) e->visible = false;
    }
    auto* chosen = bodyM.findChild<engine::Clip>(numbered(prefix, n));
    if (!chosen) return;
    if (chosen->currentFrame() == 1) {
        chosen->gotoAndStop(2);
    } else {
        chosen->gotoAndStop(1);
        chosen->visible = true;
    }
}

void Nail::handleSparkleNail() {
    showApplyButtons();
    if (auto* sparkle = fingerNail.findChild<engine::Clip>("sparkle")) {
        // Frame 1 is the sparkle, and a click on any other frame leads to it. From the plain last
        // frame the first click turns it on, the second goes to frame 2, the third returns to
        // frame 1.
        sparkle->gotoAndStop(sparkle->currentFrame() == 1 ? 2 : 1);
    }
}

// Clears the finger's pattern, sparkle and paint, but keeps its form and leaves the hand nails as
// they are.
void Nail::handleClearNail() {
    plainNail(fingerNail);
    if (NailColor* paint = paintOf(fingerNail)) paint->clearDraw();
}

void Nail::handleApplyClick() {
    std::vector<engine::Clip*> targets;
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        if (engine::Clip* nail = handNail(k)) targets.push_back(nail);
    }
    applyTo(targets);
}

void Nail::handleDoneClick() {
    // With no nail of that number the list is empty; `applyTo` then copies nothing but still
    // returns to the hand view and offers the photo.
    engine::Clip* nail = handNail(currentSelectedNail);
    applyTo(nail ? std::vector<engine::Clip*>{nail} : std::vector<engine::Clip*>{});
}

// The finger's paint is copied into each target's own colour layer, over what earlier
// applications left there; pattern and sparkle are replaced.
void Nail::applyTo(const std::vector<engine::Clip*>& targets) {
    applyBut.visible = false;
    doneBut.visible = false;
    NailColor* source = paintOf(fingerNail);
    // Drawing ends before the copy is taken and before the finger is hidden.
    if (source) source->stopDraw();
    // Without a capture device the failure is reported and the paint is not copied, while pattern
    // and sparkle still are and the view changes as usual.
    engine::Capture* capture = context().devices().capture;
    if (source && !capture)
        context().reportFailure("nail paint", "no screen to copy the finger's nail from");
    const auto* patterns = fingerNail.findChild<engine::Clip>("patterns");
    const auto* sparkle = fingerNail.findChild<engine::Clip>("sparkle");
    for (engine::Clip* target : targets) {
        NailColor* paint = paintOf(*target);
        if (paint) paint->clearDraw();
        if (paint && source && capture)
            paint->applyPaint(capture->captureElement(source->colorMC(), kNailCanvas), kNailCanvas);
        auto* targetPatterns = target->findChild<engine::Clip>("patterns");
        // Copies the frame number, so an empty pattern on the finger also removes the one on the
        // target. The same holds for the sparkle below.
        if (patterns && targetPatterns) targetPatterns->gotoAndStop(patterns->currentFrame());
        auto* targetSparkle = target->findChild<engine::Clip>("sparkle");
        if (sparkle && targetSparkle) targetSparkle->gotoAndStop(sparkle->currentFrame());
    }
    // The return to the hand comes after the loop, so the finger is still visible while its paint
    // is captured.
    slide(buttons, nail_rows::kStripHandView);
    finger.visible = false;
    bodyM.visible = true;
    panel.visible = false;
    offerPhoto();
}

nlohmann::json Nail::automationState() const {
    auto counters = [](const StepCounts& table) {
        nlohmann::json out = nlohmann::json::array();
        for (int n = 0; n < table.size(); ++n) out.push_back(table[n]);
        return out;
    };
    nlohmann::json nails = nlohmann::json::array();
    for (int k = 1; k <= nail_rows::kNails; ++k) {
        const engine::Clip* nail = handNail(k);
        const auto* patterns = nail ? nail->findChild<engine::Clip>("patterns") : nullptr;
        const auto* sparkle = nail ? nail->findChild<engine::Clip>("sparkle") : nullptr;
        // The form can be read from the nail's own frame because `showForm` sets it to the form
        // number. A missing nail or part gives 0, which no real frame uses, as frames count from
        // 1.
        nails.push_back({{"form", nail ? nail->currentFrame() : 0},
                         {"pattern", patterns ? patterns->currentFrame() : 0},
                         {"sparkle", sparkle ? sparkle->currentFrame() : 0}});
    }
    // Goes by visibility, not by frame: a ring hidden by another is left out here although its
    // frame still says "worn".
    auto worn = [this](std::string_view prefix, int count) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 1; i <= count; ++i) {
            const engine::Element* e = bodyM.findChild(numbered(prefix, i));
            if (e && e->visible) out.push_back(i);
        }
        return out;
    };
    return {
        {"currentStep", currentStep},
        {"currentStepNr", currentStepNr},
        {"stepsAlphaArray", counters(stepsAlphaArray)},
        {"stepsOverArray", counters(stepsOverArray)},
        {"currentObject", currentObject ? currentObject->name : std::string()},
        {"currentSelectedNail", currentSelectedNail},
        {"soundForm", soundForm},
        {"congrats", congrats},
        {"objectPressed", objectPressed},
        {"fingerView", finger.visible},
        {"photoOffered", photo() && photo()->offered()},
        {"nails", nails},
        {"rings", worn("cat", nail_rows::kRings)},
        {"bracelets", worn("brace", nail_rows::kBracelets)},
    };
}

}  // namespace game
