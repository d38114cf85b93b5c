// The scene host: the splash, the back key and the exit prompt, the pop-ups that scene changes
// hide, the replay relay, the pause of sound in the background, and the stretch to the screen.

#include "engine/anim/timers.h"
#include "engine/input/input.h"
#include "game/app/main_clip.h"
#include "game/audio/game_sounds.h"
#include "shell_game.h"

namespace game::test {
namespace {

using engine::Key;

class Host : public ShellGame {};

// The waits add up to 8.9 seconds with no host and 9.1 seconds with one, so the splash has to end
// between the two. A change to its length has to be followed here.
TEST_F(Host, DuringTheSplashNothingSoundsAndTheBackKeyKeepsItsDefault) {
    boot();
    seconds(2);
    driver().keyTap(Key::Back);
    // One tap is a press and a release, and both are left to the platform while no host exists to
    // handle them.
    ASSERT_EQ(game->backend().backDefaults().size(), 2u);
    EXPECT_TRUE(game->backend().backDefaults()[0].keyDown);
    EXPECT_FALSE(game->backend().backDefaults()[1].keyDown);
    EXPECT_EQ(MainMenu::singleton, nullptr);
    seconds(6.9);
    EXPECT_EQ(MainMenu::singleton, nullptr);
    EXPECT_TRUE(played().empty());
    seconds(0.2);
    ASSERT_NE(MainMenu::singleton, nullptr);
    EXPECT_EQ(host().currentFrame(), kTitleFrame);
}

TEST_F(Host, TheSoundsDecodedDuringTheSplashAreAllThereAndALaterHostDecodesThemAgain) {
    bootToTitle();
    for (const GameSound& entry : kGameSounds)
        EXPECT_TRUE(sounds().getSound(entry.name).hasSound()) << entry.name;
    // The title is already up here, yet asking the context again still has to yield the music
    // instead of nothing.
    EXPECT_NE(game->context().takeSoundsAhead()->take("Music"), nullptr);
}

TEST_F(Host, BackShowsTheExitPromptAndPlaysClickOnDownAndUp) {
    bootToTitle();
    // The second press finds the prompt already open and must leave it open: the key shows it and
    // does not toggle it. `played()` returns what started since it was last called, so the count
    // is 2 for each press and not 4 after the second.
    for (int press = 0; press < 2; ++press) {
        driver().keyTap(Key::Back);
        EXPECT_TRUE(visible("MainMenu/exitPop")) << "press " << press;
        EXPECT_EQ(count(played(), "Click"), 2) << "press " << press;
    }
    EXPECT_TRUE(game->backend().backDefaults().empty());
    // Any other key clicks too, and leaves its default alone.
    driver().keyTap(Key::Enter);
    EXPECT_EQ(count(played(), "Click"), 2);
}

TEST_F(Host, NoHidesThePromptAndTheSceneGoesOnYesEndsTheGame) {
    bootToTitle();
    toLevelSelect();
    driver().keyTap(Key::Back);
    // Called for its side effect: it throws away the clicks of the back key, so the next read
    // holds only what the button played.
    played();
    driver().click("MainMenu/exitPop/no");
    EXPECT_FALSE(visible("MainMenu/exitPop"));
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(host().currentFrame(), kLevelFrame);
    EXPECT_FALSE(game->backend().quitRequested());

    driver().keyTap(Key::Back);
    played();
    driver().click("MainMenu/exitPop/yes");
    EXPECT_TRUE(game->backend().quitRequested());
    // "yes" ends the game without a click, unlike "no".
    EXPECT_TRUE(played().empty());
}

struct FrameRule {
    const char* to;
    bool hidesXmlAd;
};

// The labels alternate because showing the frame already shown does nothing; each step has to be a
// real change for the hiding to happen.
TEST_F(Host, ShowingASceneHidesThePromptsAndOnStationsTheFirstPromotion) {
    bootToTitle();
    for (const FrameRule rule : {FrameRule{"LevelScreen", false}, FrameRule{"Cleaning", true},
                                 FrameRule{"LevelScreen", false}, FrameRule{"Nails", true}}) {
        // All four are made visible before each change, so one found hidden was hidden by this
        // change and not by an earlier one.
        for (const char* popUp : {"exitPop", "ratePop", "xmlAd", "xmlAd2"}) {
            host().child(popUp).visible = true;
        }
        host().showScene(std::string_view(rule.to));
        ticks(1);
        EXPECT_FALSE(visible("MainMenu/exitPop")) << rule.to;
        EXPECT_FALSE(visible("MainMenu/ratePop")) << rule.to;
        EXPECT_EQ(visible("MainMenu/xmlAd"), !rule.hidesXmlAd) << rule.to;
        EXPECT_TRUE(visible("MainMenu/xmlAd2")) << rule.to;
    }
}

TEST_F(Host, ShowingTheFrameShownRebuildsNothing) {
    bootToTitle();
    toLevelSelect();
    Scene* before = host().currentScene();
    before->child("moreApps").visible = false;  // a mark a rebuild would lose
    // Asked once by number and once by label: both name the frame already shown, so both must
    // leave the scene alone.
    host().showScene(kLevelFrame);
    host().showScene("LevelScreen");
    ticks(1);
    // The pointer alone would not settle it, since a new scene could be given the old one's
    // address. The hidden child below does.
    EXPECT_EQ(host().currentScene(), before);
    EXPECT_FALSE(visible("LevelSelect/moreApps"));
}

TEST_F(Host, TheReplayRelayBuildsAFreshSceneFromInsideTheScenesOwnHandler) {
    bootToTitle();
    host().showScene("Cleaning");
    ticks(1);
    Scene* first = host().currentScene();
    ASSERT_NE(first, nullptr);
    first->child("mcBackMeniu").visible = false;  // how far the player had come
    int afterReplay = 0;
    // The button belongs to the first scene. Neither it nor `first` may be used once the press
    // below has returned, since the replay replaces that scene.
    engine::Element& button = first->child("music_button");
    // The scene asks for its replay from its own handler, then goes on touching itself.
    game->runtime().input().on(
        button, engine::PointerType::Press, engine::keyOf(first, "replayFromHandler"),
        [this, first, &afterReplay](const engine::PointerEvent&) {
            // The scene is replaced while its own handler is still running, and the next line
            // writes to it. The old scene therefore has to stay alive until the handler returns.
            host().replyGame("Cleaning");
            first->alpha = 0.5;
            ++afterReplay;
        },
        first->scope());
    // Something the old scene arranged must not run once it is gone.
    bool lateCall = false;
    // The timer belongs to the old scene's scope and is due after 0.5 seconds. The full second
    // waited below would let it run if ending the scene did not cancel it.
    game->runtime().timers().after(0.5, first->scope(), [&lateCall] { lateCall = true; });
    driver().press("Cleaning/music_button");
    EXPECT_EQ(afterReplay, 1);
    EXPECT_EQ(host().gameReply, "Cleaning");
    EXPECT_EQ(host().currentLabel(), "Cleaning");
    ASSERT_NE(host().currentScene(), nullptr);
    // The fresh scene shows the child that was hidden in the old one, so it was built anew and not
    // merely shown again.
    EXPECT_TRUE(host().currentScene()->child("mcBackMeniu").visible);
    seconds(1);
    EXPECT_FALSE(lateCall);
    // The new one is the only scene under the host.
    int scenes = 0;
    // The host has other children, such as the prompts, so only those that are scenes are counted.
    for (const auto& c : host().children()) scenes += dynamic_cast<Scene*>(c.get()) != nullptr;
    EXPECT_EQ(scenes, 1);
}

TEST_F(Host, DeactivationWithMusicOnPausesItAndActivationResumesItWhereItStopped) {
    bootToTitle();
    // These 2 seconds and the 6 ticks below, at 60 a second, put the music at about 2100 ms when
    // it is paused. The tolerance of 50 ms is three ticks.
    seconds(2);
    sounds().getSound("Fantastic").play();  // a voice line in the middle of its words
    ticks(6);
    played();
    game->backend().deactivate();
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});  // effects still on when it plays
    EXPECT_TRUE(host().pauseMusicHome);
    EXPECT_FALSE(sounds().isMusicPlaying || sounds().isSoundPlaying);
    EXPECT_FALSE(sounds().getSound("Fantastic").isPlaying());
    const int musicAt = sounds().getSound("Music").resumePositionMs();
    EXPECT_NEAR(musicAt, 2100, 50);

    // Time spent in the background must not move the position: the music starts again from
    // `musicAt`, not three seconds later.
    seconds(3);
    EXPECT_EQ(game->audio().activeChannels(), 0);
    game->backend().activate();
    auto resumed = game->audio().takeStarted();
    ASSERT_EQ(resumed.size(), 2u);  // no click (effects still off), the voice line not again
    for (const engine::SoundStart& s : resumed) {
        EXPECT_TRUE(s.asset == "Music" || s.asset == "Shower") << s.asset;
        EXPECT_EQ(s.loops, 2);
        if (s.asset == "Music") {
            EXPECT_EQ(s.startMs, musicAt);
        }
    }
    EXPECT_TRUE(sounds().isMusicPlaying && sounds().isSoundPlaying);
    EXPECT_TRUE(host().pauseMusicHome);  // not cleared
}

// With the music already off there is nothing to pause, so the flag stays false. Activation must
// then not switch on the sound that the player had turned off.
TEST_F(Host, DeactivationWithMusicOffChangesNothing) {
    bootToTitle();
    toLevelSelect();
    driver().click("LevelSelect/music_button");
    played();
    game->backend().deactivate();
    game->backend().activate();
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(host().pauseMusicHome);
    EXPECT_FALSE(sounds().isMusicPlaying || sounds().isSoundPlaying);
    EXPECT_EQ(driver().frame("LevelSelect/music_button"), 2);
}

TEST_F(Host, SoundOffShowsTheNextScenesButtonOnFrameTwoAndTheMusicComesBackWhereItStopped) {
    bootToTitle();
    toLevelSelect();
    driver().click("LevelSelect/music_button");
    // The click is heard because it starts before the effects go off. Turning the sound back on is
    // silent for the same reason: the effects are still off at that moment.
    EXPECT_EQ(played(), std::vector<std::string>{"Click"});
    EXPECT_EQ(driver().frame("LevelSelect/music_button"), 2);
    const int musicAt = sounds().getSound("Music").resumePositionMs();
    driver().click("LevelSelect/mcLevelSelectChar/Dressup");
    EXPECT_TRUE(played().empty());  // effects are off: the station's click is silent
    ASSERT_EQ(host().currentLabel(), "Dressup");
    // The new scene's button takes its frame from the sound state: frame 2 means off, frame 1 on.
    EXPECT_EQ(driver().frame("Dressup/music_button"), 2);
    seconds(1);
    driver().click("Dressup/music_button");
    EXPECT_EQ(driver().frame("Dressup/music_button"), 1);
    auto back = game->audio().takeStarted();
    ASSERT_FALSE(back.empty());
    bool musicResumed = false;
    for (const engine::SoundStart& s : back) {
        EXPECT_NE(s.asset, "Click");
        // The last start of the music decides, and if there is none the flag stays false and the
        // test fails.
        if (s.asset == "Music") musicResumed = s.startMs == musicAt;
    }
    EXPECT_TRUE(musicResumed);
}

struct ScreenCase {
    int width, height;
    double scaleX, scaleY;
};

// The design space is 1280 by 800, and each axis is scaled on its own: 1920 / 1280 = 1.5 and 1080
// / 800 = 1.35, so the picture may be distorted but leaves no border. An upright 800 by 1280
// screen is treated as 1280 by 800, which gives 1 and 1.
TEST_F(Host, TheDesignSpaceIsStretchedOverTheWholeScreenInLandscape) {
    for (const ScreenCase c : {ScreenCase{1280, 800, 1, 1}, ScreenCase{1920, 1080, 1.5, 1.35},
                               ScreenCase{800, 1280, 1, 1}, ScreenCase{2048, 1536, 1.6, 1.92}}) {
        boot({}, c.width, c.height);
        ticks(1);
        // The splash has to be read before `skipSplash()`; afterwards it is the host that carries
        // the scale.
        const engine::Element& splash = Main::singleton->child("splash");
        EXPECT_DOUBLE_EQ(splash.scaleX, c.scaleX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(splash.scaleY, c.scaleY) << c.width << "x" << c.height;
        game->skipSplash();
        EXPECT_DOUBLE_EQ(host().scaleX, c.scaleX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(host().scaleY, c.scaleY) << c.width << "x" << c.height;
        // The game is torn down before the next size boots, so no two games exist at once.
        game.reset();
    }
}

TEST_F(Host, AResizedWindowIsFilledAgain) {
    boot();
    game->skipSplash();
    // The size changes after the host was built, and the tick gives the game a chance to react.
    // Then 1920 / 1280 and 1200 / 800 both give 1.5.
    game->backend().setScreenSize(1920, 1200);
    ticks(1);
    EXPECT_DOUBLE_EQ(host().scaleX, 1.5);
    EXPECT_DOUBLE_EQ(host().scaleY, 1.5);
}

}  // namespace
}  // namespace game::test
