#pragma once
// The Cleaning station: the baby has come in from the garden dirty all over, and nine tools on a
// three-page strip clean it in a fixed order: only the next tool's button answers, and a hint
// points at it. A picked tool becomes the cursor and works wherever its spot passes over the
// dirt, tick by tick, without taps: the fading tools (sponge, brush, hair brush) fade their dirt,
// the alcohol sponge the wounds, the patches stick on their spots, and the tweezers take the
// pieces one at a time to a tray. Each finished tool sparkles and hands over to the next. The
// ninth opens a panel of hair accessories; the photo is offered once all nine are recorded, and
// the congratulation comes 5 s after the first accessory.
//
// The rules read rows of data (cleaning_rows.h): one rule per family of tools.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/display/clip.h"
#include "engine/input/events.h"
#include "game/scenes/cleaning_rows.h"
#include "game/scenes/kit/category_shelf.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/kit/step_pages.h"
#include "game/scenes/salon_tools.h"

namespace engine {
struct ContentExpectation;
}

namespace game {

// The names Cleaning looks up in its content, for the content check.
void addCleaningExpectations(std::vector<engine::ContentExpectation>& expectations);

class Cleaning : public SalonScene {
  public:
    Cleaning(const engine::ClipInit& init, GameContext& context);
    ~Cleaning() override;

    static Cleaning* singleton;

    // The fields below under their names, the strip's page and the tools' hooks.
    nlohmann::json automationState() const override;

    // The tool button that answers now (the one hooked); nullptr when none does.
    const engine::Element* answeringButton() const;
    // The pending congratulation, 5 s after the first accessory.
    bool congratsPending() const;

    StepPages pages;
    CategoryShelf shelf;
    ProgressBar progress;

    engine::Clip& mcCursor;
    engine::Element& mcSpot;
    engine::Clip& mcTray;
    engine::Element& targetTray;
    engine::Clip& hints;  // "mcHintsCleaning"
    engine::Clip& hairAccessories;

    std::string CurrentItem = "default";
    bool pickReady = false;
    int pickCount = 0;
    std::string dirtSelected;
    bool mutat1 = false;
    bool mutat2 = false;
    bool sndAccessories = false;

    // The hand-over to the next tool (run at construction and at the end of every tool's work).
    void currentSpaState();
    // The tool cursor.
    void setCustomMouse();
    void setCursorDefault();
    void setAllVisible();

  protected:
    void onFirstFrame() override;

  private:
    using Tool = cleaning_rows::ToolRow;

    // --- picking ---
    void hook(int tool);
    void unhook(int tool);
    void pick(int tool);
    void onCat8();
    void addAccListeners();
    void onAcc(int k);
    void moveCursor(const engine::PointerEvent& event);

    // --- the tools at work, one rule per family ---
    void fadeDirtAway(const cleaning_rows::FadeRow& row);
    void pickSpongeAlcohol();
    void pickPatches();
    void pickPiece(const cleaning_rows::TrayVariant& variant);
    void collect(const cleaning_rows::TrayVariant& variant);
    void startTicks(const Tool& tool);
    void stopTicks(std::string_view handler);
    void trayIn();
    void trayOut();

    // --- helpers ---
    engine::Clip& button(int tool) const;
    // Element n of a run found at construction (n from 1); nullptr past the run's end.
    engine::Element& numbered(const cleaning_rows::NameRun& run, int n) const;
    engine::Element* findNumbered(std::string_view prefix, int n) const;
    void showMarker(std::string_view prefix, int n, bool shown) const;
    void hideRun(const cleaning_rows::NameRun& run) const;
    void setHint(int frame);
    bool onSpot(const engine::Element& element) const { return element.overlaps(mcSpot); }
    bool holdsPieceOf(const cleaning_rows::TrayVariant& variant) const;

    int hooked_ = -1;  // the answering tool, index into kTools
    engine::TimerId congratsTimer_ = 0;
    std::vector<engine::Clip*> buttons_;
    std::array<engine::Element*, cleaning_rows::kFades.size()> dirt_{};
    std::array<engine::Element*, cleaning_rows::kAccessories> accButtons_{};
    // The numbered runs of the rows by prefix ("hintSpike_"), each in number order.
    std::vector<std::pair<std::string_view, std::vector<engine::Element*>>> runs_;
};

}  // namespace game
