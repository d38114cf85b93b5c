/*
 * Tokens watch one shared life; dropping it expires them all at once.
 */
#include "engine/anim/scope.h"

namespace engine {

Scope::Scope() : life_(std::make_shared<char>(0)) {}

void Scope::end() {
    life_.reset();
}

ScopeToken Scope::token() {
    if (!life_) life_ = std::make_shared<char>(0);
    return ScopeToken(life_);
}

}  // namespace engine
