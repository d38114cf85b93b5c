/*
 * Dresses the baby by moving clothing layers to frames and by showing or hiding accessory pieces.
 * A tap on a strip button reaches onCat, which opens the category's panel through the shelf, wires
 * its items and records the step. An item tap goes through chooseItem to its family's handler,
 * which changes the layer, sparkles and lets speak decide on a sound. A dress and a t-shirt with
 * pants replace each other, a rule that relies on the empty layers standing on kEmptyFrame. The
 * content expectations are built from the same tables as the wiring.
 */
#include "game/scenes/dressup.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/handler_key.h"
#include "engine/input/input.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/shelf_rows.h"
#include "game/scenes/kit/step_page_rows.h"

namespace game {

using dressup_rows::Category;
using dressup_rows::Family;
using dressup_rows::Once;

namespace {

// Used both for the expected paths and for the wiring, so the content check asks for the names
// that wireItems looks up.
std::string itemName(int k) {
    return "item_" + std::to_string(k);
}

// The third dress gives "onItem3Dress". The suffix keeps items with the same number in different
// panels from sharing a key.
std::string handlerName(const Category& category, int k) {
    return "onItem" + std::to_string(k) + std::string(category.handlerSuffix);
}

}  // namespace

// Paths are relative to the scene, such as "mcPanelShirts/holder/item_1". A new category or a
// higher item count in the table widens the check by itself.
void addDressupExpectations(std::vector<engine::ContentExpectation>& expectations) {
    std::vector<std::string> paths{"arrowLeft", "arrowRight", "switchDotA", "switchDotB"};
    for (std::string_view layer :
         {dressup_rows::kTShirts, dressup_rows::kPants, dressup_rows::kDresses,
          dressup_rows::kShoes, dressup_rows::kHat, dressup_rows::kAccessories}) {
        paths.emplace_back(layer);
    }
    for (const std::string_view target : dressup_rows::kAccessoryTargets) {
        paths.push_back(std::string(dressup_rows::kAccessories) + "/" + std::string(target));
    }
    for (const Category& category : dressup_rows::kCategories) {
        paths.push_back("shelfCat/" + std::string(category.button));
        const std::string holder = std::string(category.panel) + "/holder/";
        for (int k = 1; k <= category.items; ++k) paths.push_back(holder + itemName(k));
    }
    expectations.push_back({.symbol = "Dressup", .instancePaths = std::move(paths)});
    // The layers' empty frames and the highest frame an item shows.
    expectations.push_back(
        {.symbol = "DressupTShirts", .labels = {"none"}, .minFrames = dressup_rows::kEmptyFrame});
    expectations.push_back({.symbol = "DressupPantsLayer",
                            .labels = {"none"},
                            .minFrames = dressup_rows::kEmptyFrame});
    expectations.push_back({.symbol = "DressupDresses",
                            .labels = {"none", "noneB"},
                            .minFrames = *std::max_element(dressup_rows::kDressFrames.begin(),
                                                           dressup_rows::kDressFrames.end())});
    expectations.push_back({.symbol = "DressupShoesLayer",
                            .labels = {"none"},
                            .minFrames = dressup_rows::kShoeFrames});
    expectations.push_back(
        {.symbol = "DressupHat", .labels = {"none"}, .minFrames = dressup_rows::kHatFrames});
    expectations.push_back({.symbol = "DressupAccessories", .labels = {"none"}});
}

Dressup* Dressup::singleton = nullptr;

// The layer members are references bound here, so the children must already exist under these
// names when the scene is constructed.
Dressup::Dressup(const engine::ClipInit& init, GameContext& context)
    : SalonScene(init, context, salon_rows::kDressup),
      pages(*this, page_rows::kDressup),
      shelf(*this, shelf_rows::kDressup),
      tshirts(child<engine::Clip>(dressup_rows::kTShirts)),
      pants(child<engine::Clip>(dressup_rows::kPants)),
      dresses(child<engine::Clip>(dressup_rows::kDresses)),
      shoes(child<engine::Clip>(dressup_rows::kShoes)),
      hat(child<engine::Clip>(dressup_rows::kHat)),
      accessories(child<engine::Clip>(dressup_rows::kAccessories)) {
    stop();
    singleton = this;

    engine::Element& strip = pages.strip();
    for (int i = 0; i < static_cast<int>(dressup_rows::kCategories.size()); ++i) {
        const Category& category = dressup_rows::kCategories[static_cast<std::size_t>(i)];
        // Buttons count from 1 and the table from 0. The number is captured by value, because the
        // handler runs long after the loop has ended.
        const int number = i + 1;
        input().on(
            strip.child(category.button), engine::PointerType::Click,
            engine::keyOf(this, "onCat" + std::to_string(number)),
            [this, number](const engine::PointerEvent&) { onCat(number); }, scope());
    }

    // The pants and t-shirt handlers later compare the current frame with kEmptyFrame, so the
    // label "none" has to stand on that frame.
    for (engine::Clip* layer : {&pants, &dresses, &tshirts, &hat, &accessories, &shoes}) {
        layer->gotoAndStop(dressup_rows::kNone);
    }
    // Accessories are worn by visibility, not by frame, so the named pieces start hidden. Unnamed
    // children are left as they are.
    for (const auto& piece : accessories.children()) {
        if (!piece->name.empty()) piece->visible = false;
    }
    playSound("LetsDressup");
}

Dressup::~Dressup() {
    // If another Dressup has been constructed in the meantime, the pointer is already its own and
    // must stay.
    if (singleton == this) singleton = nullptr;
}

void Dressup::onFirstFrame() {
    SalonScene::onFirstFrame();
    pages.wire();
}

// --- categories ---

void Dressup::onCat(int number) {
    if (number < 1 || number > static_cast<int>(dressup_rows::kCategories.size())) return;
    const Category& category = dressup_rows::kCategories[static_cast<std::size_t>(number - 1)];
    playSound("Click");
    // The panel is chosen first, because wireItems finds its panel through shelf.CurrentCat. The
    // step is set before verificaPasi so that this tap already counts.
    shelf.chooseCategory(category.panel);
    wireItems(category);
    stepsUsed.set(category.step);
    verificaPasi();
}

void Dressup::wireItems(const Category& category) {
    // Both pointers stay on the panel wired last; they are null until a category is tapped.
    panel = &child(shelf.CurrentCat);
    holder = &panel->child("holder");
    const Family family = category.family;
    for (int k = 1; k <= category.items; ++k) {
        // A missing button is reported and skipped, so the rest of the panel still gets its
        // handlers.
        engine::Element* item = holder->findChild(itemName(k));
        if (!item) {
            context().reportFailure("Dressup: no item button", holder->path() + "/" + itemName(k));
            continue;
        }
        // Keyed by the handler's name: wiring again on a later tap adds nothing.
        input().on(
            *item, engine::PointerType::Click, engine::keyOf(this, handlerName(category, k)),
            [this, family, k](const engine::PointerEvent&) { chooseItem(family, k); }, scope());
    }
}

// --- items ---

void Dressup::chooseItem(Family family, int item) {
    // The item number is passed on unchecked; each handler tests it against its own range or
    // table.
    switch (family) {
        case Family::TShirt:
            onTShirt(item);
            break;
        case Family::Pants:
            onPants(item);
            break;
        case Family::Dress:
            onDress(item);
            break;
        case Family::Shoe:
            onShoe(item);
            break;
        case Family::Accessory:
            onAccessory(item);
            break;
        case Family::Hat:
            onHat(item);
            break;
    }
}

// The item is translated through kTopFrames: item 1 shows frame 3 and item 4 frame 6. An item
// outside the table returns before any layer changes.
void Dressup::onTShirt(int item) {
    const std::optional<int> frame = dressup_rows::frameOf(dressup_rows::kTopFrames, item);
    if (!frame) return;
    tshirts.gotoAndStop(*frame);
    dresses.gotoAndStop(dressup_rows::kNoneB);
    // Pants are missing at the start and after a dress. The partner, frame 3, is what pants item 1
    // shows; pants already worn are kept.
    if (pants.currentFrame() == dressup_rows::kEmptyFrame)
        pants.gotoAndStop(dressup_rows::kPartnerPantsFrame);
    sparkleAt(tshirts);
    speak(Family::TShirt, item);
}

// The mirror of onTShirt, with the same frame table. The t-shirt brought along, frame 1, is the
// one item 3 shows, and it makes no sound of its own.
void Dressup::onPants(int item) {
    const std::optional<int> frame = dressup_rows::frameOf(dressup_rows::kTopFrames, item);
    if (!frame) return;
    pants.gotoAndStop(*frame);
    dresses.gotoAndStop(dressup_rows::kNoneB);
    if (tshirts.currentFrame() == dressup_rows::kEmptyFrame)
        tshirts.gotoAndStop(dressup_rows::kPartnerTShirtFrame);
    sparkleAt(pants);
    speak(Family::Pants, item);
}

// Item 8 shows frame 10 of the dress layer. Sending both other layers to "none" is what makes a
// later t-shirt or pants bring its partner again.
void Dressup::onDress(int item) {
    const std::optional<int> frame = dressup_rows::frameOf(dressup_rows::kDressFrames, item);
    if (!frame) return;
    dresses.gotoAndStop(*frame);
    tshirts.gotoAndStop(dressup_rows::kNone);
    pants.gotoAndStop(dressup_rows::kNone);
    sparkleAt(dresses);
    speak(Family::Dress, item);
}

void Dressup::onShoe(int item) {
    // Shoes need no table: item k is frame k, from 1 to 7.
    if (item < 1 || item > dressup_rows::kShoeFrames) return;
    shoes.gotoAndStop(item);
    sparkleAt(shoes);
    speak(Family::Shoe, item);
}

void Dressup::onHat(int item) {
    // As with shoes, the item number is the frame, here from 1 to 6.
    if (item < 1 || item > dressup_rows::kHatFrames) return;
    hat.gotoAndStop(item);
    sparkleAt(hat);
    speak(Family::Hat, item);
}

void Dressup::onAccessory(int item) {
    const auto& targets = dressup_rows::kAccessoryTargets;
    if (item < 1 || item > static_cast<int>(targets.size())) return;
    // The panel's number is not the piece's name: item 2 toggles "item_12".
    const std::string_view target = targets[static_cast<std::size_t>(item - 1)];
    engine::Element* piece = accessories.findChild(target);
    if (!piece) {
        context().reportFailure("Dressup: no accessory",
                                accessories.path() + "/" + std::string(target));
        return;
    }
    if (piece->visible) {
        piece->visible = false;
    } else {
        piece->visible = true;
        // Putting one on removes the other two: item 2 hides "item_11" and "item_13". Taking one
        // off leaves the others alone.
        if (item <= dressup_rows::kExclusiveAccessories) {
            for (int other = 1; other <= dressup_rows::kExclusiveAccessories; ++other) {
                if (other == item) continue;
                if (engine::Element* rival =
                        accessories.findChild(targets[static_cast<std::size_t>(other - 1)])) {
                    rival->visible = false;
                }
            }
        }
    }
    // Runs after putting on and taking off alike, and so does speak. Items 10 to 13 change without
    // a sparkle.
    if (item <= dressup_rows::kSparklingAccessories) sparkleAt(accessories);
    speak(Family::Accessory, item);
}

// Returns the member itself, so speak can both read and set it. Null means the sound has no limit.
bool* Dressup::onceFlag(Once once) {
    switch (once) {
        case Once::Never:
            return nullptr;
        case Once::SndDress:
            return &sndDress;
        case Once::SndHair:
            return &sndHair;
        case Once::SndShoes:
            return &sndShoes;
        case Once::SndAccessories:
            return &sndAccessories;
    }
    return nullptr;
}

void Dressup::speak(Family family, int item) {
    const dressup_rows::ItemSound* sound = dressup_rows::soundOf(family, item);
    if (!sound) return;
    bool* flag = onceFlag(sound->once);
    // Flags are shared between items: once pants item 1 has set sndHair, dress item 3 stays silent
    // too.
    if (flag && *flag) return;
    playSound(sound->sound);
    if (flag) *flag = true;
}

// --- automation ---

nlohmann::json Dressup::automationState() const {
    nlohmann::json state;
    state["steps"] = pages.steps;
    state["defaultX"] = shelf.defaultX;
    state["CurrentCat"] = shelf.CurrentCat;
    state["previousItem"] = shelf.previousItem;
    std::vector<int> flags;
    for (int i = 0; i < stepsUsed.size(); ++i) flags.push_back(stepsUsed[i]);
    state["stepsUsed"] = flags;
    state["sndDress"] = sndDress;
    state["sndHair"] = sndHair;
    state["sndShoes"] = sndShoes;
    state["sndAccessories"] = sndAccessories;
    // JSON null until a first category has been wired.
    state["panel"] = panel ? nlohmann::json(panel->name) : nlohmann::json();
    for (const engine::Clip* layer : {&tshirts, &pants, &dresses, &shoes, &hat}) {
        state["frames"][layer->name] = layer->currentFrame();
    }
    // Lists the pieces' own names, not panel numbers, so accessory item 2 appears as "item_12".
    std::vector<std::string> shown;
    for (const auto& piece : accessories.children()) {
        if (!piece->name.empty() && piece->visible) shown.push_back(piece->name);
    }
    state["accessoriesShown"] = shown;
    return state;
}

}  // namespace game
