#include "engine/device/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/device/image_header.h"

namespace engine {

std::variant<Image, std::string> decodeImage(std::string_view bytes, std::int64_t maxPixels) {
    std::optional<ImageHeader> header = readImageHeader(bytes);
    if (!header) return std::string("not a PNG or JPEG picture");
    std::int64_t pixels = std::int64_t{header->width} * header->height;
    if (pixels > maxPixels)
        return "picture of " + std::to_string(header->width) + "x" +
               std::to_string(header->height) + " is over the cap of " + std::to_string(maxPixels) +
               " pixels";

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::string("cannot read the picture: ") + SDL_GetError();
    // Decode as the format the header was read from, so no other decoder can be chosen by sniffing.
    const char* type = header->format == ImageHeader::Format::Png ? "PNG" : "JPG";
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, type);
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
