#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>

#include "engine/audio/sound_stream.h"

namespace engine {

namespace {

void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

HeadlessAudio::HeadlessAudio(AudioHooks hooks) : MixedAudio(std::move(hooks)) {}

void HeadlessAudio::advanceMs(double ms) {
    assert(ms >= 0 && "advanceMs: game time only moves forward");
    const double exact = ms * kMixerRate / 1000.0 + carryFrames_;
    const double whole = std::round(exact);
    carryFrames_ = exact - whole;
    advanceFrames(static_cast<std::int64_t>(whole));
}

void HeadlessAudio::advanceFrames(std::int64_t frames) {
    if (frames <= 0) return;
    const auto count = static_cast<std::size_t>(frames);
    float* out = nullptr;
    if (capturing_) {
        const std::size_t offset = capture_.size();
        capture_.resize(offset + count * kMixerChannelsPerFrame);
        out = capture_.data() + offset;
    }
    // In pieces no longer than a stream's ring, each decoded just before it is mixed. A mix
    // nobody keeps needs no decoding: a stream skips what went by unheard.
    int ended = 0;
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min(count - done, SoundStream::kRingFrames);
        if (out) fillStreams(piece);
        ended += render(out ? out + done * kMixerChannelsPerFrame : nullptr, piece);
        done += piece;
    }
    if (ended > 0) postEndNotices();
}

void HeadlessAudio::startCapture() {
    capturing_ = true;
    capture_.clear();
}

bool HeadlessAudio::writeCaptureWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(capture_.size() * sizeof(std::int16_t));
    constexpr std::uint32_t kBlockAlign = kMixerChannelsPerFrame * sizeof(std::int16_t);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);  // size of the format chunk
    putLe(out, 1, 2);   // integer PCM
    putLe(out, kMixerChannelsPerFrame, 2);
    putLe(out, kMixerRate, 4);
    putLe(out, kMixerRate * kBlockAlign, 4);
    putLe(out, kBlockAlign, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (float sample : capture_) {
        // The inverse of the mixer's int16 scale, so a captured asset reads back unchanged.
        const long scaled = std::clamp(std::lround(sample * 32768.0f), -32768L, 32767L);
        const auto value = static_cast<std::int16_t>(scaled);
        putLe(out, static_cast<std::uint16_t>(value), 2);
    }
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace engine
