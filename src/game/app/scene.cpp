/*
 * Gives screens without state of their own an empty object.
 */
#include "game/app/scene.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::json Scene::automationState() const {
    return nlohmann::json::object();
}

}  // namespace game
