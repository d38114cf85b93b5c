#pragma once
// Shared by the audio tests: a frame-loop queue for posted calls, a failure collector, and
// synthetic assets and files.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"

namespace engine::test {

// Stands in for the runtime's post: calls may arrive from any thread and run on runPosted().
class PostQueue {
  public:
    PostFunction poster() {
        return [this](std::function<void()> call) {
            std::lock_guard lock(mutex_);
            calls_.push_back(std::move(call));
        };
    }
    // Runs everything posted so far (and what those calls post in turn); returns how many ran.
    int runPosted() {
        int ran = 0;
        for (;;) {
            std::vector<std::function<void()>> calls;
            {
                std::lock_guard lock(mutex_);
                calls.swap(calls_);
            }
            if (calls.empty()) return ran;
            for (auto& call : calls) call();
            ran += static_cast<int>(calls.size());
        }
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

struct Failures {
    FailureReporter reporter() {
        return [this](std::string_view what, std::string_view detail) {
            reports.push_back(std::string(what) + ": " + std::string(detail));
        };
    }
    std::vector<std::string> reports;
};

// A stereo sine of the given length in milliseconds and peak amplitude (0..1).
inline std::shared_ptr<const SoundAsset> makeSine(std::string name, int ms, double amplitude,
                                                  double hz = 441) {
    const std::size_t frames = static_cast<std::size_t>(ms) * kMixerRate / 1000;
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v =
            amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kMixerRate);
        samples[2 * i] = samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return SoundAsset::fromSamples(std::move(name), std::move(samples));
}

inline float peakOf(const std::vector<float>& samples, std::size_t from = 0,
                    std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

inline std::vector<unsigned char> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stereo sweep whose channels differ, so that a frame out of place shows; empty without sox.
inline std::vector<unsigned char> makeSweepOgg(double seconds) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) return {};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("stream_test_" + std::to_string(::getpid()) + "_" + std::to_string(seconds) + ".ogg");
    const std::string command = "sox -n -C 3 -r 44100 -c 2 '" + path.string() + "' synth " +
                                std::to_string(seconds) +
                                " sine 300:3000 sine 2000:200 vol 0.5 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::vector<unsigned char> bytes = readBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace engine::test
