/*
 * Steps the game by whole ticks and settles when elements may be destroyed. tick() derives the
 * time from the tick count, hands it to the tweens and timers, then lets input, clips, handlers
 * and posted work run in turn. Work done in a tick may drop elements through deferDestroy(), which
 * holds them in doomed_ until the tick is over. Apart from post() and the swap in tick(), nothing
 * here takes a lock.
 */
#include "engine/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "engine/content/library.h"
#include "engine/display/clip.h"

namespace engine {

Runtime::Runtime(RuntimeDef def)
    : tickRate_(def.tickRate > 0 ? def.tickRate : 60),
      stage_(def.stageWidth, def.stageHeight),
      input_(stage_) {}

Runtime::~Runtime() {
    // The tree goes first, while the ticker, tweens and input it may reach still exist.
    doomed_.clear();
    while (stage_.numChildren() > 0) stage_.removeChild(stage_.childAt(stage_.numChildren() - 1));
}

Library& Runtime::content() {
    if (!content_) {
        std::fprintf(stderr, "Runtime::content(): no content library was set at boot\n");
        std::abort();
    }
    return *content_;
}

Devices& Runtime::devices() {
    if (!devices_) {
        std::fprintf(stderr, "Runtime::devices(): no devices were set at boot\n");
        std::abort();
    }
    return *devices_;
}

std::unique_ptr<Clip> Runtime::createSymbol(std::string_view symbol) {
    // A set library decides alone: the factory is not tried after it, even when create() gives no
    // clip.
    if (content_) return content_->create(symbol, *this, *this);
    if (instanceFactory_) {
        if (std::unique_ptr<Clip> clip = instanceFactory_(symbol, *this)) return clip;
    }
    std::fprintf(stderr, "Runtime::createSymbol: no library or factory knows symbol \"%.*s\"\n",
                 static_cast<int>(symbol.size()), symbol.data());
    std::abort();
}

void Runtime::collectClips(Element& e, std::vector<Ref<Clip>>& out) {
    if (Clip* clip = dynamic_cast<Clip*>(&e)) out.emplace_back(*clip);
    for (const auto& c : e.children()) collectClips(*c, out);
}

void Runtime::runTimelines() {
    clips_.clear();
    collectClips(stage_, clips_);
    // Walks a snapshot, so clips added during this phase are not in it and first run in the next
    // tick.
    for (const Ref<Clip>& ref : clips_) {
        Clip* clip = ref.get();
        // Destroyed or taken off the stage by an earlier clip's work in this phase: skipped.
        if (clip && clip->isOnStage()) clip->timelineTick();
    }
    clips_.clear();
}

InputOutcome Runtime::tick() {
    inTick_ = true;
    ++tickCount_;
    ticker_.beginTick();
    double now = elapsedSeconds();
    tweens_.setNow(now);
    timers_.setNow(now);

    InputOutcome outcome = input_.dispatchQueued(now);  // 1
    runTimelines();                                     // 2
    ticker_.run();                                      // 3
    tweens_.advance(now);                               // 4
    timers_.run(now);
    {  // 5
        std::lock_guard<std::mutex> lock(postMutex_);
        // Swapping under the lock and running outside it lets work call post() without a deadlock;
        // what it posts waits in posted_ for the next tick.
        running_.swap(posted_);
    }
    for (std::function<void()>& work : running_) work();
    running_.clear();

    // Cleared before doomed_, so an element that a destructor hands to deferDestroy() dies at once
    // instead of being pushed into the vector being emptied.
    inTick_ = false;
    doomed_.clear();
    return outcome;
}

void Runtime::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(work));
}

void Runtime::markPending(Element& e) {
    for (const auto& c : e.children()) markPending(*c);
    e.onDestroyPending();
}

void Runtime::deferDestroy(std::unique_ptr<Element> element) {
    if (!element) return;
    markPending(*element);
    if (inTick_) doomed_.push_back(std::move(element));
    // Outside a tick the element goes here, at once.
}

void Runtime::destroyLater(Element& element) {
    deferDestroy(element.removeFromParent());
}

}  // namespace engine
