#pragma once
// The category shelf: each category's panel is parked right of its open position (at 1.5 x
// `defaultX`) and slides in when its category is tapped, out again when it is tapped a second
// time or another category is chosen. Slides use back ease-in-out over 0.5 s, start by putting
// the panel on their start value, and end exactly on their end value, so a panel at rest is
// open (x == defaultX) or parked (x > defaultX). Two variants:
// - chained toggle (Cleaning, Makeup): the open panel slides out first, and the chosen one in
//   once it is out (`listenerUPDOWN`, `endTweenF`);
// - close and open (Dress-up): every open panel slides out and the chosen one in, together.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/scene.h"

namespace game {

enum class ShelfVariant { ChainedToggle, CloseAndOpen };

struct ShelfDef {
    ShelfVariant variant = ShelfVariant::ChainedToggle;
    std::string_view referencePanel;                    // its authored x is `defaultX`
    std::span<const std::string_view> panels;           // parked at construction
    std::span<const std::string_view> closeOrder = {};  // close and open: the panels closed
    bool clickSound = false;                            // close and open: "Click" on every tap
};

class CategoryShelf {
  public:
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kParkFactor = 1.5;

    // Panels are children of `scene`; reads `defaultX` and parks every panel.
    CategoryShelf(Scene& scene, const ShelfDef& def);

    // Chained toggle: after the category handler has set `previousItem` and `CurrentCat`.
    void addUPDownListeners();
    // Close and open: the named panel's category was tapped.
    void addUPDownListeners(std::string_view panel);
    // End of a slide-out started by addUPDownListeners(): slides the chosen panel in when it
    // is another than the one that went out.
    void endTweenF();

    // A category tap as the handlers of both variants make it: `previousItem` takes the old
    // `CurrentCat`, `CurrentCat` the panel's name, then the variant's addUPDownListeners.
    void chooseCategory(std::string_view panel);

    bool isOpen(std::string_view panel) const;
    bool isParked(std::string_view panel) const;
    double parkedX() const { return kParkFactor * defaultX; }
    engine::Element& panel(std::string_view name) const { return scene_.child(name); }

    double defaultX = 0;
    std::string CurrentCat = "default";
    std::string previousItem = "default";
    bool listenerUPDOWN = false;

  private:
    // A panel named "default" (nothing chosen yet) or unknown to the scene is none.
    engine::Element* find(std::string_view name) const;
    void slide(engine::Element& panel, double from, double to, bool chained);

    Scene& scene_;
    const ShelfDef& def_;
};

}  // namespace game
