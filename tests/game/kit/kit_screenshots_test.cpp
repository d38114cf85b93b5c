// Draws each kit test scene at the moment that shows its piece at work, to look at: into
// $PELLORIA_SCREENSHOT_OUT when set (docs/screenshots/kit/ holds the committed ones), else into
// a temporary folder.

#include <cstdlib>
#include <filesystem>

#include "game/paint/drawing_class.h"
#include "game/paint/mask_layer.h"
#include "game/paint/nail_color.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/kit/step_page_rows.h"
#include "kit_game.h"
#include "kit_scenes.h"

namespace game::test {
namespace {

// Each test enters a kit scene, drives it to one chosen moment and calls shoot. Only the file's
// existence and size are checked; whether the picture is right is left to whoever looks at it.
class KitScreenshots : public KitGame {
  protected:
    static std::filesystem::path outDir() {
        const char* env = std::getenv("PELLORIA_SCREENSHOT_OUT");
        std::filesystem::path dir =
            env ? env : std::filesystem::temp_directory_path() / "pelloria-kit-shots";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void shoot(const std::string& name) {
        const auto path = outDir() / (name + ".png");
        // The ASSERT leaves shoot early when no picture was written, because file_size throws for
        // a missing file.
        ASSERT_TRUE(game->screenshot(path.string())) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    }
};

TEST_F(KitScreenshots, SparkleMidPlay) {
    enter("KitSalonTest", build<SalonTestScene>(salon_rows::kSpa));
    auto& s = scene<SalonTestScene>();
    // The sparkles start 6 ticks apart, so at the shot they are 20, 14 and 8 ticks old, all short
    // of the frame 42 on which they remove themselves.
    s.endStepAnimation(640, 380);
    ticks(6);
    s.endStepAnimation(420, 300);
    ticks(6);
    s.endStepAnimation(860, 460);
    ticks(8);
    shoot("sparkle");
}

TEST_F(KitScreenshots, CameraFlash) {
    enter("KitSalonTest", build<SalonTestScene>(salon_rows::kDressup));
    scene<SalonTestScene>().offerPhoto();
    driver().click("photoBut");
    ticks(6);
    shoot("flash");
}

TEST_F(KitScreenshots, CongratulationGrown) {
    enter("KitSalonTest", build<SalonTestScene>(salon_rows::kDressup));
    scene<SalonTestScene>().showCongrats();
    // The pop-up waits about two seconds at scale 0 before it grows, so a much shorter wait would
    // draw it invisible or half grown.
    seconds(3);
    shoot("congratulation");
}

TEST_F(KitScreenshots, CheckListOpen) {
    enter("KitSalonTest", build<SalonTestScene>(salon_rows::kSpa));
    auto& s = scene<SalonTestScene>();
    // The flags go in before the tap, since the marks are worked out as the list opens.
    for (int i : {1, 2, 4, 5}) s.stepsUsed.set(i);
    driver().click("checkButton");
    seconds(0.7);
    shoot("check_list");
}

TEST_F(KitScreenshots, HalfRevealedMaskAndPaintedNail) {
    enter("KitPaintTest", build<PlainTestScene>());
    auto& layer = dynamic_cast<MaskColor&>(driver().element("maskA"));
    DrawingClass painter(game->runtime(), scene<PlainTestScene>().scope(), layer.eraser(), 0xFF0000,
                         60);
    painter.start();
    // Points are given in the coordinates of `space` and mapped to the stage, so a stroke stays on
    // its layer wherever the scene places it.
    auto stroke = [&](engine::Element& space, engine::Point a, engine::Point b) {
        driver().pressAt(space.localToGlobal(a));
        driver().dragToAt(space.localToGlobal(b), 12);
        driver().releaseAt(space.localToGlobal(b));
    };
    stroke(layer.eraser(), {20, 40}, {380, 60});
    stroke(layer.eraser(), {20, 110}, {300, 150});
    stroke(layer.eraser(), {40, 170}, {200, 160});
    auto& nail = dynamic_cast<NailColor&>(driver().element("nail"));
    nail.setColor(1);
    nail.startDraw();
    stroke(nail.colorMC(), {-40, -60}, {40, -60});
    stroke(nail.colorMC(), {-40, 0}, {40, 10});
    // Drawing stays started across the colour change, so the third stroke follows in colour 3
    // after two in colour 1.
    nail.setColor(3);
    stroke(nail.colorMC(), {-40, 60}, {40, 70});
    shoot("paint");
}

constexpr std::array<std::string_view, 3> kPanels{"panelA", "panelB", "panelC"};
constexpr ShelfDef kShelf{.referencePanel = "panelA", .panels = kPanels};

TEST_F(KitScreenshots, PagesAndShelf) {
    enter("KitPagesTest", build<PagesTestScene>(page_rows::kCleaning, page_rows::kSpa, kShelf));
    auto& s = scene<PagesTestScene>();
    // "arrowLeft" leads to the next page, as the strip's content moves left.
    driver().click("arrowLeft");
    s.shelf.chooseCategory("panelB");
    seconds(0.7);
    shoot("pages_and_shelf");
}

TEST_F(KitScreenshots, ItemPanels) {
    enter("KitPanelsTest", build<PlainTestScene>());
    for (const char* member : {"interfacedreses", "interfacepants", "interfaceeye2c"}) {
        driver().click(std::string(member) + "/arrowDown");
        // The second tap does not wait for the first scroll to finish, so a holder need not rest a
        // full two steps down.
        driver().click(std::string(member) + "/arrowDown");
    }
    seconds(0.7);
    shoot("item_panels");
}

}  // namespace
}  // namespace game::test
