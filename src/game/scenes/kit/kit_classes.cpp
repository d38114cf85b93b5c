/*
 * Connects symbol names in the content to C++ classes, so that creating such a symbol builds the
 * matching clip.
 */
#include "game/scenes/kit/kit_classes.h"

#include <memory>

#include "engine/content/library.h"
#include "game/scenes/kit/item_panel.h"
#include "game/scenes/kit/spark_effect.h"

namespace game {

void registerKitClasses(engine::ClassRegistry& registry, GameContext&) {
    registry.bind<SparkEffect>("SparkEffect");
    for (const ItemPanelMember& member : kItemPanelMembers) {
        // One factory per row; the captured reference stays valid because the table has static
        // storage, and ItemPanel keeps it.
        registry.bind(std::string(member.name),
                      [&member](const engine::ClipInit& init) -> std::unique_ptr<engine::Clip> {
                          return std::make_unique<ItemPanel>(init, member);
                      });
    }
}

}  // namespace game
