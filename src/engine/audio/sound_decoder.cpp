#include "engine/audio/sound_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/audio/sound_stream.h"
#include "engine/audio/vorbis_memory.h"

namespace engine {

namespace {

constexpr std::string_view kWhat = "sound";

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    // Read a byte at a time, the vector grew by doubling; a streamed sound keeps these bytes.
    bytes.shrink_to_fit();
    return bytes;
}

bool startsWith(const std::vector<unsigned char>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// Converts PCM in any SDL format, channel count and rate to the mixer's format. SDL_AudioCVT
// converts the whole buffer at once, so the result is as long as the source (SDL's streaming
// converter keeps back the resampler's last few milliseconds).
std::optional<std::vector<std::int16_t>> toMixerFormat(SDL_AudioFormat format, int channels,
                                                       int rate, const void* data,
                                                       std::size_t bytes, std::string& error) {
    SDL_AudioCVT cvt;
    {
        // SDL picks its converters on the first build without a lock: two first builds at once
        // can find none chosen yet and fail. Sounds are decoded side by side at start.
        static std::mutex building;
        std::lock_guard lock(building);
        if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                              kMixerChannelsPerFrame, kMixerRate) < 0) {
            error = std::string("cannot convert: ") + SDL_GetError();
            return std::nullopt;
        }
    }
    const std::size_t capacity = bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (capacity > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        error = "too long to convert";
        return std::nullopt;
    }
    std::vector<Uint8> buffer(std::max<std::size_t>(capacity, 1));
    if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return std::nullopt;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    if (!samples.empty())
        std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// Whether every RIFF chunk lies within the file. SDL allocates what a chunk claims before it
// reads it, so a header of a hundred bytes could otherwise claim gigabytes.
bool chunksFit(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 12) return false;
    std::size_t at = 12;  // past "RIFF", the size and "WAVE"
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 |
                                     static_cast<std::uint32_t>(bytes[at + 7]) << 24;
        if (length > bytes.size() - at - 8) return false;
        at += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    return true;
}

std::optional<std::vector<std::int16_t>> decodeWav(const std::vector<unsigned char>& bytes,
                                                   std::string& error) {
    if (!chunksFit(bytes)) {
        error = "not a readable WAV file: a chunk runs past the end of the file";
        return std::nullopt;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) {
        error = std::string("not a readable WAV file: ") + SDL_GetError();
        return std::nullopt;
    }
    auto samples = toMixerFormat(spec.format, spec.channels, spec.freq, buffer, length, error);
    SDL_FreeWAV(buffer);
    return samples;
}

// A sound longer than this is no sound of the game: the bound keeps a stream of tiny packets
// that claim hours of audio from filling the memory.
constexpr std::size_t kMaxSoundFrames = std::size_t{kMixerRate} * 600;

// Sounds at least this long that are already at the mixer's format are kept encoded and decoded
// as they play (the music); shorter ones are decoded whole.
constexpr std::size_t kStreamFromFrames =
    kStreamsLongSounds ? std::size_t{kMixerRate} * 8 : SIZE_MAX;

enum class Streaming { Never, WhenLong, Always };

// Reads a whole OGG Vorbis stream through, checking it; each block of interleaved int16 PCM goes
// to `take` (pointer, sample count). The stream's channel count, or 0 with `error` set.
template <class Take>
int readVorbis(OggVorbis_File& file, long& rate, std::string& error, Take&& take) {
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    rate = info ? info->rate : 0;
    error.clear();
    if (channels <= 0 || channels > 8 || rate <= 0 || rate > 192000) {
        error = "unsupported channels or rate";
        return 0;
    }
    char buffer[8192];
    int section = 0, firstSection = -1;
    std::size_t samples = 0;
    for (;;) {
        const long n =
            ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "corrupt OGG Vorbis data";
            return 0;
        }
        // A chained stream may change its format between links; the game's sounds never do.
        if (firstSection < 0) firstSection = section;
        const vorbis_info* now = ov_info(&file, section);
        if (section != firstSection && (!now || now->channels != channels || now->rate != rate)) {
            error = "the stream changes its format";
            return 0;
        }
        const std::size_t count = static_cast<std::size_t>(n) / sizeof(std::int16_t);
        take(reinterpret_cast<const std::int16_t*>(buffer), count);
        samples += count;
        if (samples / static_cast<std::size_t>(channels) > kMaxSoundFrames) {
            error = "longer than 10 minutes";
            return 0;
        }
    }
    if (samples == 0) {
        error = "holds no sound";
        return 0;
    }
    return channels;
}

std::shared_ptr<const SoundAsset> decodeVorbis(std::vector<unsigned char> bytes, std::string name,
                                               Streaming streaming, std::string& error) {
    VorbisMemory source{.bytes = bytes};
    OggVorbis_File file;
    if (!source.open(file)) {
        error = "not a readable OGG Vorbis file";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t claimed = ov_pcm_total(&file, -1);
    const bool mixerFormat =
        info && info->channels == kMixerChannelsPerFrame && info->rate == kMixerRate;
    const bool stream = mixerFormat && (streaming == Streaming::Always ||
                                        (streaming == Streaming::WhenLong && claimed >= 0 &&
                                         static_cast<std::uint64_t>(claimed) >= kStreamFromFrames));
    long rate = 0;
    std::vector<std::int16_t> pcm;
    std::size_t samples = 0;
    // Streamed, it is still read through once: broken data is refused at load, not found in
    // play, and the length is the one a whole decode gives.
    const int channels =
        readVorbis(file, rate, error, [&](const std::int16_t* data, std::size_t n) {
            samples += n;
            if (!stream) pcm.insert(pcm.end(), data, data + n);
        });
    ov_clear(&file);
    if (channels == 0) return nullptr;
    if (stream)
        return SoundAsset::fromVorbis(std::move(name), std::move(bytes),
                                      samples / kMixerChannelsPerFrame);
    auto converted = toMixerFormat(AUDIO_S16SYS, channels, static_cast<int>(rate), pcm.data(),
                                   pcm.size() * sizeof(std::int16_t), error);
    if (!converted) return nullptr;
    return SoundAsset::fromSamples(std::move(name), std::move(*converted));
}

std::shared_ptr<const SoundAsset> decodeAsset(std::vector<unsigned char> bytes, std::string name,
                                              Streaming streaming, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        error = "too large";
        return nullptr;
    }
    if (startsWith(bytes, "OggS"))
        return decodeVorbis(std::move(bytes), std::move(name), streaming, error);
    if (startsWith(bytes, "RIFF")) {
        auto samples = decodeWav(bytes, error);
        return samples ? SoundAsset::fromSamples(std::move(name), std::move(*samples)) : nullptr;
    }
    error = "neither WAV nor OGG Vorbis";
    return nullptr;
}

}  // namespace

std::optional<std::vector<std::int16_t>> decodeSound(const std::vector<unsigned char>& bytes,
                                                     std::string& error) {
    const auto asset = decodeAsset(bytes, {}, Streaming::Never, error);
    if (!asset) return std::nullopt;
    return std::vector<std::int16_t>(asset->samples().begin(), asset->samples().end());
}

std::shared_ptr<const SoundAsset> decodeSoundStreamed(std::vector<unsigned char> bytes,
                                                      std::string name, std::string& error) {
    return decodeAsset(std::move(bytes), std::move(name), Streaming::Always, error);
}

std::shared_ptr<const SoundAsset> decodeSoundFile(const std::string& path, std::string name,
                                                  const FailureReporter& report) {
    std::string error = "cannot be read";
    std::shared_ptr<const SoundAsset> asset;
    if (auto bytes = readFile(path))
        asset = decodeAsset(std::move(*bytes), std::move(name), Streaming::WhenLong, error);
    if (!asset && report) report(kWhat, path + ": " + error);
    return asset;
}

}  // namespace engine
