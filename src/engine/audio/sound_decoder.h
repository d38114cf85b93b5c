#pragma once
// Turns a sound file into a SoundAsset in the mixer's format (kMixerRate, stereo int16),
// converting rate, channel count and sample format on the way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// Decodes a WAV (through SDL) or OGG Vorbis (through libvorbisfile) file, told apart by its first
// bytes, not its extension. Null, with exactly one report naming the path, on any failure. A long
// OGG Vorbis file already at the mixer's rate and channels is checked through and kept encoded,
// to be decoded as it plays.
std::shared_ptr<const SoundAsset> decodeSoundFile(const std::string& path, std::string name,
                                                  const FailureReporter& report);

// The same for bytes in memory: the samples in the mixer's format, or nothing with `error` set.
std::optional<std::vector<std::int16_t>> decodeSound(const std::vector<unsigned char>& bytes,
                                                     std::string& error);

// As decodeSoundFile, for bytes in memory, keeping an OGG Vorbis file at the mixer's format
// encoded whatever its length (anything else is decoded whole).
std::shared_ptr<const SoundAsset> decodeSoundStreamed(std::vector<unsigned char> bytes,
                                                      std::string name, std::string& error);

}  // namespace engine
