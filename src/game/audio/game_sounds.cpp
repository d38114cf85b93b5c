#include "game/audio/game_sounds.h"

#include <map>
#include <memory>

#include "game/audio/sounds_player.h"

namespace game {

void initMusic(SoundsPlayer& sounds, const std::string& soundsDir) {
    // One decode per asset, even when two names share it.
    std::map<std::string_view, std::shared_ptr<const engine::SoundAsset>> assets;
    for (const GameSound& entry : kGameSounds) {
        auto& asset = assets[entry.asset];
        if (!asset && sounds.audio()) {
            asset = sounds.audio()->loadByName(soundsDir, std::string(entry.asset));
        }
        sounds.addSound(asset, std::string(entry.name), entry.music, entry.volume);
    }
    for (std::string_view looping : {"Music", "Shower"}) {
        SoundsManager& manager = sounds.getSound(looping);
        manager.setLoop(true);
        manager.play();
    }
}

}  // namespace game
