/*
 * Decodes a streamed asset's Vorbis data into a ring of stereo int16 frames, from which the
 * mixer's side adds its output. The filling and the reading thread share the ring and two running
 * frame counts, written_ and read_; a count modulo kRingFrames is its slot in the ring. fill turns
 * the written count into an asset frame through assetFrameAt, lets Decoder read from there and
 * then publishes the new count; mix takes frames up to that count and moves read_ on. restart
 * resets both counts without ordering, so it must not run beside fill or mix.
 */
#include "engine/audio/sound_stream.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/vorbis_memory.h"

namespace engine {

// The open file keeps the address of `source`, so a Decoder must stay where it was built: copying
// is deleted and the stream holds it by pointer.
struct SoundStream::Decoder {
    VorbisMemory source;
    OggVorbis_File file;
    std::size_t position = 0;  // the asset frame the next read yields
    bool lost = false;         // a read failed: seek before the next one
    bool opened = false;

    explicit Decoder(std::span<const unsigned char> bytes) : source{.bytes = bytes} {
        opened = source.open(file);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (opened) ov_clear(&file);
    }

    // Decodes up to `frames` frames from asset frame `frame` into `out`; returns how many. A
    // failure gives silence in their place, so the stream keeps time.
    std::size_t read(std::size_t frame, std::int16_t* out, std::size_t frames) {
        // Reads that follow on from each other need no seek; a new pass, a skip or an earlier
        // failure does.
        if (lost || position != frame) {
            if (ov_pcm_seek(&file, static_cast<ogg_int64_t>(frame)) != 0)
                return silence(out, frames);
            position = frame;
            lost = false;
        }
        int section = 0;
        constexpr std::size_t kFrameBytes = kMixerChannelsPerFrame * sizeof(std::int16_t);
        // ov_read may return fewer frames than asked for, so fill calls again for the rest. Its
        // zero (end of data) is treated like an error here, since callers ask only for frames
        // inside the asset.
        const long bytes =
            ov_read(&file, reinterpret_cast<char*>(out), static_cast<int>(frames * kFrameBytes),
                    SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (bytes <= 0) return silence(out, frames);
        const std::size_t got = static_cast<std::size_t>(bytes) / kFrameBytes;
        position += got;
        return got;
    }

    std::size_t silence(std::int16_t* out, std::size_t frames) {
        std::fill(out, out + frames * kMixerChannelsPerFrame, std::int16_t{0});
        // `position` no longer tells where the file stands, so the next read must seek even if the
        // frame matches.
        lost = true;
        return frames;
    }
};

std::shared_ptr<SoundStream> SoundStream::open(std::shared_ptr<const SoundAsset> asset, Plan plan) {
    // Refusing a start at or past the end also refuses an empty asset, so `frameCount() - 1` in
    // restart cannot wrap.
    if (!asset || !asset->isStreamed() || plan.start >= asset->frameCount()) return nullptr;
    std::shared_ptr<SoundStream> stream(new SoundStream(std::move(asset), plan));
    if (!stream->decoder_) return nullptr;
    return stream;
}

SoundStream::SoundStream(std::shared_ptr<const SoundAsset> asset, Plan plan)
    : asset_(std::move(asset)), ring_(kRingFrames * kMixerChannelsPerFrame) {
    restart(plan);
    auto decoder = std::make_unique<Decoder>(asset_->vorbis());
    if (decoder->opened) decoder_ = std::move(decoder);
}

SoundStream::~SoundStream() = default;

void SoundStream::restart(Plan plan) {
    plan_ = plan;
    // Both starts stay on an existing frame, so each pass is at least one frame long and
    // assetFrameAt never takes a remainder by zero.
    plan_.start = std::min(plan_.start, asset_->frameCount() - 1);
    plan_.passes = std::max(plan_.passes, 1);
    plan_.thenStart = std::min(plan_.thenStart, asset_->frameCount() - 1);
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
}

bool SoundStream::assetFrameAt(std::uint64_t index, std::size_t& frame) const {
    const std::size_t end = asset_->frameCount();
    // With 100 frames, start 20, 2 passes and a seamless thenStart of 0, a pass is 80 frames and
    // the channel's own part 160: index 90 gives frame 30, index 170 gives frame 10 of the
    // successor.
    const std::uint64_t pass = end - plan_.start;
    const std::uint64_t own = pass * static_cast<std::uint64_t>(plan_.passes);
    if (index < own) {
        frame = plan_.start + static_cast<std::size_t>(index % pass);
        return true;
    }
    if (!plan_.seamless) return false;
    const std::uint64_t then = end - plan_.thenStart;
    frame = plan_.thenStart + static_cast<std::size_t>((index - own) % then);
    return true;
}

void SoundStream::fill(std::size_t frames) {
    const std::uint64_t target = std::min(frames, kRingFrames);
    std::uint64_t written = written_.load(std::memory_order_relaxed);
    for (;;) {
        // Pairs with the release in mix: the reader has finished with the slots before they are
        // overwritten.
        const std::uint64_t read = read_.load(std::memory_order_acquire);
        // The reader went past frames it did not find: decoding them now would be too late.
        if (read > written) written = read;
        if (written - read >= target) break;
        std::size_t frame = 0;
        if (!assetFrameAt(written, frame)) break;
        const std::size_t slot = static_cast<std::size_t>(written % kRingFrames);
        // One read stops at what is still needed, at the asset's end, where the next pass may
        // begin elsewhere, and at the ring's end: from slot 16000 at most 384 frames fit.
        const std::size_t want = std::min({static_cast<std::size_t>(target - (written - read)),
                                           asset_->frameCount() - frame, kRingFrames - slot});
        const std::size_t got =
            decoder_->read(frame, ring_.data() + slot * kMixerChannelsPerFrame, want);
        if (got == 0) break;  // nothing more to be had now; never spin on it
        written += got;
        // Published only after the samples are in the ring, and after each block, so the reader
        // can use it while the rest decodes.
        written_.store(written, std::memory_order_release);
    }
    // Publishes a skip too, when the loop ended before decoding anything.
    written_.store(written, std::memory_order_release);
}

void SoundStream::mix(float* out, std::size_t frames, float gain) {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    const std::uint64_t written = written_.load(std::memory_order_acquire);
    std::size_t ready =
        written > read ? static_cast<std::size_t>(std::min<std::uint64_t>(written - read, frames))
                       : 0;
    if (out) {
        std::size_t slot = static_cast<std::size_t>(read % kRingFrames);
        // Takes at most two turns: up to the ring's end, then on from slot 0.
        while (ready > 0) {
            const std::size_t take = std::min(ready, kRingFrames - slot);
            const std::int16_t* src = ring_.data() + slot * kMixerChannelsPerFrame;
            for (std::size_t i = 0; i < take * kMixerChannelsPerFrame; ++i) out[i] += src[i] * gain;
            out += take * kMixerChannelsPerFrame;
            ready -= take;
            slot = 0;
        }
    }
    // Moves on by all `frames`, found or not, so the stream keeps time with the mix; fill notices
    // the overrun and skips ahead.
    read_.store(read + frames, std::memory_order_release);
}

}  // namespace engine
