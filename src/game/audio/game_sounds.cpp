/*
 * Decodes the sound assets ahead and then registers them under the names the game plays. One map
 * of futures links the two steps, keyed by asset, so names sharing an asset share its decode.
 */
#include "game/audio/game_sounds.h"

#include <map>
#include <memory>

#include "game/audio/sounds_player.h"

namespace game {

namespace {

// Decodes run on threads of their own where there are threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

}  // namespace

GameSoundsAhead::GameSoundsAhead(engine::Audio* audio, const std::string& soundsDir) {
    if (!audio) return;
    // One decode per asset, even when two names share it.
    for (const GameSound& entry : kGameSounds) {
        if (decoding_.count(entry.asset)) continue;
        decoding_.emplace(entry.asset,
                          std::async(kDecodeLaunch, [audio, soundsDir, name = entry.asset] {
                              return audio->loadByName(soundsDir, std::string(name));
                          }));
    }
}

GameSoundsAhead::~GameSoundsAhead() {
    // A running decode still uses the audio pointer, so it must finish before this object goes.
    for (auto& [name, decode] : decoding_)
        if (decode.valid()) decode.wait();
}

std::shared_ptr<const engine::SoundAsset> GameSoundsAhead::take(std::string_view asset) {
    auto it = decoding_.find(asset);
    if (it == decoding_.end() || !it->second.valid()) return nullptr;
    // Getting the result empties the future, so a second take of the same asset returns null.
    return it->second.get();
}

void initMusic(SoundsPlayer& sounds, const std::string& soundsDir) {
    GameSoundsAhead ahead(sounds.audio(), soundsDir);
    initMusic(sounds, ahead);
}

void initMusic(SoundsPlayer& sounds, GameSoundsAhead& ahead) {
    std::map<std::string_view, std::shared_ptr<const engine::SoundAsset>> assets;
    for (const GameSound& entry : kGameSounds) {
        // Each asset is taken once and kept here: "Shampoo" takes "Ilikeit", and the later entry
        // "Ilikeit" reuses it.
        auto [it, first] = assets.try_emplace(entry.asset);
        if (first) it->second = ahead.take(entry.asset);
        sounds.addSound(it->second, std::string(entry.name), entry.music, entry.volume);
    }
    for (std::string_view looping : {"Music", "Shower"}) {
        SoundsManager& manager = sounds.getSound(looping);
        // Looping is set before playing because a refused start clears the flag again.
        manager.setLoop(true);
        manager.play();
    }
}

}  // namespace game
