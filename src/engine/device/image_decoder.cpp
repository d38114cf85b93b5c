#include "engine/device/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/device/image_header.h"

namespace engine {
namespace {

// What libjpeg reports to and jumps back from. Kept by the caller of the function that calls
// setjmp, so that nothing of that function's own is read after the jump.
struct JpegRun {
    // libjpeg hands its callbacks the error manager: this one leads back to the run.
    struct Errors {
        jpeg_error_mgr mgr;
        JpegRun* run;
    };
    jpeg_decompress_struct info{};
    Errors errors{{}, this};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::string failure;
    const std::function<bool()>* stop = nullptr;
    std::vector<std::uint32_t> pixels;
};

JpegRun& runOf(j_common_ptr info) {
    return *reinterpret_cast<JpegRun::Errors*>(info->err)->run;
}

[[noreturn]] void jpegFailed(j_common_ptr info) {
    JpegRun& run = runOf(info);
    if (run.failure.empty()) {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        run.failure = std::string("undecodable picture: ") + message;
    }
    std::longjmp(run.jump, 1);
}

void jpegWarning(j_common_ptr, int) {}  // warnings of a damaged but readable picture: decode on

void jpegProgress(j_common_ptr info) {
    JpegRun& run = runOf(info);
    if (run.info.input_scan_number > kMaxJpegScans)
        run.failure = "a JPEG of more than " + std::to_string(kMaxJpegScans) + " scans";
    else if (*run.stop && (*run.stop)())
        run.failure = "picture decoding abandoned";
    if (!run.failure.empty()) jpegFailed(info);
}

// Decodes into run.pixels; false with run.failure set on any error. Everything this function
// changes lives in `run`, so it is all still valid after libjpeg jumps back here.
bool decodeJpegInto(JpegRun& run, std::string_view bytes, int width, int height) {
    run.info.err = jpeg_std_error(&run.errors.mgr);
    run.errors.mgr.error_exit = jpegFailed;
    run.errors.mgr.emit_message = jpegWarning;
    if (setjmp(run.jump)) {
        jpeg_destroy_decompress(&run.info);
        return false;
    }
    jpeg_create_decompress(&run.info);
    run.progress.progress_monitor = jpegProgress;
    run.info.progress = &run.progress;
    jpeg_mem_src(&run.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&run.info, TRUE);
    if (static_cast<int>(run.info.image_width) != width ||
        static_cast<int>(run.info.image_height) != height) {
        run.failure = "picture size differs from its header";
        jpegFailed(reinterpret_cast<j_common_ptr>(&run.info));
    }
    // Straight into ARGB32 words as they lie in memory; JPEG has no alpha, so it is premultiplied.
    run.info.out_color_space = SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&run.info);
    run.pixels.resize(static_cast<std::size_t>(width) * height);
    while (run.info.output_scanline < run.info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            run.pixels.data() + static_cast<std::size_t>(run.info.output_scanline) * width);
        jpeg_read_scanlines(&run.info, &row, 1);
    }
    jpeg_finish_decompress(&run.info);
    jpeg_destroy_decompress(&run.info);
    return true;
}

// Whether every PNG chunk up to IEND lies within the bytes. SDL_image does not stop at the end
// of its input: libpng then reads on through what a bogus chunk length claims, and a picture
// of 71 bytes costs a second of CPU or more.
bool pngChunksFit(std::string_view bytes) {
    std::size_t at = 8;  // past the signature
    while (at + 12 <= bytes.size()) {
        auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
        };
        const std::uint32_t length =
            byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
        if (length > bytes.size() - at - 12) return false;
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
    return false;
}

}  // namespace

std::variant<Image, std::string> decodeImage(std::string_view bytes, std::int64_t maxPixels,
                                             const std::function<bool()>& stop) {
    std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) return std::string("not a PNG or JPEG picture");
    std::int64_t pixels = std::int64_t{header->width} * header->height;
    if (pixels > maxPixels)
        return "picture of " + std::to_string(header->width) + "x" +
               std::to_string(header->height) + " is over the cap of " + std::to_string(maxPixels) +
               " pixels";

    if (header->format == ImageHeader::Format::Jpeg) {
        auto run = std::make_unique<JpegRun>();
        run->stop = &stop;
        if (!decodeJpegInto(*run, bytes, header->width, header->height)) return run->failure;
        return Image{
            .width = header->width, .height = header->height, .pixels = std::move(run->pixels)};
    }

    if (!pngChunksFit(bytes))
        return std::string("undecodable picture: a chunk runs past the end of the file");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::string("cannot read the picture: ") + SDL_GetError();
    // Decode as the format the header was read from, so no other decoder can be chosen by sniffing.
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!decoded) return std::string("undecodable picture: ") + IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb) return std::string("cannot convert the picture: ") + SDL_GetError();
    if (argb->w != header->width || argb->h != header->height) {
        SDL_FreeSurface(argb);
        return std::string("picture size differs from its header");
    }

    Image image{.width = argb->w, .height = argb->h, .pixels = {}};
    image.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * argb->w;
        for (int x = 0; x < argb->w; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            if (a == 0xFF) {
                out[x] = p;
                continue;
            }
            auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
                     scale(p & 0xFF);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return image;
}

void releaseDecoderThreadState() {
    SDL_TLSCleanup();
}

}  // namespace engine
