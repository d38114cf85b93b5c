// Picture sizes read from headers, before any decoder runs.

#include "engine/device/image_header.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The list takes ints so that values above 0x7F, such as 0xFF, can stand in braces without a
// narrowing error; the cast then keeps the low byte. Appending byte by byte also keeps zeros that
// a C string would end at.
std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out += static_cast<char>(b);
    return out;
}

// Builds only the first 29 bytes of a PNG: signature, IHDR length and type (16 together), two
// 4-byte sides, then 5 bytes of format fields. There is no CRC or image data, so readImageHeader
// must manage with the header alone.
std::string png(int width, int height) {
    std::string out =
        bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    // PNG stores its sides with the high byte first: 640 is 0x280 and becomes 00 00 02 80, while
    // -1 becomes FF FF FF FF.
    for (int v : {width, height})
        out += bytes({(v >> 24) & 0xFF, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF});
    return out + bytes({8, 6, 0, 0, 0});
}

struct HeaderCase {
    const char* name;
    std::string data;
    std::optional<ImageHeader::Format> format;  // nothing: refused
    int width, height;
};

class ImageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, ReadsTheStatedSize) {
    const HeaderCase& c = GetParam();
    std::optional<ImageHeader> header = readImageHeader(c.data);
    // This must stop the test on a mismatch, because c.format is dereferenced below and is empty
    // for the refused cases.
    ASSERT_EQ(header.has_value(), c.format.has_value());
    if (!header) return;
    EXPECT_EQ(header->format, *c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
}

// The length 16 counts its own two bytes and the 14 after them, so a reader skips the two marker
// bytes plus 16 to reach the next segment.
const std::string kApp0 =
    bytes({0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const std::string kHuffman = bytes({0xFF, 0xC4, 0, 4, 0, 0});  // C4 is not a frame header
// Baseline frame header: 480 rows, 640 columns.
const std::string kFrame = bytes({0xFF, 0xC0, 0, 11, 8, 0x01, 0xE0, 0x02, 0x80, 1, 1, 0x11, 0});

// Sizes are reported without any cap, hence PngBomb succeeds. PngTruncated keeps 20 of 29 bytes,
// ending right after the width; JpegFrameCut ends between the two width bytes.
INSTANTIATE_TEST_SUITE_P(
    Headers, ImageHeaderTest,
    ::testing::Values(
        HeaderCase{"Png", png(640, 480), ImageHeader::Format::Png, 640, 480},
        HeaderCase{"PngBomb", png(100000, 100000), ImageHeader::Format::Png, 100000, 100000},
        HeaderCase{"PngZeroWidth", png(0, 10), std::nullopt, 0, 0},
        HeaderCase{"PngNegativeSide", png(-1, 10), std::nullopt, 0, 0},
        HeaderCase{"PngTruncated", png(640, 480).substr(0, 20), std::nullopt, 0, 0},
        HeaderCase{"JpegAfterSegments", bytes({0xFF, 0xD8}) + kApp0 + kHuffman + kFrame,
                   ImageHeader::Format::Jpeg, 640, 480},
        HeaderCase{"JpegProgressive",
                   bytes({0xFF, 0xD8, 0xFF, 0xC2, 0, 11, 8, 0, 2, 0, 3, 1, 1, 0x11, 0}),
                   ImageHeader::Format::Jpeg, 3, 2},
        HeaderCase{"JpegFillBytes", bytes({0xFF, 0xD8, 0xFF, 0xFF}) + kFrame.substr(1),
                   ImageHeader::Format::Jpeg, 640, 480},
        HeaderCase{"JpegScanBeforeFrame", bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}) + kFrame,
                   std::nullopt, 0, 0},
        HeaderCase{"JpegSegmentRunsPastEnd", bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x7F, 0xFF, 1, 2}),
                   std::nullopt, 0, 0},
        HeaderCase{"JpegFrameCut", bytes({0xFF, 0xD8}) + kFrame.substr(0, 8), std::nullopt, 0, 0},
        HeaderCase{"Gif", "GIF89a\x10\x00\x10\x00", std::nullopt, 0, 0},
        HeaderCase{"Empty", "", std::nullopt, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
