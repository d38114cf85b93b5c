#pragma once
// PNG encoding of photos, tuned for speed over size: the rows are filtered with Sub (flat
// colours become runs of zeros), split into strips that are deflated side by side on a few
// threads with zlib's run-length strategy, and the strips are joined into one zlib stream.

#include <string>

#include "engine/display/image.h"

namespace engine {

// The PNG file of `image` (premultiplied ARGB32), straight alpha; RGB without an alpha channel
// when every pixel is opaque. Empty for an empty image. Blocks until done; uses up to
// `maxThreads` threads (the caller's included).
std::string encodePng(const Image& image, int maxThreads = 1);

}  // namespace engine
