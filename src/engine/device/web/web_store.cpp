/*
 * Writes to the folder first and asks for the IndexedDB copy only when that succeeded; a failed
 * write returns its error.
 */
#include "engine/device/web/web_store.h"

#include "engine/device/web/web_page.h"

namespace engine {

std::optional<std::string> WebStore::write(std::string_view name, const StoreData& data) {
    std::optional<std::string> error = files_.write(name, data);
    if (!error) pelloria_page_persist_store();
    return error;
}

}  // namespace engine
