#pragma once
// The test scenes of the kit: each composes the pieces a salon scene would, on a symbol of
// kit_tests.json, and opens up what the tests drive.

#include <optional>

#include "game/app/scene.h"
#include "game/scenes/kit/category_shelf.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"

namespace game::test {

// "KitSalonTest" under one salon scene's row.
class SalonTestScene : public SalonScene {
  public:
    SalonTestScene(const engine::ClipInit& init, GameContext& context, const SalonSceneDef& def)
        : SalonScene(init, context, def) {
        // The rows without a check list stand for scenes that have none.
        if (!def.checkList.present) {
            child("checkList").visible = false;
            child("checkButton").visible = false;
        }
        startUpdate();
    }
    using SalonScene::endStepAnimation;
    using SalonScene::offerPhoto;
    using SalonScene::showCongrats;
    using SalonScene::verificaPasi;

    ~SalonTestScene() override { mutesAtLeave = mutes; }

    int updates = 0;
    int mutes = 0;
    // What the last scene destroyed had muted: read after the host has left it.
    static inline int mutesAtLeave = 0;

  protected:
    void update() override { ++updates; }
    void muteSounds() override { ++mutes; }
};

// "KitPagesTest": the moving strip "shelfCatH" under `strip`, the tool strip "buttons" under
// `tools`, and the panels "panelA".."panelC" on a shelf.
class PagesTestScene : public Scene {
  public:
    PagesTestScene(const engine::ClipInit& init, GameContext& context, const StepPagesDef& strip,
                   const StepPagesDef& tools, const ShelfDef& shelfDef)
        : Scene(init, context),
          pages(*this, strip),
          toolPages(*this, tools),
          shelf(*this, shelfDef) {
        stop();
    }
    StepPages pages;
    StepPages toolPages;
    CategoryShelf shelf;

  protected:
    void onFirstFrame() override {
        pages.wire();
        toolPages.wire();
    }
};

// A plain room for the item panels and the paint layers.
class PlainTestScene : public Scene {
  public:
    PlainTestScene(const engine::ClipInit& init, GameContext& context) : Scene(init, context) {
        stop();
    }
};

}  // namespace game::test
