#pragma once
// Sound playback as the game sees it: decoded assets, channels that play a stretch of an asset a
// number of times, and a notice on the frame loop when a channel reaches its end. Backends:
// HeadlessAudio (virtual clock, tests and demos) and SdlAudio (audio device, or silent without
// one).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every asset is decoded to this rate, interleaved stereo, so the mixer never resamples.
inline constexpr int kMixerRate = 44100;
inline constexpr int kMixerChannelsPerFrame = 2;

// One start of an asset. Ids are never reused within a run, so an id kept after its channel
// ended or stopped simply reads as inactive.
struct ChannelId {
    std::uint32_t value = 0;
    friend bool operator==(ChannelId, ChannelId) = default;
};

// Decoded PCM at kMixerRate, interleaved stereo int16. Immutable once built; channels keep the
// asset alive while they play it. A long sound may instead be kept encoded (an OGG Vorbis file
// already at the mixer's format) and decoded as it plays: its samples() are then empty.
class SoundAsset : public std::enable_shared_from_this<SoundAsset> {
  public:
    // `samples` holds frameCount * 2 values (left, right, left, right, ...).
    static std::shared_ptr<const SoundAsset> fromSamples(std::string name,
                                                         std::vector<std::int16_t> samples);
    // `vorbis` decodes to exactly `frames` stereo frames at kMixerRate.
    static std::shared_ptr<const SoundAsset> fromVorbis(std::string name,
                                                        std::vector<unsigned char> vorbis,
                                                        std::size_t frames);

    const std::string& name() const { return name_; }
    std::size_t frameCount() const { return frames_; }
    // Length in milliseconds, fraction dropped.
    int durationMs() const;
    std::span<const std::int16_t> samples() const { return samples_; }
    bool isStreamed() const { return !vorbis_.empty(); }
    std::span<const unsigned char> vorbis() const { return vorbis_; }

  private:
    SoundAsset(std::string name, std::vector<std::int16_t> samples,
               std::vector<unsigned char> vorbis, std::size_t frames);

    std::string name_;
    std::vector<std::int16_t> samples_;
    std::vector<unsigned char> vorbis_;
    std::size_t frames_ = 0;
};

// What a backend records of each successful start (for tests and the automation driver).
// What a channel goes on with after its last pass, without a gap: the mixer starts a successor
// channel at the very next sample, playing the stretch from `startMs` to the end `loops` times
// at the same volume (and going on in the same way after it). A start of that same asset,
// stretch and loops made from the ended channel's notice takes the successor over instead of
// opening a channel, so a loop chained by end notices has no gap between its passes; a
// successor nobody takes over falls silent once the notice has run.
struct ThenPlay {
    int startMs = 0;
    int loops = 1;
};

struct SoundStart {
    std::string asset;  // SoundAsset::name()
    int startMs = 0;
    int loops = 1;
    ChannelId channel;
};

using FailureReporter = std::function<void(std::string_view what, std::string_view detail)>;
using PostFunction = std::function<void(std::function<void()>)>;

struct AudioHooks {
    // Queues a call to run on the frame loop; must be safe to call from the audio thread.
    PostFunction post;
    // Told once per failure (a sound that cannot be loaded, a device that does not open); may be
    // empty.
    FailureReporter reportFailure;
};

class Audio {
  public:
    virtual ~Audio() = default;

    // Decodes a WAV or OGG Vorbis file; null, with one failure report, when missing or undecodable.
    virtual std::shared_ptr<const SoundAsset> load(const std::string& path) = 0;
    // Loads DIR/NAME.ogg, or DIR/NAME.wav when there is no .ogg; the asset is named NAME.
    virtual std::shared_ptr<const SoundAsset> loadByName(const std::string& dir,
                                                         const std::string& name) = 0;

    // Plays the stretch from startMs to the asset's end `loops` times in a row (fewer than 1
    // counts as 1; a negative start as 0). None when every channel is busy or the start is at or
    // past the end. A new channel plays at volume 1.
    virtual std::optional<ChannelId> play(const SoundAsset& asset, int startMs, int loops,
                                          std::optional<ThenPlay> then) = 0;
    std::optional<ChannelId> play(const SoundAsset& asset, int startMs, int loops) {
        return play(asset, startMs, loops, std::nullopt);
    }
    // Silences the channel; its end notice, even one already due, is never delivered.
    virtual void stop(ChannelId channel) = 0;
    // Position within the asset in milliseconds, fraction dropped (on a later pass, the position
    // in the asset, not the time elapsed). Kept after the channel ends or stops; 0 for an id the
    // backend no longer knows.
    virtual int positionMs(ChannelId channel) const = 0;
    // 0..1 (clamped); ignored for a channel that is not active.
    virtual void setVolume(ChannelId channel, double volume) = 0;
    virtual bool isActive(ChannelId channel) const = 0;
    // Runs `notice` on the frame loop once the channel has played its last pass. Replaces an
    // earlier notice of the channel; ignored when the channel has already ended or stopped.
    virtual void onEnd(ChannelId channel, std::function<void()> notice) = 0;
    // Stops every channel; no end notice is delivered for any of them.
    virtual void stopAll() = 0;
    virtual int activeChannels() const = 0;
    // The starts recorded since the previous call, oldest first.
    virtual std::vector<SoundStart> takeStarted() = 0;
};

}  // namespace engine
