// Captures of one element and of the screen match what the screen shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/headless/temp_dir.h"
#include "engine/device/image_decoder.h"
#include "engine/display/bitmap.h"
#include "engine/display/stage.h"
#include "engine/render/offscreen_screen.h"
#include "engine/render/surface.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

using Capturing = RenderFixture;

TEST_F(Capturing, AnElementCaptureEqualsItsPixelsOnScreen) {
    const ArtworkDef base = rectArt(0, 0, 120, 80, 0xFFFFE0F0);
    ArtworkDef dot;
    dot.shapes.push_back(rectShape(10, 10, 30, 30, 0xFF30CDFF));
    dot.shapes[0].stroke = solid(0xFF5A2A4A);
    dot.shapes[0].strokeWidth = 3;
    Element& host = add(stage, nullptr, 0, 0);
    host.scaleX = 1.5;
    host.scaleY = 0.75;
    Element& nail = add(host, &base, 40, 60);
    add(nail, &dot, 20, 10);
    Graphics& paint = nail.graphics();
    paint.lineStyle(12, 0xFFFF109C);
    paint.moveTo(10, 60);
    paint.lineTo(100, 20);

    const Image screen = draw("capture_screen");
    const ElementCapture capture = renderer.captureElement(nail, Rect{0, 0, 120, 80});
    ASSERT_EQ(capture.image.width, 180);
    ASSERT_EQ(capture.image.height, 60);
    EXPECT_DOUBLE_EQ(capture.unitsPerPixelX, 1 / 1.5);
    EXPECT_DOUBLE_EQ(capture.unitsPerPixelY, 1 / 0.75);
    // The nail's top-left sits at (60, 45) on screen and its base is opaque, so the capture is
    // opaque and shows the screen's pixels there: exactly where the drawing is opaque, within
    // the rounding of SDL's blend on anti-aliased edges (a pixel off would differ by far more).
    int worst = 0, differing = 0;
    for (int y = 0; y < capture.image.height; ++y)
        for (int x = 0; x < capture.image.width; ++x) {
            const Rgba c = channels(capture.image.at(x, y)),
                       s = channels(screen.at(60 + x, 45 + y));
            ASSERT_EQ(c.a, 255) << x << "," << y;
            const int d = std::max({std::abs(c.r - s.r), std::abs(c.g - s.g), std::abs(c.b - s.b)});
            worst = std::max(worst, d);
            if (d > 0) ++differing;
        }
    EXPECT_LE(worst, 6);
    EXPECT_LT(differing, capture.image.width * capture.image.height / 20);
}

TEST_F(Capturing, ACaptureShownAsABitmapLooksLikeTheOriginal) {
    Element& host = add(stage, nullptr, 0, 0);
    host.scaleX = 2;
    host.scaleY = 2;
    Element& source = add(host, nullptr, 10, 10);
    Graphics& g = source.graphics();
    g.lineStyle(10, 0xFF00D70B);
    g.moveTo(5, 5);
    g.lineTo(40, 30);
    Element& target = add(host, nullptr, 100, 10);
    draw();
    const ElementCapture c = renderer.captureElement(source, Rect{0, 0, 50, 40});
    target.addChild(std::make_unique<Bitmap>(c.image, c.unitsPerPixelX, c.unitsPerPixelY));
    const Image screen = draw("capture_bitmap");
    // The copy is drawn 1:1 at the same scale: its pixels equal the source's, 180 pixels on.
    int differing = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 120; ++x)
            if (screen.at(x, y) != screen.at(x + 180, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(Capturing, TransparentWhereTheElementDrawsNothing) {
    Element& e = add(stage, nullptr, 10, 10);
    e.graphics().fillRect(0, 0, 10, 10, 0xFFFF0000);
    const ElementCapture c = renderer.captureElement(e, Rect{0, 0, 20, 20});
    EXPECT_EQ(c.image.at(5, 5), 0xFFFF0000u);
    EXPECT_EQ(c.image.at(15, 15), 0u);
}

TEST(ScreenCapture, IsTheStageInDevicePixelsAndFollowsItsSize) {
    Stage stage(1000, 600);
    OffscreenScreen screen(stage, 0xFF102030);
    Element& e = *stage.addChild(std::make_unique<Element>());
    e.graphics().fillRect(0, 0, 10, 10, 0xFFFF0000);
    Image shot = screen.captureScreen();
    EXPECT_EQ(shot.width, 1000);
    EXPECT_EQ(shot.height, 600);
    EXPECT_EQ(shot.at(5, 5), 0xFFFF0000u);
    EXPECT_EQ(shot.at(500, 300), 0xFF102030u);
    // The photo shows the state now, not the last frame presented.
    e.x = 100;
    shot = screen.captureScreen();
    EXPECT_EQ(shot.at(105, 5), 0xFFFF0000u);

    stage.setSize(2560, 1600);
    screen.present();
    shot = screen.captureScreen();
    EXPECT_EQ(shot.width, 2560);
    EXPECT_EQ(shot.height, 1600);
    EXPECT_EQ(screen.lastFrame().width, 2560);
}

// A screenshot is encoded in the very copy it reads back: each file is still the frame drawn
// just before, through changes of the stage's size both ways.
TEST(ScreenCapture, ScreenshotsInARowAreEachTheFrameDrawn) {
    TempDir folder;
    Stage stage(64, 40);
    OffscreenScreen screen(stage, 0xFF102030);
    EXPECT_FALSE(screen.writePng((folder.path() / "early.png").string()));
    Element& e = *stage.addChild(std::make_unique<Element>());
    e.graphics().fillRect(0, 0, 10, 10, 0xFFFF0000);
    const std::pair<int, int> sizes[] = {{64, 40}, {64, 40}, {96, 60}, {32, 20}};
    for (int i = 0; i < 4; ++i) {
        stage.setSize(sizes[i].first, sizes[i].second);
        e.x = 5 * i;
        screen.present();
        const std::filesystem::path path = folder.path() / (std::to_string(i) + ".png");
        ASSERT_TRUE(screen.writePng(path.string())) << i;
        std::stringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        auto decoded = decodeImage(bytes.str(), 1 << 20);
        ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << i;
        const Image frame = screen.lastFrame();
        EXPECT_EQ(std::get<Image>(decoded).width, sizes[i].first) << i;
        EXPECT_EQ(std::get<Image>(decoded).pixels, frame.pixels) << i;
        EXPECT_EQ(frame.at(5 * i + 2, 2), 0xFFFF0000u) << i;
    }
}

TEST(ScreenCapture, APngIsMovedIntoPlaceWholeAndNeverWrittenThroughALink) {
    TempDir folder;
    const std::filesystem::path victim = folder.path() / "victim.txt",
                                shot = folder.path() / "shot.png";
    std::ofstream(victim) << "keep me";
    std::filesystem::create_symlink(victim, shot);
    Surface surface(8, 8);
    ASSERT_TRUE(surface.writePng(shot.string()));
    EXPECT_FALSE(std::filesystem::is_symlink(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::stringstream kept;
    kept << std::ifstream(victim).rdbuf();
    EXPECT_EQ(kept.str(), "keep me");
    // No temporary is left beside it, and a missing folder is a failure, not a new folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    EXPECT_FALSE(surface.writePng((folder.path() / "none" / "x.png").string()));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "none"));
}

}  // namespace
}  // namespace engine::test
