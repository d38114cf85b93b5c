/*
 * Runs the makeup scene: a category tap opens a panel of items, and an item tap puts a look on the
 * face by sending a face clip to the frame of that number. Tables of categories and families drive
 * both steps, so one pair of handlers serves them all. onCategory records the step, wires the
 * items of the chosen panel and runs the photo check; onItem plays the sounds, shows the look and
 * clears its rivals. The remover returns the face to bare through the same routine the constructor
 * uses. Page turning and panel movement are left to the pages and shelf members.
 */
#include "game/scenes/makeup.h"

#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/runtime.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/shelf_rows.h"
#include "game/scenes/kit/step_page_rows.h"

namespace game {

using namespace makeup_rows;

namespace {

constexpr std::string_view kNone = "none";

std::string itemName(int number) {
    return "item_" + std::to_string(number);
}

// The suffix keeps the keys of different families apart: look 3 gives "onItem3" followed by the
// family's suffix.
std::string itemHandlerName(const Family& family, int look) {
    return "onItem" + std::to_string(look) + std::string(family.suffix);
}

}  // namespace

// Declares the instances, labels and frame counts this scene relies on. Most come from the tables
// the handlers use, so a new category, panel or family item is expected without an edit here.
void addMakeupExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"shelfCat", "demachiantTool", "mcOpenedEyes/Reye/Iris",
                                   "mcOpenedEyes/Leye/Iris", std::string(kLashesDefault)};
    for (std::string_view name : kBareLooks) paths.emplace_back(name);
    for (int i = 1; i <= static_cast<int>(kCategories.size()); ++i)
        paths.push_back("shelfCat/" + itemName(i));
    for (std::string_view panel : shelf_rows::kMakeupPanels) paths.emplace_back(panel);
    for (const Family& family : kFamilies) {
        const std::string holder = std::string(family.panel) + "/holder/";
        for (int k = 0; k < static_cast<int>(family.items.size()); ++k) {
            paths.push_back(holder + itemName(family.firstItem + k));
        }
    }
    expectations.push_back({.symbol = "Makeup", .instancePaths = std::move(paths)});
    // The face clips' symbols: their looks, and the frame "none" that shows nothing.
    struct FaceSymbol {
        std::string_view symbol;
        FamilyIndex family;
    };
    constexpr FaceSymbol kFaceSymbols[] = {
        {"MkLipColor", LipColor},    {"MkLipPattern", LipPattern}, {"MkBrows1_", Sprancene1},
        {"MkBrows2_", Sprancene2},   {"MkBrows3_", Sprancene3},    {"MkLashes1_", Rimel1F},
        {"MkLashes2_", Rimel2F},     {"MkLashes3_", Rimel3F},      {"MkShadowOne", FardOneClr},
        {"MkShadowTwo", FardTwoClr}, {"MkBlush", Blush},
    };
    // onItem sends a face clip to frame `look`, counted from 1, so a family of 8 items needs at
    // least 8 frames. The label is needed because rivals and the remover send clips to it.
    for (const FaceSymbol& f : kFaceSymbols) {
        expectations.push_back({.symbol = std::string(f.symbol),
                                .labels = {std::string(kNone)},
                                .minFrames = static_cast<int>(kFamilies[f.family].items.size())});
    }
    // onItem sends the irises to numbered frames only, so no label is asked for.
    expectations.push_back(
        {.symbol = "MkIris", .minFrames = static_cast<int>(kFamilies[IrisColor].items.size())});
    for (const char* overlay : {"MkSparkleFard", "MkLipSparkle"}) {
        expectations.push_back({.symbol = overlay, .minFrames = kOverlayOff});
    }
}

Makeup* Makeup::singleton = nullptr;

Makeup::Makeup(const engine::ClipInit& init, GameContext& context)
    : SalonScene(init, context, salon_rows::kMakeup),
      pages(*this, page_rows::kMakeup),
      shelf(*this, shelf_rows::kMakeup) {
    stop();
    // The pointer follows the newest scene; a Makeup built while another is alive takes it over.
    singleton = this;

    engine::Element& shelfCat = pages.strip();
    for (int i = 1; i <= static_cast<int>(kCategories.size()); ++i) {
        input().on(
            shelfCat.child(itemName(i)), engine::PointerType::Click,
            engine::keyOf(this, "onCat" + std::to_string(i)),
            [this, i](const engine::PointerEvent&) { onCategory(i); }, scope());
    }
    onClick(child("demachiantTool"), &Makeup::onDemachiant);

    // The clips are looked up once and kept by name, before bareFace() asks for them through
    // face().
    for (std::string_view name : kClearedToNone) faceClips_[name] = &child<engine::Clip>(name);
    for (std::string_view name : kSparkleOverlays) faceClips_[name] = &child<engine::Clip>(name);
    bareFace();
    child(kLashesDefault).visible = false;

    // A scrolling panel shows its items only inside its window.
    for (std::string_view name : shelf_rows::kMakeupPanels) {
        engine::Element& p = child(name);
        // The mask is optional: a panel without "holderMask" is left unmasked, but one that has it
        // must also have a "holder".
        if (engine::Element* mask = p.findChild("holderMask")) p.child("holder").setMask(mask);
    }

    if (SceneHost* host = context.host) host->showXML2();
}

Makeup::~Makeup() {
    // If a newer Makeup has taken the pointer over, it is left alone, so destroying the old scene
    // last doesn't clear the new one's entry.
    if (singleton == this) singleton = nullptr;
}

void Makeup::onFirstFrame() {
    // The base call has to stay, since overriding replaces the shared first-frame work; the pages
    // are wired after it.
    SalonScene::onFirstFrame();
    pages.wire();
}

// A name outside the stored set, such as one a family row adds, falls back to a lookup in the
// scene.
engine::Clip& Makeup::face(std::string_view name) const {
    const auto found = faceClips_.find(name);
    return found != faceClips_.end() ? *found->second : child<engine::Clip>(name);
}

// The sparkle overlays are switched off by frame number, while the other clips go to their "none"
// label.
void Makeup::bareFace() {
    for (std::string_view name : kClearedToNone) face(name).gotoAndStop(kNone);
    for (std::string_view name : kSparkleOverlays) face(name).gotoAndStop(kOverlayOff);
}

// --- categories ---

void Makeup::onCategory(int category) {
    // Categories count from 1 like the item names, so category 1 reads row 0. The value isn't
    // checked; the constructor wires only numbers within the table.
    const Category& row = kCategories[static_cast<std::size_t>(category - 1)];
    // A category without a family has no panel to open: each tap flips its overlay on or off. It
    // returns before the photo check, so its flag can only be summed at a later check.
    if (!row.family) {
        stepsUsed.set(row.flag);
        engine::Clip& overlay = face(row.overlay);
        // Any frame other than kOverlayOn counts as off, so the tap then turns the overlay on.
        overlay.gotoAndStop(overlay.currentFrame() == kOverlayOn ? kOverlayOff : kOverlayOn);
        playSound("Click");
        return;
    }
    const Family& family = kFamilies[*row.family];
    // The order matters: the old category is saved before it is overwritten, and
    // addFamilyListeners reads the new CurrentCat to find the panel.
    shelf.previousItem = shelf.CurrentCat;
    shelf.CurrentCat = std::string(family.panel);
    addFamilyListeners(family);
    shelf.addUPDownListeners();
    // Set before the photo check so that this category is included in its sum. Opening the
    // category is enough; no item has to be chosen.
    stepsUsed.set(row.flag);
    verificaPasi();
    playSound("Click");
}

// --- items ---

void Makeup::addFamilyListeners(const Family& family) {
    panel = findChild(shelf.CurrentCat);
    holder = panel ? panel->findChild("holder") : nullptr;
    // One test covers a missing panel and a missing holder. The failure is reported and no item is
    // wired, but onCategory still goes on to record the step.
    if (!holder) {
        context().reportFailure(std::string(family.wiring), "no holder in " + shelf.CurrentCat);
        return;
    }
    // An empty `shows` marks the eye colour family, whose look goes on two nested irises instead
    // of one face clip. They are found here for onItem to use, and either may be null.
    if (family.shows.empty()) {
        ochi = findChild("mcOpenedEyes");
        reye = ochi ? ochi->findChild("Reye") : nullptr;
        leye = ochi ? ochi->findChild("Leye") : nullptr;
        irisA = reye ? reye->findChild<engine::Clip>("Iris") : nullptr;
        irisB = leye ? leye->findChild<engine::Clip>("Iris") : nullptr;
    }
    for (int look = 1; look <= static_cast<int>(family.items.size()); ++look) {
        // Looks count from 1 in each family, while item numbers go on from firstItem: with
        // firstItem 5, look 3 is "item_7".
        engine::Element* item = holder->findChild(itemName(family.firstItem + look - 1));
        if (!item) {
            context().reportFailure(std::string(family.wiring),
                                    "no " + itemName(family.firstItem + look - 1));
            // A missing item is reported and skipped; the others keep their own look numbers.
            continue;
        }
        input().on(
            *item, engine::PointerType::Click, engine::keyOf(this, itemHandlerName(family, look)),
            [this, &family, look](const engine::PointerEvent&) { onItem(family, look); }, scope());
    }
}

bool& Makeup::onceFlag(Once flag) {
    switch (flag) {
        case Once::sndHair:
            return sndHair;
        case Once::sndAccessories:
            return sndAccessories;
        case Once::sndPants:
            // Leaves the switch for the final return, so every path gives back a valid reference.
            break;
    }
    return sndPants;
}

// The flag belongs to the scene, not to the item, so items naming the same flag share one playing
// between them. An item with both kinds of sound plays both on the tap that uses up the flag.
void Makeup::playItemSounds(const ItemRow& item) {
    if (item.once) {
        bool& played = onceFlag(item.once->flag);
        if (!played) {
            playSound(item.once->sound);
            played = true;
        }
    }
    if (!item.everyTime.empty()) playSound(item.everyTime);
}

void Makeup::onItem(const Family& family, int look) {
    const ItemRow& item = family.items[static_cast<std::size_t>(look - 1)];
    playItemSounds(item);
    if (family.shows.empty()) {
        if (irisA) irisA->gotoAndStop(look);
        // Both eyes take the same look, and an eye that wasn't found is passed over.
        if (irisB) irisB->gotoAndStop(look);
    } else {
        face(family.shows).gotoAndStop(look);
        // Rivals are clips that can't be worn along with this look, so they are sent to "none"
        // after it is shown.
        for (std::string_view rival : family.rivals) face(rival).gotoAndStop(kNone);
    }
    if (!family.hides.empty()) child(family.hides).visible = false;
    if (item.sparkle) {
        // The clip's x and y are passed on unconverted as the scene position of the sparkle, so
        // the named clip's coordinates have to be those of the scene.
        const engine::Element& point = face(family.sparklePoint);
        endStepAnimation(point.x, point.y);
    }
}

// --- the remover ---

void Makeup::onDemachiant() {
    // Only the face is reset: the step flags, the once-only sound flags and the open category
    // stay, so taking makeup off doesn't undo progress towards the photo.
    bareFace();
    for (std::string_view name : kBareLooks) child(name).visible = true;
}

// A snapshot of the scene's state as JSON, with the step flags as an array in index order. A scene
// without a photo piece reports photoOffered as false.
nlohmann::json Makeup::automationState() const {
    nlohmann::json flags = nlohmann::json::array();
    for (int i = 0; i < stepsUsed.size(); ++i) flags.push_back(stepsUsed[i]);
    const PhotoCamera* camera = photo();
    return {
        {"stepsUsed", flags},
        {"CurrentCat", shelf.CurrentCat},
        {"previousItem", shelf.previousItem},
        {"listenerUPDOWN", shelf.listenerUPDOWN},
        {"defaultX", shelf.defaultX},
        {"steps", pages.steps},
        {"sndHair", sndHair},
        {"sndAccessories", sndAccessories},
        {"sndPants", sndPants},
        {"photoOffered", camera && camera->offered()},
    };
}

}  // namespace game
