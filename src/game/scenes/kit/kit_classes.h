#pragma once
// Binds the scene kit's classes that the content names: "SparkEffect" and the nine item panel
// members under their member names.

namespace engine {
class ClassRegistry;
}

namespace game {

class GameContext;

void registerKitClasses(engine::ClassRegistry& registry, GameContext& context);

}  // namespace game
