#include "engine/audio/sound_decoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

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
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          kMixerChannelsPerFrame, kMixerRate) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return std::nullopt;
    }
    const std::size_t capacity = bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (capacity > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        error = "too long to convert";
        return std::nullopt;
    }
    std::vector<Uint8> buffer(std::max<std::size_t>(capacity, 1));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return std::nullopt;
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

std::optional<std::vector<std::int16_t>> decodeWav(const std::vector<unsigned char>& bytes,
                                                   std::string& error) {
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

std::optional<std::vector<std::int16_t>> decodeVorbis(const std::vector<unsigned char>& bytes,
                                                      std::string& error) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &output);
    if (frames < 0 || channels <= 0 || rate <= 0) {
        std::free(output);
        error = "not a readable OGG Vorbis file";
        return std::nullopt;
    }
    auto samples = toMixerFormat(
        AUDIO_S16SYS, channels, rate, output,
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * sizeof(short),
        error);
    std::free(output);
    return samples;
}

}  // namespace

std::shared_ptr<const SoundAsset> decodeSoundFile(const std::string& path, std::string name,
                                                  const FailureReporter& report) {
    std::string error;
    std::optional<std::vector<std::int16_t>> samples;
    const auto bytes = readFile(path);
    if (!bytes) {
        error = "cannot be read";
    } else if (bytes->size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        error = "too large";
    } else if (startsWith(*bytes, "OggS")) {
        samples = decodeVorbis(*bytes, error);
    } else if (startsWith(*bytes, "RIFF")) {
        samples = decodeWav(*bytes, error);
    } else {
        error = "neither WAV nor OGG Vorbis";
    }
    if (!samples) {
        if (report) report(kWhat, path + ": " + error);
        return nullptr;
    }
    return SoundAsset::fromSamples(std::move(name), std::move(*samples));
}

}  // namespace engine
