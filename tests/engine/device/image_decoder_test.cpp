// Decoding pictures: JPEG baseline and progressive, and the work a hostile one may cost.

#include "engine/device/image_decoder.h"

#include <gtest/gtest.h>

#include "jpeg_sample.h"

namespace engine::test {
namespace {

TEST(JpegDecoding, BaselineAndProgressiveGiveTheColourOpaque) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        auto decoded = decodeImage(jpegOfColour(20, 12, 200, 100, 50, progressive), 1 << 20);
        ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
        const Image& image = std::get<Image>(decoded);
        ASSERT_EQ(image.width, 20);
        ASSERT_EQ(image.height, 12);
        for (std::uint32_t p : image.pixels) {
            ASSERT_EQ(p >> 24, 0xFFu);
            EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 200, 6);
            EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 100, 6);
            EXPECT_NEAR(static_cast<int>(p & 0xFF), 50, 6);
        }
    }
}

TEST(JpegDecoding, RefusesWhatWouldCostTooMuchOrIsCalledOff) {
    const std::string progressive = jpegOfColour(20, 12, 200, 100, 50, true);
    // Repeated scans up to the bound still decode; past it the picture is refused unfinished.
    auto atBound = decodeImage(withRepeatedLastScan(progressive, kMaxJpegScans - 12), 1 << 20);
    EXPECT_TRUE(std::holds_alternative<Image>(atBound)) << std::get<std::string>(atBound);
    int asked = 0;
    auto hostile =
        decodeImage(withRepeatedLastScan(progressive, 5000), 1 << 20, [&] { return ++asked < 0; });
    ASSERT_TRUE(std::holds_alternative<std::string>(hostile));
    EXPECT_NE(std::get<std::string>(hostile).find("more than 100 scans"), std::string::npos);
    EXPECT_LT(asked, 1000);

    auto calledOff = decodeImage(progressive, 1 << 20, [] { return true; });
    ASSERT_TRUE(std::holds_alternative<std::string>(calledOff));
    EXPECT_EQ(std::get<std::string>(calledOff), "picture decoding abandoned");

    auto cut = decodeImage(progressive.substr(0, progressive.size() / 2), 1 << 20);
    EXPECT_TRUE(std::holds_alternative<Image>(cut) || !std::get<std::string>(cut).empty());
}

// Found by the fuzzer: a PNG of 4x3 pixels whose image data chunk claims more bytes than the
// file holds. SDL_image reads on past the end, and libpng spent seconds on it.
TEST(PngDecoding, AChunkPastTheEndOfTheFileIsRefusedUnread) {
    const unsigned char cut[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb4,
        0xf4, 0xae, 0xc6, 0x47, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xdf, 0xc0, 0xf0, 0x9f, 0xa1, 0x01, 0x48, 0x02, 0x01, 0x27, 0x27, 0xe7, 0x7f, 0x06, 0x82,
        0x02, 0x00, 0xca, 0x52, 0x10, 0xc6, 0xa5, 0x81, 0x14, 0xf8, 0x44};
    auto decoded =
        decodeImage(std::string_view(reinterpret_cast<const char*>(cut), sizeof cut), 1 << 20);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_NE(std::get<std::string>(decoded).find("a chunk runs past the end"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
