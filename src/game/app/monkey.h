#pragma once
// A random finger on the whole game: presses, drags, releases, taps and swipes at random design
// points and on random named elements of the screen, the back key, the application going to the
// background and back, and now and then a scene change (home, replay), all through the driver,
// the path a finger takes. The same seed plays the same game, tick for tick. The soak tests and
// `pelloria --monkey` play it; each hands it a reporter for what it finds.
//
// After every event the invariants that hold on every screen are checked; a failure names the
// seed, the event and the actions that led there. PELLORIA_MONKEY_TRACE=1 prints every action to
// stderr as it is played (for a crash, where no failure message comes).

#include <cstdint>
#include <deque>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/scope.h"
#include "engine/display/geometry.h"
#include "game/app/headless_game.h"

namespace engine {
class Element;
}

namespace game {
class MainMenu;
class Scene;

// Where the monkey's failures go: a test's failures, or the command's report.
class MonkeyReporter {
  public:
    virtual ~MonkeyReporter() = default;
    // `what` says what broke and where (seed, event, the last actions).
    virtual void fail(const std::string& what) = 0;
    // The monkey stops playing once this is true.
    virtual bool failed() const = 0;
};

// Keeps the first failure and stops the play there, as the command does.
class FirstFailure : public MonkeyReporter {
  public:
    void fail(const std::string& what) override {
        if (!failed_) message_ = what;
        failed_ = true;
    }
    bool failed() const override { return failed_; }
    const std::string& message() const { return message_; }

  private:
    bool failed_ = false;
    std::string message_;
};

// A screen to play on: a host frame by number (the title) or by scene label. `relay` plays the
// replay relay: every station in turn, rebuilt through the relay again and again. `tour` plays
// every screen in turn, the title, the level select and each station, a stretch of events each.
struct MonkeyScreen {
    std::string name;
    int frame = 0;
    std::string label = {};
    bool relay = false;
    bool tour = false;
    int width = 1280, height = 800;  // the device's screen in pixels
};
// Names the screen in a test's messages.
void PrintTo(const MonkeyScreen& screen, std::ostream* out);

// What is registered at a resting moment, and the heap in use then.
struct RestSample {
    std::size_t tickHandlers = 0;  // the host's rate countdown not counted: it ends by itself
    std::size_t tweens = 0;
    std::size_t timers = 0;
    std::size_t heapBytes = 0;
    // The heap after a further stretch of rest with no input.
    std::size_t heapBytesLater = 0;
};

// What a few visits may add to the heap without counting as growth: allocator rounding and the
// capacities of containers reused from visit to visit. A handler, tween or listener kept per
// visit costs far more over the rounds.
inline constexpr std::size_t kHeapSlackBytes = 16 * 1024;

// How `later` grew from `first` (registrations, or the heap beyond the slack, between visits or
// while resting); empty when it did not.
std::string growthSince(const RestSample& first, const RestSample& later);

// The heap in use now: the sanitizer allocator's count under ASan, malloc's otherwise.
std::size_t heapInUse();

class MonkeyPlayer {
  public:
    MonkeyPlayer(HeadlessGame& game, MonkeyScreen screen, std::uint32_t seed,
                 MonkeyReporter& reporter);
    // Unhooks its watcher: the game may play on without it.
    ~MonkeyPlayer();
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

    // Goes to the screen (a fresh copy of it) and lets it settle.
    void enter();
    // Plays random events for at least `ticks` ticks, checking the invariants after each.
    void play(int ticks);
    // Plays `events` random events, checking the invariants after each.
    void playEvents(std::int64_t events);
    // A fresh copy of the screen left alone for long enough that its start tweens and delayed
    // calls are over, then what is registered and the heap.
    RestSample rest();

    // The invariants of every moment; each failure is reported with the recent actions.
    void checkInvariants();

    // The seed, the event and the last actions, for failure messages.
    std::string where() const;
    std::uint64_t tick() const;
    std::int64_t eventsPlayed() const { return events_; }
    // Events after which a tool was in the hand.
    std::int64_t eventsDragging() const { return eventsDragging_; }
    // The host frames shown at a check so far.
    const std::set<int>& framesVisited() const { return framesVisited_; }

  private:
    // --- choosing ---
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    engine::Point randomPoint();
    // A shown, named element of the host's tree whose centre lies on the screen; nullptr when
    // there is none.
    engine::Element* randomNamedElement();
    // The screen played now: a frame, or a station label (frame 0).
    int targetFrame() const;
    std::string targetLabel() const;

    // --- acting ---
    void playEvent();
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
    // Brings the game back to the screen under play once random input has led away from it.
    void comeBack();
    void showTarget();
    // Runs `call` on the host inside the next tick (in the host's scope, as one of its handlers
    // would), then that tick.
    void onHost(const std::function<void(MainMenu&)>& call);
    void show(int frame);
    void show(const std::string& label);
    bool onTarget() const;

    void note(std::string action);
    void advance(int ticks);
    void fail(const std::string& what);

    // --- checking ---
    void checkHost();
    void checkTree(const engine::Element& element);
    void checkHeldTool();
    void checkSoundSwitches();
    void checkDressup();
    void checkStepFlags();
    void watchScene();

    HeadlessGame& game_;
    MonkeyScreen screen_;
    std::uint32_t seed_;
    MonkeyReporter& reporter_;
    std::mt19937 rng_;
    std::string relayLabel_;       // the station the relay plays now
    std::string firstRelayLabel_;  // the station the relay and the tour rest on
    std::size_t tourStop_ = 0;     // the tour's screen: an index into tourStops()
    std::int64_t events_ = 0;
    std::int64_t eventsDragging_ = 0;
    int awayEvents_ = 0;  // events played since random input left the screen
    int leaveAfter_ = 0;  // how many events away before coming back
    bool trace_ = false;
    std::deque<std::string> recent_;
    std::set<int> framesVisited_;
    // The step flags of the salon scene last checked, while that visit lasts.
    const Scene* flaggedScene_ = nullptr;
    engine::ScopeToken flaggedVisit_;
    std::vector<int> flags_;
    // The scene whose callbacks the monkey watches, while its visit lasts.
    engine::ScopeToken watchedVisit_;
    const Scene* watchedScene_ = nullptr;
    std::string strayCallback_;  // set by a watcher that ran on a scene no longer shown
};

// One run of the command: the seed and the number of events.
struct MonkeyRun {
    std::uint32_t seed = 1;
    std::int64_t events = 0;
};

// `pelloria --monkey SEED --events N` on a booted game: the tour played for N events, resting
// after every full tour to compare what stays registered and the heap with the rest halfway
// back (the heap within kHeapSlackBytes). Prints a one-line
// summary to `out` and returns 0, or prints the first failure and how to replay it to `err`
// and returns 1.
int runMonkey(HeadlessGame& game, const MonkeyRun& run, std::ostream& out, std::ostream& err);

}  // namespace game
