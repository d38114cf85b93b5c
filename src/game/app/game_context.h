#pragma once
// What every screen of the game is handed at construction: the runtime, the devices, the
// settings and the run-long objects (the sound registry). A test can build any screen alone by
// handing it a context of its own.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "engine/device/devices.h"
#include "engine/device/settings.h"
#include "engine/runtime.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sounds_player.h"

namespace game {

// What a screen may ask of the scene host, without knowing the host: the screens below it
// (the kit, the stations) reach it through the context.
class SceneHost {
  public:
    virtual ~SceneHost() = default;
    // Shows a host frame by number or by scene label; the frame shown already: nothing changes.
    virtual void showScene(int frame) = 0;
    virtual void showScene(std::string_view label) = 0;
    // Rebuilds a station in its start state.
    virtual void replyGame(std::string_view label) = 0;
    // Shows the second promotion pop-up when its feed allows it; the Makeup station calls it as
    // the last step of its construction.
    virtual void showXML2() = 0;
};

// What may stand before a link out of the game (the grown-ups' check): it takes the link when
// it is to be asked first, and opens it itself once it has been answered.
class LinkGuard {
  public:
    virtual ~LinkGuard() = default;
    // True when the guard took `url` (nothing is opened now); false: open it at once.
    virtual bool holdLink(const std::string& url) = 0;
};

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
    // Begins decoding the game's sounds (once), so that the host finds them ready.
    void startSoundsAhead();
    // The decodes begun, or begun now when none were; each call after the first begins anew.
    std::unique_ptr<GameSoundsAhead> takeSoundsAhead();

    // Opens an external link (browser or store page), through the link guard when one takes it;
    // a refused or failed open changes nothing.
    void openLink(const std::string& url) const;
    // Opens it without asking the guard: for the guard itself, once it has been answered.
    void openLinkPastGuard(const std::string& url) const;
    // The game's random source, seeded once per run (`random.seed`, or the device when 0).
    std::mt19937& random() { return random_; }
    // Reports a failure once under --verbose; silent otherwise.
    void reportFailure(const std::string& what, const std::string& detail) const;

    // The scene host, set while it exists; null before it is built (a screen tested alone).
    SceneHost* host = nullptr;
    // The guard before links out, set by the host while it exists.
    LinkGuard* linkGuard = nullptr;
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
    std::unique_ptr<GameSoundsAhead> soundsAhead_;
    std::mt19937 random_;
};

}  // namespace game
