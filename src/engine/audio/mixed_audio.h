#pragma once
// The part of Audio that both backends share: loading, channels on a Mixer, end notices and the
// record of starts. A backend only decides who pulls the mixer and when: HeadlessAudio on the
// virtual clock, SdlAudio on the audio thread.

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"

namespace engine {

class MixedAudio : public Audio {
  public:
    // The record of starts keeps the latest this many, so a run nobody reads stays bounded.
    static constexpr std::size_t kStartedLogLimit = 4096;

    std::shared_ptr<const SoundAsset> load(const std::string& path) override;
    std::shared_ptr<const SoundAsset> loadByName(const std::string& dir,
                                                 const std::string& name) override;
    using Audio::play;
    std::optional<ChannelId> play(const SoundAsset& asset, int startMs, int loops,
                                  std::optional<ThenPlay> then) override;
    void stop(ChannelId channel) override;
    int positionMs(ChannelId channel) const override;
    void setVolume(ChannelId channel, double volume) override;
    bool isActive(ChannelId channel) const override;
    void onEnd(ChannelId channel, std::function<void()> notice) override;
    void stopAll() override;
    int activeChannels() const override;
    std::vector<SoundStart> takeStarted() override;

  protected:
    explicit MixedAudio(AudioHooks hooks);
    ~MixedAudio() override;

    // Pulls the next `frames` of sound (see Mixer::render); callable from the audio thread.
    // Returns how many channels ended in it.
    int render(float* out, std::size_t frames) { return core_->mixer.render(out, frames); }
    // Decodes the streamed channels ahead of render() (see Mixer::fillStreams).
    void fillStreams(std::size_t frames) { core_->mixer.fillStreams(frames); }
    // Frame loop: frees the channels that ended and posts one notice per watched channel, in the
    // order they ended. Each notice checks on arrival that its channel was not stopped meanwhile.
    void postEndNotices();
    // Any thread: posts one call that runs postEndNotices' work on the frame loop; further calls
    // before it runs post nothing more. For the audio thread, which must not touch the watches.
    void requestEndNotices();
    void reportFailure(std::string_view what, std::string_view detail) const;

  private:
    struct Watch {
        ChannelId channel;
        std::function<void()> notice;
    };
    // Shared so that calls already posted to the frame loop can outlive the backend: they hold a
    // weak reference and do nothing once it is gone.
    struct Core {
        explicit Core(AudioHooks hooks) : hooks(std::move(hooks)) {}
        // Runs the notice of `channel` if it is still watched (not stopped since it ended); then
        // a seamless successor of the channel that the notice did not take over falls silent.
        void deliver(ChannelId channel);
        // Frees ended channels and delivers their notices now (already on the frame loop).
        void deliverEnded();

        AudioHooks hooks;
        Mixer mixer;
        std::vector<Watch> watches;  // frame loop only
        std::vector<SoundStart> started;
        std::atomic<bool> deliveryPosted = false;
    };

    std::shared_ptr<Core> core_;
};

}  // namespace engine
