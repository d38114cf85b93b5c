// The store on any file: what it reads survives a write unchanged, and a second write of the
// same changes nothing (what the game does not read is kept whole, once).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/file_store.h"
#include "engine/device/log.h"
#include "fuzz_target.h"

namespace {

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

const std::filesystem::path& folder() {
    static const fuzz::TempFolder made;
    return made.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove(entry, ec);
    engine::Log log;
    engine::FileStore store(folder(), log);
    std::ofstream(store.fileOf("s"), std::ios::binary) << fuzz::text(data, size);
    const engine::StoreData first = store.read("s");
    fuzz::require(!store.write("s", first), "a store writes");
    const std::string written = contentsOf(store.fileOf("s"));
    fuzz::require(store.read("s") == first, "what was read reads back the same after a write");
    fuzz::require(!store.write("s", first), "a store writes again");
    fuzz::require(contentsOf(store.fileOf("s")) == written,
                  "a second write of the same changes nothing");
    return 0;
}
