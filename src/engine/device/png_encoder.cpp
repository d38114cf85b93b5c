#include "engine/device/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Strip {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::string deflated;  // raw deflate, ending byte-aligned (and final for the last strip)
    uLong adler = 1;       // Adler-32 of the strip's filtered bytes
    std::size_t filteredBytes = 0;
    bool ok = false;
};

// One row as PNG wants it: filter byte 1 (Sub), then each byte minus the same channel of the
// pixel to its left; premultiplication undone.
void filterRow(const std::uint32_t* src, int width, bool opaque, unsigned char* dst) {
    *dst++ = 1;
    unsigned pr = 0, pg = 0, pb = 0, pa = 0;
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = src[x];
        unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0xFF && a != 0) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        *dst++ = static_cast<unsigned char>(r - pr);
        *dst++ = static_cast<unsigned char>(g - pg);
        *dst++ = static_cast<unsigned char>(b - pb);
        if (!opaque) *dst++ = static_cast<unsigned char>(a - pa);
        pr = r, pg = g, pb = b, pa = a;
    }
}

void deflateStrip(const Image& image, bool opaque, Strip& strip) {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(image.width) * (opaque ? 3 : 4);
    std::vector<unsigned char> filtered(rowBytes * static_cast<std::size_t>(strip.rows));
    for (int i = 0; i < strip.rows; ++i)
        filterRow(image.pixels.data() + static_cast<std::size_t>(strip.firstRow + i) * image.width,
                  image.width, opaque, filtered.data() + rowBytes * static_cast<std::size_t>(i));
    strip.filteredBytes = filtered.size();
    strip.adler = adler32(1, filtered.data(), static_cast<uInt>(filtered.size()));

    z_stream z{};
    // Raw deflate (negative window bits): the zlib header and checksum are written once for all.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    strip.deflated.resize(deflateBound(&z, filtered.size()) + 16);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    z.next_out = reinterpret_cast<Bytef*>(strip.deflated.data());
    z.avail_out = static_cast<uInt>(strip.deflated.size());
    // A sync flush ends a middle strip on a byte boundary without a final block, so the next
    // strip's blocks can follow it directly.
    int result = deflate(&z, strip.last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = strip.last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    strip.deflated.resize(z.total_out);
    deflateEnd(&z);
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(std::string& out, const char type[4], const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                      static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string encodePng(const Image& image, int maxThreads) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
        return {};
    bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                              [](std::uint32_t p) { return (p >> 24) == 0xFF; });

    // Strips of at least 64 rows: below that the thread start costs more than it saves.
    int count = std::clamp(std::min(maxThreads, image.height / 64), 1, 16);
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Strip& strip = strips[static_cast<std::size_t>(i)];
        strip.firstRow = image.height * i / count;
        strip.rows = image.height * (i + 1) / count - strip.firstRow;
        strip.last = i == count - 1;
    }
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < strips.size(); ++i)
        helpers.emplace_back([&, i] { deflateStrip(image, opaque, strips[i]); });
    deflateStrip(image, opaque, strips[0]);
    for (auto& helper : helpers) helper.join();

    std::string idat;
    std::size_t total = 2 + 4;
    for (const Strip& strip : strips) {
        if (!strip.ok) return {};
        total += strip.deflated.size();
    }
    idat.reserve(total);
    idat += "\x78\x01";  // zlib header: deflate, 32K window, fastest level
    uLong adler = 1;
    for (const Strip& strip : strips) {
        idat += strip.deflated;
        adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.filteredBytes));
    }
    putBigEndian(idat, static_cast<std::uint32_t>(adler));

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header += static_cast<char>(8);               // bits per channel
    header += static_cast<char>(opaque ? 2 : 6);  // RGB or RGBA
    header.append(3, '\0');                       // deflate, adaptive filters, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + idat.size() + 12 + 12);
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", idat);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace engine
