#pragma once
// The store of every backend: one JSON file per store ("NAME.json", an object of numbers and
// texts) in one folder, replaced atomically on each write.

#include <filesystem>

#include "engine/device/store.h"

namespace engine {

class Log;

class FileStore final : public Store {
  public:
    // The folder is created on the first write; what writes cut short by a crash left in it
    // is removed here.
    FileStore(std::filesystem::path folder, Log& log);

    StoreData read(std::string_view name) override;
    std::optional<std::string> write(std::string_view name, const StoreData& data) override;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(std::string_view name) const;

  private:
    std::filesystem::path folder_;
    Log& log_;
};

}  // namespace engine
