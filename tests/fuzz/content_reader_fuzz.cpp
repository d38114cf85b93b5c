// The content reader on any bytes: one symbols file read whole, then loaded as a folder, where
// references, cycles and the bounds on depth and instances are checked; each problem located.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/content/symbol_reader.h"
#include "fuzz_target.h"

namespace {

void requireLocated(const std::vector<engine::ContentProblem>& problems) {
    for (const engine::ContentProblem& p : problems) {
        fuzz::require(p.line >= 0, "a problem's line is never negative");
        for (char c : p.format())
            fuzz::require(static_cast<unsigned char>(c) >= 0x20, "no control byte shown");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TempFolder folder;
    const std::string text(fuzz::text(data, size));
    std::vector<engine::ContentProblem> problems;
    engine::readContentFile("fuzz.json", text, problems);
    requireLocated(problems);

    std::ofstream(folder.path / "symbols.json", std::ios::binary) << text;
    problems.clear();
    engine::Library library = engine::Library::load(folder.path.string(), problems);
    requireLocated(problems);
    if (problems.empty())
        for (const engine::SymbolDef* s : library.symbols())
            fuzz::require(library.find(s->name) == s, "every symbol is found by its name");
    return 0;
}
