#pragma once
// The game's one sound registry: every sound under a name, and the two switches, music and
// effects, that decide which sounds may start. The switches are not stored: every run starts
// with both on.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "game/audio/sounds_manager.h"

namespace engine {
class Clip;
}

namespace game {

class SoundsPlayer {
  public:
    // `audio` may be null (no device): every manager is then inert.
    explicit SoundsPlayer(engine::Audio* audio);

    bool isMusicPlaying = true;
    bool isSoundPlaying = true;
    // Master factors of each kind; nothing changes them.
    const double musicVolume = 1;
    const double soundVolume = 1;

    // Registers `name` once; a second registration keeps the first asset and kind. Either way
    // the manager's volume becomes `volume`.
    SoundsManager& addSound(std::shared_ptr<const engine::SoundAsset> sound,
                            const std::string& name, bool music = true, double volume = 1);
    // The manager of `name`; for a name never registered, an inert manager in its start state on
    // which every operation does nothing (the same one each time, so references stay valid).
    SoundsManager& getSound(std::string_view name);
    bool isRegistered(std::string_view name) const;

    void stopMusic(bool pause = true);
    void playMusic(bool resume = true);
    void stopSounds();
    void playSounds();
    void changeMusicStatus(engine::Clip* button = nullptr);
    void changeSoundsStatus(engine::Clip* button = nullptr);
    // The global toggle. With a button its frame decides the direction (frame 1: switch off);
    // without one each switch flips on its own.
    void handleGlobalChange(engine::Clip* button = nullptr);

    const std::vector<std::string>& instanceVector() const { return names_; }
    engine::Audio* audio() const { return audio_; }

  private:
    engine::Audio* audio_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<SoundsManager>> managers_;
    std::unique_ptr<SoundsManager> inert_;
};

}  // namespace game
