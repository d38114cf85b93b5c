// Channels on the virtual clock: exact ends and positions, loops, stop, overlap, volume.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/audio/headless_audio.h"

namespace engine::test {
namespace {

// Widens before multiplying, since an int would overflow past about 48 seconds. The division
// truncates: 1 ms is 44 frames, not 44.1.
std::int64_t framesOf(int ms) {
    return static_cast<std::int64_t>(ms) * kMixerRate / 1000;
}

// A constant signal makes sums in the mix easy to predict: 0.25 becomes 8192 in every sample,
// which is exact in both int16 and float. The level must stay below 1, because 32768 does not fit
// a sample.
std::shared_ptr<const SoundAsset> makeLevel(std::string name, int ms, float level) {
    const auto frames = static_cast<std::size_t>(framesOf(ms));
    return SoundAsset::fromSamples(
        std::move(name),
        std::vector<std::int16_t>(frames * 2, static_cast<std::int16_t>(level * 32768)));
}

// Time passes for `audio` only through the advance calls, and notices run only through
// runPosted(), so a test decides separately when a channel ends and when its notice is delivered.
class HeadlessAudioTest : public ::testing::Test {
  protected:
    // Plays and counts the channel's end notices in `ends`.
    ChannelId playCounted(const SoundAsset& asset, int startMs, int loops, int& ends) {
        const auto channel = audio.play(asset, startMs, loops);
        EXPECT_TRUE(channel.has_value());
        // The notice holds a reference to the caller's counter, so the counter has to outlive
        // every later runPosted() that could deliver it.
        audio.onEnd(*channel, [&ends] { ++ends; });
        return *channel;
    }

    // Keep the queue and the collector ahead of `audio`, which is built from callbacks pointing at
    // them and has to be destroyed before them.
    PostQueue posted;
    Failures failures;
    HeadlessAudio audio{{.post = posted.poster(), .reportFailure = failures.reporter()}};
    std::shared_ptr<const SoundAsset> second = makeSine("second", 1000, 0.5);
};

// The expected end is (1000 - start) * loops in milliseconds, with the start raised to at least 0
// and the loops to at least 1.
struct EndCase {
    int startMs;
    int loops;
    int endsAfterMs;
};

TEST_F(HeadlessAudioTest, EndsExactlyAfterItsStretchTimesItsLoops) {
    // The 999 ms row also pins the rounding of starts. Its end is due after framesOf(3), 132
    // frames, which is three passes of 44, so the start has to be frame 44056; framesOf(999) would
    // give 44055 and passes of 45.
    const EndCase cases[] = {
        {.startMs = 250, .loops = 1, .endsAfterMs = 750},
        {.startMs = 250, .loops = 2, .endsAfterMs = 1500},
        {.startMs = 0, .loops = 1, .endsAfterMs = 1000},
        {.startMs = 0, .loops = 0, .endsAfterMs = 1000},    // fewer than one pass counts as one
        {.startMs = -40, .loops = 1, .endsAfterMs = 1000},  // a negative start is the beginning
        {.startMs = 999, .loops = 3, .endsAfterMs = 3},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
        int ends = 0;
        const ChannelId channel = playCounted(*second, c.startMs, c.loops, ends);
        // Stops one frame short of the end, at 33074 of 33075 frames for the first case, so an end
        // that came a single frame early would show.
        audio.advanceFrames(framesOf(c.endsAfterMs) - 1);
        posted.runPosted();
        EXPECT_TRUE(audio.isActive(channel));
        EXPECT_EQ(ends, 0);
        audio.advanceFrames(1);
        EXPECT_FALSE(audio.isActive(channel));
        EXPECT_EQ(ends, 0) << "the notice runs on the frame loop, not inside advance";
        posted.runPosted();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(audio.activeChannels(), 0);
        // Runs well past the end to catch a second notice. The channel is gone by then, so the
        // next case starts with nothing playing.
        audio.advanceMs(2000);
        posted.runPosted();
        EXPECT_EQ(ends, 1) << "one notice per channel";
    }
}

TEST_F(HeadlessAudioTest, EndsOnTheTickItFallsDue) {
    int ends = 0;
    playCounted(*second, 250, 2, ends);
    // Two passes of 750 ms are 1500 ms, or 90 ticks of 1/60 s, each 735 frames. The tick length is
    // not exact as a double, so a clock that dropped fractions of a frame would deliver on tick 91
    // instead.
    for (int tick = 1; tick <= 90; ++tick) {
        audio.advanceMs(1000.0 / 60);
        posted.runPosted();
        ASSERT_EQ(ends, tick == 90 ? 1 : 0) << "tick " << tick;
    }
}

TEST_F(HeadlessAudioTest, PositionIsWithinTheAssetOnEveryPass) {
    const ChannelId channel = *audio.play(*second, 250, 2);
    // Each pass returns to the start at 250, not to 0: 749 ms in, the position is 999, and one
    // millisecond later it is 250 again. At 1500 both passes are done and the position rests at
    // the asset's end, 1000.
    const std::pair<int, int> elapsedToPosition[] = {
        {0, 250}, {500, 750}, {749, 999}, {750, 250}, {1000, 500}, {1499, 999}, {1500, 1000},
    };
    int elapsed = 0;
    for (const auto& [at, position] : elapsedToPosition) {
        // The table holds absolute times, so each step advances only by the difference from the
        // row before.
        audio.advanceMs(at - elapsed);
        elapsed = at;
        EXPECT_EQ(audio.positionMs(channel), position) << "after " << at << " ms";
    }
    EXPECT_FALSE(audio.isActive(channel));
    // A default ChannelId names no channel; asking for its position is allowed and gives 0.
    EXPECT_EQ(audio.positionMs(ChannelId{}), 0);
}

TEST_F(HeadlessAudioTest, PositionReadRightAfterAStartIsThatStart) {
    // Most of these starts fall between frames: 333 ms is 14685.3 frames. Truncating on the way to
    // frames and again on the way back would read 332.
    for (int startMs : {0, 1, 333, 517, 998}) {
        const ChannelId channel = *audio.play(*second, startMs, 1);
        EXPECT_EQ(audio.positionMs(channel), startMs);
        audio.stop(channel);
        EXPECT_EQ(audio.positionMs(channel), startMs) << "a stopped channel keeps its position";
    }
}

TEST_F(HeadlessAudioTest, OverlappingChannelsSumAndStopSilencesOnlyOne) {
    const auto level = makeLevel("level", 1000, 0.25f);
    int firstEnds = 0;
    int secondEnds = 0;
    audio.startCapture();
    const ChannelId first = playCounted(*level, 0, 1, firstEnds);
    audio.advanceMs(100);
    const ChannelId again = playCounted(*level, 0, 1, secondEnds);
    audio.advanceMs(100);
    // Two channels of 0.25 add up to 0.5. The last captured sample is enough to check, since the
    // level is the same in every frame.
    EXPECT_FLOAT_EQ(audio.captured().back(), 0.5f);
    EXPECT_EQ(audio.positionMs(first), 200);
    EXPECT_EQ(audio.positionMs(again), 100);

    audio.stop(first);
    audio.advanceMs(100);
    EXPECT_FLOAT_EQ(audio.captured().back(), 0.25f);
    EXPECT_FALSE(audio.isActive(first));
    EXPECT_TRUE(audio.isActive(again));

    // The clock goes from 300 to 1150 ms. The second channel started at 100 and ends at 1100, so
    // the last captured sample lies in the silence after it.
    audio.advanceMs(850);
    posted.runPosted();
    EXPECT_EQ(firstEnds, 0) << "a stopped channel never delivers its end";
    EXPECT_EQ(secondEnds, 1);
    EXPECT_FLOAT_EQ(audio.captured().back(), 0.0f);
}

TEST_F(HeadlessAudioTest, StopBetweenTheEndAndItsDeliveryDropsTheNotice) {
    int ends = 0;
    const ChannelId channel = playCounted(*second, 900, 1, ends);
    // Starting at 900 leaves 100 ms, so the channel has ended here while its notice has not run. A
    // stop in that gap must still cancel it.
    audio.advanceMs(100);
    audio.stop(channel);
    posted.runPosted();
    EXPECT_EQ(ends, 0);
}

TEST_F(HeadlessAudioTest, StopAllSilencesEveryChannelWithoutNotices) {
    int ends = 0;
    playCounted(*second, 0, 1, ends);
    playCounted(*second, 500, 1, ends);
    audio.stopAll();
    EXPECT_EQ(audio.activeChannels(), 0);
    // Longer than either channel had left, 1000 and 500 ms, so an end that survived stopAll would
    // have fallen due.
    audio.advanceMs(2000);
    posted.runPosted();
    EXPECT_EQ(ends, 0);
}

TEST_F(HeadlessAudioTest, NoticesComeInTheOrderTheChannelsEnded) {
    std::vector<std::string> order;
    const auto longer = makeSine("longer", 300, 0.1);
    const auto shorter = makeSine("shorter", 200, 0.1);
    audio.onEnd(*audio.play(*longer, 0, 1), [&] { order.push_back("longer"); });
    audio.onEnd(*audio.play(*shorter, 0, 1), [&] { order.push_back("shorter"); });
    // Both ends fall inside this one advance, and the channel started first ends last. The order
    // must therefore follow the end times, 200 before 300 ms, and not the order of the starts.
    audio.advanceMs(500);
    posted.runPosted();
    EXPECT_EQ(order, (std::vector<std::string>{"shorter", "longer"}));
}

// The game's loops chain passes: each notice starts the next pass on a new channel.
TEST_F(HeadlessAudioTest, ANoticeMayStartTheNextPass) {
    std::vector<int> endedAtMs;
    int elapsedMs = 0;
    // The function refers to itself by reference, so it must live as long as notices can run. The
    // size check ends the chain after three entries.
    std::function<void()> nextPass = [&] {
        endedAtMs.push_back(elapsedMs);
        if (endedAtMs.size() < 3) audio.onEnd(*audio.play(*second, 250, 2), nextPass);
    };
    audio.onEnd(*audio.play(*second, 500, 2), nextPass);
    while (elapsedMs < 5000) {
        // Counted before the advance, so a notice delivered in this step records the time at the
        // step's end. The first pass takes 2 * 500 ms and the later ones 2 * 750, hence 1000, 2500
        // and 4000.
        elapsedMs += 10;
        audio.advanceMs(10);
        posted.runPosted();
    }
    EXPECT_EQ(endedAtMs, (std::vector<int>{1000, 2500, 4000}));
}

TEST_F(HeadlessAudioTest, VolumeScalesTheMix) {
    const auto sine = makeSine("sine", 1000, 0.8);
    // Volumes outside 0 to 1 are clamped: 1.7 plays like 1.0 and -0.3 is silent. In between, the
    // peak is 0.8 times the volume.
    const std::pair<double, float> volumeToPeak[] = {
        {1.0, 0.8f}, {0.5, 0.4f}, {0.3, 0.24f}, {0.0, 0.0f}, {1.7, 0.8f}, {-0.3, 0.0f},
    };
    for (const auto& [volume, peak] : volumeToPeak) {
        // Each round needs a fresh capture, or the 0.8 peak of the first would hide the quieter
        // ones. The default 441 Hz sine has 100 frames per cycle, so a sample falls right on the
        // crest and the tight tolerance holds.
        audio.startCapture();
        const ChannelId channel = *audio.play(*sine, 0, 1);
        audio.setVolume(channel, volume);
        audio.advanceMs(200);
        EXPECT_NEAR(peakOf(audio.captured()), peak, 1e-3) << "volume " << volume;
        audio.stop(channel);
    }
}

TEST_F(HeadlessAudioTest, VolumeChangesApplyFromThenOn) {
    const auto sine = makeSine("sine", 1000, 0.8);
    audio.startCapture();
    const ChannelId channel = *audio.play(*sine, 0, 1);
    audio.advanceMs(100);
    audio.setVolume(channel, 0.25);
    audio.advanceMs(100);
    // The capture is 200 ms of interleaved samples, 17640 floats, so the halfway index 8820 is
    // frame 4410, exactly where the volume changed from 1 to 0.25.
    const std::size_t half = audio.captured().size() / 2;
    EXPECT_NEAR(peakOf(audio.captured(), 0, half), 0.8f, 1e-3);
    EXPECT_NEAR(peakOf(audio.captured(), half), 0.2f, 1e-3);
}

TEST_F(HeadlessAudioTest, NoChannelWhenAllAreBusyOrTheStartIsAtTheEnd) {
    // A start equal to the length leaves no frame to play, so play gives no channel. An asset
    // without samples is the same case at start 0.
    EXPECT_FALSE(audio.play(*second, 1000, 1));
    EXPECT_FALSE(audio.play(*second, 5000, 1));
    EXPECT_FALSE(audio.play(*SoundAsset::fromSamples("empty", {}), 0, 1));

    std::vector<ChannelId> channels;
    // Fills all 32 channels; the next play is refused and must not push out one that is sounding.
    for (int i = 0; i < 32; ++i) channels.push_back(*audio.play(*second, 0, 1));
    EXPECT_FALSE(audio.play(*second, 0, 1));
    EXPECT_EQ(audio.activeChannels(), 32);

    // Stopping one channel makes room for another, but the newcomer gets a different id, so a
    // caller still holding the old one cannot reach it by mistake.
    audio.stop(channels[7]);
    const auto reused = audio.play(*second, 0, 1);
    ASSERT_TRUE(reused);
    for (ChannelId channel : channels) EXPECT_NE(*reused, channel) << "ids are never reused";
    EXPECT_FALSE(audio.isActive(channels[7]));
}

TEST_F(HeadlessAudioTest, AChannelKeepsItsAssetAlive) {
    auto sine = makeSine("sine", 500, 0.5);
    audio.startCapture();
    audio.play(*sine, 0, 1);
    // Drops the test's only reference while the channel is still sounding; the mix below needs the
    // samples to be alive.
    sine.reset();
    audio.advanceMs(100);
    EXPECT_NEAR(peakOf(audio.captured()), 0.5f, 1e-3);
}

TEST_F(HeadlessAudioTest, RecordsEachStartUntilRead) {
    audio.play(*second, 0, 1);
    audio.play(*second, 250, 2);
    audio.play(*second, 1000, 1);  // past the end: nothing starts
    // Reading also empties the list, which is why the second call at the end finds nothing.
    const std::vector<SoundStart> started = audio.takeStarted();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].asset, "second");
    EXPECT_EQ(started[1].startMs, 250);
    EXPECT_EQ(started[1].loops, 2);
    EXPECT_TRUE(audio.isActive(started[1].channel));
    EXPECT_TRUE(audio.takeStarted().empty());
}

// Frame k of the ramp holds k + 1 on the left and -(k + 1) on the right: every frame differs, so
// a gap, a repeat or a skip at a seam shows in the mix.
std::shared_ptr<const SoundAsset> makeRamp(std::string name, std::size_t frames) {
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t k = 0; k < frames; ++k) {
        // Counting from 1 keeps frame 0 distinct from silence. The values must fit int16_t, so a
        // ramp can hold at most 32767 frames.
        samples[2 * k] = static_cast<std::int16_t>(k + 1);
        samples[2 * k + 1] = static_cast<std::int16_t>(-static_cast<int>(k + 1));
    }
    return SoundAsset::fromSamples(std::move(name), std::move(samples));
}

// The frame the ramp holds at a captured frame, or -1 for anything that is not a ramp frame.
long rampFrameAt(const std::vector<float>& mix, std::size_t frame) {
    // Undoes the mixer's scaling to floats: a captured 5/32768 on the left becomes 5 again, which
    // is frame 4. Two ramps sounding together also give an opposite pair, so an overlap shows only
    // as a wrong frame number, not as -1.
    const long left = std::lround(mix[2 * frame] * 32768.0f);
    const long right = std::lround(mix[2 * frame + 1] * 32768.0f);
    return left > 0 && right == -left ? left - 1 : -1;
}

// `name` becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct SeamCase {
    const char* name;
    int firstStartMs;  // the first pass may begin elsewhere (a resume)
    int tickMs;        // the frame loop's step, which delivers the notices
};

class SeamlessLoop : public HeadlessAudioTest, public ::testing::WithParamInterface<SeamCase> {};

// A loop chained by its end notices, as the game's music is: each notice starts the next pass,
// which takes over the successor the mixer began at the end sample.
TEST_P(SeamlessLoop, PassesFollowEachOtherSampleBySample) {
    const SeamCase seam = GetParam();
    constexpr std::size_t kFrames = 4410;  // 100 ms
    const auto ramp = makeRamp("ramp", kFrames);
    // The start and loops match those of the play call in nextPass, so the successor already
    // sounding is the very pass that call asks for.
    const ThenPlay then{.startMs = 0, .loops = 2};
    int notices = 0;
    // Runs from runPosted(), after the mixer has passed the end. By passing `then` again, each
    // pass has its own successor ready before its notice is due. The function holds itself by
    // reference and must outlive the loop below.
    std::function<void()> nextPass = [&] {
        ++notices;
        const auto channel = audio.play(*ramp, 0, 2, then);
        ASSERT_TRUE(channel);
        audio.onEnd(*channel, nextPass);
    };
    audio.startCapture();
    audio.onEnd(*audio.play(*ramp, seam.firstStartMs, 2, then), nextPass);
    for (int ms = 0; ms < 1000; ms += seam.tickMs) {
        audio.advanceMs(seam.tickMs);
        posted.runPosted();
    }
    const std::vector<float>& mix = audio.captured();
    // The first pass plays its stretch twice through; every later pass starts at 0.
    const auto firstFrame = static_cast<long>(framesOf(seam.firstStartMs));
    // For a resume at 30 ms the first stretch is frames 1323 to 4409, played twice, 6174 frames or
    // 140 ms. Only after that do passes cover the whole ramp.
    std::vector<long> expected;
    for (int repeat = 0; repeat < 2; ++repeat)
        for (long k = firstFrame; k < static_cast<long>(kFrames); ++k) expected.push_back(k);
    // Appends whole ramps until the capture is covered; running past its end does no harm, since
    // the comparison stops at the mix's length.
    while (expected.size() < mix.size() / 2)
        for (long k = 0; k < static_cast<long>(kFrames); ++k) expected.push_back(k);
    for (std::size_t frame = 0; frame < mix.size() / 2; ++frame)
        ASSERT_EQ(rampFrameAt(mix, frame), expected[frame]) << "at mix frame " << frame;
    // A full pass lasts 200 ms, so a second holds about five ends. The bound makes sure that
    // several seams were really crossed.
    EXPECT_GE(notices, 4);
    // One recorded start per pass, as before: the taken-over successors count as the starts.
    EXPECT_EQ(static_cast<int>(audio.takeStarted().size()), notices + 1);
    // Just the current pass remains; a successor started besides the one taken over would count as
    // a second channel.
    EXPECT_EQ(audio.activeChannels(), 1);
}

// The cases vary where the first end falls, 200 ms or 140 ms in, and how much is mixed between
// deliveries. The lambda at the end replaces the numeric suffix of each test with the case's name.
INSTANTIATE_TEST_SUITE_P(Seams, SeamlessLoop,
                         ::testing::Values(SeamCase{"fromTheStart", 0, 10},
                                           SeamCase{"afterAResume", 30, 10},
                                           SeamCase{"longTicks", 0, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessAudioTest, ASuccessorNobodyTakesOverFallsSilentOnceTheNoticeHasRun) {
    const auto ramp = makeRamp("ramp", 4410);
    int notices = 0;
    audio.startCapture();
    audio.onEnd(*audio.play(*ramp, 0, 1, ThenPlay{}), [&] { ++notices; });
    audio.advanceMs(105);  // the successor plays the 5 ms past the end
    // The first channel ended at 100 ms, so the one still active is its successor.
    EXPECT_EQ(audio.activeChannels(), 1);
    // The notice starts nothing, and once it has returned nobody can claim the successor any more,
    // so it is dropped.
    posted.runPosted();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(audio.activeChannels(), 0);
    // Marks where the capture stands now, so the peak below covers only what is mixed after the
    // notice ran.
    const std::size_t silentFrom = audio.captured().size();
    audio.advanceMs(50);
    EXPECT_EQ(peakOf(audio.captured(), silentFrom), 0.0f);
}

TEST_F(HeadlessAudioTest, StoppingAnEndedChannelBeforeItsNoticeSilencesItsSuccessor) {
    const auto ramp = makeRamp("ramp", 4410);
    int notices = 0;
    const ChannelId channel = *audio.play(*ramp, 0, 1, ThenPlay{});
    audio.onEnd(channel, [&] { ++notices; });
    audio.advanceMs(105);
    // The test knows only the ended channel's id. Stopping by that id has to cancel the pending
    // notice and also silence the successor, which has been playing for 5 ms.
    audio.stop(channel);
    EXPECT_EQ(audio.activeChannels(), 0);
    posted.runPosted();
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(audio.activeChannels(), 0);
}

}  // namespace
}  // namespace engine::test
