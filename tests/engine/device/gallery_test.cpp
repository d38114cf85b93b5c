// The photo gallery: new names for every photo, never overwriting; nothing stored without the
// permission; the photos are real PNG files of the image given.

#include "engine/device/gallery.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/device/atomic_file.h"
#include "engine/device/headless/gallery_recorder.h"
#include "engine/device/image_decoder.h"
#include "engine/device/log.h"
#include "engine/device/png_encoder.h"
#include "engine/device/sdl/gallery_folder.h"
#include "engine/device/settings.h"
#include "loop_queue.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;

Image screen(int width, int height, std::uint32_t colour) {
    return {.width = width,
            .height = height,
            .pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

// 2024-03-05 06:07:08 local time.
std::time_t fixedMoment() {
    std::tm local{};
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 6;
    local.tm_min = 7;
    local.tm_sec = 8;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class GalleryTest : public ::testing::Test {
  protected:
    HeadlessGallery makeGallery(std::string status) {
        return HeadlessGallery(folder_ / "photos", std::move(status), log_, queue_.post(),
                               &fixedMoment);
    }
    test::TempFolder folder_;
    Log log_;
    test::LoopQueue queue_;
};

// Alike whether a worker writes them or the frame loop does (the browser has no threads).
TEST_F(GalleryTest, PhotosInTheSameSecondGetNewNamesAndNeverReplaceAFile) {
    for (PhotoFolder::Writer writer :
         {PhotoFolder::Writer::worker, PhotoFolder::Writer::frameLoop}) {
        SCOPED_TRACE(writer == PhotoFolder::Writer::worker ? "worker" : "frame loop");
        const fs::path dir = folder_ / (writer == PhotoFolder::Writer::worker ? "worker" : "loop");
        fs::create_directories(dir);
        std::ofstream(dir / "Pelloria-20240305-060708.png") << "an earlier photo";
        HeadlessGallery gallery(dir, "granted", log_, queue_.post(), &fixedMoment, writer);
        ASSERT_TRUE(gallery.canAddImages());
        gallery.addImage(screen(4, 3, 0xFFFF8000));
        gallery.addImage(screen(5, 2, 0xFF0080FF));
        gallery.waitIdle();
        queue_.runPending();

        ASSERT_EQ(gallery.storedPhotos(),
                  (std::vector<fs::path>{dir / "Pelloria-20240305-060708-2.png",
                                         dir / "Pelloria-20240305-060708-3.png"}));
        EXPECT_EQ(contentsOf(dir / "Pelloria-20240305-060708.png"), "an earlier photo");
        auto first = decodeImage(contentsOf(gallery.storedPhotos()[0]), 1 << 20);
        ASSERT_TRUE(std::holds_alternative<Image>(first));
        EXPECT_EQ(std::get<Image>(first).width, 4);
        EXPECT_EQ(std::get<Image>(first).pixels, screen(4, 3, 0xFFFF8000).pixels);
        // Four entries: the earlier photo, two new ones, and no temporary file.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    }
}

// On the frame loop a photo is written when the loop comes to it, one a turn; a gallery that goes
// first still writes what was queued, and its late turns on the loop do nothing.
TEST_F(GalleryTest, OnTheFrameLoopPhotosAreWrittenInTurnAndNoneIsLostAtTheEnd) {
    const fs::path dir = folder_ / "photos";
    {
        HeadlessGallery gallery(dir, "granted", log_, queue_.post(), &fixedMoment,
                                PhotoFolder::Writer::frameLoop);
        ASSERT_TRUE(gallery.canAddImages());
        gallery.addImage(screen(4, 3, 0xFFFF8000));
        gallery.addImage(screen(5, 2, 0xFF0080FF));
        EXPECT_TRUE(fs::is_empty(dir));
        queue_.runPending();  // both turns: each writes one and posts its completion
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
        queue_.runPending();
        EXPECT_EQ(gallery.storedPhotos().size(), 2u);
        gallery.addImage(screen(2, 2, 0xFF00FF00));
    }
    queue_.runPending();
    EXPECT_TRUE(fs::exists(dir / "Pelloria-20240305-060708-3.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    EXPECT_TRUE(log_.failures().empty());
}

int refuseLinkAsVfat(const char*, const char*) {
    errno = EPERM;
    return -1;
}

// vfat, exFAT and many FUSE mounts refuse every hard link: photos still get new names, never
// replace one, and are readable by others (a gallery app runs as another user).
TEST_F(GalleryTest, OnAFilesystemWithoutHardLinksPhotosStillNeverReplaceOne) {
    for (bool hardLinks : {true, false}) {
        SCOPED_TRACE(hardLinks ? "hard links" : "no hard links");
        const fs::path dir = folder_ / (hardLinks ? "links" : "vfat");
        fs::create_directories(dir);
        std::ofstream(dir / "Pelloria-20240305-060708.png") << "an earlier photo";
        setLinkFunction(hardLinks ? nullptr : &refuseLinkAsVfat);
        {
            HeadlessGallery gallery(dir, "granted", log_, queue_.post(), &fixedMoment);
            gallery.addImage(screen(4, 3, 0xFFFF8000));
            gallery.addImage(screen(5, 2, 0xFF0080FF));
            gallery.waitIdle();
            queue_.runPending();
            ASSERT_EQ(gallery.storedPhotos(),
                      (std::vector<fs::path>{dir / "Pelloria-20240305-060708-2.png",
                                             dir / "Pelloria-20240305-060708-3.png"}));
            for (const fs::path& photo : gallery.storedPhotos())
                EXPECT_EQ(fs::status(photo).permissions(), fs::perms(0644)) << photo;
        }
        setLinkFunction(nullptr);
        EXPECT_EQ(contentsOf(dir / "Pelloria-20240305-060708.png"), "an earlier photo");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    }
    EXPECT_TRUE(log_.failures().empty());
}

TEST_F(GalleryTest, WithoutThePermissionNothingIsStored) {
    for (const char* status : {"denied", "prompt"}) {
        HeadlessGallery gallery = makeGallery(status);
        gallery.requestPermission();
        EXPECT_EQ(gallery.permissionRequests(), 1);
        EXPECT_EQ(gallery.permissionStatus(), status);  // headless answers only when told
        gallery.addImage(screen(2, 2, 0xFF000000));
        gallery.waitIdle();
        queue_.runPending();
        EXPECT_TRUE(gallery.storedPhotos().empty()) << status;
    }
    EXPECT_FALSE(fs::exists(folder_ / "photos") &&
                 fs::directory_iterator(folder_ / "photos") != fs::directory_iterator());

    HeadlessGallery gallery = makeGallery("prompt");
    gallery.setPermissionStatus("granted");
    gallery.addImage(screen(2, 2, 0xFF000000));
    gallery.waitIdle();
    queue_.runPending();
    EXPECT_EQ(gallery.storedPhotos().size(), 1u);
}

TEST_F(GalleryTest, AFolderThatCannotBeMadeTakesNoImages) {
    std::ofstream(folder_ / "file") << "x";
    HeadlessGallery gallery(folder_ / "file" / "photos", "granted", log_, queue_.post());
    EXPECT_FALSE(gallery.canAddImages());
    gallery.addImage(screen(2, 2, 0xFF000000));
    gallery.waitIdle();
    queue_.runPending();
    EXPECT_TRUE(gallery.storedPhotos().empty());
    EXPECT_FALSE(log_.failures().empty());
}

TEST_F(GalleryTest, DesktopPromptIsAnsweredOnALaterTickNotDuringTheRequest) {
    Settings settings;
    ASSERT_EQ(settings.set("gallery.dir", (folder_ / "Pictures" / "Pelloria").string()),
              std::nullopt);
    ASSERT_EQ(settings.set("gallery.permission", "prompt"), std::nullopt);
    DesktopGallery gallery(settings, log_, queue_.post());
    gallery.requestPermission();
    EXPECT_EQ(gallery.permissionStatus(), "prompt");  // the photo of this tap is not stored
    queue_.runPending();
    EXPECT_EQ(gallery.permissionStatus(), "granted");

    ASSERT_EQ(settings.set("gallery.permission", "denied"), std::nullopt);
    DesktopGallery refused(settings, log_, queue_.post());
    refused.requestPermission();
    queue_.runPending();
    EXPECT_EQ(refused.permissionStatus(), "denied");
}

TEST(PngEncoder, KeepsAlphaOnlyWhenThePictureHasTransparency) {
    auto colourType = [](const std::string& png) { return static_cast<int>(png.at(25)); };
    EXPECT_EQ(colourType(encodePng(screen(8, 8, 0xFF102030))), 2);  // RGB
    Image clear = screen(8, 8, 0xFF102030);
    clear.pixels[9] = 0x40102030;
    EXPECT_EQ(colourType(encodePng(clear)), 6);  // RGBA
    EXPECT_TRUE(encodePng(Image{}).empty());
}

// The filter byte of every row, read back from the file's one IDAT chunk.
std::vector<int> rowFilters(const std::string& png, int width, int height, int bytesPerPixel) {
    const std::size_t idatLength =
        (static_cast<std::size_t>(static_cast<unsigned char>(png[33])) << 24) |
        (static_cast<std::size_t>(static_cast<unsigned char>(png[34])) << 16) |
        (static_cast<std::size_t>(static_cast<unsigned char>(png[35])) << 8) |
        static_cast<unsigned char>(png[36]);
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * bytesPerPixel;
    std::vector<unsigned char> raw(rowBytes * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(png.data() + 41),
                         static_cast<uLong>(idatLength)),
              Z_OK);
    std::vector<int> filters;
    for (int y = 0; y < height; ++y) filters.push_back(raw[rowBytes * y]);
    return filters;
}

// Bands that favour each filter: a horizontal ramp (Sub), rows equal to the row above (Up), a
// diagonal ramp (Paeth), and noise; with transparency, every third pixel half covered.
Image bands(int width, int height, bool withAlpha) {
    Image image = screen(width, height, 0);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            std::uint32_t rgb = y < 16   ? static_cast<std::uint32_t>(x * 2) * 0x010101u
                                : y < 32 ? 0x00336699u + static_cast<std::uint32_t>(x % 7)
                                : y < 48
                                    ? static_cast<std::uint32_t>((x * 3 + y * 5) % 256) * 0x010203u
                                    : noise >> 8;
            const std::uint32_t alpha = withAlpha && (x + y) % 3 == 0 ? 0x80 : 0xFF;
            auto premultiplied = [&](std::uint32_t c) { return (c & 0xFF) * alpha / 255; };
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                (alpha << 24) | (premultiplied(rgb >> 16) << 16) | (premultiplied(rgb >> 8) << 8) |
                premultiplied(rgb);
        }
    }
    return image;
}

// Whatever filter each row takes, the file decodes back to the very pixels.
TEST(PngEncoder, EveryRowFilterDecodesBackExactly) {
    for (bool withAlpha : {false, true}) {
        const int width = 97, height = 64;
        const Image image = bands(width, height, withAlpha);
        const std::string png = encodePng(image);
        const std::vector<int> filters = rowFilters(png, width, height, withAlpha ? 4 : 3);
        for (int filter : {1, 2, 4})
            EXPECT_NE(std::find(filters.begin(), filters.end(), filter), filters.end())
                << "filter " << filter << (withAlpha ? " with alpha" : "");
        auto decoded = decodeImage(png, 1 << 20);
        ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<Image>(decoded).pixels, image.pixels) << (withAlpha ? "with alpha" : "");
    }
}

// Filtering an opaque picture into its own memory writes each row just behind the pixels still
// to be read, down to a one-pixel column where the two meet: the file is byte for byte the one
// encoded from a copy, and the memory stays for the next picture.
TEST(PngEncoder, EncodingInPlaceGivesTheSameFile) {
    for (bool withAlpha : {false, true}) {
        for (int width : {1, 2, 97}) {
            const Image image = bands(width, 64, withAlpha);
            Image consumed = image;
            const std::uint32_t* memory = consumed.pixels.data();
            EXPECT_EQ(encodePngInPlace(consumed), encodePng(image))
                << width << (withAlpha ? " with alpha" : "");
            EXPECT_TRUE(consumed.empty());
            EXPECT_EQ(consumed.pixels.data(), memory);
        }
    }
    Image none;
    EXPECT_TRUE(encodePngInPlace(none).empty());
}

TEST(PicturesFolder, FollowsTheUserDirsFile) {
    test::TempFolder home;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigText = savedConfig ? savedConfig : "";
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    fs::create_directories(home / ".config");
    struct Case {
        const char* file;
        fs::path expected;
    };
    for (const Case& c :
         {Case{nullptr, home / "Pictures"},
          Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
               home / "Bilder"},
          Case{"  XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
          Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", home / "Pictures"},
          Case{"# XDG_PICTURES_DIR=\"$HOME/Old\"\n", home / "Pictures"}}) {
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.file) std::ofstream(home / ".config" / "user-dirs.dirs") << c.file;
        EXPECT_EQ(userPicturesFolder(), c.expected) << (c.file ? c.file : "(no file)");
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig) setenv("XDG_CONFIG_HOME", savedConfigText.c_str(), 1);
}

}  // namespace
}  // namespace engine
