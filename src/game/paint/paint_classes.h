#pragma once
// Binds the paint layer and zone classes that the content names.

namespace engine {
class ClassRegistry;
}

namespace game {

// "MaskColor", "MaskRemove", "NailColor", "FaceObject".
void registerPaintClasses(engine::ClassRegistry& registry);

}  // namespace game
