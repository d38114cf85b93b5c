#pragma once
// PNG encoding of photos and screenshots. Each row takes whichever of the Sub, Up and Paeth
// filters leaves the smallest residue (the choice libpng makes by default), and the whole picture
// is deflated in one call at a level that keeps the files no larger than libpng's.

#include <string>

#include "engine/display/image.h"

namespace engine {

// The PNG file of `image` (premultiplied ARGB32), straight alpha; RGB without an alpha channel
// when every pixel is opaque. Empty for an empty image or one whose pixels do not fill it.
std::string encodePng(const Image& image);
// The same file, encoded without a second copy of the picture: an opaque image's rows are
// filtered into its own memory. `image` is left empty, its pixels' memory kept for reuse.
std::string encodePngInPlace(Image& image);

// Encodes `image` and moves the file into place at `path` whole (a full disk leaves no empty
// file; a link at `path` is replaced, not written through). False when the image is empty, the
// folder does not exist or the file cannot be written.
bool writePngFile(const Image& image, const std::string& path);
// Moves the encoded file `png` into place at `path` as writePngFile does; false when `png` is
// empty.
bool writePng(const std::string& png, const std::string& path);

}  // namespace engine
