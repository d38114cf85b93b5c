#include "engine/device/file_store.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/atomic_file.h"
#include "engine/device/log.h"

namespace engine {

std::filesystem::path FileStore::fileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".json");
}

StoreData FileStore::read(std::string_view name) {
    StoreData data;
    if (!isValidStoreName(name)) {
        log_.failure("store", "refused store name \"" + std::string(name) + "\"");
        return data;
    }
    std::filesystem::path file = fileOf(name);
    std::ifstream in(file, std::ios::binary);
    // Not written yet: the normal first run, not a failure.
    if (!in) return data;
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& error) {
        log_.failure("store", file.string() + ": unreadable, read as empty (" + error.what() + ")");
        return data;
    }
    if (!root.is_object()) {
        log_.failure("store", file.string() + ": not a JSON object, read as empty");
        return data;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it->is_number())
            data.emplace(it.key(), it->get<double>());
        else if (it->is_string())
            data.emplace(it.key(), it->get<std::string>());
        else
            log_.failure("store", file.string() + ": key \"" + it.key() +
                                      "\" is neither a number nor a text, skipped");
    }
    return data;
}

std::optional<std::string> FileStore::write(std::string_view name, const StoreData& data) {
    if (!isValidStoreName(name)) {
        std::string error = "refused store name \"" + std::string(name) + "\"";
        log_.failure("store", error);
        return error;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : data) {
        if (auto* number = std::get_if<double>(&value))
            root[key] = *number;
        else
            root[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 in a text is written replaced rather than throwing.
    std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (auto error = replaceFileAtomically(fileOf(name), text)) {
        log_.failure("store", *error);
        return error;
    }
    return std::nullopt;
}

}  // namespace engine
