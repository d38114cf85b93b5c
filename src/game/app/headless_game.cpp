/*
 * Joins GameBoot to the headless backend, devices, mixer and offscreen screen. Construction loads
 * the content, builds the devices on the runtime, starts the boot and makes the driver last;
 * boot() then puts the root symbol on the stage. Each frame the driver runs ends in the presenter,
 * which moves the mixer and calls the observer.
 */
#include "game/app/headless_game.h"

#include <cstdlib>

#include "game/app/main_clip.h"

namespace game {

HeadlessGame::HeadlessGame(HeadlessGameDef def) : HeadlessGame(std::move(def), nullptr) {}

std::unique_ptr<HeadlessGame> HeadlessGame::create(HeadlessGameDef def,
                                                   std::vector<engine::ContentProblem>& problems) {
    // The caller's list may hold problems already, so only growth counts: 2 before and 5 after
    // means failure.
    const std::size_t before = problems.size();
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(std::move(def), &problems));
    if (problems.size() != before) return nullptr;
    return game;
}

bool HeadlessGame::report(std::vector<engine::ContentProblem>* problems) {
    if (boot_.problems().empty()) return false;
    if (!problems) {
        printProblems(boot_.problems());
        std::abort();
    }
    problems->insert(problems->end(), boot_.problems().begin(), boot_.problems().end());
    return true;
}

HeadlessGame::HeadlessGame(HeadlessGameDef def, std::vector<engine::ContentProblem>* problems)
    : rootSymbol_(std::move(def.rootSymbol)),
      backend_({.width = def.width, .height = def.height}),
      boot_({.contentDir = std::move(def.contentDir),
             .settings = std::move(def.settings),
             .width = def.width,
             .height = def.height}) {
    // Returning here leaves the devices and driver null; create() then drops the object, and the
    // destructor copes with the nulls.
    if (report(problems)) return;
    engine::Runtime& runtime = boot_.runtime();
    auto post = [&runtime](std::function<void()> work) { runtime.post(std::move(work)); };
    devices_ = std::make_unique<engine::HeadlessDevices>(boot_.settings(), post);
    audio_ = std::make_unique<engine::HeadlessAudio>(engine::AudioHooks{
        .post = post, .reportFailure = [this](std::string_view what, std::string_view detail) {
            devices_->log().failure(what, detail);
        }});
    screen_ = std::make_unique<engine::OffscreenScreen>(runtime.stage());
    engine::Devices devices = devices_->devices(audio_.get());
    // Set before start(), which copies the device set; a later change here would not reach the
    // game.
    devices.capture = screen_.get();
    // No problem is appended twice: the list was empty at the first report.
    if (!boot_.start(backend_, devices) && report(problems)) return;
    // The mixer moves with the virtual clock, one tick's worth per frame.
    backend_.setPresenter([this](engine::Runtime& r) {
        // At 50 ticks a second, each frame moves the mixer 20 ms.
        audio_->advanceMs(1000.0 / r.tickRate());
        if (frameObserver_) frameObserver_();
    });
    driver_ = std::make_unique<engine::Driver>(runtime, backend_);
}

HeadlessGame::~HeadlessGame() {
    // Scenes and the sound registry go before the devices and the mixer they use.
    boot_.stop();
    driver_.reset();
}

engine::Clip& HeadlessGame::boot() {
    return boot_.boot(rootSymbol_);
}

void HeadlessGame::skipSplash() {
    // The cast drops a part tick and the 1 makes up for it: 62.5 ticks would become 63.
    const int ticks = static_cast<int>(kSplashSeconds * runtime().tickRate()) + 1;
    driver_->advanceTicks(ticks);
}

bool HeadlessGame::screenshot(const std::string& path) {
    screen_->present();
    return screen_->writePng(path);
}

}  // namespace game
