/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "engine/device/headless/temp_dir.h"

#include <stdlib.h>

#include <cassert>
#include <string>
#include <system_error>

namespace engine {

TempDir::TempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "pelloria-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real name.
    [[maybe_unused]] char* made = ::mkdtemp(pattern.data());
    assert(made && "cannot create a temporary folder; set TMPDIR to a writable folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // With ec, a failed removal is not thrown out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
