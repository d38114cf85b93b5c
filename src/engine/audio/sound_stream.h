#pragma once
// The frames one channel of a streamed asset will play, decoded ahead into a small ring: from its
// first frame to the asset's end, the further passes of its stretch and, when it goes on
// seamlessly, every pass of its successors after them. A successor takes over its predecessor's
// stream, so the ring runs across the seam as the mix does.
//
// Thread use: one thread fills (the frame loop or a feeder thread) while one reads (the mixer's
// render), with no lock between them; open and fill may allocate and decode, read never does.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Without threads nothing would decode ahead of the mixer, so there every sound is decoded whole.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kStreamsLongSounds = false;
#else
inline constexpr bool kStreamsLongSounds = true;
#endif

class SoundStream {
  public:
    // About 370 ms: a feeder waking every 10 ms keeps it far ahead of the device.
    static constexpr std::size_t kRingFrames = 16384;
    // What a start decodes before its channel plays (about 93 ms), the feeder the rest.
    static constexpr std::size_t kStartFrames = 4096;

    // What the channel plays, in asset frames (see Mixer::start).
    struct Plan {
        std::size_t start = 0;  // where each of the channel's passes begins
        int passes = 1;
        bool seamless = false;  // successors follow, each playing from thenStart to the end
        std::size_t thenStart = 0;
    };

    // Null when the asset is not streamed or its decoder does not open.
    static std::shared_ptr<SoundStream> open(std::shared_ptr<const SoundAsset> asset, Plan plan);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Starts the stream over on a new plan. Only while nothing else holds it.
    void restart(Plan plan);
    const std::shared_ptr<const SoundAsset>& asset() const { return asset_; }

    // Filler: decodes until `frames` lie ready ahead of the reader (at most kRingFrames) or the
    // plan ends. Frames the reader passed without finding them are skipped, not decoded.
    void fill(std::size_t frames = kRingFrames);

    // Reader: adds the next `frames` frames times `gain` into `out` (stereo), or with a null
    // `out` only passes them. Frames not yet decoded play as silence.
    void mix(float* out, std::size_t frames, float gain);

  private:
    struct Decoder;
    SoundStream(std::shared_ptr<const SoundAsset> asset, Plan plan);
    // The asset frame at `index` of the play order; false past the plan's end.
    bool assetFrameAt(std::uint64_t index, std::size_t& frame) const;

    std::shared_ptr<const SoundAsset> asset_;
    Plan plan_;
    std::unique_ptr<Decoder> decoder_;  // filler only
    std::vector<std::int16_t> ring_;
    // Frames of the play order written and read so far; the ring holds written_ - read_ of them
    // when written_ is ahead.
    std::atomic<std::uint64_t> written_ = 0;
    std::atomic<std::uint64_t> read_ = 0;
};

}  // namespace engine
