#pragma once
// Headless audio: the mixer runs on the virtual clock, pulled by whoever advances game time,
// which also decodes the streamed sounds just ahead of the mix.
// Supports: every Audio operation, positions and end notices exact to the sample, capture of the
// mix into memory and into a 16-bit WAV file. Lacks: any sound output.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixed_audio.h"

namespace engine {

class HeadlessAudio final : public MixedAudio {
  public:
    explicit HeadlessAudio(AudioHooks hooks);

    // Runs the mixer for `ms` of game time (the runtime calls it once per tick with the tick's
    // length), exact to the sample over any sequence of calls. End notices that fall due are
    // posted, in the order the channels ended.
    void advanceMs(double ms);
    void advanceFrames(std::int64_t frames);

    // From now on the mix is kept (interleaved stereo float, unclamped); starting again clears it.
    void startCapture();
    const std::vector<float>& captured() const { return capture_; }
    // Writes the capture as a 16-bit stereo WAV at kMixerRate, clamped; false when it cannot.
    bool writeCaptureWav(const std::string& path) const;

  private:
    double carryFrames_ = 0;  // the part of a frame that advanceMs has not yet run
    bool capturing_ = false;
    std::vector<float> capture_;
};

}  // namespace engine
