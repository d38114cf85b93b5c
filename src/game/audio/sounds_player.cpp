/*
 * Keeps names_ and managers_ as parallel vectors: the same index gives a name and its manager, and
 * lookups scan the names in order. The two public flags hold the state of the music and effects
 * switches. Stopping or starting music also walks the managers whose type() is true, while
 * playSounds() raises its flag and touches no manager. The change and global handlers choose a
 * direction, move the button's frame if there is one, and pass the work to those methods.
 */
#include "game/audio/sounds_player.h"

#include "engine/display/clip.h"

namespace game {

namespace {
constexpr int kFrameOn = 1;
constexpr int kFrameOff = 2;
}  // namespace

SoundsPlayer::SoundsPlayer(engine::Audio* audio) : audio_(audio) {}

SoundsManager& SoundsPlayer::addSound(std::shared_ptr<const engine::SoundAsset> sound,
                                      const std::string& name, bool music, double volume) {
    SoundsManager* manager = nullptr;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) manager = managers_[i].get();
    }
    if (!manager) {
        // Both vectors must grow together, or later indexes would pair a name with the wrong
        // manager. Managers are held by pointer, so references returned earlier survive a
        // reallocation.
        names_.push_back(name);
        managers_.push_back(std::make_unique<SoundsManager>(*this, std::move(sound), music));
        manager = managers_.back().get();
    }
    manager->setVolume(volume);
    return *manager;
}

SoundsManager& SoundsPlayer::getSound(std::string_view name) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return *managers_[i];
    }
    // One inert manager serves every unknown name: a reference handed out earlier stays valid,
    // and handing it out again puts it back in its start state.
    if (!inert_) inert_ = std::make_unique<SoundsManager>(*this, nullptr);
    inert_->setLoop(false);
    inert_->setType(true);
    return *inert_;
}

bool SoundsPlayer::isRegistered(std::string_view name) const {
    for (const auto& n : names_) {
        if (n == name) return true;
    }
    return false;
}

void SoundsPlayer::stopMusic(bool pause) {
    isMusicPlaying = false;
    for (auto& manager : managers_) {
        if (!manager->type()) continue;
        if (pause) {
            manager->pause();
        } else {
            manager->stop();
        }
    }
}

void SoundsPlayer::playMusic(bool resume) {
    // The flag starts out true, so this call loops nothing until a stopMusic() has lowered it.
    if (isMusicPlaying) return;
    isMusicPlaying = true;
    for (auto& manager : managers_) {
        if (manager->type()) manager->loop(0, resume);
    }
}

void SoundsPlayer::stopSounds() {
    isSoundPlaying = false;
    for (auto& manager : managers_) {
        if (!manager->type()) manager->stop();
    }
}

void SoundsPlayer::playSounds() {
    // Effects cut off by stopSounds() are not restarted here.
    isSoundPlaying = true;
}

void SoundsPlayer::changeMusicStatus(engine::Clip* button) {
    if (isMusicPlaying) {
        if (button) button->gotoAndStop(kFrameOff);
        stopMusic(true);
    } else {
        if (button) button->gotoAndStop(kFrameOn);
        playMusic(true);
    }
}

void SoundsPlayer::changeSoundsStatus(engine::Clip* button) {
    if (isSoundPlaying) {
        if (button) button->gotoAndStop(kFrameOff);
        stopSounds();
    } else {
        if (button) button->gotoAndStop(kFrameOn);
        playSounds();
    }
}

void SoundsPlayer::handleGlobalChange(engine::Clip* button) {
    // Heard only when effects are on: a click when switching sound off, none when switching on.
    getSound("Click").play();
    // Here the switches can move in opposite directions: music on with effects off becomes music
    // off with effects on.
    if (!button) {
        changeMusicStatus();
        changeSoundsStatus();
        return;
    }
    // The frame overrides the flags, so both switches end up alike even if they differed before.
    if (button->currentFrame() == kFrameOn) {
        button->gotoAndStop(kFrameOff);
        stopMusic();
        stopSounds();
    } else {
        button->gotoAndStop(kFrameOn);
        playMusic();
        playSounds();
    }
}

}  // namespace game
