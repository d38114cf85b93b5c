#pragma once
// The test driver: scripted play over the headless backend and a runtime. Every call maps 1:1
// onto a command of the automation protocol (advance, press, release, click, move, drag, swipe,
// key, query).
//
// Paths name elements from the stage down, joined by '/': "MainMenu/TitleScreen/btnStart".
// Each segment matches an element by its path name (its instance name, else for an unnamed clip
// its symbol name). The first segment is looked for anywhere below the stage (nearest first,
// breadth first); each later one among the direct children of the previous element, and when
// no direct child matches, anywhere below it (nearest first). So a full path as Element::path()
// writes it ("Main/MainMenu/exitPop/yes") and a shorter one ("MainMenu/exitPop/yes") both work.
// A path of "" names the stage.
//
// Pointer actions act at the centre of the element's stage bounds (at its origin when it draws
// nothing); whatever is topmost there takes the event, as a finger would. Each action queues
// its raw events and runs the ticks stated, so its effects can be read at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/headless/headless_backend.h"
#include "engine/display/geometry.h"
#include "engine/input/events.h"

namespace engine {

class Element;
class Runtime;

// What query() reads of one element; `found` false when the path names nothing.
struct ElementState {
    bool found = false;
    std::string path;
    int frame = 0;  // 0 for an element that is not a clip
    int totalFrames = 0;
    std::string label;  // the label in force; empty when none or not a clip
    bool playing = false;
    bool visible = false;  // its own flag
    bool shown = false;    // it and every ancestor visible, and on the stage
    double alpha = 0, x = 0, y = 0, scaleX = 0, scaleY = 0, rotation = 0;
    Rect bounds;  // in stage coordinates
};

class Driver {
  public:
    // The stage takes the backend's screen size, now and whenever a script changes it.
    Driver(Runtime& runtime, HeadlessBackend& backend);

    Runtime& runtime() { return runtime_; }
    HeadlessBackend& backend() { return backend_; }

    // --- time ---
    // One frame each: pump events, tick, perform unsuppressed back defaults, present.
    void advanceTicks(int ticks);
    // Called before every tick (nothing when empty): a replayable run waits there for what
    // other threads are about to post.
    void beforeEachTick(std::function<void()> call) { beforeTick_ = std::move(call); }
    // Rounded to the nearest whole number of ticks.
    void advanceSeconds(double seconds);

    // --- finding ---
    Element* find(std::string_view path) const;
    // Fails loudly naming the path when nothing matches.
    Element& element(std::string_view path) const;
    // The centre of the element's stage bounds, or its origin when it draws nothing.
    Point centreOf(const Element& e) const;
    // Design units (the 1280 x 800 space stretched over the stage) to stage pixels.
    Point designToStage(Point design) const;

    // --- pointer: each runs one tick after queueing its event ---
    void pressAt(Point stagePoint);
    void releaseAt(Point stagePoint);
    void moveAt(Point stagePoint);
    void press(std::string_view path);
    void release(std::string_view path);
    void move(std::string_view path);
    // Press, one tick, release, one tick.
    void clickAt(Point stagePoint);
    void click(std::string_view path);
    // Moves the pointer from where it is to the target in `steps` equal moves, one per tick
    // (pressed or not: press first to drag what the press picks up).
    void dragToAt(Point stagePoint, int steps = 10);
    void dragTo(std::string_view path, int steps = 10);
    // A quick swipe that starts on the element: press at its centre, move 150 design units in
    // the direction (dx, dy each -1, 0 or +1) in 5 moves, one per tick, then release: 6 ticks
    // from press to release (0.1 s at 60 ticks per second, within the recogniser's limits).
    void swipe(std::string_view path, int dx, int dy);
    void swipeAt(Point stagePoint, int dx, int dy);

    // --- keys: each runs one tick ---
    void keyDown(Key key);
    void keyUp(Key key);
    // Down, one tick, up, one tick.
    void keyTap(Key key);

    // --- reading ---
    // `found` is false when the path names nothing. The single reads below fail loudly instead.
    ElementState query(std::string_view path) const;
    int frame(std::string_view path) const;
    std::string label(std::string_view path) const;
    bool visible(std::string_view path) const;
    double alpha(std::string_view path) const;
    double x(std::string_view path) const;
    double y(std::string_view path) const;
    double scaleX(std::string_view path) const;
    double scaleY(std::string_view path) const;
    Rect bounds(std::string_view path) const;

  private:
    ElementState queryOrFail(std::string_view path) const;

    Runtime& runtime_;
    HeadlessBackend& backend_;
    std::function<void()> beforeTick_;
};

}  // namespace engine
