#pragma once
// Turns a sound file into a SoundAsset in the mixer's format (kMixerRate, stereo int16),
// converting rate, channel count and sample format on the way.

#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine {

// Decodes a WAV (through SDL) or OGG Vorbis (through stb_vorbis) file, told apart by its first
// bytes, not its extension. Null, with exactly one report naming the path, on any failure.
std::shared_ptr<const SoundAsset> decodeSoundFile(const std::string& path, std::string name,
                                                  const FailureReporter& report);

}  // namespace engine
