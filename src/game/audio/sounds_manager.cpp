#include "game/audio/sounds_manager.h"

#include "game/audio/sounds_player.h"

namespace game {

namespace {
// One pass of a loop plays its stretch twice in a row.
constexpr int kLoopPassRepeats = 2;
}  // namespace

SoundsManager::SoundsManager(SoundsPlayer& registry,
                             std::shared_ptr<const engine::SoundAsset> sound, bool music)
    : registry_(registry),
      sound_(std::move(sound)),
      hasChannel_(sound_ != nullptr),
      music_(music),
      alive_(std::make_shared<SoundsManager*>(this)) {}

SoundsManager::~SoundsManager() {
    *alive_ = nullptr;
}

bool SoundsManager::mayStart() const {
    if (!sound_ || !registry_.audio()) return false;
    return music_ ? registry_.isMusicPlaying : registry_.isSoundPlaying;
}

double SoundsManager::masterFactor() const {
    return music_ ? registry_.musicVolume : registry_.soundVolume;
}

void SoundsManager::play(bool resume) {
    if (!mayStart()) {
        isPlaying_ = false;
        isLoop_ = false;
        return;
    }
    isPlaying_ = true;
    start(resume ? pos_ : 0, 1);
    updateChannel();
}

void SoundsManager::loop(int loopStartMs, bool resume) {
    if (!mayStart()) {
        isPlaying_ = false;
        isLoop_ = false;
        return;
    }
    isPlaying_ = true;
    isLoop_ = true;
    loopPos_ = loopStartMs;
    start(resume ? pos_ : loopPos_, kLoopPassRepeats, true);
    updateChannel();
}

// The previous channel is left to play on: rapid repeats of an effect overlap, and only the
// newest channel answers to pause, stop and volume.
void SoundsManager::start(int fromMs, int loops, bool looping) {
    std::optional<engine::ThenPlay> then;
    if (looping) then = engine::ThenPlay{.startMs = loopPos_, .loops = kLoopPassRepeats};
    channel_ = registry_.audio()->play(*sound_, fromMs, loops, then);
    hasChannel_ = channel_.has_value();
}

void SoundsManager::updateChannel() {
    if (!channel_) {
        isPlaying_ = false;
        isLoop_ = false;
        return;
    }
    // A new channel starts at full volume.
    if (volume_ < 1) registry_.audio()->setVolume(*channel_, volume_ * masterFactor());
    std::weak_ptr<SoundsManager*> alive = alive_;
    engine::ChannelId id = *channel_;
    registry_.audio()->onEnd(id, [alive, id] {
        if (auto self = alive.lock(); self && *self) (*self)->onPassEnd(id);
    });
}

// A superseded channel that plays on to its end is beyond the manager's control: only the end
// of the newest channel is a pass end (otherwise an old loop channel would start a second copy).
void SoundsManager::onPassEnd(engine::ChannelId channel) {
    if (!channel_ || !(*channel_ == channel)) return;
    pos_ = 0;
    if (isLoop_) {
        pos_ = loopPos_;
        start(loopPos_, kLoopPassRepeats, true);
        updateChannel();
    } else {
        isPlaying_ = false;
    }
}

void SoundsManager::pause() {
    isPlaying_ = false;
    if (channel_) {
        pos_ = registry_.audio()->positionMs(*channel_);
        registry_.audio()->stop(*channel_);
    }
}

void SoundsManager::stop() {
    isPlaying_ = false;
    isLoop_ = false;
    pos_ = 0;
    loopPos_ = 0;
    if (channel_) registry_.audio()->stop(*channel_);
}

void SoundsManager::setVolume(double volume) {
    if (!hasChannel_) return;
    volume_ = volume;
    if (channel_) registry_.audio()->setVolume(*channel_, volume_ * masterFactor());
}

}  // namespace game
