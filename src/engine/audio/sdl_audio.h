#pragma once
// Audio on an SDL audio device: the device's callback pulls the mixer on SDL's audio thread.
// Supports: every Audio operation; positions count the samples handed to the device. When no
// device opens (no driver, no hardware) it runs silent: a clock thread moves the channels on in
// real time, so positions advance and end notices still come. A feeder thread decodes streamed
// sounds ahead of the mixer, so the callback only copies. Lacks: choice of output device.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/audio/mixed_audio.h"

namespace engine {

class SdlAudio final : public MixedAudio {
  public:
    // Opens the default device of the driver SDL_AUDIODRIVER names; reports once and runs silent
    // when that fails.
    explicit SdlAudio(AudioHooks hooks);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return device_ != 0; }

  private:
    static void fillStream(void* self, std::uint8_t* stream, int length);
    void pump(float* out, std::size_t frames);
    bool openDevice();
    void runSilentClock();
    void runFeeder();
    // Waits `step` or until the threads are told to stop; true when they are.
    bool waitOrStop(std::chrono::milliseconds step);

    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::thread silentClock_;
    std::thread feeder_;
    std::mutex threadsMutex_;
    std::condition_variable threadsWake_;
    bool stopping_ = false;
};

}  // namespace engine
