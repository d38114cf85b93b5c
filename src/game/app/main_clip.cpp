#include "game/app/main_clip.h"

#include "engine/anim/timers.h"
#include "game/app/main_menu.h"

namespace game {

Main* Main::singleton = nullptr;

Main::Main(const engine::ClipInit& init, GameContext& context) : Scene(init, context) {
    singleton = this;
    stop();
    runtime().timers().after(kSplashSeconds, scope(), [this] { showHost(); });
}

Main::~Main() {
    if (singleton == this) singleton = nullptr;
}

void Main::showHost() {
    gotoAndStop(2);
    host_ = dynamic_cast<MainMenu*>(addChild(runtime().createSymbol("MainMenu")));
}

}  // namespace game
