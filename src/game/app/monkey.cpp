/*
 * Plays the game with random but repeatable input and checks after each event that its state still
 * holds together. A player seeded with one number picks an action, performs it through the
 * headless driver, returns to its target screen if it strayed, and then runs the invariant checks.
 * Screen changes are queued on the host's scope and run inside a tick, as the game's own are.
 * Rests revisit a screen many times and count handlers, tweens, timers and heap bytes, so that
 * anything left behind shows as growth. runMonkey ties this together as a tour of the screens and
 * prints how to replay a failure.
 */
#include "game/app/monkey.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/anim/scope.h"
#include "engine/display/clip.h"
#include "engine/display/element.h"
#include "engine/input/input.h"
#include "game/app/level_select.h"
#include "game/app/main_menu.h"
#include "game/app/scene.h"
#include "game/app/stations.h"
#include "game/audio/sounds_player.h"
#include "game/scenes/cleaning.h"
#include "game/scenes/dressup.h"
#include "game/scenes/hair.h"
#include "game/scenes/kit/salon_scene.h"
#include "game/scenes/makeup.h"
#include "game/scenes/nail.h"
#include "game/scenes/spa.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of the bytes in use (g++ ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace game {

namespace {

// How many recent actions a failure message shows.
constexpr std::size_t kRecentActions = 24;
// Long enough for every start tween and delayed call of a fresh screen to be over (the level
// select's first slide takes 4 s).
constexpr int kRestTicks = 600;
// The heap is read a second time after this further wait, which shows whether a screen left alone
// keeps allocating.
constexpr int kRestLaterTicks = 300;
// The visits before each rest, and how long each lasts.
constexpr int kRoundTrips = 10;
constexpr int kTripTicks = 20;
// How often the invariants are checked while the finger rests.
constexpr int kIdleCheckTicks = 30;
// Frames from 2 (the title) to the last station's hold a screen; the relay frame moves on at once.
int lastSceneFrame() {
    // Starting from the level select keeps the result at 3 or more whatever the station table
    // holds.
    int last = kLevelFrame;
    for (const Station& station : stations()) last = std::max(last, station.hostFrame);
    return last;
}

// Gives 0 for an unknown label. Host frames count from 1, so 0 matches no frame and onTarget then
// answers false.
int frameOfStation(std::string_view label) {
    const Station* station = stationByLabel(label);
    return station ? station->hostFrame : 0;
}

// The index must lie within the station table; callers draw it with below(size).
std::string anyStationLabel(int index) {
    return std::string(stations()[static_cast<std::size_t>(index)].label);
}

// True only when the element and each ancestor up to and including `top` are visible. An element
// that does not lie under `top` gives false, even if it is visible.
bool shownUpTo(const engine::Element& e, const engine::Element& top) {
    for (const engine::Element* at = &e; at; at = at->parent()) {
        if (!at->visible) return false;
        if (at == &top) return true;
    }
    return false;
}

// An element counts as below itself.
bool isBelow(const engine::Element& e, const engine::Element& ancestor) {
    for (const engine::Element* at = &e; at; at = at->parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// The parts of a failure message, streamed one after another.
template <class... Parts>
std::string text(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// The tour's screens in order: the title, the level select, then each station by its label.
struct TourStop {
    // 0 means the stop is known by its label, and its frame is looked up in the station table when
    // needed.
    int frame = 0;
    std::string label;
};

const std::vector<TourStop>& tourStops() {
    static const std::vector<TourStop> stops = [] {
        std::vector<TourStop> all{{kTitleFrame, {}}, {kLevelFrame, {}}};
        for (const Station& station : stations()) all.push_back({0, std::string(station.label)});
        return all;
    }();
    return stops;
}

// Events on each screen of the tour before it moves on.
constexpr std::int64_t kTourEvents = 250;

// The key joins the scene's address with a fixed tag, so the destructor can remove the same
// handler that watchScene added.
engine::HandlerKey watchKey(const Scene* scene) {
    return engine::keyOf(scene, "monkeyWatch");
}

std::string describe(engine::Point p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

}  // namespace

// GoogleTest looks for a function of this name to print a value, and the screen's name reads
// better than its bytes.
void PrintTo(const MonkeyScreen& screen, std::ostream* out) {
    *out << screen.name;
}

// Compares two rests and describes what differs; an empty string means nothing grew. Counts must
// match exactly, while heap bytes may rise by up to kHeapSlackBytes. With 12 tick handlers at
// first and 13 later the result is "tick handlers 12 then 13".
std::string growthSince(const RestSample& first, const RestSample& later) {
    std::string growth;
    auto compare = [&](const char* what, std::size_t before, std::size_t now) {
        // A fall is reported as well as a rise, since both rests should find the screen in the
        // same state.
        if (now != before) growth += text(what, " ", before, " then ", now, "; ");
    };
    compare("tick handlers", first.tickHandlers, later.tickHandlers);
    compare("tweens", first.tweens, later.tweens);
    compare("delayed calls", first.timers, later.timers);
    // This compares two readings within the later rest, so it can fire even when both arguments
    // are the same sample. The test after it compares visits.
    if (later.heapBytesLater > later.heapBytes + kHeapSlackBytes) {
        growth += text("the heap grows on a screen left alone: ", later.heapBytes, " then ",
                       later.heapBytesLater, " bytes; ");
    }
    if (later.heapBytes > first.heapBytes + kHeapSlackBytes) {
        growth += text("the heap grows from visit to visit: ", first.heapBytes, " then ",
                       later.heapBytes, " bytes; ");
    }
    // Each entry ends in "; ", so the last two characters are cut off.
    if (!growth.empty()) growth.resize(growth.size() - 2);
    return growth;
}

// Under the address sanitizer its own allocator serves the program, so glibc's counters would miss
// those bytes and the sanitizer's count is used instead.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    // The browser's libc has only the older interface, whose int counts suffice for its heap.
    return static_cast<std::size_t>(mallinfo().uordblks);
#endif
}

MonkeyPlayer::MonkeyPlayer(HeadlessGame& game, MonkeyScreen screen, std::uint32_t seed,
                           MonkeyReporter& reporter)
    : game_(game), screen_(std::move(screen)), seed_(seed), reporter_(reporter), rng_(seed) {
    // Tracing is off when the variable is unset, empty or exactly "0"; any other value turns it
    // on.
    const char* trace = std::getenv("PELLORIA_MONKEY_TRACE");
    trace_ = trace && *trace && std::string_view(trace) != "0";
    // This is the first draw from the generator and it is made for every kind of screen. Adding,
    // removing or reordering draws anywhere changes all that follows for a given seed.
    relayLabel_ = anyStationLabel(below(static_cast<int>(stations().size())));
    firstRelayLabel_ = relayLabel_;
    // The game's own chances (the parents' gate's questions) follow the seed too.
    game_.context().random().seed(seed);
    // Loads (the promotion feeds and their pictures) end on another thread; each tick waits for
    // those under way, so that their completions come on the same tick in every replay.
    game_.driver().beforeEachTick(
        [&network = game_.devices().network()] { network.settle(std::chrono::seconds(5)); });
}

// The tick hook refers to the game's network and the watcher captures this player, so neither may
// stay behind. If the watched visit is over, its scope has already dropped the watcher.
MonkeyPlayer::~MonkeyPlayer() {
    game_.driver().beforeEachTick({});
    if (watchedVisit_.alive()) game_.runtime().ticker().remove(watchKey(watchedScene_));
}

// Gives 0 to n - 1, and 0 without using up a random number when n is 1 or less. The remainder
// depends on the generator's output alone, whereas std::uniform_int_distribution may give
// different numbers in different libraries.
int MonkeyPlayer::below(int n) {
    return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n));
}

engine::Point MonkeyPlayer::randomPoint() {
    // A little past each edge too: fingers land on the rim of the screen.
    const double x = -20 + below(1340);
    // In design units x runs from -20 to 1319 and y from -20 to 819, around a space of 1280 x 800.
    const double y = -20 + below(840);
    return game_.driver().designToStage({x, y});
}

// Collects the visible named elements under the host whose centres lie on the stage, then narrows
// the list by what a press would reach. Returns null when there is no host or nothing fits, and
// callers fall back to a random point. The pointer should be used at once, since the next tick may
// destroy the element.
engine::Element* MonkeyPlayer::randomNamedElement() {
    MainMenu* host = MainMenu::singleton;
    if (!host) return nullptr;
    const engine::Stage& stage = game_.runtime().stage();
    std::vector<engine::Element*> named;
    std::vector<engine::Element*> open{host};
    while (!open.empty()) {
        engine::Element* e = open.back();
        open.pop_back();
        for (const auto& child : e->children()) {
            // Skipping a hidden child also skips everything beneath it, which cannot be seen
            // either.
            if (!child->visible) continue;
            // A child is walked into before its name and position are tested, so named parts
            // inside an unnamed or off-stage container are still found.
            open.push_back(child.get());
            if (child->name.empty()) continue;
            const engine::Point c = game_.driver().centreOf(*child);
            if (c.x >= 0 && c.y >= 0 && c.x < stage.width() && c.y < stage.height()) {
                named.push_back(child.get());
            }
        }
    }
    // Mostly what a press at the centre reaches (the element or one of its own), as a child
    // aiming at what it sees, and of that mostly what answers the press; now and then whatever
    // lies there.
    if (chance(80)) {
        const engine::Input& input = game_.runtime().input();
        std::vector<engine::Element*> reachable, answering;
        for (engine::Element* e : named) {
            const engine::Element* hit = input.hitTest(game_.driver().centreOf(*e));
            // Something else lies over the centre, or nothing there takes a press, so the element
            // is not reachable at that point.
            if (!hit || !isBelow(*hit, *e)) continue;
            reachable.push_back(e);
            // Climbs from what was hit up to the candidate, looking for a listener. The candidate
            // itself is tested before the climb stops; listeners on its ancestors do not count.
            for (const engine::Element* at = hit; at; at = at->parent()) {
                if (input.listens(*at)) {
                    answering.push_back(e);
                    break;
                }
                if (at == e) break;
            }
        }
        // Read as percent, 80 and 75 choose among answering elements 60 times in 100 when there
        // are any, among reachable ones 20 times and among all named ones 20 times. If both
        // narrower lists are empty the full list stays.
        if (!answering.empty() && chance(75)) {
            named.swap(answering);
        } else if (!reachable.empty()) {
            named.swap(reachable);
        }
    }
    if (named.empty()) return nullptr;
    return named[static_cast<std::size_t>(below(static_cast<int>(named.size())))];
}

// Gives 0 when the target is known by its label; onTarget and showTarget then use targetLabel
// instead.
int MonkeyPlayer::targetFrame() const {
    return screen_.tour ? tourStops()[tourStop_].frame : screen_.frame;
}

std::string MonkeyPlayer::targetLabel() const {
    if (screen_.tour) return tourStops()[tourStop_].label;
    return screen_.relay ? relayLabel_ : screen_.label;
}

bool MonkeyPlayer::onTarget() const {
    const MainMenu* host = MainMenu::singleton;
    if (!host) return false;
    if (const int frame = targetFrame()) return host->sceneFrame() == frame;
    return host->sceneFrame() == frameOfStation(targetLabel());
}

void MonkeyPlayer::showTarget() {
    if (const int frame = targetFrame()) {
        show(frame);
    } else {
        show(targetLabel());
    }
}

// --- the loop ---

void MonkeyPlayer::enter() {
    showTarget();
    advance(30);
    checkInvariants();
}

// The clock is looked at between events, so the last event runs to its end and may pass the limit.
void MonkeyPlayer::play(int ticks) {
    const std::uint64_t end = tick() + static_cast<std::uint64_t>(ticks);
    while (tick() < end && !reporter_.failed()) playEvent();
}

void MonkeyPlayer::playEvents(std::int64_t events) {
    for (std::int64_t i = 0; i < events && !reporter_.failed(); ++i) playEvent();
}

void MonkeyPlayer::playEvent() {
    ++events_;
    // The first 250 events belong to stop 0; events 251, 501 and so on move to the next stop
    // before acting, and the index wraps after the last one.
    if (screen_.tour && events_ > 1 && (events_ - 1) % kTourEvents == 0) {
        tourStop_ = (tourStop_ + 1) % tourStops().size();
        showTarget();
    }
    // With the parents' gate on, no tap of a child's reaches a page outside the game.
    const bool gated = MainMenu::singleton && MainMenu::singleton->parentsGate().enabled();
    // Whether the gate was on has been read before this, because the event itself may change it or
    // replace the host.
    act();
    comeBack();
    checkInvariants();
    if (game_.runtime().input().dragged()) ++eventsDragging_;
    game_.audio().takeStarted();
    const std::vector<std::string> links = game_.devices().opener().openedLinks();
    if (gated && !links.empty())
        fail(text("a link opened past the parents' gate: ", links.front()));
}

// Brings the game to a comparable state, measures it, waits and measures the heap again. The
// samples compare only if each rest ends on the same screen in its start state, after the same
// number of visits and ticks.
RestSample MonkeyPlayer::rest() {
    // The finger lifts off the screen's rim, where nothing takes it.
    if (game_.runtime().input().isPressed()) {
        note("release off the screen");
        game_.driver().releaseAt({-1, -1});
    }
    // Somewhere else and back, a few times over, ending on a fresh copy of the screen in its
    // start state: whatever a visit leaves behind piles up.
    for (int trip = 0; trip < kRoundTrips; ++trip) {
        // Showing the current frame again does nothing, so each trip goes to another screen first.
        // From the title that is the level select, and from the level select the title.
        if (screen_.frame == kTitleFrame) {
            show(kLevelFrame);
            show(kTitleFrame);
        } else if (screen_.frame == kLevelFrame) {
            show(kTitleFrame);
            show(kLevelFrame);
        } else if (screen_.relay || screen_.tour) {
            // Always the same station, rebuilt through the relay, so that the rests compare.
            relayLabel_ = firstRelayLabel_;
            show(kLevelFrame);
            show(firstRelayLabel_);
            replay();
        } else {
            show(kLevelFrame);
            show(targetLabel());
        }
        advance(kTripTicks);
    }
    note("rest");
    advance(kRestTicks);
    checkInvariants();
    game_.audio().takeStarted();
    game_.devices().opener().openedLinks();

    engine::Runtime& runtime = game_.runtime();
    RestSample sample;
    sample.tickHandlers = runtime.ticker().size();
    // The rate countdown may be running at one rest and stopped at another, depending on the
    // prompt. Leaving its handler out gives 12 both for 13 handlers with it and for 12 without it.
    if (MainMenu::singleton && MainMenu::singleton->rateCountdownRunning()) --sample.tickHandlers;
    sample.tweens = runtime.tweens().size();
    sample.timers = runtime.timers().size();
    // Read after 600 quiet ticks, when the tweens and delayed calls of the fresh screen should be
    // over.
    sample.heapBytes = heapInUse();
    advance(kRestLaterTicks);
    game_.audio().takeStarted();
    sample.heapBytesLater = heapInUse();
    return sample;
}

// One roll from 0 to 99 picks the action, and each threshold ends a band: 0 to 11 taps a point, 12
// to 29 taps an element, and 97 to 99 changes the scene. Widening one band therefore narrows the
// next unless the later thresholds move too.
void MonkeyPlayer::act() {
    const int roll = below(100);
    if (roll < 12) return tapPoint();
    if (roll < 30) return tapElement();
    if (roll < 36) return burst();
    if (roll < 48) return dragFromPoint();
    if (roll < 68) return dragFromElement();
    if (roll < 76) return swipe();
    if (roll < 84) return wander();
    if (roll < 92) return idle();
    if (roll < 95) return backKey();
    if (roll < 97) return background();
    return changeScene();
}

void MonkeyPlayer::tapPoint() {
    const engine::Point p = randomPoint();
    note("clickAt " + describe(p));
    game_.driver().clickAt(p);
}

void MonkeyPlayer::tapElement() {
    engine::Element* e = randomNamedElement();
    if (!e) return tapPoint();
    const engine::Point p = game_.driver().centreOf(*e);
    // The path and position are noted before the click, since the click may destroy the element.
    note("click " + e->path() + " at " + describe(p));
    game_.driver().clickAt(p);
    if (chance(30)) advance(1 + below(20));
}

void MonkeyPlayer::dragFromPoint() {
    dragTo(randomPoint());
}

void MonkeyPlayer::dragFromElement() {
    engine::Element* e = randomNamedElement();
    if (!e) return dragFromPoint();
    note("press on " + e->path());
    dragTo(game_.driver().centreOf(*e));
}

// Presses, drags over one to four legs and releases. Each leg picks its target afresh, because
// elements chosen earlier may be gone by then.
void MonkeyPlayer::dragTo(engine::Point start) {
    engine::Driver& driver = game_.driver();
    note("pressAt " + describe(start));
    driver.pressAt(start);
    const int legs = 1 + below(4);
    for (int leg = 0; leg < legs; ++leg) {
        engine::Point to = randomPoint();
        if (chance(50)) {
            if (engine::Element* e = randomNamedElement()) to = driver.centreOf(*e);
        }
        const int steps = 1 + below(12);
        note("dragToAt " + describe(to) + " in " + std::to_string(steps));
        driver.dragToAt(to, steps);
        if (chance(25)) advance(1 + below(30));
        // The world changes under the finger: the screen goes, the back key, the background.
        if (chance(6)) {
            // At most one of these happens per leg, while the pointer may still be down. They can
            // move or release the pointer themselves.
            const int what = below(3);
            if (what == 0) changeScene();
            if (what == 1) backKey();
            if (what == 2) background();
        }
    }
    // The release happens where the input last saw the pointer, not at the last leg's target,
    // since a scene change in between may have clicked elsewhere.
    const engine::Point at = game_.runtime().input().pointer();
    note("releaseAt " + describe(at));
    driver.releaseAt(at);
}

void MonkeyPlayer::burst() {
    // Several raw events in one frame, as a quick finger gives them: down, moves and up queued
    // together and delivered in the same tick.
    engine::Input& input = game_.runtime().input();
    // Starting from the real pointer state keeps downs and ups alternating, even if a press is
    // already under way.
    bool down = input.isPressed();
    const int events = 2 + below(5);
    std::string line = "burst in one tick:";
    for (int i = 0; i < events; ++i) {
        engine::Point p = randomPoint();
        if (chance(50)) {
            if (engine::Element* e = randomNamedElement()) p = game_.driver().centreOf(*e);
        }
        const int kind = below(3);
        // One kind in three switches between down and up, and the others move. From a lifted
        // finger the kinds 0, 1, 0, 0 queue down, move, up, down.
        if (kind == 0) {
            line += down ? " up" : " down";
            if (down) {
                input.pushPointerUp(p);
            } else {
                input.pushPointerDown(p);
            }
            down = !down;
        } else {
            line += " move";
            input.pushPointerMove(p);
        }
        line += describe(p);
    }
    // A burst that would leave the finger down gets a closing up, so the next action starts with
    // it lifted.
    if (down) {
        const engine::Point p = randomPoint();
        line += " up" + describe(p);
        input.pushPointerUp(p);
    }
    note(line);
    // All the queued events are delivered in this single tick.
    advance(1);
}

void MonkeyPlayer::swipe() {
    engine::Point from = randomPoint();
    if (chance(50)) {
        if (engine::Element* e = randomNamedElement()) from = game_.driver().centreOf(*e);
    }
    // Each direction is -1, 0 or 1, so one draw in nine is a swipe that goes nowhere.
    const int dx = below(3) - 1;
    const int dy = below(3) - 1;
    note("swipeAt " + describe(from) + " " + std::to_string(dx) + "," + std::to_string(dy));
    game_.driver().swipeAt(from, dx, dy);
}

// Moves the pointer without pressing, which exercises hover and stray moves.
void MonkeyPlayer::wander() {
    const int moves = 1 + below(8);
    for (int i = 0; i < moves; ++i) {
        const engine::Point p = randomPoint();
        note("moveAt " + describe(p));
        game_.driver().moveAt(p);
    }
}

void MonkeyPlayer::idle() {
    // Mostly 1 to 90 ticks, now and then 200 to 399.
    const int ticks = chance(10) ? 200 + below(200) : 1 + below(90);
    note("idle " + std::to_string(ticks));
    // Checked along the way too: a long wait may pass through a fault and out of it.
    for (int done = 0; done < ticks && !reporter_.failed(); done += kIdleCheckTicks) {
        // The last step is cut to fit: a wait of 70 ticks advances 30, 30 and 10, with a check
        // after each.
        advance(std::min(kIdleCheckTicks, ticks - done));
        checkInvariants();
    }
}

void MonkeyPlayer::backKey() {
    // Back stands twice among four entries, so half the taps are Back; the other two are both
    // noted as "key other".
    static constexpr std::array<engine::Key, 4> kKeys{engine::Key::Back, engine::Key::Back,
                                                      engine::Key::Escape, engine::Key::Other};
    const engine::Key key = kKeys[static_cast<std::size_t>(below(4))];
    note(key == engine::Key::Back ? "key back" : "key other");
    game_.driver().keyTap(key);
}

void MonkeyPlayer::background() {
    // A device gives no touches while the game is in the background.
    const int ticks = 1 + below(40);
    note("deactivate, " + std::to_string(ticks) + " ticks, activate");
    game_.backend().deactivate();
    advance(ticks);
    game_.backend().activate();
    // One more tick lets the game take in the activation before the next event.
    advance(1);
}

// On a relay screen 20 in 100 calls draw another station, which may be the one shown; the rest
// split into about 64 replays and 16 trips home. Other screens replay or go home equally often.
void MonkeyPlayer::changeScene() {
    if (screen_.relay) {
        if (chance(20)) {
            relayLabel_ = anyStationLabel(below(static_cast<int>(stations().size())));
            show(relayLabel_);
            return;
        }
        return chance(80) ? replay() : home();
    }
    return chance(50) ? replay() : home();
}

// Leaves by the screen's own back button when it has a visible one: a salon scene names its
// control in its definition, and other stations use a fixed name. The title, the level select and
// a screen whose button is hidden go to the level select directly.
void MonkeyPlayer::home() {
    MainMenu* host = MainMenu::singleton;
    Scene* scene = host ? host->currentScene() : nullptr;
    std::string_view control;
    if (auto* salon = dynamic_cast<SalonScene*>(scene)) {
        control = salon->def().leave.backControl;
    } else if (host && host->sceneFrame() > kLevelFrame) {
        control = "mcBackMeniu";
    }
    engine::Element* button = scene && !control.empty() ? scene->findChild(control) : nullptr;
    if (button && shownUpTo(*button, *scene)) {
        const engine::Point p = game_.driver().centreOf(*button);
        note("home: click " + button->path() + " at " + describe(p));
        game_.driver().clickAt(p);
        return;
    }
    show(kLevelFrame);
}

// The title and the level select have nothing to replay, so they go home. A salon scene is asked
// through its own handler, and any other station is replayed by the label found for its frame.
void MonkeyPlayer::replay() {
    MainMenu* host = MainMenu::singleton;
    if (!host || host->sceneFrame() <= kLevelFrame) return home();
    if (dynamic_cast<SalonScene*>(host->currentScene())) {
        note("replay: the scene's onReplyGame");
        onHost([](MainMenu& menu) {
            // The screen is looked up again, because this runs in a later tick and the earlier
            // pointer may be out of date.
            if (auto* salon = dynamic_cast<SalonScene*>(menu.currentScene())) salon->onReplyGame();
        });
        return;
    }
    for (const Station& station : stations()) {
        const std::string_view label = station.label;
        if (station.hostFrame != host->sceneFrame()) continue;
        note("replay: replyGame " + std::string(label));
        onHost([label](MainMenu& menu) { menu.replyGame(label); });
        return;
    }
}

// Lets the game stay off target for a few events before bringing it back. With leaveAfter_ at 3,
// three events away are allowed and the fourth returns; the next allowance is drawn from 0 to 7,
// where 0 returns at once.
void MonkeyPlayer::comeBack() {
    if (onTarget() || reporter_.failed()) {
        awayEvents_ = 0;
        return;
    }
    if (++awayEvents_ <= leaveAfter_) return;
    awayEvents_ = 0;
    leaveAfter_ = below(8);
    showTarget();
}

void MonkeyPlayer::onHost(const std::function<void(MainMenu&)>& call) {
    MainMenu* host = MainMenu::singleton;
    if (!host) return;
    // A zero delay makes the call run inside the tick below rather than from outside one. It is
    // bound to the host's scope and looks the host up again, so a host that goes away meanwhile is
    // not touched. The function is copied, so it stays valid while it waits.
    game_.runtime().timers().after(0, host->scope(), [call] {
        if (MainMenu::singleton) call(*MainMenu::singleton);
    });
    advance(1);
}

void MonkeyPlayer::show(int frame) {
    note("showScene " + std::to_string(frame));
    onHost([frame](MainMenu& menu) { menu.showScene(frame); });
}

void MonkeyPlayer::show(const std::string& label) {
    note("showScene " + label);
    onHost([label](MainMenu& menu) { menu.showScene(label); });
}

// Actions are noted before they run, so if one crashes the game, the last traced line names it.
// The list keeps the newest 24.
void MonkeyPlayer::note(std::string action) {
    std::string line = std::to_string(tick()) + ": " + action;
    if (trace_) std::fprintf(stderr, "monkey %s\n", line.c_str());
    recent_.push_back(std::move(line));
    if (recent_.size() > kRecentActions) recent_.pop_front();
}

void MonkeyPlayer::advance(int ticks) {
    game_.driver().advanceTicks(ticks);
}

std::uint64_t MonkeyPlayer::tick() const {
    return game_.runtime().tickCount();
}

std::string MonkeyPlayer::where() const {
    std::ostringstream out;
    out << "screen " << screen_.name;
    if (screen_.tour) {
        const TourStop& stop = tourStops()[tourStop_];
        // A stop with a frame is named by the symbol of its screen, the others by their labels.
        out << " at " << (stop.frame ? std::string(hostFrame(stop.frame).scene) : stop.label);
    }
    out << ", seed " << seed_ << ", event " << events_ << " (tick " << tick()
        << "); the last actions:\n";
    for (const std::string& line : recent_) out << "  " << line << "\n";
    return out.str();
}

// --- invariants ---

void MonkeyPlayer::fail(const std::string& what) {
    reporter_.fail(what + "; " + where());
}

void MonkeyPlayer::checkInvariants() {
    // The host is checked first, as the checks below look at the screen it holds. Most of them
    // return quietly when there is no host or no fitting screen.
    checkHost();
    if (const MainMenu* host = MainMenu::singleton) framesVisited_.insert(host->sceneFrame());
    checkTree(game_.runtime().stage());
    checkHeldTool();
    checkSoundSwitches();
    checkDressup();
    checkStepFlags();
    // The stray handler was caught in the middle of a tick, where it could only be written down;
    // it is reported here and cleared so that it counts once.
    if (!strayCallback_.empty()) {
        fail(strayCallback_);
        strayCallback_.clear();
    }
    // Comes last: the current screen gets its watcher now and is judged from the next tick on.
    watchScene();
}

// A step flag once set stays set for the rest of the visit; a replay starts a new visit.
void MonkeyPlayer::checkStepFlags() {
    const MainMenu* host = MainMenu::singleton;
    auto* salon = host ? dynamic_cast<SalonScene*>(host->currentScene()) : nullptr;
    if (!salon) {
        // Forgetting the scene makes the next salon visit start with a fresh set of flags.
        flaggedScene_ = nullptr;
        return;
    }
    std::vector<int> flags(static_cast<std::size_t>(salon->stepsUsed.size()));
    for (int i = 0; i < salon->stepsUsed.size(); ++i)
        flags[static_cast<std::size_t>(i)] = salon->stepsUsed[i];
    // The address alone does not prove it is the same visit, because a new screen may be allocated
    // where the old one lay. The token of the old scope tells them apart. Flags of 1, 0, 1 that
    // become 1, 0, 0 within one visit fail at index 2.
    if (salon == flaggedScene_ && flaggedVisit_.alive()) {
        for (std::size_t i = 0; i < flags_.size() && i < flags.size(); ++i) {
            if (flags_[i] && !flags[i]) {
                fail(text(salon->path(), ": step flag ", i, " returned to 0"));
                break;
            }
        }
    } else {
        flaggedScene_ = salon;
        flaggedVisit_ = salon->scope().token();
    }
    flags_ = std::move(flags);
}

// A watcher in the scene's own scope runs on every tick of the visit; once the host shows
// another screen, the scene's scope must have ended with it, so the watcher may not run again.
void MonkeyPlayer::watchScene() {
    MainMenu* host = MainMenu::singleton;
    Scene* scene = host ? host->currentScene() : nullptr;
    // One watcher per visit is enough. The token is tested with the address, since a rebuilt
    // screen can get the same address and still needs its own watcher.
    if (!scene || (scene == watchedScene_ && watchedVisit_.alive())) return;
    watchedScene_ = scene;
    watchedVisit_ = scene->scope().token();
    game_.runtime().ticker().add(
        scene->scope(), watchKey(scene), [this, scene, path = scene->path()] {
            const MainMenu* shown = MainMenu::singleton;
            // `scene` is compared but not dereferenced, because it may be destroyed by now; the
            // path was copied for the same reason. The first stray call is kept until it is
            // reported.
            if (strayCallback_.empty() && (!shown || shown->currentScene() != scene)) {
                strayCallback_ = "a tick handler of " + path + " ran after the screen was left";
            }
        });
}

void MonkeyPlayer::checkHost() {
    MainMenu* host = MainMenu::singleton;
    if (!host) {
        fail(text("the scene host is gone"));
        return;
    }
    const int frame = host->sceneFrame();
    // An event must not end on frame 1 or on the relay, since the host only passes through them.
    if (frame < kTitleFrame || frame > lastSceneFrame()) {
        fail(text("the host rests on frame ", frame, ", not a scene frame"));
        return;
    }
    // Found among the host's real children rather than through its pointer, so a screen that was
    // left but not removed shows up as a second one.
    std::vector<const engine::Element*> scenes;
    for (const auto& child : host->children()) {
        if (dynamic_cast<const Scene*>(child.get())) scenes.push_back(child.get());
    }
    if (scenes.size() != 1) {
        std::string paths;
        for (const engine::Element* s : scenes) paths += " " + s->path();
        fail(text("frame ", frame, " shows ", scenes.size(), " scenes:", paths));
        return;
    }
    const Scene* scene = host->currentScene();
    const std::string_view expected = hostFrame(frame).scene;
    // Three things must agree: the scene child found, the pointer the host holds and the symbol
    // that hostFrame gives for the frame.
    if (scene != scenes.front() || scene->symbolName() != expected) {
        fail(text("frame ", frame, " should show ", expected, ", the host holds ",
                  scenes.front()->path(), " and names ",
                  (scene ? scene->path() : std::string("none"))));
    }
    // A screen's shared instance belongs to the screen shown, or is empty.
    const std::pair<const char*, const Scene*> singletons[] = {
        {"LevelSelect", LevelSelect::singleton},
        {"Spa", Spa::singleton},
        {"Hair", Hair::singleton},
        {"Cleaning", Cleaning::singleton},
        {"Dressup", Dressup::singleton},
        {"Makeup", Makeup::singleton},
        {"Nail", Nail::singleton},
    };
    for (const auto& [name, instance] : singletons) {
        // Null passes, since a screen that is not shown should have no instance; any other value
        // must be the current screen.
        if (instance && instance != scene) {
            fail(text(name, "::singleton outlives its screen (frame ", frame, ")"));
        }
    }
}

// Walks the whole tree, hidden elements included, with a list instead of recursion. Transforms
// must be finite and alpha must be a number.
void MonkeyPlayer::checkTree(const engine::Element& root) {
    std::vector<const engine::Element*> open{&root};
    while (!open.empty()) {
        const engine::Element* e = open.back();
        open.pop_back();
        if (std::isnan(e->alpha) || !std::isfinite(e->x) || !std::isfinite(e->y) ||
            !std::isfinite(e->scaleX) || !std::isfinite(e->scaleY) || !std::isfinite(e->rotation)) {
            fail(text(e->path(), " has alpha ", e->alpha, ", x ", e->x, ", y ", e->y, ", scale ",
                      e->scaleX, " x ", e->scaleY, ", rotation ", e->rotation));
            // One report is enough; a bad value in one element often spreads to others.
            return;
        }
        for (const auto& child : e->children()) open.push_back(child.get());
    }
}

void MonkeyPlayer::checkHeldTool() {
    const engine::Element* dragged = game_.runtime().input().dragged();
    if (!dragged) return;
    const MainMenu* host = MainMenu::singleton;
    const Scene* scene = host ? host->currentScene() : nullptr;
    // The dragged element must belong to the current screen. One from an earlier screen would mean
    // that the drag survived the change.
    if (!scene || !isBelow(*dragged, *scene)) {
        fail(text(dragged->path(), " is dragged outside the screen shown"));
        return;
    }
    if (!dynamic_cast<const SalonScene*>(scene)) {
        fail(text(dragged->path(), " is dragged on a screen without tools"));
        return;
    }
    // The stations with a tool in the hand: what is dragged is that tool and nothing else.
    const engine::Clip* inHand = nullptr;
    if (const auto* spa = dynamic_cast<const Spa*>(scene)) {
        inHand = spa->held.currentObject;
    } else if (const auto* hair = dynamic_cast<const Hair*>(scene)) {
        inHand = hair->held.currentObject;
    } else {
        // The other salon stations have no single held tool to compare with, so the check ends
        // after the two tests above.
        return;
    }
    if (dragged != inHand) {
        fail(text(dragged->path(), " is dragged while the hand holds ",
                  (inHand ? inHand->path() : std::string("nothing"))));
    }
}

// The Dress-up never shows a t-shirt without pants or the reverse, nor a dress over either, nor
// two pairs of glasses.
void MonkeyPlayer::checkDressup() {
    const Dressup* dressup = Dressup::singleton;
    if (!dressup) return;
    const bool tshirt = dressup->tshirts.currentFrame() != dressup_rows::kEmptyFrame;
    const bool pants = dressup->pants.currentFrame() != dressup_rows::kEmptyFrame;
    const int dress = dressup->dresses.currentFrame();
    // A dress counts as worn unless its clip stands on one of the two frames labelled as no dress.
    const bool dressWorn = dress != dressup->dresses.frameOfLabel(dressup_rows::kNone) &&
                           dress != dressup->dresses.frameOfLabel(dressup_rows::kNoneB);
    // Once the first test has found t-shirt and pants equal, testing the t-shirt against the dress
    // covers the pants as well.
    if (tshirt != pants || (tshirt && dressWorn)) {
        fail(text("the Dress-up shows t-shirt frame ", dressup->tshirts.currentFrame(),
                  ", pants frame ", dressup->pants.currentFrame(), " and dress frame ", dress));
    }
    int glasses = 0;
    // The first kExclusiveAccessories targets are the ones that exclude each other; accessories
    // after them may be worn together.
    for (int k = 0; k < dressup_rows::kExclusiveAccessories; ++k) {
        const engine::Element* piece = dressup->accessories.findChild(
            dressup_rows::kAccessoryTargets[static_cast<std::size_t>(k)]);
        if (piece && piece->visible) ++glasses;
    }
    if (glasses > 1) fail(text("the Dress-up shows ", glasses, " pairs of glasses"));
}

void MonkeyPlayer::checkSoundSwitches() {
    // There is nothing to check until the context has its sounds.
    if (!game_.context().hasSounds()) return;
    const SoundsPlayer& sounds = game_.context().sounds();
    // Music and effects share one switch in the game, so the two flags must agree after each
    // event.
    if (sounds.isMusicPlaying != sounds.isSoundPlaying) {
        fail(text("music ", sounds.isMusicPlaying, " but effects ", sounds.isSoundPlaying));
        return;
    }
    // A switched-off kind is silent; switched on, the music plays on.
    SoundsPlayer& registry = game_.context().sounds();
    for (const std::string& name : registry.instanceVector()) {
        const SoundsManager& sound = registry.getSound(name);
        // A true type() marks music and a false one an effect, and each kind answers to its own
        // flag.
        const bool allowed = sound.type() ? sounds.isMusicPlaying : sounds.isSoundPlaying;
        if (sound.isPlaying() && !allowed) {
            fail(text("\"", name, "\" plays while its kind is switched off"));
        }
    }
    if (sounds.isMusicPlaying && !registry.getSound("Music").isPlaying()) {
        fail(text("music is on but \"Music\" has stopped"));
    }
    const MainMenu* host = MainMenu::singleton;
    const Scene* scene = host ? host->currentScene() : nullptr;
    const auto* button = scene ? scene->findChild<engine::Clip>("music_button") : nullptr;
    if (!button) return;
    // The button shows frame 1 while sound is on and frame 2 while it is off. Screens without the
    // button are left out above.
    const int expected = sounds.isSoundPlaying ? 1 : 2;
    if (button->currentFrame() != expected) {
        fail(text(button->path(), " shows frame ", button->currentFrame(), " while sound is ",
                  (sounds.isSoundPlaying ? "on" : "off")));
    }
}

namespace {

// The largest resident set of the process so far, in bytes.
std::size_t peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

// A set is ordered, so the names come out by ascending frame, each once.
std::string screensVisited(const std::set<int>& frames) {
    std::string names;
    for (const int frame : frames) {
        if (!names.empty()) names += ", ";
        names += hostFrame(frame).scene;
    }
    return names;
}

}  // namespace

// Returns 0 when all events passed and 1 at the first failure, whose message goes to `err` with
// the arguments for a replay.
int runMonkey(HeadlessGame& game, const MonkeyRun& run, std::ostream& out, std::ostream& err) {
    FirstFailure reporter;
    game.skipSplash();
    MonkeyPlayer player(game, MonkeyScreen{.name = "tour", .tour = true}, run.seed, reporter);
    // Without a host there is nothing to enter; the failure recorded here also keeps the loop
    // below from starting.
    if (!MainMenu::singleton) {
        reporter.fail(text("the scene host never came; ", player.where()));
    } else {
        player.enter();
    }
    // A rest after every full tour, each measured against the rest halfway back: what a visit
    // leaves behind grows with the visits, while the capacity of containers kept from visit to
    // visit grows less and less often as rarer paths are played, and stops.
    const std::int64_t tour = kTourEvents * static_cast<std::int64_t>(tourStops().size());
    std::vector<RestSample> rests;
    while (player.eventsPlayed() < run.events && !reporter.failed()) {
        const std::int64_t played = player.eventsPlayed();
        // Plays to the end of the current tour or of the run, whichever is nearer. With eight
        // stops a tour is 2000 events, so a run of 5000 plays 2000, 2000 and 1000, and rests
        // twice.
        player.playEvents(std::min(tour - played % tour, run.events - played));
        if (reporter.failed() || player.eventsPlayed() % tour != 0) continue;
        rests.push_back(player.rest());
        if (reporter.failed()) break;
        // Of five rests the last is measured against the third, of four against the second. The
        // first is measured against itself, so there only heap growth on a screen left alone can
        // fail.
        const RestSample& halfway = rests[(rests.size() - 1) / 2];
        if (const std::string growth = growthSince(halfway, rests.back()); !growth.empty()) {
            reporter.fail(growth + "; at the rest after " + player.where());
        }
    }
    if (reporter.failed()) {
        // The failing event is already counted, so a replay with this number of events reaches it
        // and ends there. A failure at a rest falls on a full tour, so the replay rests there too.
        err << "monkey: " << reporter.message() << "monkey: replay with --monkey " << run.seed
            << " --events " << player.eventsPlayed() << "\n";
        return 1;
    }
    out << "monkey: seed " << run.seed << ", " << player.eventsPlayed() << " events in "
        << player.tick() << " ticks, " << player.framesVisited().size() << " screens visited ("
        << screensVisited(player.framesVisited()) << "), peak RSS "
        << peakResidentBytes() / (1024 * 1024) << " MiB\n";
    return 0;
}

}  // namespace game
