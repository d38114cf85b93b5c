#pragma once
// The frame loop's heart: owns the stage, the ticker, the tweens, the delayed calls and the
// input, and runs one fixed step per tick(). Drawing is the backend's job after tick().
//
// Order of work inside one tick():
//   0. the tick counter and the game clock move on by one step (1 / tickRate seconds);
//   1. queued input: pointer, swipe and key events, oldest first;
//   2. timelines: every clip on the stage, in tree order (parents before children, lower
//      children first, as the tree stood when the phase began): a clip not yet started runs its
//      onFirstFrame(); a started, playing clip advances one frame, with its frame callbacks;
//   3. per-tick handlers, in the order added;
//   4. tweens, then delayed calls that are due;
//   5. completions posted from other threads (network, audio end notices, image encoding);
//   then the elements handed to deferDestroy() during the tick are destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/anim/ticker.h"
#include "engine/anim/timers.h"
#include "engine/anim/tweens.h"
#include "engine/display/clip.h"
#include "engine/display/design_size.h"
#include "engine/display/stage.h"
#include "engine/input/input.h"

namespace engine {

class Clip;
class Library;
struct Devices;
struct Settings;

struct RuntimeDef {
    int tickRate = 60;              // ticks per second of game time
    int stageWidth = kDesignWidth;  // device pixels
    int stageHeight = kDesignHeight;
};

class Runtime final : public ClipFactory {
  public:
    explicit Runtime(RuntimeDef def = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Stage& stage() { return stage_; }
    Ticker& ticker() { return ticker_; }
    Tweens& tweens() { return tweens_; }
    Timers& timers() { return timers_; }
    Input& input() { return input_; }

    // The content library, set at boot; content() fails loudly when none was set.
    Library& content();
    Library* findContent() const { return content_; }
    void setContent(Library* library) { content_ = library; }
    // The devices (store, network, audio, ...), set at boot by the backend.
    Devices& devices();
    Devices* findDevices() const { return devices_; }
    void setDevices(Devices* devices) { devices_ = devices; }
    const Settings* settings() const { return settings_; }
    void setSettings(const Settings* settings) { settings_ = settings; }

    // Builds one instance of a symbol: through the content library when one is set, else
    // through the instance factory (tests without a library). Fails loudly when neither knows it.
    std::unique_ptr<Clip> createSymbol(std::string_view symbol) override;
    using InstanceFactory = std::function<std::unique_ptr<Clip>(std::string_view symbol, Runtime&)>;
    void setInstanceFactory(InstanceFactory factory) { instanceFactory_ = std::move(factory); }

    int tickRate() const { return tickRate_; }
    double tickSeconds() const { return 1.0 / tickRate_; }
    std::uint64_t tickCount() const { return tickCount_; }
    // Game time: tickCount() / tickRate(), exact to the tick.
    double elapsedSeconds() const { return static_cast<double>(tickCount_) / tickRate_; }
    bool inTick() const { return inTick_; }

    // Runs one fixed step (see the order above). Returns the back-key events no handler
    // suppressed, for the backend's default action.
    InputOutcome tick();

    // Thread-safe: `work` runs on the loop thread in phase 5 of the next tick.
    void post(std::function<void()> work);

    // Keeps an element (already out of the tree) alive until the end of the current tick, so
    // that a scene destroyed from inside its own handler goes when that dispatch is over.
    // Outside a tick it is destroyed at once.
    void deferDestroy(std::unique_ptr<Element> element) override;
    // Takes `element` out of its parent and destroys it at the end of the tick.
    void destroyLater(Element& element);

  private:
    void runTimelines();
    static void collectClips(Element& e, std::vector<Ref<Clip>>& out);
    static void markPending(Element& e);

    int tickRate_;
    std::uint64_t tickCount_ = 0;
    bool inTick_ = false;
    Stage stage_;
    Ticker ticker_;
    Tweens tweens_;
    Timers timers_;
    Input input_;
    Library* content_ = nullptr;
    Devices* devices_ = nullptr;
    const Settings* settings_ = nullptr;
    InstanceFactory instanceFactory_;
    std::vector<Ref<Clip>> clips_;  // reused by the timeline phase
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
    std::vector<std::unique_ptr<Element>> doomed_;
};

}  // namespace engine
