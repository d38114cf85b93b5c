// Sounds decoded as they play: the mix of a streamed asset is the mix of the same file decoded
// whole, across seams, resumes, volume and stops, and a stream that falls behind keeps time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_stream.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

struct Pair {
    std::shared_ptr<const SoundAsset> whole, streamed;
};

Pair decodeBoth(const std::vector<unsigned char>& bytes) {
    std::string error;
    auto samples = decodeSound(bytes, error);
    EXPECT_TRUE(samples) << error;
    if (!samples) return {};
    Pair pair{.whole = SoundAsset::fromSamples("sound", std::move(*samples)),
              .streamed = decodeSoundStreamed(bytes, "sound", error)};
    EXPECT_TRUE(pair.streamed && pair.streamed->isStreamed()) << error;
    EXPECT_TRUE(pair.streamed && pair.streamed->samples().empty());
    if (pair.streamed) {
        EXPECT_EQ(pair.streamed->frameCount(), pair.whole->frameCount());
    }
    return pair;
}

// Plays `asset` as the game plays its music, on the virtual clock at 60 ticks a second: a first
// pass once, then passes of the loop stretch, each chained by the end notice of the one before,
// with a volume change, a pause and a resume on the way. The whole mix and every position read.
struct Played {
    std::vector<float> mix;
    std::vector<int> positions;
};

// The mix is kept from tick `heardFrom` on: a stream not heard before need not have decoded it.
Played playAsTheGameDoes(const SoundAsset& asset, int firstStartMs, int loopStartMs,
                         int heardFrom = 0) {
    PostQueue posted;
    HeadlessAudio audio({.post = posted.poster(), .reportFailure = {}});
    const ThenPlay then{.startMs = loopStartMs, .loops = 2};
    std::optional<ChannelId> current;
    std::function<void()> nextPass = [&] {
        current = audio.play(asset, loopStartMs, 2, then);
        if (current) audio.onEnd(*current, nextPass);
    };
    if (heardFrom == 0) audio.startCapture();
    current = audio.play(asset, firstStartMs, 1);
    if (!current) return {};
    audio.onEnd(*current, nextPass);

    const int spanMs = asset.durationMs() - loopStartMs;
    const int ticks = (5 * spanMs + 400) * 60 / 1000;
    int pausedAt = 0;
    Played played;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick == spanMs * 60 / 1000 / 3) audio.setVolume(*current, 0.5);
        if (tick == 3 * spanMs * 60 / 1000 / 2) {
            pausedAt = audio.positionMs(*current);
            audio.stop(*current);
        }
        if (tick == (3 * spanMs / 2 + 100) * 60 / 1000) {
            current = audio.play(asset, pausedAt, 2, then);
            if (current) audio.onEnd(*current, nextPass);
        }
        if (tick == heardFrom && tick > 0) audio.startCapture();
        audio.advanceMs(1000.0 / 60);
        posted.runPosted();
        played.positions.push_back(current ? audio.positionMs(*current) : -1);
    }
    audio.stopAll();
    played.mix = audio.captured();
    return played;
}

struct LoopCase {
    const char* name;
    double seconds;     // of a sweep made for the test; 0 for the game's own music
    int firstStartMs;   // where the first pass begins
    int loopStartMs;    // where the loop's passes begin
    int heardFrom = 0;  // the tick the mix is kept from
};

class StreamedLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(StreamedLoop, MixesTheSameSamplesAsTheWholeDecode) {
    const LoopCase loop = GetParam();
    const std::vector<unsigned char> bytes =
        loop.seconds > 0 ? makeSweepOgg(loop.seconds)
                         : readBytes(fs::path(PELLORIA_CONTENT_DIR) / "sounds" / "Music.ogg");
    if (bytes.empty()) GTEST_SKIP() << "sox is not installed";
    const Pair sound = decodeBoth(bytes);
    ASSERT_TRUE(sound.whole && sound.streamed);
    const Played whole = playAsTheGameDoes(*sound.whole, loop.firstStartMs, loop.loopStartMs);
    const Played streamed = playAsTheGameDoes(*sound.streamed, loop.firstStartMs, loop.loopStartMs);
    ASSERT_EQ(streamed.mix.size(), whole.mix.size());
    EXPECT_GT(peakOf(whole.mix), 0.1f);
    for (std::size_t i = 0; i < whole.mix.size(); ++i)
        ASSERT_EQ(streamed.mix[i], whole.mix[i]) << "at mix frame " << i / 2;
    EXPECT_EQ(streamed.positions, whole.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Seams, StreamedLoop,
    ::testing::Values(LoopCase{"shorterThanTheRing", 0.2, 0, 0},  // 8820 frames
                      LoopCase{"longerThanTheRing", 1.5, 0, 0},   // 66150 frames
                      LoopCase{"loopingFromMidStretch", 1.5, 300, 700},
                      LoopCase{"heardFromMidPass", 1.5, 0, 0, 50},
                      // The last 1.6 s of the music run into its stretch from 35 s.
                      LoopCase{"theGamesMusic", 0, 35000, 35000}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames the whole decode holds from `from`, times `gain`, as the mixer adds them.
std::vector<float> wholeFrames(const SoundAsset& whole, std::size_t from, std::size_t frames,
                               float gain) {
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = whole.samples()[from * 2 + i] * gain;
    return out;
}

// Where the reader outruns the filler (a feeder starved of the processor), the frames it missed
// play as silence and the stream goes on at the frame the clock has reached, not where it
// stopped; and a plan that ends stops the stream.
TEST(SoundStreamTest, FallingBehindCostsSilenceNotTime) {
    const std::vector<unsigned char> bytes = makeSweepOgg(1.0);
    if (bytes.empty()) GTEST_SKIP() << "sox is not installed";
    const Pair sound = decodeBoth(bytes);
    ASSERT_TRUE(sound.whole && sound.streamed);
    const std::size_t frames = sound.whole->frameCount();
    const float gain = 1 / 32768.0f;
    const auto stream = SoundStream::open(sound.streamed, {.start = 1000, .passes = 1});
    ASSERT_TRUE(stream);

    stream->fill(500);
    std::vector<float> out(3000 * 2, 0.0f);
    stream->mix(out.data(), 3000, gain);
    const std::vector<float> ready = wholeFrames(*sound.whole, 1000, 500, gain);
    EXPECT_TRUE(std::equal(ready.begin(), ready.end(), out.begin()));
    EXPECT_EQ(peakOf(out, 500 * 2), 0.0f);

    stream->fill();
    std::vector<float> later(2000 * 2, 0.0f);
    stream->mix(later.data(), 2000, gain);
    EXPECT_EQ(later, wholeFrames(*sound.whole, 4000, 2000, gain));

    // The rest of the single pass, then nothing more is decoded.
    const std::size_t rest = frames - 6000;
    std::vector<float> tail(rest * 2, 0.0f);
    for (std::size_t done = 0; done < rest;) {
        const std::size_t piece = std::min<std::size_t>(rest - done, 4096);
        stream->fill(piece);
        stream->mix(tail.data() + done * 2, piece, gain);
        done += piece;
    }
    EXPECT_EQ(tail, wholeFrames(*sound.whole, 6000, rest, gain));
    stream->fill();
    std::vector<float> past(1000 * 2, 0.0f);
    stream->mix(past.data(), 1000, gain);
    EXPECT_EQ(peakOf(past), 0.0f);
}

struct KeptCase {
    const char* name;
    const char* format;  // sox output options
    double seconds;
    bool streamed;
};

// Only long sounds already at the mixer's rate and channels are kept encoded: anything else
// needs a conversion that only a whole decode gives exactly.
TEST(SoundStreamTest, OnlyLongSoundsAtTheMixersFormatAreKeptEncoded) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const KeptCase cases[] = {
        {"long stereo", "-r 44100 -c 2", 9, true},
        {"long mono", "-r 44100 -c 1", 9, false},
        {"long at 22050", "-r 22050 -c 2", 9, false},
        {"short stereo", "-r 44100 -c 2", 2, false},
    };
    PostQueue posted;
    Failures failures;
    HeadlessAudio audio({.post = posted.poster(), .reportFailure = failures.reporter()});
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path =
            fs::temp_directory_path() / ("stream_test_" + std::to_string(::getpid()) + ".ogg");
        const std::string command = std::string("sox -n -C 0 ") + c.format + " '" + path.string() +
                                    "' synth " + std::to_string(c.seconds) +
                                    " sine 440 vol 0.5 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const auto asset = audio.load(path.string());
        fs::remove(path);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->isStreamed(), c.streamed);
        EXPECT_NEAR(asset->durationMs(), c.seconds * 1000, 5);
    }
    EXPECT_TRUE(failures.reports.empty());
}

// Broken data in a long sound is found at load, as in a sound decoded whole, not in play.
TEST(SoundStreamTest, BrokenDataIsRefusedAtLoadOrPlaysAsTheWholeDecode) {
    std::vector<unsigned char> good = makeSweepOgg(0.5);
    if (good.empty()) GTEST_SKIP() << "sox is not installed";
    std::mt19937 random(11);
    int refused = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<unsigned char> bytes = good;
        std::uniform_int_distribution<std::size_t> at(good.size() / 3, good.size() - 1);
        if (round % 3 == 0) {
            bytes.resize(at(random));
        } else {
            for (int e = 0; e < 4; ++e) bytes[at(random)] = static_cast<unsigned char>(random());
        }
        std::string error;
        const auto whole = decodeSound(bytes, error);
        const auto streamed = decodeSoundStreamed(bytes, "sound", error);
        ASSERT_EQ(streamed != nullptr, whole.has_value()) << "round " << round;
        if (!streamed) {
            ++refused;
            continue;
        }
        // Past the checks a stream plays in full; under the sanitizers, within its own memory.
        ASSERT_EQ(streamed->frameCount(), whole->size() / 2);
        EXPECT_EQ(playAsTheGameDoes(*streamed, 0, 0).mix.size(),
                  playAsTheGameDoes(*SoundAsset::fromSamples("sound", *whole), 0, 0).mix.size());
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace engine::test
