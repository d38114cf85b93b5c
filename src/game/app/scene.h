#pragma once
// The thin base of every screen: an authored clip handed the game's context, with the scope
// that every handler, tween, delayed call and tick handler of the screen is registered in, so
// that nothing of a screen runs once it has been left.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/anim/scope.h"
#include "engine/display/clip.h"
#include "engine/input/input.h"
#include "game/app/game_context.h"

namespace game {

class Scene : public engine::Clip {
  public:
    Scene(const engine::ClipInit& init, GameContext& context)
        : engine::Clip(init), context_(context) {}

    GameContext& context() const { return context_; }
    engine::Scope& scope() { return scope_; }
    // Ends every registration of the screen at once; the host calls it before the screen goes.
    void endScope() { scope_.end(); }

    // The screen's own state for the automation mode and the tests (the fields the game's rules
    // name, under those names); an empty object by default. Each screen fills its own.
    virtual nlohmann::json automationState() const;

  protected:
    SoundsPlayer& sounds() const { return context_.sounds(); }
    void playSound(std::string_view name) const { context_.sounds().getSound(name).play(); }
    engine::Input& input() const { return runtime().input(); }

    // Wires a click (or press) on `element` to a handler of the screen, in the screen's scope.
    // Wiring the same handler twice has no further effect.
    template <class T>
    void onClick(engine::Element& element, void (T::*method)()) {
        input().on(element, engine::PointerType::Click, static_cast<T*>(this), method, scope_);
    }
    template <class T>
    void onPress(engine::Element& element, void (T::*method)()) {
        input().on(element, engine::PointerType::Press, static_cast<T*>(this), method, scope_);
    }
    template <class T>
    void onPress(engine::Element& element, void (T::*method)(const engine::PointerEvent&)) {
        input().on(element, engine::PointerType::Press, static_cast<T*>(this), method, scope_);
    }

  private:
    GameContext& context_;
    engine::Scope scope_;
};

}  // namespace game
