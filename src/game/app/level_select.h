#pragma once
// The station strip: a card per row of the station table (named after the row's label) on a
// strip the player swipes through, 300 design units a swipe; a tap on a card opens its station.
// The first visit of a run slides the strip in.

#include <cstdint>
#include <string_view>

#include "engine/display/design_size.h"
#include "game/app/scene.h"

namespace game {

// With the six cards the strip rests on five positions, x = 0, -300, -600, -900 and -1200; more
// cards take it further left, as far as the last card's place.
inline constexpr double kStripMinX = -1200;
// Where the strip's cards stand: the first at x 240, one every 400 (the content's layout).
inline constexpr double kFirstCardX = 240;
inline constexpr double kCardSpacing = 400;
inline constexpr double kCardY = 420;
inline constexpr double kStripMaxX = 0;
inline constexpr double kStripStep = 300;
inline constexpr double kStripStartX = -engine::kDesignWidth;  // one screen to the left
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
    double stripMinX() const { return stripMinX_; }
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

    void placeMissingCards();

    engine::Element& strip_;
    engine::Clip& musicButton_;
    double stripMinX_ = kStripMinX;
};

}  // namespace game
