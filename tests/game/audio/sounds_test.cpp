// The sound registry and its channels on the headless mixer: switches, registration, inert
// managers, loops as passes of "twice through", pause and resume, overlapping effects, the
// global toggle, volumes kept while the music is off, and the game's fourteen sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/display/clip.h"
#include "engine/runtime.h"
#include "game/audio/game_sounds.h"
#include "game/audio/sounds_player.h"

namespace game {
namespace {

// A sound of `ms` milliseconds whose every sample is `level`.
std::shared_ptr<const engine::SoundAsset> tone(const std::string& name, int ms,
                                               std::int16_t level = 8000) {
    return engine::SoundAsset::fromSamples(
        name, std::vector<std::int16_t>(
                  static_cast<std::size_t>(ms) * engine::kMixerRate / 1000 * 2, level));
}

class Sounds : public ::testing::Test {
  protected:
    Sounds()
        : audio({.post = [this](std::function<void()> work) { posted.push_back(std::move(work)); },
                 .reportFailure = {}}),
          sounds(&audio) {}

    // Runs the mixer for `ms` and delivers the end notices it posted, as the frame loop would.
    void advance(int ms) {
        audio.advanceMs(ms);
        while (!posted.empty()) {
            auto work = std::move(posted);
            posted.clear();
            for (auto& w : work) w();
        }
    }
    std::vector<engine::SoundStart> started() { return audio.takeStarted(); }

    std::vector<std::function<void()>> posted;
    engine::HeadlessAudio audio;
    SoundsPlayer sounds;
};

TEST_F(Sounds, UnknownNamesAndSoundlessEntriesAreInert) {
    SoundsManager& unknown = sounds.getSound("Nothing");
    EXPECT_FALSE(sounds.isRegistered("Nothing"));
    unknown.play();
    unknown.loop();
    unknown.setVolume(0.2);
    EXPECT_FALSE(unknown.isPlaying());
    EXPECT_DOUBLE_EQ(unknown.volume(), 1);
    // A second unknown name leaves the first reference usable.
    sounds.getSound("Other").play();
    unknown.stop();

    SoundsManager& silent = sounds.addSound(nullptr, "Missing", false, 0.5);
    silent.play();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_DOUBLE_EQ(silent.volume(), 1);  // no channel: the volume is ignored
    EXPECT_TRUE(started().empty());
    // Names are compared exactly.
    sounds.addSound(tone("Click", 100), "Click", false);
    EXPECT_FALSE(sounds.isRegistered("click"));
}

TEST_F(Sounds, RegisteringTwiceKeepsTheFirstAssetAndKindAndTakesTheVolume) {
    SoundsManager& first = sounds.addSound(tone("A", 100), "Voice", false, 0.5);
    SoundsManager& again = sounds.addSound(tone("B", 100), "Voice", true, 0.25);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(sounds.instanceVector(), std::vector<std::string>{"Voice"});
    EXPECT_FALSE(again.type());
    EXPECT_DOUBLE_EQ(again.volume(), 0.25);
    again.play();
    ASSERT_EQ(started().at(0).asset, "A");
}

TEST_F(Sounds, ALoopPlaysEachPassTwiceThroughAndResumesFromThePausedPosition) {
    SoundsManager& music = sounds.addSound(tone("Music", 1000), "Music", true);
    music.loop();
    auto first = started();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].startMs, 0);
    EXPECT_EQ(first[0].loops, 2);
    advance(1999);
    EXPECT_TRUE(started().empty());
    advance(2);
    auto second = started();
    ASSERT_EQ(second.size(), 1u);  // the end of the pass starts the next one
    EXPECT_EQ(second[0].startMs, 0);
    EXPECT_EQ(second[0].loops, 2);

    advance(300);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isLoop());
    EXPECT_NEAR(music.resumePositionMs(), 299, 2);
    const int paused = music.resumePositionMs();
    music.loop(0, true);
    auto resumed = started();
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].startMs, paused);
    EXPECT_EQ(resumed[0].loops, 2);
    // The stretch from the paused position is heard twice before the loop starts again at 0.
    advance(2 * (1000 - paused) - 5);
    EXPECT_TRUE(started().empty());
    advance(10);
    auto next = started();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].startMs, 0);
}

// The music's passes meet without a gap: at 60 ticks a second the next pass is started up to a
// tick after the last one ended, yet the mix goes on at the very next sample.
TEST_F(Sounds, ALoopsPassesMeetWithoutAGap) {
    SoundsManager& music = sounds.addSound(tone("Music", 1000), "Music", true);
    audio.startCapture();
    music.loop();
    for (int tick = 0; tick < 5 * 60; ++tick) advance(1000 / 60);
    const std::vector<float>& mix = audio.captured();
    for (std::size_t i = 0; i < mix.size(); ++i) ASSERT_NE(mix[i], 0.0f) << "silent sample " << i;
    EXPECT_EQ(started().size(), 3u);  // passes of two seconds each: at 0, 2 and 4 s
    EXPECT_EQ(audio.activeChannels(), 1);
}

TEST_F(Sounds, PauseThenPlayResumesOnlyWhenAsked) {
    SoundsManager& voice = sounds.addSound(tone("Perfect", 1000), "Perfect", false);
    voice.play();
    advance(400);
    voice.pause();
    EXPECT_NEAR(voice.resumePositionMs(), 400, 1);
    started();
    voice.play(true);
    EXPECT_NEAR(started().at(0).startMs, 400, 1);
    voice.pause();
    voice.play();
    EXPECT_EQ(started().at(0).startMs, 0);
    // A play that runs to its end is over.
    advance(1001);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(Sounds, RepeatedEffectsOverlapAndStopSilencesOnlyTheNewest) {
    SoundsManager& click = sounds.addSound(tone("Click", 500), "Click", false);
    click.play();
    advance(100);
    click.play();
    auto starts = started();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(audio.activeChannels(), 2);
    click.stop();
    EXPECT_TRUE(audio.isActive(starts[0].channel));
    EXPECT_FALSE(audio.isActive(starts[1].channel));
    // The first plays on to its end without touching the manager.
    advance(450);
    EXPECT_FALSE(audio.isActive(starts[0].channel));
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(started().empty());
}

TEST_F(Sounds, SwitchesDecideWhatMayStart) {
    SoundsManager& music = sounds.addSound(tone("Music", 1000), "Music", true);
    SoundsManager& voice = sounds.addSound(tone("Fantastic", 1000), "Fantastic", false);
    music.setLoop(true);
    music.play();
    voice.play();
    started();

    // playMusic while the music is on starts no second copy.
    sounds.playMusic();
    EXPECT_TRUE(started().empty());

    // A voice line playing when effects go off is cut and does not come back with them.
    sounds.stopSounds();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(audio.activeChannels(), 1);
    voice.play();
    EXPECT_FALSE(voice.isPlaying());
    sounds.playSounds();
    EXPECT_TRUE(started().empty());

    // Music switched off refuses a start and forgets its looping.
    sounds.stopMusic();
    music.loop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isLoop());
}

// The music button: a clip of two frames, sound on and sound off.
class SoundsWithButton : public Sounds {
  protected:
    SoundsWithButton() {
        symbol.name = "MusicButton";
        symbol.frameCount = 2;
        button = std::make_unique<engine::Clip>(
            engine::ClipInit{.symbol = symbol, .runtime = runtime, .children = runtime});
        click = &sounds.addSound(tone("Click", 200), "Click", false);
        music = &sounds.addSound(tone("Music", 2000), "Music", true, 0.3);
        music->setLoop(true);
        music->play();
        advance(500);
        started();
    }

    engine::SymbolDef symbol;
    engine::Runtime runtime;
    std::unique_ptr<engine::Clip> button;
    SoundsManager* click = nullptr;
    SoundsManager* music = nullptr;
};

TEST_F(SoundsWithButton, TheButtonsFrameDecidesTheDirection) {
    sounds.handleGlobalChange(button.get());
    auto off = started();
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].asset, "Click");  // heard: effects were on
    EXPECT_EQ(button->currentFrame(), 2);
    EXPECT_FALSE(sounds.isMusicPlaying);
    EXPECT_FALSE(sounds.isSoundPlaying);
    EXPECT_FALSE(music->isPlaying());
    const int paused = music->resumePositionMs();
    EXPECT_NEAR(paused, 500, 1);

    advance(1000);
    sounds.handleGlobalChange(button.get());
    auto on = started();
    ASSERT_EQ(on.size(), 1u);  // no click: effects were still off
    EXPECT_EQ(on[0].asset, "Music");
    EXPECT_EQ(on[0].startMs, paused);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_TRUE(sounds.isMusicPlaying && sounds.isSoundPlaying);
}

TEST_F(SoundsWithButton, WithoutAButtonEachSwitchFlipsOnItsOwn) {
    sounds.stopSounds();  // music on, effects off
    sounds.handleGlobalChange();
    EXPECT_FALSE(sounds.isMusicPlaying);
    EXPECT_TRUE(sounds.isSoundPlaying);
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_TRUE(started().empty());  // the click came while effects were off
    sounds.handleGlobalChange();
    EXPECT_TRUE(sounds.isMusicPlaying);
    EXPECT_FALSE(sounds.isSoundPlaying);
    auto starts = started();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].asset, "Click");
    EXPECT_EQ(starts[1].asset, "Music");
}

TEST_F(Sounds, AVolumeSetWhileTheMusicIsOffIsHeardOnceItIsBackOn) {
    const std::int16_t level = 16000;
    SoundsManager& shower = sounds.addSound(tone("Shower", 1000, level), "Shower", true, 0);
    shower.setLoop(true);
    shower.play();
    sounds.stopMusic();
    shower.setVolume(0.5);  // a scene opens the shower while the music is off
    audio.startCapture();
    advance(100);
    EXPECT_EQ(*std::max_element(audio.captured().begin(), audio.captured().end()), 0.0f);
    sounds.playMusic();
    advance(100);
    const float loudest = *std::max_element(audio.captured().begin(), audio.captured().end());
    EXPECT_NEAR(loudest, 0.5f * level / 32768.0f, 1e-4);
}

// An Audio whose every start fails (every channel busy).
class RefusingAudio final : public engine::Audio {
  public:
    std::shared_ptr<const engine::SoundAsset> load(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::SoundAsset> loadByName(const std::string&,
                                                         const std::string&) override {
        return nullptr;
    }
    std::optional<engine::ChannelId> play(const engine::SoundAsset&, int, int,
                                          std::optional<engine::ThenPlay>) override {
        return std::nullopt;
    }
    void stop(engine::ChannelId) override {}
    int positionMs(engine::ChannelId) const override { return 0; }
    void setVolume(engine::ChannelId, double) override { ++volumeCalls; }
    bool isActive(engine::ChannelId) const override { return false; }
    void onEnd(engine::ChannelId, std::function<void()>) override {}
    void stopAll() override {}
    int activeChannels() const override { return 0; }
    std::vector<engine::SoundStart> takeStarted() override { return {}; }
    int volumeCalls = 0;
};

TEST(SoundsWithoutChannels, AFailedStartLeavesTheManagerIdleAndDeafToVolume) {
    RefusingAudio audio;
    SoundsPlayer sounds(&audio);
    SoundsManager& music = sounds.addSound(tone("Music", 100), "Music", true, 0.3);
    EXPECT_DOUBLE_EQ(music.volume(), 0.3);  // the idle channel takes the volume
    music.loop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isLoop());
    music.setVolume(0.9);
    EXPECT_DOUBLE_EQ(music.volume(), 0.3);
}

TEST_F(Sounds, InitMusicRegistersTheFourteenSoundsAndStartsTheLoops) {
    initMusic(sounds, PELLORIA_CONTENT_DIR "/sounds");
    std::vector<std::string> names;
    for (const GameSound& entry : kGameSounds) names.emplace_back(entry.name);
    EXPECT_EQ(sounds.instanceVector(), names);
    for (const GameSound& entry : kGameSounds) {
        SoundsManager& m = sounds.getSound(entry.name);
        EXPECT_TRUE(m.hasSound()) << entry.name;
        EXPECT_EQ(m.type(), entry.music) << entry.name;
        EXPECT_DOUBLE_EQ(m.volume(), entry.volume) << entry.name;
    }
    EXPECT_NE(&sounds.getSound("Shampoo"), &sounds.getSound("Ilikeit"));
    std::vector<std::string> looping;
    for (const engine::SoundStart& s : started()) {
        looping.push_back(s.asset);
        EXPECT_EQ(s.startMs, 0);
        EXPECT_EQ(s.loops, 1);  // started with play; the loop takes over at its end
    }
    std::sort(looping.begin(), looping.end());
    EXPECT_EQ(looping, (std::vector<std::string>{"Music", "Shower"}));
    EXPECT_TRUE(sounds.getSound("Music").isLoop() && sounds.getSound("Shower").isLoop());
}

// The decodes run on threads of their own: each missing asset is still reported once, and its
// sounds stay inert rather than picking up another asset.
TEST(SoundsDecodedAhead, AMissingFolderLeavesEverySoundInertAndReportsEachAssetOnce) {
    std::mutex reportedLock;
    std::vector<std::string> reported;
    engine::HeadlessAudio audio({.post = [](std::function<void()>) {},
                                 .reportFailure =
                                     [&](std::string_view, std::string_view detail) {
                                         const std::lock_guard<std::mutex> hold(reportedLock);
                                         reported.emplace_back(detail);
                                     }});
    SoundsPlayer sounds(&audio);
    GameSoundsAhead ahead(&audio, "no-such-folder");
    initMusic(sounds, ahead);
    for (const GameSound& entry : kGameSounds)
        EXPECT_FALSE(sounds.getSound(entry.name).hasSound()) << entry.name;
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported.size(), kGameSounds.size() - 1);  // "Shampoo" shares "Ilikeit"
    EXPECT_EQ(std::adjacent_find(reported.begin(), reported.end()), reported.end());
    EXPECT_EQ(ahead.take("Music"), nullptr);  // handed over already
}

}  // namespace
}  // namespace game
