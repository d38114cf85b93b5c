#include "engine/device/image_header.h"

#include <cstdint>

namespace engine {
namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<ImageHeader> sized(ImageHeader::Format format, std::uint32_t width,
                                 std::uint32_t height) {
    // PNG allows up to 2^31 - 1 per side; keep to what an int holds.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
    return ImageHeader{
        .format = format, .width = static_cast<int>(width), .height = static_cast<int>(height)};
}

std::optional<ImageHeader> pngHeader(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // Signature, then the IHDR chunk: length 13, type, width, height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    return sized(ImageHeader::Format::Png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

std::optional<ImageHeader> jpegHeader(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) ++at;  // fill
        if (at >= bytes.size()) return std::nullopt;
        unsigned marker = static_cast<unsigned char>(bytes[at++]);
        // Markers without a length: TEM and the restart markers.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // End of image or start of scan before any frame header: no size to be had.
        if (marker == 0xD9 || marker == 0xDA || marker == 0xD8) return std::nullopt;
        if (at + 2 > bytes.size()) return std::nullopt;
        std::size_t length = bigEndian(bytes, at, 2);
        if (length < 2) return std::nullopt;
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // length, precision, height, width
            if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
            return sized(ImageHeader::Format::Jpeg, bigEndian(bytes, at + 5, 2),
                         bigEndian(bytes, at + 3, 2));
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes) {
    if (auto png = pngHeader(bytes)) return png;
    return jpegHeader(bytes);
}

}  // namespace engine
