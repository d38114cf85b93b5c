#pragma once
// Named key-value stores kept across runs (the saved state of the game).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<double, std::string>;
using StoreData = std::map<std::string, StoreValue, std::less<>>;

class Store {
  public:
    virtual ~Store() = default;
    // The store `name` as last written. A store never written, or one that cannot be read back
    // whole, reads as empty.
    virtual StoreData read(std::string_view name) = 0;
    // Replaces the store `name` on storage at once. Returns the error text; after a failure the
    // store reads as it did before the call.
    virtual std::optional<std::string> write(std::string_view name, const StoreData& data) = 0;
};

// A store name is used as a file name: letters, digits, '_', '-' and '.', not starting with '.'.
bool isValidStoreName(std::string_view name);

}  // namespace engine
