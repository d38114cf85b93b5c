/*
 * Builds immutable sound assets that hold either decoded samples or encoded Vorbis bytes, the
 * other vector staying empty. The frame count is fixed at construction and the duration is derived
 * from it.
 */
#include "engine/audio/audio.h"

#include <utility>

namespace engine {

std::shared_ptr<const SoundAsset> SoundAsset::fromSamples(std::string name,
                                                          std::vector<std::int16_t> samples) {
    // A trailing half frame cannot be played; dropping it keeps every frame whole.
    samples.resize(samples.size() - samples.size() % kMixerChannelsPerFrame);
    // Counted before the vector is moved away; 5 samples, cut to 4 above, give 2 frames.
    const std::size_t frames = samples.size() / kMixerChannelsPerFrame;
    return std::shared_ptr<const SoundAsset>(
        new SoundAsset(std::move(name), std::move(samples), {}, frames));
}

std::shared_ptr<const SoundAsset> SoundAsset::fromVorbis(std::string name,
                                                         std::vector<unsigned char> vorbis,
                                                         std::size_t frames) {
    // The frame count is taken from the caller, since nothing is decoded here.
    return std::shared_ptr<const SoundAsset>(
        new SoundAsset(std::move(name), {}, std::move(vorbis), frames));
}

SoundAsset::SoundAsset(std::string name, std::vector<std::int16_t> samples,
                       std::vector<unsigned char> vorbis, std::size_t frames)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      vorbis_(std::move(vorbis)),
      frames_(frames) {}

int SoundAsset::durationMs() const {
    // Widened to 64 bits before multiplying by 1000; 66150 frames give 1500 ms.
    return static_cast<int>(static_cast<std::int64_t>(frameCount()) * 1000 / kMixerRate);
}

}  // namespace engine
