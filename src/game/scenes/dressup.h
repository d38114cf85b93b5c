#pragma once
// The Dress-up station: the child dresses the baby from six families of clothes (t-shirts,
// pants, dresses, shoes, accessories, hats) chosen on a paged category strip. A category's tap
// closes the open panel and slides its own in; its items answer from then on and put their
// piece on the baby with a sparkle, some with a word of praise. A dress takes the t-shirt and
// pants off, a t-shirt or pants takes the dress off and brings its missing partner along.
// Every category counts as a step once opened; with all six opened the photo comes up, and each
// photo's flash ends in the congratulation. The rules' tables are dressup_rows.h.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/check.h"
#include "engine/display/clip.h"
#include "game/scenes/dressup_rows.h"
#include "game/scenes/kit/category_shelf.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"

namespace game {

// What the Dress-up looks up in its content, for the content check.
void addDressupExpectations(std::vector<engine::ContentExpectation>& expectations);

class Dressup : public SalonScene {
  public:
    Dressup(const engine::ClipInit& init, GameContext& context);
    ~Dressup() override;

    static Dressup* singleton;

    // `steps`, `defaultX`, `CurrentCat`, `previousItem`, `stepsUsed`, the four once-only
    // flags, the panel last wired and the frame of each clothing layer.
    nlohmann::json automationState() const override;

    // A tap on category button `category` (1 to 6) of the strip.
    void onCat(int category);
    // A tap on item `item` (from 1) of a family's panel; an item outside the family's table
    // changes nothing.
    void chooseItem(dressup_rows::Family family, int item);

    StepPages pages;      // `steps`
    CategoryShelf shelf;  // `defaultX`, `CurrentCat`, `previousItem`
    engine::Element* panel = nullptr;
    engine::Element* holder = nullptr;

    bool sndDress = false;
    bool sndHair = false;
    bool sndShoes = false;
    bool sndAccessories = false;

    engine::Clip& tshirts;
    engine::Clip& pants;
    engine::Clip& dresses;
    engine::Clip& shoes;
    engine::Clip& hat;
    engine::Clip& accessories;

  protected:
    void onFirstFrame() override;

  private:
    void wireItems(const dressup_rows::Category& category);

    void onTShirt(int item);
    void onPants(int item);
    void onDress(int item);
    void onShoe(int item);
    void onAccessory(int item);
    void onHat(int item);
    void sparkleAt(const engine::Element& layer) { endStepAnimation(layer.x, layer.y); }
    void speak(dressup_rows::Family family, int item);
    bool* onceFlag(dressup_rows::Once once);
};

}  // namespace game
