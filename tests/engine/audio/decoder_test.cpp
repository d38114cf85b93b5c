// Loading: WAV in several formats, OGG Vorbis, lookup by name, and the failures.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sound_decoder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Emits the lowest byte first and drops whatever lies above `bytes`, so 22050 (0x5622) written as
// two bytes becomes 0x22, 0x56. The shifts make the result independent of the host's byte order.
void putLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The layout writeSineWav gives its file; `bits` sets both the header field and how each sample is
// encoded.
struct WavFormat {
    int channels;
    int rate;
    int bits;  // 8 (unsigned) or 16 (signed)
};

// A 440 Hz sine of `ms` at `amplitude`, the same on every channel.
void writeSineWav(const fs::path& path, WavFormat format, int ms, double amplitude) {
    // Whole frames only: 22050 Hz for 500 ms gives 11025, 8000 Hz gives 4000.
    const int frames = format.rate * ms / 1000;
    const int bytesPerSample = format.bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(frames * format.channels * bytesPerSample);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 for the fmt chunk with
    // its header and 8 for the data chunk's header make 36, then the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // The fmt body is 16 bytes long, and the format tag 1 after it means plain PCM. The fields
    // that follow must keep this order and these widths: channels, rate, bytes per second, bytes
    // per frame, bits.
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, static_cast<std::uint32_t>(format.channels), 2);
    putLe(out, static_cast<std::uint32_t>(format.rate), 4);
    putLe(out, static_cast<std::uint32_t>(format.rate * format.channels * bytesPerSample), 4);
    putLe(out, static_cast<std::uint32_t>(format.channels * bytesPerSample), 2);
    putLe(out, static_cast<std::uint32_t>(format.bits), 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * 440 * i / format.rate);
        for (int c = 0; c < format.channels; ++c) {
            // 8-bit WAV samples are unsigned around 128, so silence is 128 and a value of 0.5
            // becomes 192. 16-bit samples are signed; going through int16_t and then uint16_t
            // keeps the two's complement bits, so -0.5 goes out as 0xC000.
            if (format.bits == 8)
                putLe(out, static_cast<std::uint32_t>(std::lround(128 + v * 127)), 1);
            else
                putLe(out,
                      static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))),
                      2);
        }
    }
}

// Takes the peak in int, so a sample of -32768 counts as 32768 and gives exactly 1.0. An asset
// without samples gives 0.
float peakOfAsset(const SoundAsset& asset) {
    int peak = 0;
    for (std::int16_t s : asset.samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768.0f;
}

// Gives each test a directory of its own and an audio object whose posted calls and failure
// reports land in members the test can inspect.
class SoundLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files.
        dir = fs::temp_directory_path() /
              ("audio_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Binary mode and a std::string keep zero bytes and line ends as given, which the malformed
    // headers below depend on.
    void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir;
    // `posted` and `failures` must stay declared before `audio`: its initializer takes callbacks
    // that hold pointers to them, and the reverse order of destruction keeps both alive until
    // `audio` is gone.
    PostQueue posted;
    Failures failures;
    HeadlessAudio audio{{.post = posted.poster(), .reportFailure = failures.reporter()}};
};

TEST_F(SoundLoadingTest, WavOfAnyLayoutBecomesStereoAtTheMixerRate) {
    const WavFormat formats[] = {
        {.channels = 1, .rate = 22050, .bits = 16},
        {.channels = 2, .rate = 44100, .bits = 16},
        {.channels = 1, .rate = 8000, .bits = 8},
        {.channels = 2, .rate = 48000, .bits = 16},
    };
    for (const WavFormat& format : formats) {
        SCOPED_TRACE(testing::Message() << format.channels << " ch " << format.rate << " Hz "
                                        << format.bits << " bit");
        // Each round overwrites the same file, so the name stays "tone" whatever the format.
        const fs::path path = dir / "tone.wav";
        writeSineWav(path, format, 500, 0.5);
        const auto asset = audio.load(path.string());
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->name(), "tone");
        // 500 ms is 22050 frames at the mixer's rate whatever the source rate; the margin of 64
        // frames leaves room for the resampler's edges.
        EXPECT_NEAR(static_cast<double>(asset->frameCount()), 22050.0, 64.0);
        EXPECT_NEAR(asset->durationMs(), 500, 2);
        EXPECT_NEAR(peakOfAsset(*asset), 0.5f, 0.03f);
        // Samples are interleaved left, right. The writer put the same value on every channel, so
        // each pair must match, whether the source was mono or stereo.
        const auto samples = asset->samples();
        for (std::size_t i = 0; i < samples.size(); i += 2) ASSERT_EQ(samples[i], samples[i + 1]);
    }
    EXPECT_TRUE(failures.reports.empty());
}

// At start the game decodes its sounds side by side; the very first conversions of a process
// race inside SDL unless they are taken in turn. Each child is a fresh process whose sixteen
// threads convert at the same moment.
TEST_F(SoundLoadingTest, FirstConversionsSideBySideAllSucceed) {
    // Mono at 22050 Hz differs from the mixer's format in both channels and rate, so decoding it
    // has to convert.
    const fs::path path = dir / "mono.wav";
    writeSineWav(path, {.channels = 1, .rate = 22050, .bits = 16}, 50, 0.5);
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    for (int child = 0; child < 20; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::atomic<bool> go{false};
            std::atomic<int> failed{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < 16; ++t)
                threads.emplace_back([&] {
                    // Every thread spins here until the flag flips, so that thread start-up time
                    // does not spread the conversions out.
                    while (!go.load()) {
                    }
                    std::string error;
                    if (!decodeSound(bytes, error)) ++failed;
                });
            // Opens the gate once all sixteen threads exist. The child then leaves through _exit
            // with its failure count as the status, which skips TearDown and so leaves the
            // directory to the parent.
            go = true;
            for (std::thread& thread : threads) thread.join();
            ::_exit(failed.load());
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child killed by a signal, as in a crash, has no exit status to read, so that case
        // fails here first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "conversions failed in child " << child;
    }
}

TEST_F(SoundLoadingTest, OggVorbisDecodes) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    const fs::path path = dir / "tone.ogg";
    const std::string command =
        "sox -n -C 3 '" + path.string() + "' synth 0.5 sine 440 vol 0.5 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto asset = audio.load(path.string());
    ASSERT_NE(asset, nullptr);
    // The encoding is lossy, so length and peak get wider margins than the WAV test uses.
    EXPECT_NEAR(asset->durationMs(), 500, 5);
    EXPECT_NEAR(peakOfAsset(*asset), 0.5f, 0.1f);
    EXPECT_TRUE(failures.reports.empty());
}

// A real sound of the game cut short and with bytes changed, everywhere: each variant decodes to
// something or is refused, and under the sanitizers it never touches memory it does not own.
TEST(CorruptOgg, EveryVariantDecodesOrIsRefused) {
    std::ifstream in(std::string(PELLORIA_CONTENT_DIR) + "/sounds/Click.ogg", std::ios::binary);
    const std::vector<unsigned char> good((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // An ifstream that failed to open would yield no bytes at all; this stops the test before it
    // damages an empty buffer.
    ASSERT_GT(good.size(), 200u);
    std::string error;
    // The untouched file must decode, or the refusals counted below would say nothing about the
    // damage.
    ASSERT_TRUE(decodeSound(good, error)) << error;
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bytes = good;
        // One round in three cuts the file short, 100 of the 300; the others overwrite one to
        // eight bytes. Both leave the first four bytes alone, where an Ogg file carries its "OggS"
        // mark.
        if (round % 3 == 0) {
            bytes.resize(std::uniform_int_distribution<std::size_t>(4, good.size() - 1)(random));
        } else {
            std::uniform_int_distribution<std::size_t> at(4, good.size() - 1);
            for (int e = std::uniform_int_distribution<int>(1, 8)(random); e > 0; --e)
                bytes[at(random)] = static_cast<unsigned char>(random());
        }
        refused += !decodeSound(bytes, error);
    }
    // Decoding some damaged variants is fine, but if none were refused the damage would not be
    // reaching the decoder's checks.
    EXPECT_GT(refused, 0);
}

TEST_F(SoundLoadingTest, ACapturedMixReadsBackAsTheSameSound) {
    const auto sine = makeSine("sine", 300, 0.6);
    audio.startCapture();
    audio.play(*sine, 0, 1);
    // Exactly the length of the sine, 13230 frames, so the capture holds neither a cut nor
    // trailing silence and the frame counts can be compared for equality.
    audio.advanceMs(300);
    const fs::path path = dir / "capture.wav";
    ASSERT_TRUE(audio.writeCaptureWav(path.string()));
    const auto back = audio.load(path.string());
    ASSERT_NE(back, nullptr);
    // Must hold before the comparison below, which reads as many samples from the sine as the
    // loaded asset has.
    ASSERT_EQ(back->frameCount(), sine->frameCount());
    EXPECT_TRUE(
        std::equal(back->samples().begin(), back->samples().end(), sine->samples().begin()));
}

TEST_F(SoundLoadingTest, ByNamePrefersOggThenWav) {
    writeSineWav(dir / "Click.wav", {.channels = 1, .rate = 44100, .bits = 16}, 100, 0.5);
    const auto wavOnly = audio.loadByName(dir.string(), "Click");
    ASSERT_NE(wavOnly, nullptr);
    EXPECT_EQ(wavOnly->name(), "Click");
    EXPECT_NEAR(wavOnly->durationMs(), 100, 1);

    // An .ogg beside it wins, even one that is really a WAV inside: the bytes decide the decoder.
    writeSineWav(dir / "Click.ogg", {.channels = 1, .rate = 44100, .bits = 16}, 200, 0.5);
    // The two files differ in length, 100 ms against 200 ms, so the duration tells which one was
    // loaded.
    const auto preferred = audio.loadByName(dir.string(), "Click");
    ASSERT_NE(preferred, nullptr);
    EXPECT_NEAR(preferred->durationMs(), 200, 1);
    EXPECT_TRUE(failures.reports.empty());

    // Only when neither extension exists is there a failure, and it is one report for the name,
    // not one per file tried.
    EXPECT_EQ(audio.loadByName(dir.string(), "Missing"), nullptr);
    ASSERT_EQ(failures.reports.size(), 1u);
    EXPECT_NE(failures.reports[0].find("Missing"), std::string::npos) << failures.reports[0];
}

TEST_F(SoundLoadingTest, UnreadableFilesGiveNullAndOneReport) {
    // The strings with zero bytes pass their length explicitly, since construction from a plain
    // literal would stop at the first zero. Changing such a literal means changing its count too.
    const std::pair<const char*, std::string> files[] = {
        {"empty.wav", ""},
        {"text.wav", "this is not a sound"},
        {"riff.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + "garbage"},
        {"ogg.ogg", std::string("OggS\0\x02", 6) + std::string(200, '\x7f')},
        // A PCM WAV of 131 bytes whose data chunk claims 4 GiB.
        {"huge.wav",
         std::string(
             "RIFF\xa4\x02\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0"
             "data\x80\x02\xff\xff",
             44) +
             std::string(87, '\x10')},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // Cleared for each file, so that the count of one below belongs to this file alone.
        failures.reports.clear();
        const fs::path path = dir / name;
        writeFile(path, bytes);
        EXPECT_EQ(audio.load(path.string()), nullptr);
        ASSERT_EQ(failures.reports.size(), 1u);
        EXPECT_NE(failures.reports[0].find(path.string()), std::string::npos)
            << failures.reports[0];
    }
    failures.reports.clear();
    EXPECT_EQ(audio.load((dir / "absent.ogg").string()), nullptr);
    EXPECT_EQ(failures.reports.size(), 1u);
}

}  // namespace
}  // namespace engine::test
