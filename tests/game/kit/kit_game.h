#pragma once
// The whole game on the headless backend, with a kit test scene standing in for a station: the
// scene host builds it, replays it through its relay and leaves it exactly as it does a salon
// scene, with the real sounds registered and the real screen behind the photos.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "../salon_fixture.h"
#include "engine/content/library.h"
#include "engine/display/clip.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"

namespace game::test {

using SceneFactory =
    std::function<std::unique_ptr<engine::Clip>(const engine::ClipInit&, GameContext&)>;

class KitGame : public SalonGame {
  protected:
    // The host label whose frame builds the test scene.
    static constexpr std::string_view kStation = "Cleaning";

    // Boots the game with `permission` as the gallery's status, past the splash, and enters the
    // station, which the host builds from `symbol` through `factory` (and rebuilds the same way on
    // a replay).
    void enter(std::string symbol, SceneFactory factory, std::string permission = "granted") {
        HeadlessGameDef def{.contentDir = PELLORIA_CONTENT_DIR};
        EXPECT_FALSE(def.settings.set("gallery.permission", permission).has_value());
        game = std::make_unique<HeadlessGame>(std::move(def));
        engine::Library& library = game->runtime().content();
        GameContext& context = game->context();
        library.registry().bind(std::string(kStation), [&library, &context, symbol,
                                                        factory](const engine::ClipInit& init) {
            return factory(engine::ClipInit{library.symbol(symbol), init.runtime, init.children},
                           context);
        });
        bootPastSplash();
        host().showScene(kStation);
        ticks(1);
        played();  // forget the sounds of the way here
    }

    template <class T>
    T& scene() const {
        T* found = dynamic_cast<T*>(host().currentScene());
        EXPECT_NE(found, nullptr) << "the station is not the expected test scene";
        return *found;
    }

    MainMenu& host() const { return *MainMenu::singleton; }
};

// Test scenes are built by the host from their own symbol: T(init, context, args...).
template <class T, class... Args>
SceneFactory build(const Args&... args) {
    return
        [=](const engine::ClipInit& init, GameContext& context) -> std::unique_ptr<engine::Clip> {
            return std::make_unique<T>(init, context, args...);
        };
}

}  // namespace game::test
