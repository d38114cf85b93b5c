// The device backend: opens on SDL's dummy driver, and runs silent when no driver opens.

#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_fixture.h"
#include "engine/audio/sound_decoder.h"

namespace engine::test {
namespace {

// Runs the frame loop's queue until `done` or a generous limit (this is not a timing check).
template <typename Done>
bool pumpUntil(PostQueue& posted, Done done) {
    // The deadline is on the steady clock, so a change of the system time can neither cut the wait
    // short nor stretch it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        // A timeout returns false, so the caller's assertion fails instead of the test hanging.
        // `done` is read again after each run of the queue, before the deadline is.
        if (std::chrono::steady_clock::now() > limit) return false;
        posted.runPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Both the dummy-driver and the silent test run this, so the two modes are held to the same end
// behaviour. An ASSERT that fails here leaves only this helper, not the calling test.
void playsToItsEnd(SdlAudio& audio, PostQueue& posted) {
    const auto sine = makeSine("sine", 150, 0.5);
    const auto channel = audio.play(*sine, 0, 2);
    ASSERT_TRUE(channel);
    int ends = 0;
    const auto caller = std::this_thread::get_id();
    bool onFrameLoop = true;
    audio.onEnd(*channel, [&] {
        // Plain variables are enough for the captures as long as the notice runs on this thread,
        // inside `runPosted`; `onFrameLoop` checks just that.
        ++ends;
        onFrameLoop = std::this_thread::get_id() == caller;
    });
    const auto other = audio.play(*sine, 0, 1);
    ASSERT_TRUE(other);
    // This channel is stopped early and has no end notice. It must still leave the active count,
    // which is read as 0 at the end.
    audio.stop(*other);
    ASSERT_TRUE(pumpUntil(posted, [&] { return ends > 0; }));
    EXPECT_FALSE(audio.isActive(*channel));
    // The position is within the sound, not the total time played: two passes of 150 ms last 300
    // ms, yet an ended channel reads 150.
    EXPECT_EQ(audio.positionMs(*channel), 150);
    EXPECT_TRUE(onFrameLoop) << "end notices run on the frame loop";
    // One more run of the queue would deliver a second notice if the end had been posted twice.
    posted.runPosted();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(audio.activeChannels(), 0);
}

TEST(SdlAudioTest, OpensOnTheDummyDriverAndDeliversEnds) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PostQueue posted;
    Failures failures;
    SdlAudio audio({.post = posted.poster(), .reportFailure = failures.reporter()});
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_TRUE(failures.reports.empty());
    playsToItsEnd(audio, posted);
}

TEST(SdlAudioTest, RunsSilentWithoutADriverAndStillDeliversEnds) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    PostQueue posted;
    Failures failures;
    SdlAudio audio({.post = posted.poster(), .reportFailure = failures.reporter()});
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(failures.reports.size(), 1u);
    playsToItsEnd(audio, posted);
}

// A streamed sound on the device: the feeder decodes beside the callback, and a stop while both
// run lets the stream go safely.
TEST(SdlAudioTest, AStreamedSoundPlaysToItsEndOnTheDevice) {
    const std::vector<unsigned char> bytes = makeSweepOgg(0.4);
    if (bytes.empty()) GTEST_SKIP() << "sox is not installed";
    std::string error;
    // Decoding is called directly because `load` keeps only long sounds encoded; at 0.4 s this one
    // would come back decoded whole.
    const auto sweep = decodeSoundStreamed(bytes, "sweep", error);
    ASSERT_TRUE(sweep && sweep->isStreamed()) << error;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PostQueue posted;
    SdlAudio audio({.post = posted.poster(), .reportFailure = {}});
    const auto channel = audio.play(*sweep, 0, 2);
    // Starting 100 ms into a 400 ms sound leaves about 300 ms of the first pass alone, so the stop
    // after 50 ms lands while both streams are playing.
    const auto stopped = audio.play(*sweep, 100, 3);
    ASSERT_TRUE(channel && stopped);
    int ends = 0;
    audio.onEnd(*channel, [&] { ++ends; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.stop(*stopped);
    ASSERT_TRUE(pumpUntil(posted, [&] { return ends > 0; }));
    EXPECT_EQ(audio.positionMs(*channel), sweep->durationMs());
    EXPECT_EQ(audio.activeChannels(), 0);
}

TEST(SdlAudioTest, ANoticePostedAfterTheBackendIsGoneDoesNothing) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    PostQueue posted;
    // The counter and the queue live outside the inner block, because the callback refers to
    // `ends` and the queue is run after the backend is destroyed.
    int ends = 0;
    {
        SdlAudio audio({.post = posted.poster(), .reportFailure = {}});
        const auto sine = makeSine("sine", 20, 0.5);
        audio.onEnd(*audio.play(*sine, 0, 1), [&] { ++ends; });
        // A 20 ms sound has ample time to end here, but the queue is not run, so a notice posted
        // meanwhile is still waiting when the backend goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    posted.runPosted();
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace engine::test
