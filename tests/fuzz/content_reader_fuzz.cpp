// The content reader on any bytes: one symbols file read whole, each problem located in it.

#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/content/symbol_reader.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<engine::ContentProblem> problems;
    const std::string text(fuzz::text(data, size));
    engine::readContentFile("fuzz.json", text, problems);
    for (const engine::ContentProblem& p : problems) {
        fuzz::require(p.line >= 0, "a problem's line is never negative");
        for (char c : p.format())
            fuzz::require(static_cast<unsigned char>(c) >= 0x20, "no control byte shown");
    }
    return 0;
}
