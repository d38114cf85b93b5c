#pragma once
// `pelloria --render SYMBOL[:FRAME] --out FILE.png [--size WxH]`: one symbol drawn headless,
// for content authors.

#include <string>
#include <string_view>

namespace engine {

class Library;
class Runtime;

// Draws `symbol` at `frame` (clamped to its frames) as a plain clip at the top-left of a
// transparent picture (moved right and down as far as it reaches above or left of its origin) of
// width x height device pixels, the 1280 x 800 design space stretched to it, and writes it as PNG
// to `path`. Returns the process exit status: 0 when written, 1 (with a message on stderr) for an
// unknown symbol, a bad size or a file that cannot be written.
int renderSymbolToPng(const Library& library, Runtime& runtime, std::string_view symbol, int frame,
                      int width, int height, const std::string& path);

}  // namespace engine
