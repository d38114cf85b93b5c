#pragma once
// The station strip: a card per row of the station table (named after the row's label) on a
// strip the player swipes through, 300 design units a swipe; a tap on a card opens its station.
// The first visit of a run slides the strip in.

#include <cstdint>
#include <string_view>

#include "game/app/scene.h"

namespace game {

// The strip rests on five positions, x = 0, -300, -600, -900 and -1200.
inline constexpr double kStripMinX = -1200;
inline constexpr double kStripMaxX = 0;
inline constexpr double kStripStep = 300;
inline constexpr double kStripStartX = -1280;
inline constexpr double kSlideDelaySeconds = 1;
inline constexpr double kSlideSeconds = 3;
inline constexpr double kSwipeSeconds = 0.5;
inline constexpr std::string_view kPublisherPage = "market://search?q=pub:Kestrow";

class LevelSelect : public Scene {
  public:
    LevelSelect(const engine::ClipInit& init, GameContext& context);
    ~LevelSelect() override;

    static LevelSelect* singleton;

    engine::Element& strip() const { return strip_; }
    // The strip's x.
    nlohmann::json automationState() const override;

  protected:
    void onFirstFrame() override;

  private:
    void initXML();
    void onStation(std::string_view label);
    void onMoreApps();
    void onMusic();
    void clampStrip();
    void onSwipe(const engine::SwipeEvent& event);

    engine::Element& strip_;
    engine::Clip& musicButton_;
};

}  // namespace game
