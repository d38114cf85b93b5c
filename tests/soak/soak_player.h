#pragma once
// A random finger on the whole game: presses, drags, releases, taps and swipes at random design
// points and on random named elements of the screen, the back key, the application going to the
// background and back, and now and then a scene change (home, replay), all through the driver,
// the path a finger takes. The same seed plays the same game, tick for tick.
//
// After every action the invariants that hold on every screen are checked; a failure names the
// seed, the tick and the actions that led there. PELLORIA_SOAK_TRACE=1 prints every action to
// stderr as it is played (for a crash, where no failure message comes).

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/geometry.h"
#include "game/app/headless_game.h"

namespace engine {
class Element;
}

namespace game {
class MainMenu;
class Scene;
}  // namespace game

namespace game::soak {

// A screen to soak: a host frame by number (the title) or by scene label. `relay` soaks the
// replay relay: every station in turn, rebuilt through the relay again and again.
struct SoakScreen {
    std::string name;
    int frame = 0;
    std::string label = {};
    bool relay = false;
    int width = 1280, height = 800;  // the device's screen in pixels
};
// Names the screen in the test's messages.
void PrintTo(const SoakScreen& screen, std::ostream* out);

// What is registered at a resting moment, and the heap in use then.
struct RestSample {
    std::size_t tickHandlers = 0;  // the host's rate countdown not counted: it ends by itself
    std::size_t tweens = 0;
    std::size_t timers = 0;
    std::size_t heapBytes = 0;
    // The heap after a further stretch of rest with no input.
    std::size_t heapBytesLater = 0;
};

// The heap in use now: the sanitizer allocator's count under ASan, malloc's otherwise.
std::size_t heapInUse();

class SoakPlayer {
  public:
    SoakPlayer(HeadlessGame& game, SoakScreen screen, std::uint32_t seed);

    // Goes to the screen (a fresh copy of it) and lets it settle.
    void enter();
    // Plays random actions for at least `ticks` ticks, checking the invariants after each.
    void play(int ticks);
    // A fresh copy of the screen left alone for long enough that its start tweens and delayed
    // calls are over, then what is registered and the heap.
    RestSample rest();

    // The invariants of every moment; each failure is reported with the recent actions.
    void checkInvariants();

    // The seed, the tick and the last actions, for failure messages.
    std::string where() const;
    std::uint64_t tick() const;
    int actionsPlayed() const { return actions_; }
    // Actions after which a tool was in the hand.
    int actionsDragging() const { return actionsDragging_; }

  private:
    // --- choosing ---
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    engine::Point randomPoint();
    // A shown, named element of the host's tree whose centre lies on the screen; nullptr when
    // there is none.
    engine::Element* randomNamedElement();
    std::string targetLabel();

    // --- acting ---
    void act();
    void tapPoint();
    void tapElement();
    void dragFromPoint();
    void dragFromElement();
    void dragTo(engine::Point start);
    void burst();
    void swipe();
    void wander();
    void idle();
    void backKey();
    void background();
    void changeScene();
    void home();
    void replay();
    // Brings the game back to the screen under soak once random input has led away from it.
    void comeBack();
    // Runs `call` on the host inside the next tick (in the host's scope, as one of its handlers
    // would), then that tick.
    void onHost(const std::function<void(MainMenu&)>& call);
    void show(int frame);
    void show(const std::string& label);
    bool onTarget() const;

    void note(std::string action);
    void advance(int ticks);

    // --- checking ---
    void checkHost();
    void checkTree(const engine::Element& element);
    void checkHeldTool();
    void checkSoundSwitches();
    void checkDressup();

    HeadlessGame& game_;
    SoakScreen screen_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    std::string relayLabel_;       // the station the relay soaks now
    std::string firstRelayLabel_;  // the station the relay rests on
    int actions_ = 0;
    int actionsDragging_ = 0;
    int awayActions_ = 0;  // actions played since random input left the screen
    int leaveAfter_ = 0;   // how many actions away before coming back
    bool trace_ = false;
    std::deque<std::string> recent_;
};

}  // namespace game::soak
