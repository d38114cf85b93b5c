#pragma once
// What every screen of the game is handed at construction: the runtime, the devices, the
// settings and the run-long objects (the sound registry). A test can build any screen alone by
// handing it a context of its own.

#include <functional>
#include <memory>
#include <string>

#include "engine/device/devices.h"
#include "engine/device/settings.h"
#include "engine/runtime.h"
#include "game/audio/sounds_player.h"

namespace game {

class GameContext {
  public:
    GameContext(engine::Runtime& runtime, engine::Devices& devices,
                const engine::Settings& settings, std::string soundsDir);

    engine::Runtime& runtime() const { return runtime_; }
    engine::Devices& devices() const { return devices_; }
    const engine::Settings& settings() const { return settings_; }
    const std::string& soundsDir() const { return soundsDir_; }

    // The sound registry, created on first use (the host's initMusic), so nothing sounds before
    // the host exists.
    SoundsPlayer& sounds();
    bool hasSounds() const { return sounds_ != nullptr; }

    // Opens an external link (browser or store page); a refused or failed open changes nothing.
    void openLink(const std::string& url) const;
    // Reports a failure once under --verbose; silent otherwise.
    void reportFailure(const std::string& what, const std::string& detail) const;

    // Ends the application after the current frame.
    std::function<void()> quit;
    // Lifecycle notices, filled by the host while it is built and called by the platform.
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;

  private:
    engine::Runtime& runtime_;
    engine::Devices& devices_;
    const engine::Settings& settings_;
    std::string soundsDir_;
    std::unique_ptr<SoundsPlayer> sounds_;
};

}  // namespace game
