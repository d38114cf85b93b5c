/*
 * Pairs content class names with C++ types; the names are plain strings, so renaming a C++ class
 * does not change them.
 */
#include "game/paint/paint_classes.h"

#include "engine/content/library.h"
#include "game/paint/face_object.h"
#include "game/paint/mask_layer.h"
#include "game/paint/nail_color.h"

namespace game {

void registerPaintClasses(engine::ClassRegistry& registry) {
    registry.bind<MaskColor>("MaskColor");
    registry.bind<MaskRemove>("MaskRemove");
    registry.bind<NailColor>("NailColor");
    registry.bind<FaceObject>("FaceObject");
}

}  // namespace game
