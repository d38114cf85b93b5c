#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when this
// goes away: where headless runs keep their store and photos unless a setting names a folder.

#include <filesystem>

namespace engine {

class TempDir {
  public:
    // Creates "<tmp>/pelloria-XXXXXX"; asserts if the system has no writable temporary folder.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine
