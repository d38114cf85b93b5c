/*
 * Fills the class registry with factories, through which the content's class names are built as
 * C++ types. Screens and stations are handed the shared context, plain clips are not.
 * GameBoot::start() runs this before its class check, which would otherwise miss these bindings.
 */
#include "game/app/game_classes.h"

#include "engine/content/library.h"
#include "game/app/level_select.h"
#include "game/app/main_clip.h"
#include "game/app/main_menu.h"
#include "game/app/shell_clips.h"
#include "game/app/stations.h"
#include "game/app/title_screen.h"
#include "game/paint/paint_classes.h"
#include "game/scenes/kit/kit_classes.h"

namespace game {

namespace {

// Binds a screen type built as T(const ClipInit&, GameContext&).
template <class T>
void bindScreen(engine::ClassRegistry& registry, const char* className, GameContext& context) {
    // The factory holds a reference to the context, so nothing may be built through it once the
    // context is gone.
    registry.bind(className,
                  [&context](const engine::ClipInit& init) -> std::unique_ptr<engine::Clip> {
                      return std::make_unique<T>(init, context);
                  });
}

}  // namespace

void registerGameClasses(engine::ClassRegistry& registry, GameContext& context) {
    bindScreen<Main>(registry, "Main", context);
    bindScreen<MainMenu>(registry, "MainMenu", context);
    bindScreen<TitleScreen>(registry, "TitleScreen", context);
    bindScreen<LevelSelect>(registry, "LevelSelect", context);
    registry.bind<SelfScalingClip>("SelfScalingClip");
    registry.bind<PassThroughClip>("PassThroughClip");
    registerKitClasses(registry, context);
    registerPaintClasses(registry);
    for (const Station& station : stations()) {
        // `make` is copied into the factory; a new row in the station table needs no line here.
        registry.bind(std::string(station.symbol),
                      [&context, make = station.make](const engine::ClipInit& init) {
                          return make(init, context);
                      });
    }
}

}  // namespace game
