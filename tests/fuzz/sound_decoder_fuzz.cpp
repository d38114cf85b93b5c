// The sound decoder on any bytes: samples in the mixer's layout, or a reason.

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sound_decoder.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    std::string error;
    auto samples = engine::decodeSound(bytes, error);
    fuzz::require(samples || !error.empty(), "a refusal gives its reason");
    if (samples)
        fuzz::require(samples->size() % engine::kMixerChannelsPerFrame == 0, "whole stereo frames");
    return 0;
}
