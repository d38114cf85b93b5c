#include "engine/device/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/device/atomic_file.h"

#if PELLORIA_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine {
namespace {

// libdeflate's level 6 (zlib's 6 when it is missing) is the fastest at which the rows' residue
// packs as small as libpng's default file; level 7 doubles the time for 1% less.
constexpr int kLevel = 6;

enum Filter : unsigned char { kSub = 1, kUp = 2, kPaeth = 4 };

// One row in straight-alpha RGB or RGBA bytes.
void straightRow(const std::uint32_t* src, int width, bool opaque, unsigned char* dst) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = src[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 0xFF && a != 0) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        *dst++ = static_cast<unsigned char>(r);
        *dst++ = static_cast<unsigned char>(g);
        *dst++ = static_cast<unsigned char>(b);
        if (!opaque) *dst++ = static_cast<unsigned char>(a);
    }
}

// The size of a residue byte as libpng estimates it: the byte read as signed, by magnitude.
inline unsigned residue(unsigned char v) {
    return v < 128 ? v : 256u - v;
}

inline unsigned char paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Writes the filter byte and the filtered `row` (of `n` bytes, `bpp` to a pixel, `above` the
// previous row or zeros) to `out`, with the filter of the smallest residue. `sub` and `paeth`
// are scratch rows of `n` bytes. The pixel size is a constant so that the loop vectorises.
template <int bpp>
void filterRow(const unsigned char* row, const unsigned char* above, std::size_t n,
               unsigned char* sub, unsigned char* paeth, unsigned char* out) {
    unsigned char* up = out + 1;
    unsigned subCost = 0, upCost = 0, paethCost = 0;
    const std::size_t first = std::min<std::size_t>(n, bpp);
    for (std::size_t x = 0; x < first; ++x) {
        sub[x] = row[x];
        up[x] = paeth[x] = static_cast<unsigned char>(row[x] - above[x]);
        subCost += residue(sub[x]);
        upCost += residue(up[x]);
    }
    paethCost = upCost;
    for (std::size_t x = first; x < n; ++x) {
        const unsigned char a = row[x - bpp], b = above[x], c = above[x - bpp];
        sub[x] = static_cast<unsigned char>(row[x] - a);
        up[x] = static_cast<unsigned char>(row[x] - b);
        paeth[x] = static_cast<unsigned char>(row[x] - paethPredictor(a, b, c));
        subCost += residue(sub[x]);
        upCost += residue(up[x]);
        paethCost += residue(paeth[x]);
    }
    if (upCost <= subCost && upCost <= paethCost) {
        out[0] = kUp;
    } else if (subCost <= paethCost) {
        out[0] = kSub;
        std::memcpy(up, sub, n);
    } else {
        out[0] = kPaeth;
        std::memcpy(up, paeth, n);
    }
}

// The zlib stream of `data`; empty when compression fails. The worst-case output buffer is left
// uninitialised: a screen packs to a tenth of its size, and the pages deflate never writes are
// never made resident.
std::string compress(const unsigned char* data, std::size_t length) {
#if PELLORIA_LIBDEFLATE
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);
    if (!compressor) return {};
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, length);
    const std::unique_ptr<char[]> out(new char[bound]);
    const std::size_t size = libdeflate_zlib_compress(compressor, data, length, out.get(), bound);
    libdeflate_free_compressor(compressor);
#else
    uLongf size = compressBound(static_cast<uLong>(length));
    const std::unique_ptr<char[]> out(new char[size]);
    if (compress2(reinterpret_cast<Bytef*>(out.get()), &size, data, static_cast<uLong>(length),
                  kLevel) != Z_OK)
        size = 0;
#endif
    return std::string(out.get(), size);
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

// The PNG file of `image`, its filtered rows written to `into` when given (the image's own
// memory: see encodePngInPlace) and to a buffer of their own otherwise.
std::string encode(const Image& image, unsigned char* into) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
        return {};
    const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    const int bpp = opaque ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
    const std::size_t filteredBytes = (rowBytes + 1) * static_cast<std::size_t>(image.height);

    // Opaque rows filter into the image's own memory: filtered row y ends at (3w + 1)(y + 1)
    // bytes, never past where pixel row y + 1 starts (4w(y + 1)), and row y itself is converted
    // into scratch before its bytes are overwritten. Rows with alpha need a byte more each.
    std::vector<unsigned char> own;
    unsigned char* filtered = into;
    if (!opaque || !filtered) {
        own.resize(filteredBytes);
        filtered = own.data();
    }
    // Four rows of scratch: this row, the one above (zeros above the first), and the Sub and
    // Paeth candidates.
    std::vector<unsigned char> scratch(rowBytes * 4, 0);
    unsigned char *row = scratch.data(), *above = row + rowBytes;
    unsigned char *sub = above + rowBytes, *paeth = sub + rowBytes;
    for (int y = 0; y < image.height; ++y) {
        straightRow(image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width,
                    opaque, row);
        unsigned char* out = filtered + (rowBytes + 1) * static_cast<std::size_t>(y);
        if (opaque)
            filterRow<3>(row, above, rowBytes, sub, paeth, out);
        else
            filterRow<4>(row, above, rowBytes, sub, paeth, out);
        std::swap(row, above);
    }
    const std::string idat = compress(filtered, filteredBytes);
    if (idat.empty()) return {};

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

}  // namespace

std::string encodePng(const Image& image) {
    return encode(image, nullptr);
}

std::string encodePngInPlace(Image& image) {
    std::string png = encode(image, reinterpret_cast<unsigned char*>(image.pixels.data()));
    image.width = image.height = 0;
    return png;
}

bool writePngFile(const Image& image, const std::string& path) {
    return writePng(encodePng(image), path);
}

bool writePng(const std::string& png, const std::string& path) {
    if (png.empty()) return false;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return false;
    return !replaceFileAtomically(path, png);
}

}  // namespace engine
