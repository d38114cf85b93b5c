#pragma once
// Reads the symbols of one content file and checks everything that the file alone can tell:
// syntax, fields, values, colours, paths, frames and keys. References between symbols are
// checked by the library once every file is read.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/library.h"
#include "engine/content/symbol.h"

namespace engine {

struct ReadSymbol {
    SymbolDef def;
    int line = 0;                 // line of the symbol's name
    int classLine = 0;            // line of its "class" field, or 0
    std::vector<int> layerLines;  // one per layer of def
};

struct ContentFile {
    std::vector<ReadSymbol> symbols;   // every symbol read whole (it may still have had problems)
    std::vector<PaletteDef> palettes;  // every palette read without problems
    // Symbols whose text a syntax error cut short: their names are known, their content is not.
    std::vector<std::string> brokenNames;
};

// Reads `text`, the content of `file`; appends the problems found to `problems`.
ContentFile readContentFile(const std::string& file, std::string_view text,
                            std::vector<ContentProblem>& problems);

// Frame numbers run from 1 to this; larger numbers are content mistakes.
inline constexpr int kMaxFrame = 100000;

}  // namespace engine
