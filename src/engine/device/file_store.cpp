#include "engine/device/file_store.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/device/atomic_file.h"
#include "engine/device/log.h"

namespace engine {

FileStore::FileStore(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), log_(log) {
    removeStaleTemporaries(folder_);
}

std::filesystem::path FileStore::fileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".json");
}

namespace {

// One member of a store file as it lies there: its key and value exactly as written.
struct RawMember {
    std::string key, value;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The members of the JSON object that `text` holds, split without decoding them, and without
// recursion; nothing when the text is no object. Values inside are checked only as far as
// finding where each ends: a member the game does not read is written back as it was.
std::optional<std::vector<RawMember>> splitObject(std::string_view text) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && isSpace(text[i])) ++i;
    };
    auto scanString = [&]() -> bool {  // at a '"'; ends past the closing one
        for (++i; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return ++i, true;
        }
        return false;
    };
    auto scanValue = [&]() -> bool {
        std::string closers;  // the brackets still open, innermost last
        const std::size_t from = i;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '"') {
                if (!scanString()) return false;
            } else if (c == '{' || c == '[') {
                closers.push_back(c == '{' ? '}' : ']');
                ++i;
            } else if (c == '}' || c == ']') {
                if (closers.empty()) break;
                if (closers.back() != c) return false;
                closers.pop_back();
                ++i;
            } else if (closers.empty() && (c == ',' || isSpace(c))) {
                break;
            } else {
                ++i;
            }
            if (closers.empty() && (c == '"' || c == '}' || c == ']')) break;
        }
        return closers.empty() && i > from;
    };
    std::vector<RawMember> members;
    skipSpace();
    if (i >= text.size() || text[i] != '{') return std::nullopt;
    ++i;
    skipSpace();
    if (i < text.size() && text[i] == '}') {
        ++i;
    } else {
        for (;;) {
            skipSpace();
            const std::size_t keyFrom = i;
            if (i >= text.size() || text[i] != '"' || !scanString()) return std::nullopt;
            RawMember m{.key = std::string(text.substr(keyFrom, i - keyFrom)), .value = {}};
            skipSpace();
            if (i >= text.size() || text[i] != ':') return std::nullopt;
            ++i;
            skipSpace();
            const std::size_t valueFrom = i;
            if (!scanValue()) return std::nullopt;
            m.value = std::string(text.substr(valueFrom, i - valueFrom));
            members.push_back(std::move(m));
            skipSpace();
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < text.size() && text[i] == '}') {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    skipSpace();
    if (i != text.size()) return std::nullopt;
    return members;
}

// A raw JSON key or scalar decoded, or nothing when nlohmann refuses it (invalid UTF-8, a
// number past a double) or it is a list or an object.
std::optional<nlohmann::json> decodeScalar(const std::string& raw) {
    if (raw.empty() || raw.front() == '{' || raw.front() == '[') return std::nullopt;
    try {
        return nlohmann::json::parse(raw);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// What the game reads from one member: a number or a text under a text key.
std::optional<std::pair<std::string, StoreValue>> readable(const RawMember& m) {
    auto key = decodeScalar(m.key);
    auto value = decodeScalar(m.value);
    if (!key || !key->is_string() || !value) return std::nullopt;
    if (value->is_number())
        return std::pair{key->get<std::string>(), StoreValue(value->get<double>())};
    if (value->is_string())
        return std::pair{key->get<std::string>(), StoreValue(value->get<std::string>())};
    return std::nullopt;
}

}  // namespace

StoreData FileStore::read(std::string_view name) {
    StoreData data;
    if (!isValidStoreName(name)) {
        log_.failure("store", "refused store name \"" + std::string(name) + "\"");
        return data;
    }
    std::filesystem::path file = fileOf(name);
    // Not written yet: the normal first run, not a failure.
    std::optional<std::string> text = readWhole(file);
    if (!text) return data;
    std::optional<std::vector<RawMember>> members = splitObject(*text);
    if (!members) {
        log_.failure("store", file.string() + ": not a JSON object, read as empty");
        return data;
    }
    for (const RawMember& m : *members) {
        if (auto kv = readable(m))
            data.insert_or_assign(std::move(kv->first), std::move(kv->second));
        else
            log_.failure("store", file.string() + ": key " + m.key +
                                      " is neither a number nor a text, skipped (and kept)");
    }
    return data;
}

std::optional<std::string> FileStore::write(std::string_view name, const StoreData& data) {
    if (!isValidStoreName(name)) {
        std::string error = "refused store name \"" + std::string(name) + "\"";
        log_.failure("store", error);
        return error;
    }
    const std::filesystem::path file = fileOf(name);
    using nlohmann::json;
    std::vector<std::string> lines;
    for (const auto& [key, value] : data) {
        const json v = std::holds_alternative<double>(value) ? json(std::get<double>(value))
                                                             : json(std::get<std::string>(value));
        // Invalid UTF-8 in a text is written replaced rather than throwing.
        lines.push_back(json(key).dump(-1, ' ', false, json::error_handler_t::replace) + ": " +
                        v.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    // What the file holds that the game does not read (other types, bytes that are not UTF-8)
    // stays as it was; a file that is no JSON object at all is kept beside the store.
    if (std::optional<std::string> before = readWhole(file)) {
        if (auto members = splitObject(*before)) {
            for (const RawMember& m : *members) {
                if (readable(m)) continue;
                auto key = decodeScalar(m.key);
                if (key && key->is_string() && data.count(key->get<std::string>())) continue;
                lines.push_back(m.key + ": " + m.value);
            }
        } else if (before->find_first_not_of(" \t\r\n") != std::string::npos) {
            auto copy = addFileAtomically(
                folder_,
                [&](int attempt) {
                    return std::string(name) + ".json.unreadable" +
                           (attempt > 1 ? "-" + std::to_string(attempt) : "");
                },
                *before);
            if (auto* error = std::get_if<std::string>(&copy)) {
                log_.failure("store", *error);
                return *error;
            }
        }
    }
    std::string text = "{";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ",\n  " : "\n  ") + lines[i];
    text += lines.empty() ? "}\n" : "\n}\n";
    if (auto error = replaceFileAtomically(file, text)) {
        log_.failure("store", *error);
        return error;
    }
    return std::nullopt;
}

}  // namespace engine
