#pragma once
// The game's fourteen sounds: what the host registers at start.

#include <array>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"

namespace game {

class SoundsPlayer;

struct GameSound {
    std::string_view name;   // the key the game plays it by
    std::string_view asset;  // the authored sound file, without extension
    bool music;
    double volume;
};

// In registration order. "Shampoo" and "Ilikeit" are two entries built from one asset.
inline constexpr std::array<GameSound, 14> kGameSounds{{
    {"Sparkle", "Sparkle", false, 0.5},
    {"Hurray", "Hurray", false, 0.5},
    {"Click", "Click", false, 1},
    {"Shower", "Shower", true, 0},
    {"Pop", "Pop", false, 0.5},
    {"Dry", "Dry", false, 0.5},
    {"Shampoo", "Ilikeit", false, 0.5},
    {"Ilikeit", "Ilikeit", false, 0.5},
    {"ILoveit", "ILoveit", false, 0.5},
    {"LetsDressup", "LetsDressup", false, 0.5},
    {"Muchbetter", "Muchbetter", false, 0.5},
    {"Perfect", "Perfect", false, 0.5},
    {"Fantastic", "Fantastic", false, 0.5},
    {"Music", "Music", true, 0.3},
}};

// The assets of the fourteen sounds, each decoded on a thread of its own from the moment this is
// made: begun while the splash shows, they are ready when the host registers them, and the
// switch to the title does not wait for the decoder. `audio` must outlive it; null decodes
// nothing.
class GameSoundsAhead {
  public:
    GameSoundsAhead(engine::Audio* audio, const std::string& soundsDir);
    GameSoundsAhead(const GameSoundsAhead&) = delete;
    GameSoundsAhead& operator=(const GameSoundsAhead&) = delete;
    // Waits for every decode still under way.
    ~GameSoundsAhead();

    // The decoded asset, waiting for it if need be; null when missing, undecodable, or taken
    // before.
    std::shared_ptr<const engine::SoundAsset> take(std::string_view asset);

  private:
    std::map<std::string_view, std::future<std::shared_ptr<const engine::SoundAsset>>> decoding_;
};

// Registers the fourteen sounds from `soundsDir`, marks "Music" and "Shower" as looping and
// starts both; "Shower" plays on at volume 0 until a scene raises it. A missing asset leaves its
// sound inert (silent).
void initMusic(SoundsPlayer& sounds, const std::string& soundsDir);
// The same with the assets decoded ahead by `ahead`, which is emptied.
void initMusic(SoundsPlayer& sounds, GameSoundsAhead& ahead);

}  // namespace game
