/*
 * The mixer is pulled by SDL's audio callback or, when no device opens, by a thread that follows
 * the steady clock. Both go through pump(), which renders and asks the frame loop to deliver any
 * ends. A third party, the feeder thread, keeps the streams decoded ahead of the mix. The threads
 * sleep in waitOrStop(), and the destructor wakes and joins them while the mixer still exists.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/audio/sound_stream.h"

namespace engine {

namespace {

constexpr int kDeviceBufferFrames = 1024;  // about 23 ms at kMixerRate
constexpr auto kSilentClockStep = std::chrono::milliseconds(10);
// Far inside a stream's ring (370 ms) even when the feeder wakes late on a busy machine.
constexpr auto kFeederStep = std::chrono::milliseconds(10);

}  // namespace

SdlAudio::SdlAudio(AudioHooks hooks) : MixedAudio(std::move(hooks)) {
    if (kStreamsLongSounds) feeder_ = std::thread([this] { runFeeder(); });
    // Without a device the silent clock takes over, so positions still advance and end notices
    // still arrive.
    if (openDevice()) return;
    silentClock_ = std::thread([this] { runSilentClock(); });
}

SdlAudio::~SdlAudio() {
    // The callback and the clock touch the mixer: both end before the base class goes.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        std::lock_guard lock(threadsMutex_);
        // Set under the mutex, so that a thread between its check and its sleep cannot miss the
        // wake-up.
        stopping_ = true;
    }
    threadsWake_.notify_all();
    if (silentClock_.joinable()) silentClock_.join();
    if (feeder_.joinable()) feeder_.join();
}

// Returns true once stopping and false after a full step, however often the wait wakes early.
bool SdlAudio::waitOrStop(std::chrono::milliseconds step) {
    std::unique_lock lock(threadsMutex_);
    return threadsWake_.wait_for(lock, step, [this] { return stopping_; });
}

void SdlAudio::runFeeder() {
    while (!waitOrStop(kFeederStep)) fillStreams(SoundStream::kRingFrames);
}

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportFailure("audio device",
                      std::string("no audio driver, playing silent: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixerRate;
    // Floats in the machine's own byte order, as the mixer writes them.
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixerChannelsPerFrame;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &SdlAudio::fillStream;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes, the mixer stays as it is.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        reportFailure("audio device",
                      std::string("cannot open, playing silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Cleared so that the destructor does not quit the subsystem a second time.
        subsystemStarted_ = false;
        return false;
    }
    // SDL opens a device paused; the callback does not run until this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fillStream(void* self, std::uint8_t* stream, int length) {
    // The length is in bytes: 8192 bytes of stereo float are 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / (kMixerChannelsPerFrame * sizeof(float));
    static_cast<SdlAudio*>(self)->pump(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::pump(float* out, std::size_t frames) {
    // Runs off the frame loop, so it may request the notices but not touch the watches.
    if (render(out, frames) > 0) requestEndNotices();
}

void SdlAudio::runSilentClock() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    std::int64_t framesDone = 0;
    while (!waitOrStop(kSilentClockStep)) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
        // Counted from the beginning rather than per step, so late wakes are made up and rounding
        // does not add up. At a rate of 44100, wakes at 10 and 25 ms give 441 and 1102 frames due,
        // so the second renders 661.
        const std::int64_t due = elapsed.count() * kMixerRate / 1000000;
        if (due > framesDone) {
            pump(nullptr, static_cast<std::size_t>(due - framesDone));
            framesDone = due;
        }
    }
}

}  // namespace engine
