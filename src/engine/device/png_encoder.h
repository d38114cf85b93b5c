#pragma once
// PNG encoding of photos, tuned for speed over size: a screen-sized photo is encoded in
// milliseconds on a worker thread, with fast zlib settings and one row filter.

#include <string>

#include "engine/display/image.h"

namespace engine {

// The PNG file of `image` (premultiplied ARGB32), straight alpha; RGB without an alpha channel
// when every pixel is opaque. Empty for an empty image.
std::string encodePng(const Image& image);

}  // namespace engine
