/*
 * Runs the station as a loop driven by the recorded steps. currentSpaState hooks the button of the
 * next tool; its press goes to pick, which puts the tool on the cursor and starts its tick
 * handlers. These test the cursor's spot against the dirt, and the one that finds its work done
 * removes the tool's handlers and calls setCursorDefault, which leads back to currentSpaState. The
 * accessories have no tick handler: their press opens a panel, records the step and leaves the
 * loop. The constructor finds the elements once, and the handlers reach them by row and number.
 */
#include "game/scenes/cleaning.h"

#include <nlohmann/json.hpp>

#include "engine/anim/handler_key.h"
#include "engine/anim/ticker.h"
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/content/check.h"
#include "engine/display/stage.h"
#include "engine/runtime.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/shelf_rows.h"
#include "game/scenes/kit/step_page_rows.h"

namespace game {

using namespace cleaning_rows;

namespace {

std::string numberedName(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

// Alphas fall in steps of 0.005 from 1; the sums drift by a few units in the last place, so
// "0 or less" and "0.99 or more" are judged with this much give.
constexpr double kAlphaGive = 1e-9;

// The cursor's frame labels, one per tool; its frames 9 to 12 hold what the tweezers took.
constexpr std::array<std::string_view, 7> kCursorLabels{
    "default", "sponge", "brush", "tweezer", "spongeAlcohol", "patch", "hairBrush"};
constexpr int kCursorFrames = 12;

// The pointer events the cursor follows while a tool is in hand.
constexpr std::array<engine::PointerType, 3> kFollowed{
    engine::PointerType::Press, engine::PointerType::Move, engine::PointerType::Release};

}  // namespace

void addCleaningExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"mcCursor/mcSpot", "tray/targetTray",   "mcHintsCleaning",
                                   "hairAccessories", "progressBar/pMask", "arrowLeft",
                                   "arrowRight",      "shelfCatH"};
    for (const ToolRow& tool : kTools) paths.push_back("shelfCatH/" + std::string(tool.button));
    for (const FadeRow& fade : kFades) paths.emplace_back(fade.dirt);
    auto addRun = [&](const NameRun& run, std::string_view parent = {}) {
        for (int n = 1; n <= run.count; ++n)
            paths.push_back(std::string(parent) + numberedName(run.prefix, n));
    };
    for (const NameRun& run : kMarkers) addRun(run);
    for (const NameRun& run : {kWounds, kRedMarks, kPatchSpots, kPatches}) addRun(run);
    for (const TrayVariant& variant : kTrays) {
        for (int r = 0; r < variant.runCount; ++r) {
            addRun(variant.runs[static_cast<std::size_t>(r)].pieces);
            // A tray that records by copies holds a twin of each piece under the same name, so
            // these names are needed both in the scene and under "tray/". The twins start hidden,
            // and collect reveals them one by one.
            if (variant.record == TrayRecord::Copies)
                addRun(variant.runs[static_cast<std::size_t>(r)].pieces, "tray/");
        }
    }
    for (int k = 1; k <= kAccessories; ++k) paths.push_back(numberedName("panouAccesorii/acc_", k));
    expectations.push_back({.symbol = "Cleaning", .instancePaths = std::move(paths)});
    std::vector<std::string> labels(kCursorLabels.begin(), kCursorLabels.end());
    labels.emplace_back("tweezerGreenSpike");
    expectations.push_back(
        {.symbol = "CleaningCursor", .labels = std::move(labels), .minFrames = kCursorFrames});
    expectations.push_back({.symbol = "CleaningTray", .minFrames = kTrays[1].doneFrame});
    expectations.push_back({.symbol = "CleaningHints", .minFrames = kLastHintFrame});
    expectations.push_back({.symbol = "CleaningHairAccessory", .minFrames = kAccessories});
}

Cleaning* Cleaning::singleton = nullptr;

// Construction leaves all dirt in place, page 0 of the strip, only "item_1" answering with hint
// frame 1, the bar hidden, the panel parked, the photo button hidden and no step recorded.
Cleaning::Cleaning(const engine::ClipInit& init, GameContext& context)
    : SalonScene(init, context, salon_rows::kCleaning),
      pages(*this, page_rows::kCleaning),
      shelf(*this, shelf_rows::kCleaning),
      progress(*this),
      mcCursor(child<engine::Clip>("mcCursor")),
      mcSpot(mcCursor.child("mcSpot")),
      mcTray(child<engine::Clip>("tray")),
      targetTray(mcTray.child("targetTray")),
      hints(child<engine::Clip>("mcHintsCleaning")),
      hairAccessories(child<engine::Clip>("hairAccessories")) {
    singleton = this;
    stop();
    engine::Element& strip = pages.strip();
    for (const ToolRow& tool : kTools) buttons_.push_back(&strip.child<engine::Clip>(tool.button));
    for (std::size_t i = 0; i < kFades.size(); ++i) dirt_[i] = &child(kFades[i].dirt);
    engine::Element& panel = shelf.panel("panouAccesorii");
    for (int k = 1; k <= kAccessories; ++k)
        accButtons_[static_cast<std::size_t>(k - 1)] = &panel.child(numberedName("acc_", k));
    // Every numbered run the tools work on, found once: the tick handlers then look nothing up.
    auto cache = [this](const NameRun& run) {
        std::vector<engine::Element*> elements;
        for (int n = 1; n <= run.count; ++n)
            elements.push_back(&child(numberedName(run.prefix, n)));
        // Only a view of the prefix is stored, so the text behind it must outlive the scene.
        // findNumbered stops at the first equal prefix, so two different runs must not share one.
        runs_.emplace_back(run.prefix, std::move(elements));
    };
    for (const NameRun& run : kMarkers) cache(run);
    for (const NameRun& run : {kWounds, kRedMarks, kPatchSpots, kPatches}) cache(run);
    for (const TrayVariant& variant : kTrays) {
        for (int r = 0; r < variant.runCount; ++r)
            cache(variant.runs[static_cast<std::size_t>(r)].pieces);
    }

    for (const NameRun& run : {kPatches, kPatchSpots, kRedMarks}) hideRun(run);
    for (const NameRun& run : kMarkers) hideRun(run);
    for (const TrayVariant& variant : kTrays) {
        if (variant.record != TrayRecord::Copies) continue;
        for (int r = 0; r < variant.runCount; ++r) {
            const NameRun& pieces = variant.runs[static_cast<std::size_t>(r)].pieces;
            for (int n = 1; n <= pieces.count; ++n)
                mcTray.child(numberedName(pieces.prefix, n)).visible = false;
        }
    }
    mcTray.gotoAndStop(1);
    // Nothing is in the hair until the first accessory is chosen.
    hairAccessories.visible = false;
    hairAccessories.gotoAndStop(1);
    mcCursor.gotoAndStop(std::string_view(kCursorLabels[0]));
    // This comes last because it hooks a button from buttons_ and hides markers through runs_,
    // which must be filled by then.
    currentSpaState();
}

Cleaning::~Cleaning() {
    // Another Cleaning may have been constructed since and taken the pointer, so it is cleared
    // only if it still names this one.
    if (singleton == this) singleton = nullptr;
}

void Cleaning::onFirstFrame() {
    SalonScene::onFirstFrame();
    pages.wire();
}

// --- the hand-over ---

void Cleaning::currentSpaState() {
    // The loop does not stop at the first match. A row that still matches from an earlier step is
    // applied again on each call, so the order of the rows matters: the last match decides the
    // hint and the hooked tool, and its unhook can take back what a row before it hooked.
    for (const HandOverRow& row : kHandOver) {
        if (stepsUsed[row.entry] != row.value) continue;
        if (row.unhook >= 0) unhook(row.unhook);
        hook(row.hook);
        setHint(row.hint);
        for (const NameRun& run : row.hideMarkers) hideRun(run);
        // The flags make each page turn happen once; a row that matches again after a later tool
        // would otherwise move the strip a second time.
        bool* turned = row.pageTurn == 1 ? &mutat1 : row.pageTurn == 2 ? &mutat2 : nullptr;
        if (turned && !*turned) {
            pages.nextPage();
            *turned = true;
        }
    }
    verificaPasi();
}

void Cleaning::hook(int tool) {
    const auto index = static_cast<std::size_t>(tool);
    // The key joins the scene and the handler's name, so unhook can build the same key again and
    // remove this callback without having kept it.
    input().on(
        button(tool), engine::PointerType::Press, engine::keyOf(this, kTools[index].handler),
        [this, tool](const engine::PointerEvent&) {
            if (kTools[static_cast<std::size_t>(tool)].family == Family::Accessories) {
                onCat8();
            } else {
                pick(tool);
            }
        },
        scope());
    hooked_ = tool;
}

void Cleaning::unhook(int tool) {
    input().off(button(tool), engine::PointerType::Press,
                engine::keyOf(this, kTools[static_cast<std::size_t>(tool)].handler));
    // A row may unhook a tool other than the one recorded last; hooked_ then stays, and
    // answeringButton goes on naming the right button.
    if (hooked_ == tool) hooked_ = -1;
}

const engine::Element* Cleaning::answeringButton() const {
    return hooked_ >= 0 ? &button(hooked_) : nullptr;
}

// --- the cursor ---

void Cleaning::setCustomMouse() {
    mcCursor.gotoAndStop(std::string_view(CurrentItem));
    const engine::Point pointer = input().pointerIn(*this);
    mcCursor.x = pointer.x;
    mcCursor.y = pointer.y;
    // A finger that lands or lifts somewhere else without moving there takes the tool along too.
    for (engine::PointerType type : kFollowed)
        input().on(runtime().stage(), type, this, &Cleaning::moveCursor, scope());
}

void Cleaning::moveCursor(const engine::PointerEvent& event) {
    const engine::Point at = event.localPoint(*this);
    mcCursor.x = at.x;
    mcCursor.y = at.y;
}

// The common end of the tools carried on the cursor. It leaves the tick handlers alone, so each
// tick rule removes its own before calling this. The step was recorded back in pick, so
// currentSpaState can find the next tool here, after setAllVisible has brought back the button
// that pick hid.
void Cleaning::setCursorDefault() {
    CurrentItem = "default";
    mcCursor.gotoAndStop(std::string_view(CurrentItem));
    const engine::Point pointer = input().pointerIn(*this);
    mcCursor.x = pointer.x;
    mcCursor.y = pointer.y;
    for (engine::PointerType type : kFollowed)
        input().off(runtime().stage(), type, this, &Cleaning::moveCursor);
    endStepAnimation(hairAccessories.x, hairAccessories.y);
    setAllVisible();
    currentSpaState();
}

void Cleaning::setAllVisible() {
    for (engine::Clip* b : buttons_) b->visible = true;
}

// --- picking a tool ---

void Cleaning::pick(int index) {
    const Tool& tool = kTools[static_cast<std::size_t>(index)];
    CurrentItem = std::string(tool.item);
    setCustomMouse();
    button(index).visible = false;
    if (tool.family == Family::Tweezers) {
        trayIn();
        pickReady = true;
    }
    if (tool.pickHint != kKeepHint) setHint(tool.pickHint);
    for (const NameRun& run : tool.pickMarkers) {
        if (run.count > 0) showMarker(run.prefix, 1, true);
    }
    if (tool.family == Family::Patches) {
        for (int n = 1; n <= kPatchSpots.count; ++n) numbered(kPatchSpots, n).visible = true;
    }
    startTicks(tool);
    // The step is recorded when the tool is picked, not when its work ends. The next tool still
    // has to wait, because its button is hooked only when setCursorDefault runs currentSpaState.
    stepsUsed.set(tool.entry);
    playSound("Click");
}

void Cleaning::startTicks(const Tool& tool) {
    engine::Ticker& ticker = runtime().ticker();
    auto add = [&](std::string_view name, std::function<void()> tick) {
        ticker.add(scope(), engine::keyOf(this, name), std::move(tick));
    };
    switch (tool.family) {
        case Family::Fading: {
            const FadeRow& row = kFades[static_cast<std::size_t>(tool.variant)];
            // The row is captured by reference, which holds because it is an element of a constant
            // table and not a local copy.
            add(row.handler, [this, &row] { fadeDirtAway(row); });
            break;
        }
        case Family::Alcohol:
            add("pickSpongeAlcohol", [this] { pickSpongeAlcohol(); });
            break;
        case Family::Patches:
            add("pickPatches", [this] { pickPatches(); });
            break;
        case Family::Tweezers: {
            const TrayVariant& variant = kTrays[static_cast<std::size_t>(tool.variant)];
            // The two handlers take turns through pickReady: while it is true the tweezers are
            // empty and only pickPiece acts; once a piece is taken it is false and only collect
            // acts.
            add(variant.pickHandler, [this, &variant] { pickPiece(variant); });
            add(variant.dropHandler, [this, &variant] { collect(variant); });
            break;
        }
        case Family::Accessories:
            break;
    }
}

void Cleaning::stopTicks(std::string_view handler) {
    runtime().ticker().remove(engine::keyOf(this, handler));
}

// --- the fading tools ---

void Cleaning::fadeDirtAway(const FadeRow& row) {
    // The row's distance from the start of kFades is its index, so the argument must be an element
    // of that table itself, never a copy. The constructor filled dirt_ in the same order.
    engine::Element& dirt = *dirt_[static_cast<std::size_t>(&row - kFades.data())];
    progress.show();
    // Set on each tick, so the hint returns as soon as the spot leaves the dirt; a tick that fades
    // something hides it again below.
    if (row.workingHint != kKeepHint) setHint(row.workingHint);
    if (!onSpot(dirt)) return;
    // From alpha 1 in steps of 0.005 the dirt takes 200 ticks under the spot, and the give keeps a
    // tiny remainder from costing one more. A fading tick returns early, so the tool finishes on a
    // later tick, and only while the spot is on the dirt.
    if (dirt.alpha > kAlphaGive) {
        dirt.alpha -= kFadeStep;
        progress.set(1 - dirt.alpha);
        setHint(kNoHint);
        return;
    }
    stopTicks(row.handler);
    setCursorDefault();
    progress.hide();
}

// --- the alcohol sponge ---

void Cleaning::pickSpongeAlcohol() {
    double sum = 0;
    for (int n = 1; n <= kWounds.count; ++n) {
        engine::Element& wound = numbered(kWounds, n);
        if (onSpot(wound) && wound.alpha > kAlphaGive) {
            wound.alpha -= kFadeStep;
            setHint(kNoHint);
            // Working on wound 2 hides marker 2 and shows marker 3, even if wound 3 has been
            // treated already.
            showMarker(kWoundMarkers.prefix, n, false);
            if (n < kWoundMarkers.count) showMarker(kWoundMarkers.prefix, n + 1, true);
        }
        sum += wound.alpha;
    }
    progress.show();
    // Progress is one minus the average alpha of all wounds, touched or not: two wounds at 0 and
    // 0.5 would give 1 - 0.5 / 2 = 0.75. The goal lies below 1, so the tool can finish while a
    // faint trace remains.
    progress.set(1 - sum / kWounds.count);
    if (progress.progress() < kAlcoholDone - kAlphaGive) return;
    progress.hide();
    stopTicks("pickSpongeAlcohol");
    for (int n = 1; n <= kRedMarks.count; ++n) {
        engine::Element& mark = numbered(kRedMarks, n);
        mark.visible = true;
        mark.alpha = kRedMarkAlpha;
    }
    setCursorDefault();
}

// --- the patches ---

void Cleaning::pickPatches() {
    bool allStuck = true;
    for (int n = 1; n <= kPatchSpots.count; ++n) {
        engine::Element& spot = numbered(kPatchSpots, n);
        if (spot.visible && onSpot(spot)) {
            spot.visible = false;
            // Patch n belongs to spot n, so the two runs need the same length. With fewer patches
            // than spots, numbered would dereference a null pointer; with more, the extra ones
            // would stay hidden and the check below would never pass.
            numbered(kPatches, n).visible = true;
            setHint(kNoHint);
            showMarker(kPatchMarkers.prefix, n, false);
            if (n < kPatchMarkers.count) showMarker(kPatchMarkers.prefix, n + 1, true);
        }
    }
    for (int n = 1; n <= kPatches.count; ++n) allStuck = allStuck && numbered(kPatches, n).visible;
    if (!allStuck) return;
    stopTicks("pickPatches");
    setCursorDefault();
}

// --- the tweezers and the tray ---

void Cleaning::trayIn() {
    mcTray.gotoAndStop(1);
    runtime().tweens().to(mcTray, {.x = pages.previousControl().x},
                          {.seconds = kTraySeconds, .ease = engine::Ease::QuadOut}, scope());
}

void Cleaning::trayOut() {
    runtime().tweens().to(mcTray, {.x = kTrayOutX},
                          {.seconds = kTraySeconds, .ease = engine::Ease::QuadOut}, scope());
}

void Cleaning::pickPiece(const TrayVariant& variant) {
    if (!pickReady) return;
    for (int r = 0; r < variant.runCount; ++r) {
        const PieceRun& run = variant.runs[static_cast<std::size_t>(r)];
        for (int n = 1; n <= run.pieces.count; ++n) {
            engine::Element& piece = numbered(run.pieces, n);
            if (!piece.visible || !onSpot(piece)) continue;
            // One piece per pick: the others under the spot wait for a later pick.
            pickReady = false;
            piece.visible = false;
            // The twin in the tray has the same name, so the name is enough for collect to find
            // it. A tray that records by frames only counts pieces and need not know which one
            // came.
            if (variant.record == TrayRecord::Copies) dirtSelected = piece.name;
            // The cursor's frame is the record of what the tweezers hold: holdsPieceOf compares it
            // with the holding frames of the variant's runs.
            mcCursor.gotoAndStop(run.holdingFrame);
            setHint(kNoHint);
            // The markers follow the numbering, not what is left.
            showMarker(run.markers, n, false);
            if (n < run.pieces.count) showMarker(run.markers, n + 1, true);
            return;
        }
    }
}

bool Cleaning::holdsPieceOf(const TrayVariant& variant) const {
    for (int r = 0; r < variant.runCount; ++r) {
        if (mcCursor.currentFrame() == variant.runs[static_cast<std::size_t>(r)].holdingFrame)
            return true;
    }
    return false;
}

void Cleaning::collect(const TrayVariant& variant) {
    if (pickReady || !holdsPieceOf(variant) || !onSpot(targetTray)) return;
    if (variant.record == TrayRecord::Frames) {
        const int frame = mcTray.currentFrame();
        // The frame itself is the count. With a firstFrame of 5 and a doneFrame of 7, the first
        // piece takes the tray from frame 1 to 5, the second to 6, and the third to 7, which ends
        // the work.
        mcTray.gotoAndStop(frame < variant.firstFrame ? variant.firstFrame : frame + 1);
    } else {
        if (engine::Element* copy = mcTray.findChild(dirtSelected)) copy->visible = true;
        // The count rises even if no twin was found, so the work can still end. It runs on from
        // construction, which makes donePickCount a total over the trays that record by copies.
        ++pickCount;
    }
    // CurrentItem still names the tweezers, so this takes the cursor from the holding frame back
    // to the empty tool before pickReady allows another pick.
    setCustomMouse();
    pickReady = true;
    const bool done = variant.record == TrayRecord::Frames ? mcTray.reached(variant.doneFrame)
                                                           : pickCount >= variant.donePickCount;
    if (!done) return;
    trayOut();
    stopTicks(variant.pickHandler);
    stopTicks(variant.dropHandler);
    if (!variant.doneSound.empty()) playSound(variant.doneSound);
    setCursorDefault();
}

// --- the accessories ---

void Cleaning::onCat8() {
    CurrentItem = "default";
    shelf.CurrentCat = "panouAccesorii";
    shelf.previousItem = shelf.CurrentCat;
    shelf.addUPDownListeners();
    addAccListeners();
    // The other tools reach verificaPasi through setCursorDefault and currentSpaState. This one
    // has no work to wait for, so it records its step and calls verificaPasi directly, in that
    // order.
    stepsUsed.set(kTools[8].entry);
    verificaPasi();
    playSound("Click");
    setHint(kNoHint);
}

void Cleaning::addAccListeners() {
    for (int k = 1; k <= kAccessories; ++k) {
        input().on(
            *accButtons_[static_cast<std::size_t>(k - 1)], engine::PointerType::Click,
            engine::keyOf(this, numberedName("onACC", k)),
            [this, k](const engine::PointerEvent&) { onAcc(k); }, scope());
    }
}

void Cleaning::onAcc(int k) {
    if (k == 1 && !sndAccessories) {
        playSound("Perfect");
        sndAccessories = true;
    }
    // The flag is set together with the timer, so trying on more accessories does not start the
    // delay again.
    if (!congrats) {
        // In the scene's scope: leaving within the 5 s ends the call with the scene.
        congratsTimer_ =
            runtime().timers().after(kCongratsDelaySeconds, scope(), [this] { showCongrats(); });
        congrats = true;
    }
    hairAccessories.visible = true;
    hairAccessories.gotoAndStop(k);
    endStepAnimation(hairAccessories.x, hairAccessories.y);
    setHint(kNoHint);
}

bool Cleaning::congratsPending() const {
    // Zero means that no timer was started. The id is kept after the call has run, so a nonzero id
    // alone does not prove that the congratulation is still to come.
    return congratsTimer_ != 0 && runtime().timers().pending(congratsTimer_);
}

// --- helpers ---

engine::Clip& Cleaning::button(int tool) const {
    return *buttons_[static_cast<std::size_t>(tool)];
}

engine::Element& Cleaning::numbered(const NameRun& run, int n) const {
    // The pointer is not tested, so n must lie between 1 and the cached length of a run known to
    // the constructor. Where a number may pass the end, findNumbered or showMarker is the one to
    // use.
    return *findNumbered(run.prefix, n);
}

engine::Element* Cleaning::findNumbered(std::string_view prefix, int n) const {
    for (const auto& [cached, elements] : runs_) {
        if (cached != prefix) continue;
        return n >= 1 && n <= static_cast<int>(elements.size())
                   ? elements[static_cast<std::size_t>(n - 1)]
                   : nullptr;
    }
    return nullptr;
}

void Cleaning::showMarker(std::string_view prefix, int n, bool shown) const {
    // A number past the end is ignored, which lets pickPiece go by the count of pieces: with 5
    // pieces but 3 markers, taking piece 3 hides marker 3, asks for marker 4 and shows nothing.
    if (engine::Element* marker = findNumbered(prefix, n)) marker->visible = shown;
}

void Cleaning::hideRun(const NameRun& run) const {
    for (int n = 1; n <= run.count; ++n) showMarker(run.prefix, n, false);
}

void Cleaning::setHint(int frame) {
    hints.gotoAndStop(frame);
}

nlohmann::json Cleaning::automationState() const {
    nlohmann::json flags = nlohmann::json::array();
    for (int i = 0; i < stepsUsed.size(); ++i) flags.push_back(stepsUsed[i]);
    const engine::Element* answering = answeringButton();
    return {
        {"stepsUsed", flags},
        {"CurrentItem", CurrentItem},
        {"pickReady", pickReady},
        {"pickCount", pickCount},
        {"dirtSelected", dirtSelected},
        {"mutat1", mutat1},
        {"mutat2", mutat2},
        {"sndAccessories", sndAccessories},
        {"congrats", congrats},
        {"congratsPending", congratsPending()},
        {"steps", pages.steps},
        {"defaultX", shelf.defaultX},
        {"CurrentCat", shelf.CurrentCat},
        {"previousItem", shelf.previousItem},
        {"listenerUPDOWN", shelf.listenerUPDOWN},
        {"progress", progress.progress()},
        {"hint", hints.currentFrame()},
        {"cursorFrame", mcCursor.currentFrame()},
        {"trayFrame", mcTray.currentFrame()},
        {"answering", answering ? answering->name : std::string()},
    };
}

}  // namespace game
