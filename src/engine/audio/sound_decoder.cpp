#include "engine/audio/sound_decoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kWhat = "sound";

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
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

// libvorbisfile reads through these callbacks from the bytes in memory.
struct MemorySource {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<MemorySource*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, m->bytes.size() - m->at);
    std::memcpy(out, m->bytes.data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(m->bytes.size());
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                            : size;
    if (offset < -base || offset > size - base) return -1;
    m->at = static_cast<std::size_t>(base + offset);
    return 0;
}

long tellMemory(void* source) {
    return static_cast<long>(static_cast<MemorySource*>(source)->at);
}

// A sound longer than this is no sound of the game: the bound keeps a stream of tiny packets
// that claim hours of audio from filling the memory.
constexpr std::size_t kMaxSoundFrames = std::size_t{kMixerRate} * 600;

std::optional<std::vector<std::int16_t>> decodeVorbis(const std::vector<unsigned char>& bytes,
                                                      std::string& error) {
    MemorySource source{.bytes = bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        error = "not a readable OGG Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const long rate = info ? info->rate : 0;
    std::vector<std::int16_t> pcm;
    error.clear();
    if (channels <= 0 || channels > 8 || rate <= 0 || rate > 192000)
        error = "unsupported channels or rate";
    char buffer[8192];
    int section = 0, firstSection = -1;
    while (error.empty()) {
        const long n =
            ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "corrupt OGG Vorbis data";
            break;
        }
        // A chained stream may change its format between links; the game's sounds never do.
        if (firstSection < 0) firstSection = section;
        const vorbis_info* now = ov_info(&file, section);
        if (section != firstSection && (!now || now->channels != channels || now->rate != rate)) {
            error = "the stream changes its format";
            break;
        }
        const std::size_t at = pcm.size();
        pcm.resize(at + static_cast<std::size_t>(n) / sizeof(std::int16_t));
        std::memcpy(pcm.data() + at, buffer,
                    static_cast<std::size_t>(n) / sizeof(std::int16_t) * sizeof(std::int16_t));
        if (pcm.size() / static_cast<std::size_t>(channels) > kMaxSoundFrames)
            error = "longer than 10 minutes";
    }
    ov_clear(&file);
    if (error.empty() && pcm.empty()) error = "holds no sound";
    if (!error.empty()) return std::nullopt;
    return toMixerFormat(AUDIO_S16SYS, channels, static_cast<int>(rate), pcm.data(),
                         pcm.size() * sizeof(std::int16_t), error);
}

}  // namespace

std::optional<std::vector<std::int16_t>> decodeSound(const std::vector<unsigned char>& bytes,
                                                     std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        error = "too large";
        return std::nullopt;
    }
    if (startsWith(bytes, "OggS")) return decodeVorbis(bytes, error);
    if (startsWith(bytes, "RIFF")) return decodeWav(bytes, error);
    error = "neither WAV nor OGG Vorbis";
    return std::nullopt;
}

std::shared_ptr<const SoundAsset> decodeSoundFile(const std::string& path, std::string name,
                                                  const FailureReporter& report) {
    std::string error = "cannot be read";
    std::optional<std::vector<std::int16_t>> samples;
    if (const auto bytes = readFile(path)) samples = decodeSound(*bytes, error);
    if (!samples) {
        if (report) report(kWhat, path + ": " + error);
        return nullptr;
    }
    return SoundAsset::fromSamples(std::move(name), std::move(*samples));
}

}  // namespace engine
