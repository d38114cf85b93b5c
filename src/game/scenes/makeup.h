#pragma once
// The Makeup station: the baby's face close up and a paged shelf of fourteen make-up categories.
// Twelve categories slide in a panel of items, each item giving one part of the face a look
// (frame k of its face clip) and clearing the rival looks of that part; two categories switch a
// sparkle overlay. A remover brings back the bare face. Every category opened sets its step
// flag; with twelve flags set the photo button shows, and every photo brings the
// congratulation. No tick update and no painting. The rules are the rows of makeup_rows.h.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/check.h"
#include "engine/display/clip.h"
#include "game/scenes/kit/category_shelf.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"
#include "game/scenes/makeup_rows.h"

namespace game {

// What the Makeup station looks up in its content, for the content check: the face clips with
// their looks and "none", the shelf's categories, every panel with its holder and items.
void addMakeupExpectations(std::vector<engine::ContentExpectation>& expectations);

class Makeup : public SalonScene {
  public:
    Makeup(const engine::ClipInit& init, GameContext& context);
    ~Makeup() override;

    static Makeup* singleton;

    // `stepsUsed`, `CurrentCat`, `previousItem`, `listenerUPDOWN`, `steps`, `defaultX`, the
    // once-only flags and whether the photo is offered.
    nlohmann::json automationState() const override;

    StepPages pages;
    CategoryShelf shelf;

    bool sndHair = false;         // "Ilikeit" has been played
    bool sndAccessories = false;  // "Muchbetter" has been played by an item that plays it once
    bool sndPants = false;        // "Perfect" has been played

    // The panel whose items were wired last, and its "holder".
    engine::Element* panel = nullptr;
    engine::Element* holder = nullptr;
    // The open eyes, each eye and each iris, taken by the iris wiring.
    engine::Element* ochi = nullptr;
    engine::Element* reye = nullptr;
    engine::Element* leye = nullptr;
    engine::Clip* irisA = nullptr;
    engine::Clip* irisB = nullptr;

  protected:
    void onFirstFrame() override;

  private:
    // onCat1 .. onCat14.
    void onCategory(int category);
    // addLipColorListeners, addRimel3FListeners, ...: the family's items wired in the panel
    // named by `CurrentCat`.
    void addFamilyListeners(const makeup_rows::Family& family);
    // onItem<k><suffix>.
    void onItem(const makeup_rows::Family& family, int look);
    void playItemSounds(const makeup_rows::ItemRow& item);
    bool& onceFlag(makeup_rows::Once flag);
    void onDemachiant();
    // The face's bare look of construction: every look "none", the sparkle overlays off.
    void bareFace();

    // A face clip found at construction (every one the rows name), or looked up by name.
    engine::Clip& face(std::string_view name) const;

    std::unordered_map<std::string_view, engine::Clip*> faceClips_;
};

}  // namespace game
