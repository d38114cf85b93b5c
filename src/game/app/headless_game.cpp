#include "game/app/headless_game.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/display/clip.h"
#include "engine/display/stage.h"
#include "game/app/game_classes.h"
#include "game/app/main_clip.h"

namespace game {

namespace {

engine::Library loadOrDie(const std::string& dir) {
    std::vector<engine::ContentProblem> problems;
    engine::Library library = engine::Library::load(dir, problems);
    if (!problems.empty()) {
        for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.format().c_str());
        std::abort();
    }
    return library;
}

}  // namespace

HeadlessGame::HeadlessGame(HeadlessGameDef def)
    : def_(std::move(def)),
      backend_({.width = def_.width, .height = def_.height}),
      library_(loadOrDie(def_.contentDir + "/symbols")) {
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeDef{
        .tickRate = def_.settings.tickRate(), .stageWidth = def_.width, .stageHeight = def_.height});
    engine::Runtime& runtime = *runtime_;
    auto post = [&runtime](std::function<void()> work) { runtime.post(std::move(work)); };
    devices_ = std::make_unique<engine::HeadlessDevices>(def_.settings, post);
    audio_ = std::make_unique<engine::HeadlessAudio>(engine::AudioHooks{
        .post = post,
        .reportFailure = [this](std::string_view what, std::string_view detail) {
            devices_->log().failure(what, detail);
        }});
    screen_ = std::make_unique<engine::OffscreenScreen>(runtime.stage());
    deviceSet_ = devices_->devices(audio_.get());
    deviceSet_.capture = screen_.get();

    runtime.setContent(&library_);
    runtime.setDevices(&deviceSet_);
    runtime.setSettings(&def_.settings);

    context_ = std::make_unique<GameContext>(runtime, deviceSet_, def_.settings,
                                             def_.contentDir + "/sounds");
    context_->quit = [this] { backend_.quit(); };
    registerGameClasses(library_.registry(), *context_);
    std::vector<engine::ContentProblem> problems;
    library_.checkClasses(problems);
    for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.format().c_str());
    if (!problems.empty()) std::abort();

    backend_.setLifecycleHandlers(
        [this] {
            if (context_->onActivate) context_->onActivate();
        },
        [this] {
            if (context_->onDeactivate) context_->onDeactivate();
        });
    // The mixer moves with the virtual clock, one tick's worth per frame.
    backend_.setPresenter([this](engine::Runtime& r) { audio_->advanceMs(1000.0 / r.tickRate()); });
    driver_ = std::make_unique<engine::Driver>(runtime, backend_);
}

HeadlessGame::~HeadlessGame() {
    // Scenes go before the devices and the mixer they use.
    runtime_->stage().removeChild(root_);
    context_.reset();
    driver_.reset();
}

engine::Clip& HeadlessGame::boot() {
    root_ = runtime_->stage().addChild(runtime_->createSymbol(def_.rootSymbol));
    return *root_;
}

void HeadlessGame::skipSplash() {
    const int ticks = static_cast<int>(kSplashSeconds * runtime_->tickRate()) + 1;
    driver_->advanceTicks(ticks);
}

bool HeadlessGame::screenshot(const std::string& path) {
    screen_->present();
    return screen_->writePng(path);
}

}  // namespace game
