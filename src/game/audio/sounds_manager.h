#pragma once
// One named sound of the game and the channel it plays on: starts, resumes, loops, pauses and
// stops it, and sets its volume. A manager is of one kind, music or effect, and refuses to start
// while the registry's switch for its kind is off. A manager without a sound is inert.

#include <memory>
#include <optional>

#include "engine/audio/audio.h"

namespace game {

class SoundsPlayer;

class SoundsManager {
  public:
    // `sound` may be null: the manager is then inert (nothing starts, volume is ignored).
    SoundsManager(SoundsPlayer& registry, std::shared_ptr<const engine::SoundAsset> sound,
                  bool music = true);
    ~SoundsManager();
    SoundsManager(const SoundsManager&) = delete;
    SoundsManager& operator=(const SoundsManager&) = delete;

    // Starts the sound once, from the paused position when resuming, else from 0.
    void play(bool resume = false);
    // Starts looping: each pass plays the stretch from `loopStartMs` to the end twice through;
    // the first pass starts at the paused position when resuming.
    void loop(int loopStartMs = 0, bool resume = false);
    // Stops the newest channel and keeps its position for a resume.
    void pause();
    // Stops the newest channel and forgets positions and looping.
    void stop();

    // Ignored without a channel; applied to the channel times the registry's master factor.
    void setVolume(double volume);
    double volume() const { return volume_; }

    bool isPlaying() const { return isPlaying_; }
    bool isLoop() const { return isLoop_; }
    void setLoop(bool loop) { isLoop_ = loop; }
    // true: music; false: effect.
    bool type() const { return music_; }
    void setType(bool music) { music_ = music; }

    bool hasSound() const { return sound_ != nullptr; }
    int resumePositionMs() const { return pos_; }

  private:
    bool mayStart() const;
    // A loop's pass is told what follows it (the next pass from the loop start), so the pass
    // that its end notice starts goes on from the very sample where the last one ended.
    void start(int fromMs, int loops, bool looping = false);
    void updateChannel();
    void onPassEnd(engine::ChannelId channel);
    double masterFactor() const;

    SoundsPlayer& registry_;
    std::shared_ptr<const engine::SoundAsset> sound_;
    // An idle channel exists from construction when a sound is given; a failed start takes it
    // away until a later start succeeds.
    bool hasChannel_ = false;
    std::optional<engine::ChannelId> channel_;
    int pos_ = 0;
    int loopPos_ = 0;
    double volume_ = 1;
    bool music_ = true;
    bool isLoop_ = false;
    bool isPlaying_ = false;
    // End notices are posted to the frame loop; a manager gone by then must not be touched.
    std::shared_ptr<SoundsManager*> alive_;
};

}  // namespace game
