#pragma once
// The store in the browser: the file store's JSON files in /store, a folder the page keeps in
// IndexedDB (mounted and read back before the game starts, web_pre.js).
// Supports: each write replaced atomically in the folder, then copied to IndexedDB in one
// transaction, so a closed tab leaves every store as it was before or after a write, never torn.
// Lacks: the copy is asynchronous; a tab closed within the moment it takes keeps the previous
// value.

#include "engine/device/file_store.h"

namespace engine {

class WebStore final : public Store {
  public:
    WebStore(std::filesystem::path folder, Log& log) : files_(std::move(folder), log) {}
    StoreData read(std::string_view name) override { return files_.read(name); }
    std::optional<std::string> write(std::string_view name, const StoreData& data) override;

  private:
    FileStore files_;
};

}  // namespace engine
