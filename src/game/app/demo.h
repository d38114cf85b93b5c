#pragma once
// The demo (`pelloria --demo --out DIR`): plays the game headless from the splash through the
// title, its pop-ups and the level select into every station that exists, with synthetic input
// through the driver (the path a finger takes), and saves a screenshot at each milestone.
// Stations play the script of their row in the station table (stations.h) when they have one;
// any other station is entered, shown and left by its home button. With a promotion server
// running, every promotion that shows is photographed and closed.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Driver;
}

namespace game {

class HeadlessGame;
struct Station;

// A step of the demo that could not be played (an element missing, a screen not reached).
struct DemoFailure : std::runtime_error {
    explicit DemoFailure(const std::string& what);
};

// Lets real time pass while the promotion loads arrive: the thread sleeps on a desktop; a page
// gives the browser its turn instead, which delivers them.
using RealTimeWait = std::function<void(std::chrono::milliseconds)>;

class Demo {
  public:
    // Screenshots go to `outDir` (created when missing).
    Demo(HeadlessGame& game, std::string outDir, RealTimeWait realTimeWait = sleepFor);

    // Plays the whole demo from a fresh game; returns the exit status (0, or 1 with the failing
    // step on stderr). Each screenshot's path is printed as it is written.
    int run();

    // --- for station scripts ---
    HeadlessGame& game() { return game_; }
    engine::Driver& driver();
    // Writes the next numbered screenshot, "NN_name.png".
    void shot(std::string_view name);
    void wait(double seconds);
    // The rate prompt comes up by itself after a fixed play time, whichever station is on; a
    // station script closes it as a child would, with "later", before it reaches for the next
    // thing on the screen.
    void closeRatePrompt();
    // Clicks (press and release) the element at `path`; DemoFailure when there is none.
    void click(std::string_view path);
    // Presses on `from` and drags to `to`, `steps` moves, then releases.
    void drag(std::string_view from, std::string_view to, int steps = 20);
    bool exists(std::string_view path) const;
    // The host's current frame (0 before the host exists).
    int hostFrame() const;
    // The screenshots written so far, in order.
    const std::vector<std::string>& shots() const { return shots_; }

  private:
    static void sleepFor(std::chrono::milliseconds time);
    // Lets the promotion loads finish (real time, bounded) while the virtual clock ticks on,
    // until `settled` holds; the game shows whatever has arrived by then.
    void awaitNetwork(const std::function<bool()>& settled);
    void levelSelectPromotions();
    // "xmlAd2" over the screen: shot and closed, so the demo's taps reach the screen.
    void closeSecondPromotion();
    void titleAndPopUps();
    void levelSelect();
    void stations();
    void playStation(const Station& station);
    // Swipes the strip until the station's button lies well inside the screen.
    void bringIntoView(std::string_view label);
    void swipeStrip(int dx);
    void leaveStation();
    void exitGame();

    HeadlessGame& game_;
    std::string outDir_;
    RealTimeWait realTimeWait_;
    std::vector<std::string> shots_;
    bool secondPromotionShown_ = false;
};

}  // namespace game
