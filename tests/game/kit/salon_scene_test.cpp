// Completion, photo, congratulation, replay and leaving, through the host, on "KitSalonTest".

#include <filesystem>
#include <fstream>

#include "engine/display/clip.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/spark_effect.h"
#include "kit_game.h"
#include "kit_scenes.h"

namespace game::test {
namespace {

namespace rows = salon_rows;

class SalonSceneTest : public KitGame {
  protected:
    // Each call boots a new game in place of the previous one, so a reference from an earlier call
    // must not be used after the next.
    SalonTestScene& enterWith(const SalonSceneDef& def, std::string permission = "granted") {
        enter("KitSalonTest", build<SalonTestScene>(def), std::move(permission));
        return scene<SalonTestScene>();
    }
    engine::Clip& clip(std::string_view path) {
        // The cast to a reference throws when the path names something other than a clip, which
        // fails the test at once.
        return dynamic_cast<engine::Clip&>(driver().element(path));
    }
    engine::HeadlessGallery& gallery() { return game->devices().gallery(); }
    std::vector<std::filesystem::path> photosOnDisk() {
        // Pending gallery work and one more tick come before the folder is read, so a photo still
        // being stored is not missed. Callers that count frames must allow for that tick.
        gallery().waitIdle();
        ticks(1);
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(gallery().folder()))
            files.push_back(entry.path());
        return files;
    }
    int sparkles(const engine::Element& scene) {
        int n = 0;
        // Only direct children of the scene are looked at; each match adds 1.
        for (const auto& c : scene.children()) n += dynamic_cast<SparkEffect*>(c.get()) != nullptr;
        return n;
    }
};

TEST_F(SalonSceneTest, StartStateHidesPopUpBalloonsAndPhotoAndParksTheCheckList) {
    SalonTestScene& s = enterWith(rows::kCleaning);
    EXPECT_FALSE(driver().visible("endPop"));
    EXPECT_FALSE(driver().visible("endBalloons"));
    EXPECT_FALSE(clip("endBalloons").isPlaying());
    EXPECT_FALSE(driver().visible("photoBut"));
    EXPECT_EQ(driver().y("checkList"), -1150);
    // Cleaning's row has 11 entries, so its indices run from 0 to 10.
    EXPECT_EQ(s.stepsUsed.size(), 11);
    EXPECT_EQ(s.stepsUsed.sum(0, 10), 0);
    EXPECT_FALSE(s.photo()->flashWatched());
    EXPECT_EQ(clip("flash").currentFrame(), 1);
}

// One row per gallery state: only "granted" stores a PNG; every state plays the flash, and in
// Dress-up the congratulation follows its frame 30.
struct PhotoCase {
    const char* permission;
    bool stores;
    // Whether the tap requests permission: "denied" asks again just as "prompt" does, while
    // "granted" has no need to.
    bool asks;
};

class PhotoPermissionTest : public SalonSceneTest,
                            public ::testing::WithParamInterface<PhotoCase> {};

TEST_P(PhotoPermissionTest, StoresOnlyWhenGrantedAndFlashesEitherWay) {
    const PhotoCase c = GetParam();
    SalonTestScene& s = enterWith(rows::kDressup, c.permission);
    s.offerPhoto();
    ASSERT_TRUE(driver().visible("photoBut"));
    driver().click("photoBut");
    // Reading played() also forgets what it returns, so the "Hurray" check further down sees only
    // sounds made after this point.
    EXPECT_TRUE(has(played(), "Click"));
    EXPECT_EQ(gallery().permissionRequests(), c.asks ? 1 : 0);
    EXPECT_TRUE(clip("flash").isPlaying());
    // The flash is watched from the tap until its frame 30 has brought the congratulation; the
    // check further down finds the watch ended.
    EXPECT_TRUE(s.photo()->flashWatched());

    const auto files = photosOnDisk();
    ASSERT_EQ(files.size(), c.stores ? 1u : 0u);
    if (c.stores) {
        std::ifstream png(files[0], std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        // A PNG file begins with one non-text byte followed by the letters "PNG", hence the offset
        // of 1.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG");
        EXPECT_GT(std::filesystem::file_size(files[0]), 1000u);
    }

    // The congratulation comes with the flash's frame 30, not before.
    while (clip("flash").currentFrame() < 29) ticks(1);
    EXPECT_FALSE(driver().visible("endPop"));
    // The loop above stops at frame 29 at the earliest, so two ticks carry the flash over frame
    // 30.
    ticks(2);
    EXPECT_TRUE(driver().visible("endPop"));
    // Visible but at scale 0: the pop-up is shown first and starts to grow only about two seconds
    // later.
    EXPECT_EQ(driver().scaleX("endPop"), 0);
    EXPECT_TRUE(has(played(), "Hurray"));
    EXPECT_FALSE(s.photo()->flashWatched());
    // The flash plays once and lets every tap through.
    ticks(10);
    EXPECT_FALSE(clip("flash").isPlaying());
    driver().click("photoBut");
    EXPECT_TRUE(clip("flash").isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Gallery, PhotoPermissionTest,
                         ::testing::Values(PhotoCase{"granted", true, false},
                                           PhotoCase{"denied", false, true},
                                           PhotoCase{"prompt", false, true}));

TEST_F(SalonSceneTest, ThePhotoIsTakenBeforeTheFlashAndStoredOncePermissionArrives) {
    SalonTestScene& s = enterWith(rows::kDressup, "prompt");
    s.offerPhoto();
    driver().click("photoBut");
    EXPECT_TRUE(photosOnDisk().empty());
    gallery().setPermissionStatus("granted");
    // Sixty ticks let the first flash run out, so the next tap meets a resting one.
    ticks(60);
    driver().click("photoBut");
    const auto files = photosOnDisk();
    // Two taps, one stored photo: granting permission later does not add a second file for the tap
    // made under "prompt".
    ASSERT_EQ(gallery().storedPhotos().size(), 1u);
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(SalonSceneTest, FlashEndFollowsTheRowOfTheScene) {
    struct Case {
        const SalonSceneDef* row;
        int popUpsAfterTwoPhotos;
    };
    // Cleaning: no flash ever opens it; Nails: only the first; Dress-up: every photo.
    for (Case c : {Case{&rows::kCleaning, 0}, Case{&rows::kNails, 1}, Case{&rows::kDressup, 2}}) {
        SalonTestScene& s = enterWith(*c.row);
        s.offerPhoto();
        int hurrays = 0;
        for (int photo = 0; photo < 2; ++photo) {
            driver().click("photoBut");
            // Frame 30 comes about half a second after the tap, so one second is enough to hear
            // its "Hurray". Both photos are done within two seconds, before the first pop-up,
            // shown at about 0.5 s, starts to grow at about 2.5 s.
            seconds(1);
            // Plays are counted because visibility alone could not tell one showing from two.
            for (const auto& name : played()) hurrays += name == "Hurray";
        }
        EXPECT_EQ(hurrays, c.popUpsAfterTwoPhotos) << c.row->leave.replayLabel;
        EXPECT_EQ(driver().visible("endPop"), c.popUpsAfterTwoPhotos > 0);
    }
}

TEST_F(SalonSceneTest, TwoPhotosWithinTwoSecondsStillRestAtFullSize) {
    SalonTestScene& s = enterWith(rows::kMakeup);
    s.offerPhoto();
    driver().click("photoBut");
    seconds(1.0);  // the first pop-up is at scale 0, its growth due in 1.5 s
    driver().click("photoBut");
    seconds(0.7);  // the second flash's frame 30: scale back to 0
    EXPECT_EQ(driver().scaleX("endPop"), 0);
    seconds(1.2);  // the first growth runs
    // Counted from the first tap, this wait begins at 2.9 s, with the first growth under way since
    // about 2.5 s. The second showing came at about 1.5 s, so its growth is due at about 3.5 s;
    // three seconds outlast both.
    seconds(3);
    EXPECT_EQ(driver().scaleX("endPop"), 1);
    EXPECT_EQ(driver().scaleY("endPop"), 1);
}

TEST_F(SalonSceneTest, ALaterShowingDuringTheGrowthSetsTheScaleBackAndGrowsAgain) {
    SalonTestScene& s = enterWith(rows::kMakeup);
    s.showCongrats();
    // Growth starts about 2 s after the showing and is over by 2.6 s, so 2.25 s falls inside it.
    // The two checks on `growing` guard that premise.
    seconds(2.25);  // growing
    const double growing = driver().scaleX("endPop");
    EXPECT_GT(growing, 0);
    EXPECT_LT(growing, 1);
    s.showCongrats();
    ticks(1);
    EXPECT_EQ(driver().scaleX("endPop"), 0);
    // The second showing starts the whole wait anew: 1.9 s later the scale is still 0, so nothing
    // left of the interrupted growth moves it. At 2.6 s the new growth has ended at full size.
    seconds(1.9);
    EXPECT_EQ(driver().scaleX("endPop"), 0);
    seconds(0.7);
    EXPECT_EQ(driver().scaleX("endPop"), 1);
}

TEST_F(SalonSceneTest, PopUpButtonsTakeNoTapWhileAtScaleZero) {
    SalonTestScene& s = enterWith(rows::kDressup);
    s.showCongrats();
    ticks(1);
    driver().clickAt(driver().designToStage({640, 400}));
    driver().click("endPop/home");
    // The address would differ after a replay, which builds another scene, and the frame would
    // differ after going home, so together they rule out both buttons.
    EXPECT_EQ(&scene<SalonTestScene>(), &s);
    EXPECT_EQ(host().sceneFrame(), host().frameOfLabel(kStation));
}

TEST_F(SalonSceneTest, ReplayRebuildsTheSceneInItsStartState) {
    SalonTestScene& first = enterWith(rows::kCleaning);
    // Flags, photo button, pop-up and check list are all moved off their start state first, so
    // that the checks after the replay prove something.
    first.stepsUsed.set(3);
    first.offerPhoto();
    first.showCongrats();
    driver().click("checkButton");
    // The pop-up must have grown before its reply button takes a press.
    seconds(3);
    ASSERT_EQ(driver().scaleX("endPop"), 1);
    // A press alone starts the replay, without waiting for the release.
    driver().press("endPop/mcReply");
    EXPECT_TRUE(has(played(), "Click"));
    ticks(2);
    SalonTestScene& again = scene<SalonTestScene>();
    // Only the address of `first` is used, since the host has replaced that scene and its fields
    // must no longer be read.
    EXPECT_NE(&again, &first);
    EXPECT_EQ(again.stepsUsed.sum(0, 10), 0);
    EXPECT_FALSE(driver().visible("endPop"));
    EXPECT_FALSE(driver().visible("endBalloons"));
    EXPECT_FALSE(driver().visible("photoBut"));
    EXPECT_EQ(driver().y("checkList"), -1150);
    EXPECT_EQ(dynamic_cast<engine::Clip&>(driver().element("checkList/check_3")).currentFrame(), 1);
    EXPECT_FALSE(again.photo()->flashWatched());
}

TEST_F(SalonSceneTest, CheckListMarksSetFlagsAndWorksOutTheCombinedMarkAtEveryOpening) {
    SalonTestScene& s = enterWith(rows::kCleaning);
    // Frame 1 is an unmarked entry, frame 2 a marked one.
    auto mark = [&](int i) { return clip("checkList/check_" + std::to_string(i)).currentFrame(); };
    s.stepsUsed.set(2);
    s.stepsUsed.set(5);
    driver().click("checkButton");
    EXPECT_FALSE(has(played(), "Click"));  // Cleaning opens without a click
    seconds(0.6);
    EXPECT_EQ(driver().y("checkList"), 0);
    EXPECT_EQ(mark(5), 2);
    EXPECT_EQ(mark(2), 1);  // entry 2 alone does not mark "check_2"
    driver().click("checkList/ok");
    seconds(0.6);
    EXPECT_EQ(driver().y("checkList"), -1150);
    s.stepsUsed.set(3);
    s.stepsUsed.set(6);
    // The flags changed while the list was parked, so the marks have to be worked out again on
    // this opening. With entries 2, 3, 5 and 6 set, "check_2" now goes to frame 2.
    driver().click("checkButton");
    seconds(0.6);
    EXPECT_EQ(mark(2), 2);
    driver().click("checkList/closeBtn");
    seconds(0.6);
    EXPECT_EQ(driver().y("checkList"), -1150);
}

TEST_F(SalonSceneTest, ATweenOfTheCheckListStartedWhileItMovesStartsFromTheMomentaryY) {
    enterWith(rows::kSpa);
    driver().click("checkButton");
    EXPECT_TRUE(has(played(), "Click"));  // Spa and Hair click
    ticks(10);
    const double midway = driver().y("checkList");
    // These two make sure the list really is on its way when "ok" is tapped; otherwise the test
    // would prove nothing about interrupted tweens.
    ASSERT_GT(midway, -1150);
    ASSERT_LT(midway, 0);
    driver().click("checkList/ok");
    ticks(3);
    // A tween starting from the open position would put the list near 0, above `midway`. Being
    // below it after three ticks shows that the way back began where the list was.
    EXPECT_LT(driver().y("checkList"), midway);
    EXPECT_GT(driver().y("checkList"), -1150);
    seconds(0.6);
    EXPECT_EQ(driver().y("checkList"), -1150);
}

TEST_F(SalonSceneTest, PhotoCheckOffersThePhotoOnceTheCountedEntriesReachTheThreshold) {
    // Makeup: twelve of the thirteen entries 0..12 suffice; entry 13 does not count.
    SalonTestScene& s = enterWith(rows::kMakeup);
    s.stepsUsed.set(13);
    // Entries 0 to 10 plus entry 13 make twelve set flags, but only eleven of them count, one
    // short of the threshold. Entry 12 then brings the count to twelve.
    for (int i = 0; i < 11; ++i) s.stepsUsed.set(i);
    s.verificaPasi();
    EXPECT_FALSE(driver().visible("photoBut"));
    s.stepsUsed.set(12);
    EXPECT_FALSE(driver().visible("photoBut"));  // only the check offers it
    s.verificaPasi();
    EXPECT_TRUE(driver().visible("photoBut"));
    s.stepsUsed.set(99);  // an index past the array is ignored
    // Reading outside the array gives 0 at either end.
    EXPECT_EQ(s.stepsUsed[99], 0);
    EXPECT_EQ(s.stepsUsed[-1], 0);
}

TEST_F(SalonSceneTest, SparklesPlayOnceAndRemoveThemselvesAtFrame42) {
    SalonTestScene& s = enterWith(rows::kSpa);
    s.endStepAnimation(300, 200);
    EXPECT_TRUE(has(played(), "Sparkle"));
    ticks(20);
    s.endStepAnimation(700, 300);
    ASSERT_EQ(sparkles(s), 2);
    // The newest sparkle is the last child, so it is drawn above the earlier one.
    const auto* top = dynamic_cast<SparkEffect*>(s.children().back().get());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->x, 700);
    // The first sparkle is now 20 + 22 = 42 ticks old and gone, the second only 22. Twenty more
    // ticks bring the second to 42 as well.
    ticks(22);  // the first has shown frame 42
    EXPECT_EQ(sparkles(s), 1);
    ticks(20);
    EXPECT_EQ(sparkles(s), 0);
}

// Table C: back and home both leave for the level select, with "Click" and muteSounds where the
// scene's row says so.
TEST_F(SalonSceneTest, BackAndHomeLeaveForTheLevelSelectAsTheRowSays) {
    struct Case {
        const SalonSceneDef* row;
        const char* backPath;
        bool click;
        bool mutes;
    };
    for (Case c : {Case{&rows::kCleaning, "mcBackMeniu", false, false},
                   Case{&rows::kMakeup, "mcBackMeniu", true, false},
                   Case{&rows::kNails, "mcBackMeniu", true, false},
                   Case{&rows::kSpa, "KitSalonTest/home", true, true},
                   Case{&rows::kHair, "mcBackMeniu", true, true}}) {
        for (bool fromPopUp : {false, true}) {
            const std::string_view name = c.row->leave.replayLabel;
            SCOPED_TRACE(std::string(name) + (fromPopUp ? " pop-up home" : " back"));
            SalonTestScene& s = enterWith(*c.row);
            // The counter is static and keeps its value between cases. It is cleared after
            // entering, because tearing down the previous game may still destroy a scene that
            // writes to it.
            SalonTestScene::mutesAtLeave = 0;
            if (fromPopUp) {
                s.showCongrats();
                seconds(3);
                // Forgets "Hurray" and whatever else was played so far, so a "Click" found below
                // belongs to the home button.
                played();
                driver().click("endPop/home");
            } else if (c.row->leave.backEvent == engine::PointerType::Press) {
                driver().press(c.backPath);
            } else {
                driver().click(c.backPath);
            }
            EXPECT_EQ(host().sceneFrame(), kLevelFrame);
            EXPECT_EQ(has(played(), "Click"), c.click);
            // The scene is already destroyed here, so the count comes from the copy its destructor
            // left behind. Leaving mutes exactly once in the rows that mute.
            EXPECT_EQ(SalonTestScene::mutesAtLeave, c.mutes ? 1 : 0);
        }
    }
}

TEST_F(SalonSceneTest, TheBackControlAnswersOnlyToTheEventOfItsRow) {
    enterWith(rows::kSpa);  // Spa's "home" answers to a click, not to a press alone
    // The press alone must leave the scene in place; the release completes the click and leaves.
    driver().press("KitSalonTest/home");
    EXPECT_EQ(host().sceneFrame(), host().frameOfLabel(kStation));
    driver().release("KitSalonTest/home");
    EXPECT_EQ(host().sceneFrame(), kLevelFrame);
}

TEST_F(SalonSceneTest, EnteringWithEffectsOffShowsTheMusicButtonOnFrame2) {
    enterWith(rows::kDressup);
    driver().click("KitSalonTest/music_button");
    EXPECT_EQ(clip("KitSalonTest/music_button").currentFrame(), 2);
    // The replay builds a new button, so frame 2 afterwards can only come from the effects
    // setting, not from the clip that was tapped.
    host().replyGame(kStation);
    ticks(1);
    EXPECT_EQ(clip("KitSalonTest/music_button").currentFrame(), 2);
    driver().click("KitSalonTest/music_button");
    EXPECT_EQ(clip("KitSalonTest/music_button").currentFrame(), 1);
}

}  // namespace
}  // namespace game::test
