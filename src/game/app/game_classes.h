#pragma once
// Binds every class name that the content uses to the C++ type built for it.

namespace engine {
class ClassRegistry;
}

namespace game {

class GameContext;

void registerGameClasses(engine::ClassRegistry& registry, GameContext& context);

}  // namespace game
