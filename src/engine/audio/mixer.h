#pragma once
// The software mixer both backends share: a fixed set of channels, each playing a stretch of an
// asset a number of times, summed into interleaved stereo float at kMixerRate.
//
// Thread use: render() runs on whatever pulls the sound (the audio thread, or the frame loop when
// headless); every other call comes from the frame loop. All share one mutex, held only for
// bookkeeping and for one render() call. render() never allocates and never releases an asset:
// assets of finished channels are let go by takeEnded(), stop() and stopAll() on the frame loop.
// A streamed asset's channel plays from its SoundStream, which fillStreams() decodes ahead
// without the mutex held, so a decode never holds up render().

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_stream.h"

namespace engine {

class Mixer {
  public:
    static constexpr int kChannelCount = 32;

    // See Audio::play for the meaning of the arguments. A seamless successor waiting to be taken
    // over that plays the same asset, stretch and loops is handed out instead of a new channel.
    std::optional<ChannelId> start(std::shared_ptr<const SoundAsset> asset, int startMs, int loops,
                                   std::optional<ThenPlay> then = std::nullopt);
    // Silences the seamless successor of `predecessor` unless it has been taken over.
    void silenceSuccessorOf(ChannelId predecessor);
    void stop(ChannelId id);
    void stopAll();
    int positionMs(ChannelId id) const;
    void setVolume(ChannelId id, double volume);
    bool isActive(ChannelId id) const;
    // Playing, or ended and not yet taken by takeEnded().
    bool awaitsEnd(ChannelId id) const;
    int activeChannels() const;

    // Writes the next `frames` stereo frames into `out` (frames * 2 floats), or, with a null
    // `out`, only moves the channels on by that much. Returns how many channels ended in it.
    int render(float* out, std::size_t frames);
    // The channels that ended since the previous call, in the order they ended; frees them.
    std::vector<ChannelId> takeEnded();
    // Decodes each playing stream until `frames` of it lie ready (see SoundStream::fill). One
    // thread at a time: the frame loop when headless, else the feeder.
    void fillStreams(std::size_t frames);

  private:
    enum class State { Free, Playing, Ended };
    struct Slot {
        std::shared_ptr<const SoundAsset> asset;  // set while Playing or Ended
        std::shared_ptr<SoundStream> stream;      // set while a streamed asset plays
        ChannelId id;
        State state = State::Free;
        std::size_t startFrame = 0;
        std::size_t cursor = 0;  // next frame to play, within the asset
        int passesLeft = 0;      // including the current one
        int loops = 1;           // passes asked for
        // What follows the last pass without a gap (ThenPlay), when `seamless`.
        bool seamless = false;
        std::size_t thenStartFrame = 0;
        int thenLoops = 1;
        ChannelId predecessor;  // set on a seamless successor until it is taken over
        float volume = 1;
        std::int64_t endedAt = 0;  // mixer clock at the end, to order end notices
    };

    // What a freed slot held, let go once the mutex is released (declared before the lock): the
    // asset's reference, and the stream, which is kept as a spare.
    struct Held {
        Mixer* mixer = nullptr;
        std::shared_ptr<const SoundAsset> asset;
        std::shared_ptr<SoundStream> stream;
        Held() = default;
        Held(Mixer* mixer, std::shared_ptr<const SoundAsset> asset,
             std::shared_ptr<SoundStream> stream)
            : mixer(mixer), asset(std::move(asset)), stream(std::move(stream)) {}
        Held(Held&&) = default;
        Held& operator=(Held&&) = default;
        ~Held() {
            if (mixer && stream) mixer->keepSpare(std::move(stream));
        }
    };
    Held release(Slot& slot);
    // A stream let go is kept, one per asset, for that asset's next start: its decoder opens
    // once, and the memory of the music does not come and go as it is switched off and on.
    // Frame loop only, like the starts and stops that use them; taken with the lock held.
    void keepSpare(std::shared_ptr<SoundStream> stream);
    std::shared_ptr<SoundStream> takeSpare(const std::shared_ptr<const SoundAsset>& asset);
    // Hands out the seamless successor waiting to be taken over that plays this, if any. Lock held.
    std::optional<ChannelId> takeOver(const std::shared_ptr<const SoundAsset>& asset,
                                      std::size_t startFrame, int loops);
    Slot* find(ChannelId id);
    const Slot* find(ChannelId id) const;
    // A free slot, taken round-robin; null when all are busy. Lock held.
    Slot* takeFreeSlot();
    // Moves one channel on by up to `frames`; returns how many frames it played, fewer than
    // `frames` only when it played its last frame within them.
    std::size_t renderSlot(Slot& slot, float* out, std::size_t frames);

    mutable std::mutex mutex_;
    std::array<Slot, kChannelCount> slots_;
    std::uint32_t lastId_ = 0;
    int nextSlot_ = 0;  // free slots are taken round-robin, so stopped ids stay readable longer
    std::int64_t clock_ = 0;  // frames rendered so far
    std::array<std::shared_ptr<SoundStream>, 4> spares_;
};

}  // namespace engine
