/*
 * Holds what the screens share and creates the sound objects only on demand. A link out passes the
 * guard, then the opener; a guard, opener or log that is null is passed over. The runtime, devices
 * and settings are held by reference and must outlive the context.
 */
#include "game/app/game_context.h"

#include "engine/device/log.h"
#include "engine/device/opener.h"

namespace game {

GameContext::GameContext(engine::Runtime& runtime, engine::Devices& devices,
                         const engine::Settings& settings, std::string soundsDir)
    : runtime_(runtime),
      devices_(devices),
      settings_(settings),
      soundsDir_(std::move(soundsDir)),
      random_(settings.randomSeed() != 0 ? settings.randomSeed() : std::random_device{}()) {}

SoundsPlayer& GameContext::sounds() {
    if (!sounds_) sounds_ = std::make_unique<SoundsPlayer>(devices_.audio);
    return *sounds_;
}

void GameContext::startSoundsAhead() {
    if (!soundsAhead_) soundsAhead_ = std::make_unique<GameSoundsAhead>(devices_.audio, soundsDir_);
}

std::unique_ptr<GameSoundsAhead> GameContext::takeSoundsAhead() {
    startSoundsAhead();
    // The move leaves the member null, which is what lets a later startSoundsAhead() begin anew.
    return std::move(soundsAhead_);
}

void GameContext::openLink(const std::string& url) const {
    // A link the opener would refuse is not worth asking a grown-up about.
    if (linkGuard && engine::classifyLink(url) != engine::LinkKind::Refused &&
        linkGuard->holdLink(url))
        return;
    // A link classed as Refused also gets here, so that the opener can report it.
    openLinkPastGuard(url);
}

void GameContext::openLinkPastGuard(const std::string& url) const {
    // The opener reports its own refusals under --verbose.
    if (devices_.opener) devices_.opener->open(url);
}

void GameContext::reportFailure(const std::string& what, const std::string& detail) const {
    if (devices_.log) devices_.log->failure(what, detail);
}

}  // namespace game
