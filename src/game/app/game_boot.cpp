#include "game/app/game_boot.h"

#include <cstdio>

#include "engine/display/clip.h"
#include "engine/display/stage.h"
#include "game/app/game_classes.h"

namespace game {

GameBoot::GameBoot(GameBootDef def)
    : def_(std::move(def)),
      library_(def_.firstSymbol.empty()
                   ? engine::Library::load(def_.contentDir + "/symbols", problems_)
                   : engine::Library::loadFirst(def_.contentDir + "/symbols", def_.firstSymbol,
                                                problems_, def_.firstFile)),
      runtime_(
          std::make_unique<engine::Runtime>(engine::RuntimeDef{.tickRate = def_.settings.tickRate(),
                                                               .stageWidth = def_.width,
                                                               .stageHeight = def_.height})) {
    runtime_->setContent(&library_);
    runtime_->setSettings(&def_.settings);
    restChecked_ = library_.whole();
}

GameBoot::~GameBoot() {
    stop();
}

bool GameBoot::start(engine::Backend& backend, const engine::Devices& devices) {
    devices_ = devices;
    runtime_->setDevices(&devices_);
    context_ = std::make_unique<GameContext>(*runtime_, devices_, def_.settings,
                                             def_.contentDir + "/sounds");
    context_->quit = [&backend] { backend.quit(); };
    registerGameClasses(library_.registry(), *context_);
    library_.checkClasses(problems_);
    // The host fills the context's notices while it is built; until then they do nothing.
    backend.setLifecycleHandlers(
        [this] {
            if (context_ && context_->onActivate) context_->onActivate();
        },
        [this] {
            if (context_ && context_->onDeactivate) context_->onDeactivate();
        });
    return problems_.empty();
}

bool GameBoot::restOfContentLoaded() {
    if (restChecked_) return true;
    if (!library_.restLoaded(problems_, false)) return false;
    // Every bound class again, the rest's among them (the first ones had none missing, or the
    // game would not have started).
    if (context_) library_.checkClasses(problems_);
    restChecked_ = true;
    return true;
}

engine::Clip& GameBoot::boot(const std::string& symbol) {
    root_ = runtime_->stage().addChild(runtime_->createSymbol(symbol));
    return *root_;
}

void GameBoot::stop() {
    // Screens go before the context and the devices they use.
    if (root_) {
        runtime_->stage().removeChild(root_);
        root_ = nullptr;
    }
    context_.reset();
}

void printProblems(const std::vector<engine::ContentProblem>& problems) {
    for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.format().c_str());
}

}  // namespace game
