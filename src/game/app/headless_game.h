#pragma once
// The whole game on the headless backend: virtual clock, scripted input, headless devices and
// mixer, the offscreen screen, the real content. Tests, the demo and the automation mode drive
// it through its driver, deterministic to the tick.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/content/library.h"
#include "engine/device/headless/driver.h"
#include "engine/device/headless/headless_backend.h"
#include "engine/device/headless/headless_devices.h"
#include "engine/device/settings.h"
#include "engine/display/design_size.h"
#include "engine/render/offscreen_screen.h"
#include "engine/runtime.h"
#include "game/app/game_boot.h"
#include "game/app/game_context.h"

namespace game {

struct HeadlessGameDef {
    std::string contentDir;          // holds symbols/ and sounds/
    engine::Settings settings = {};  // gallery.permission, store.dir, tick.rate, ...
    int width = engine::kDesignWidth, height = engine::kDesignHeight;  // device pixels
    // The symbol put on the stage by boot(): the document clip, or a test scene.
    std::string rootSymbol = "Main";
};

class HeadlessGame {
  public:
    // Loads and checks the content; a content problem fails loudly (the developer's error).
    explicit HeadlessGame(HeadlessGameDef def);
    // For the command line: nullptr, with every problem appended, when the content is broken.
    static std::unique_ptr<HeadlessGame> create(HeadlessGameDef def,
                                                std::vector<engine::ContentProblem>& problems);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Builds the root symbol on the stage; the game's first tick comes with the next advance.
    engine::Clip& boot();
    // Advances past the splash until the scene host exists.
    void skipSplash();

    engine::Driver& driver() { return *driver_; }
    engine::Runtime& runtime() { return boot_.runtime(); }
    engine::HeadlessBackend& backend() { return backend_; }
    engine::HeadlessDevices& devices() { return *devices_; }
    engine::HeadlessAudio& audio() { return *audio_; }
    engine::OffscreenScreen& screen() { return *screen_; }
    GameContext& context() { return boot_.context(); }
    const engine::Library& library() const { return boot_.library(); }
    const engine::Settings& settings() const { return boot_.settings(); }
    engine::Clip* root() const { return boot_.root(); }

    // Draws the stage as it stands and writes it to a PNG; false when it cannot be written.
    bool screenshot(const std::string& path);
    // Called after each frame (a window showing the game as it plays); none by default.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

  private:
    // With `problems`: stops early, appending them, when the content is broken; without:
    // fails loudly.
    HeadlessGame(HeadlessGameDef def, std::vector<engine::ContentProblem>* problems);
    bool report(std::vector<engine::ContentProblem>* problems);

    std::string rootSymbol_;
    engine::HeadlessBackend backend_;
    GameBoot boot_;
    std::unique_ptr<engine::HeadlessAudio> audio_;
    std::unique_ptr<engine::HeadlessDevices> devices_;
    std::unique_ptr<engine::OffscreenScreen> screen_;
    std::unique_ptr<engine::Driver> driver_;
    std::function<void()> frameObserver_;
};

}  // namespace game
