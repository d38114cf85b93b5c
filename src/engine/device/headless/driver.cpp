/*
 * Drives a Runtime on the headless backend by script: it feeds input, steps time and reads back
 * the state of elements. Time moves only through advanceTicks, and each pointer or key event is
 * pushed to the runtime's input and followed by one tick, so its effect can be read as soon as the
 * call returns. Methods that take a path resolve it from the stage down and aim at the centre of
 * the element's bounds at that moment. A wrong path aborts the process, except in find and query,
 * which report it to the caller.
 */
#include "engine/device/headless/driver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "engine/display/clip.h"
#include "engine/display/design_size.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// The nearest element below `from` (breadth first) whose path name is `name`.
Element* findBelow(const Element& from, std::string_view name) {
    std::deque<const Element*> open{&from};
    while (!open.empty()) {
        const Element* e = open.front();
        open.pop_front();
        for (const auto& c : e->children()) {
            if (c->pathName() == name) return c.get();
            open.push_back(c.get());
        }
    }
    return nullptr;
}

Element* findDirect(const Element& from, std::string_view name) {
    for (const auto& c : from.children())
        if (c->pathName() == name) return c.get();
    return nullptr;
}

}  // namespace

Driver::Driver(Runtime& runtime, HeadlessBackend& backend) : runtime_(runtime), backend_(backend) {
    // The stage gets its size before the first tick, so bounds and designToStage can be used at
    // once.
    ScreenSize size = backend_.screenSize();
    runtime_.stage().setSize(size.width, size.height);
}

// --- time ---

void Driver::advanceTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // The hook comes before the pumping of events and the clock, so what it changes can count
        // in this same tick.
        if (beforeTick_) beforeTick_();
        backend_.pumpEvents(runtime_.input());
        ScreenSize size = backend_.screenSize();  // a scripted resize shows at the next frame
        if (size.width != runtime_.stage().width() || size.height != runtime_.stage().height())
            runtime_.stage().setSize(size.width, size.height);
        backend_.advanceClock(runtime_.tickSeconds());
        InputOutcome outcome = runtime_.tick();
        // Only the tick's outcome tells which back presses the game left alone, so the backend's
        // default action follows the tick, with the downs before the ups.
        for (int k = 0; k < outcome.backDownsUnhandled; ++k) backend_.performBackDefault(true);
        for (int k = 0; k < outcome.backUpsUnhandled; ++k) backend_.performBackDefault(false);
        backend_.present(runtime_);
    }
}

void Driver::advanceSeconds(double seconds) {
    // Rounds to the nearest whole tick: at 24 ticks a second, 0.1 s is 2.4 and runs 2 ticks, while
    // 0.02 s is 0.48 and runs none.
    advanceTicks(static_cast<int>(std::lround(seconds * runtime_.tickRate())));
}

// --- finding ---

Element* Driver::find(std::string_view path) const {
    Element* at = &runtime_.stage();
    bool first = true;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are dropped, so "/menu//ok" means "menu/ok", and an empty path yields the
        // stage itself.
        if (segment.empty()) continue;
        // The first segment is searched at any depth; later ones prefer a direct child and only
        // then look deeper. There is no backtracking: if the nearest "menu" holds no "ok",
        // "menu/ok" fails even when another "menu" has one.
        Element* next = first ? nullptr : findDirect(*at, segment);
        if (!next) next = findBelow(*at, segment);
        if (!next) return nullptr;
        at = next;
        first = false;
    }
    return at;
}

Element& Driver::element(std::string_view path) const {
    Element* e = find(path);
    if (!e) {
        std::fprintf(stderr, "driver: no element at path \"%.*s\"\n", static_cast<int>(path.size()),
                     path.data());
        std::abort();
    }
    return *e;
}

Point Driver::centreOf(const Element& e) const {
    Rect b = e.bounds(runtime_.stage());
    return {b.x + b.w / 2, b.y + b.h / 2};
}

// Scales each axis on its own: on a stage twice the design width, a design x of 150 becomes 300.
Point Driver::designToStage(Point design) const {
    const Stage& stage = runtime_.stage();
    return {design.x * stage.width() / kDesignWidth, design.y * stage.height() / kDesignHeight};
}

// --- pointer ---

void Driver::pressAt(Point p) {
    runtime_.input().pushPointerDown(p);
    advanceTicks(1);
}

void Driver::releaseAt(Point p) {
    runtime_.input().pushPointerUp(p);
    advanceTicks(1);
}

void Driver::moveAt(Point p) {
    runtime_.input().pushPointerMove(p);
    advanceTicks(1);
}

void Driver::press(std::string_view path) {
    pressAt(centreOf(element(path)));
}
void Driver::release(std::string_view path) {
    releaseAt(centreOf(element(path)));
}
void Driver::move(std::string_view path) {
    moveAt(centreOf(element(path)));
}

void Driver::clickAt(Point p) {
    pressAt(p);
    releaseAt(p);
}

// The centre is taken once, so the release lands where the press did even if the press moved the
// element.
void Driver::click(std::string_view path) {
    clickAt(centreOf(element(path)));
}

// Starts at the input's current pointer and neither presses nor releases, so a drag needs press
// before it and release after it. From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100,
// one tick each.
void Driver::dragToAt(Point p, int steps) {
    if (steps < 1) steps = 1;
    Point from = runtime_.input().pointer();
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        moveAt({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t});
    }
}

void Driver::dragTo(std::string_view path, int steps) {
    dragToAt(centreOf(element(path)), steps);
}

// dx and dy count lengths of 150 design units, so -1, 0 swipes left in five moves of 30 units
// each. The whole swipe takes seven ticks, with the press and the release.
void Driver::swipeAt(Point start, int dx, int dy) {
    Point travel = designToStage({150.0 * dx, 150.0 * dy});
    pressAt(start);
    constexpr int kMoves = 5;
    for (int i = 1; i <= kMoves; ++i) {
        double t = static_cast<double>(i) / kMoves;
        moveAt({start.x + travel.x * t, start.y + travel.y * t});
    }
    releaseAt({start.x + travel.x, start.y + travel.y});
}

void Driver::swipe(std::string_view path, int dx, int dy) {
    swipeAt(centreOf(element(path)), dx, dy);
}

// --- keys ---

void Driver::keyDown(Key key) {
    runtime_.input().pushKeyDown(key);
    advanceTicks(1);
}

void Driver::keyUp(Key key) {
    runtime_.input().pushKeyUp(key);
    advanceTicks(1);
}

void Driver::keyTap(Key key) {
    keyDown(key);
    keyUp(key);
}

// --- reading ---

ElementState Driver::query(std::string_view path) const {
    ElementState s;
    const Element* e = find(path);
    if (!e) return s;
    s.found = true;
    s.path = e->path();
    // For an element that is no Clip these four fields keep their defaults.
    if (const Clip* clip = dynamic_cast<const Clip*>(e)) {
        s.frame = clip->currentFrame();
        s.totalFrames = clip->totalFrames();
        s.label = clip->currentLabel();
        s.playing = clip->isPlaying();
    }
    s.visible = e->visible;
    s.shown = e->isOnStage();
    // visible is the element's own flag, while shown also needs it to be on the stage with every
    // ancestor visible: a visible button in a hidden panel is not shown. Alpha plays no part.
    for (const Element* a = e; a && s.shown; a = a->parent()) s.shown = a->visible;
    s.alpha = e->alpha;
    s.x = e->x;
    s.y = e->y;
    s.scaleX = e->scaleX;
    s.scaleY = e->scaleY;
    s.rotation = e->rotation;
    s.bounds = e->bounds(runtime_.stage());
    return s;
}

ElementState Driver::queryOrFail(std::string_view path) const {
    element(path);  // fails loudly naming the path
    return query(path);
}

// Like the readers below, aborts on a wrong path instead of returning a default that could pass
// for a real value.
int Driver::frame(std::string_view path) const {
    return queryOrFail(path).frame;
}
std::string Driver::label(std::string_view path) const {
    return queryOrFail(path).label;
}
bool Driver::visible(std::string_view path) const {
    return queryOrFail(path).visible;
}
double Driver::alpha(std::string_view path) const {
    return queryOrFail(path).alpha;
}
double Driver::x(std::string_view path) const {
    return queryOrFail(path).x;
}
double Driver::y(std::string_view path) const {
    return queryOrFail(path).y;
}
double Driver::scaleX(std::string_view path) const {
    return queryOrFail(path).scaleX;
}
double Driver::scaleY(std::string_view path) const {
    return queryOrFail(path).scaleY;
}
Rect Driver::bounds(std::string_view path) const {
    return queryOrFail(path).bounds;
}

}  // namespace engine
