/*
 * A fixed table gives each key its kind, default and limits, and the constructor fills a map from
 * it, so every table key has an entry from the start. Text pairs, JSON files and command-line
 * arguments all end in setValue(), which checks a value against the key's row before it replaces
 * the stored one. The getters only read the map and rely on that check for the type and range of
 * what they find. Errors travel back as optional texts, nullopt meaning success, and the first one
 * stops the work, leaving the values applied before it in place.
 */
#include "engine/device/settings.h"

#include <cassert>
#include <charconv>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/json_reader.h"
#include "engine/display/design_size.h"

namespace engine {
namespace {

// The kind fixes which alternative of the stored variant a key holds: a string for Text, Url and
// Choice, an int64 for Number, a bool for Flag. A Path holds a string once set and monostate
// before.
enum class Kind { Text, Url, Path, Choice, Number, Flag };

// The table fills these fields by name, which C++ allows only in the order of declaration; a field
// left out keeps the default given here.
struct KeyDef {
    const char* name;
    Kind kind;
    // Text, Url, Choice: the default text (a Choice lists its options in `choices`).
    const char* defaultText = "";
    std::int64_t defaultNumber = 0;
    // Both ends are allowed values, and they are checked for a Number only. A Number row without
    // them would accept nothing but 0.
    std::int64_t min = 0, max = 0;
    bool defaultFlag = false;
    std::vector<const char*> choices = {};
    // A Path with no default is unset until a file or override names it.
};

const std::vector<KeyDef>& keyTable() {
    // Built on the first call and never changed afterwards, so pointers to its rows stay valid.
    // The order of the rows is the order in which keys() and the unknown-key message list them.
    static const std::vector<KeyDef> table = {
        {.name = "promo.baseUrl", .kind = Kind::Url, .defaultText = "http://127.0.0.1:8765"},
        {.name = "privacy.url",
         .kind = Kind::Url,
         .defaultText = "https://pelloria.example/privacy"},
        {.name = "tick.rate", .kind = Kind::Number, .defaultNumber = 60, .min = 1, .max = 1000},
        {.name = "store.dir", .kind = Kind::Path},
        {.name = "gallery.dir", .kind = Kind::Path},
        {.name = "gallery.permission",
         .kind = Kind::Choice,
         .defaultText = "granted",
         .choices = {"granted", "denied", "prompt"}},
        {.name = "window.width",
         .kind = Kind::Number,
         .defaultNumber = kDesignWidth,
         .min = 64,
         .max = 16384},
        {.name = "window.height",
         .kind = Kind::Number,
         .defaultNumber = kDesignHeight,
         .min = 64,
         .max = 16384},
        {.name = "window.fullscreen", .kind = Kind::Flag},
        {.name = "market.webBase",
         .kind = Kind::Url,
         .defaultText = "https://play.google.com/store/apps/"},
        {.name = "network.connectTimeoutMs",
         .kind = Kind::Number,
         .defaultNumber = 5000,
         .min = 1,
         .max = 600000},
        {.name = "network.totalTimeoutMs",
         .kind = Kind::Number,
         .defaultNumber = 15000,
         .min = 1,
         .max = 3600000},
        {.name = "network.maxBytes",
         .kind = Kind::Number,
         .defaultNumber = 4 * 1024 * 1024,
         .min = 1,
         .max = std::int64_t{1} << 30},
        {.name = "network.maxImagePixels",
         .kind = Kind::Number,
         .defaultNumber = 4096 * 4096,
         .min = 1,
         .max = std::int64_t{1} << 28},
        {.name = "audio.driver", .kind = Kind::Text},
        {.name = "parents.gate", .kind = Kind::Flag},
        {.name = "random.seed",
         .kind = Kind::Number,
         .defaultNumber = 0,
         .min = 0,
         .max = 4294967295},
        {.name = "verbose", .kind = Kind::Flag},
    };
    return table;
}

const KeyDef* findKey(std::string_view name) {
    for (const KeyDef& def : keyTable())
        if (name == def.name) return &def;
    return nullptr;
}

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    return out.append(text).append("\"");
}

std::string unknownKey(std::string_view key) {
    std::string known;
    for (const KeyDef& def : keyTable()) known += std::string(known.empty() ? "" : ", ") + def.name;
    return "settings: unknown key " + inQuotes(key) + " (known keys: " + known + ")";
}

std::string badValue(const KeyDef& def, std::string_view value, std::string_view expected) {
    return "settings: bad value " + inQuotes(value) + " for " + def.name + ": expects " +
           std::string(expected);
}

// An http:// or https:// address with a host, and nothing in it that a URL cannot hold as is.
bool isWebAddress(std::string_view text) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // be refused as if it were a control character.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"})
        if (text.substr(0, scheme.size()) == scheme) rest = text.substr(scheme.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.rfind(':'));
    return !host.empty();
}

std::string expectedNumber(const KeyDef& def) {
    return "a whole number from " + std::to_string(def.min) + " to " + std::to_string(def.max);
}

}  // namespace

Settings::Settings() {
    for (const KeyDef& def : keyTable()) {
        switch (def.kind) {
            case Kind::Text:
            case Kind::Url:
            case Kind::Choice:
                // The conversion to std::string is spelled out because a bare const char* can also
                // convert to the variant's bool.
                values_[def.name] = std::string(def.defaultText);
                break;
            case Kind::Path:
                // Marks the path as unset, which path() reports as nullopt. No later call can
                // bring this state back, since setValue() refuses an empty path.
                values_[def.name] = std::monostate{};
                break;
            case Kind::Number:
                values_[def.name] = def.defaultNumber;
                break;
            case Kind::Flag:
                values_[def.name] = def.defaultFlag;
                break;
        }
    }
}

std::vector<std::string> Settings::keys() {
    std::vector<std::string> names;
    for (const KeyDef& def : keyTable()) names.emplace_back(def.name);
    return names;
}

// The key's kind, not the look of the text, decides how it is read: "1" becomes a number, a flag
// or a plain string depending on the key. Range and form are left to setValue().
std::optional<std::string> Settings::set(std::string_view key, std::string_view value) {
    const KeyDef* def = findKey(key);
    if (!def) return unknownKey(key);
    switch (def->kind) {
        case Kind::Number: {
            std::int64_t n = 0;
            // from_chars() skips no spaces and takes no '+'. "60x" parses as 60 but stops at the
            // 'x', so the end test refuses it; a number too large for int64 comes back as an
            // error.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || error != std::errc() || end != value.data() + value.size())
                return badValue(*def, value, expectedNumber(*def));
            return setValue(key, n);
        }
        case Kind::Flag:
            if (value == "true" || value == "1") return setValue(key, true);
            if (value == "false" || value == "0") return setValue(key, false);
            return badValue(*def, value, "true or false");
        default:
            return setValue(key, std::string(value));
    }
}

// Apart from the constructor, this is the only place that writes values_, so the getters depend on
// its checks. A refused value leaves the old one in place.
std::optional<std::string> Settings::setValue(std::string_view key, Value value) {
    const KeyDef* def = findKey(key);
    if (!def) return unknownKey(key);
    auto shown = [&]() -> std::string {
        if (auto* s = std::get_if<std::string>(&value)) return *s;
        if (auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
        if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
        return "";
    };
    // Points into `value`, so trimming the text below changes what is stored. It is null when the
    // value is not a string, hence the test before each use.
    auto* text = std::get_if<std::string>(&value);
    switch (def->kind) {
        case Kind::Text:
            if (!text) return badValue(*def, shown(), "a text");
            break;
        case Kind::Url:
            if (!text || !isWebAddress(*text))
                return badValue(*def, shown(), "an http:// or https:// address");
            // Paths are appended to the promotion server's address: keep one slash between.
            if (key == "promo.baseUrl")
                while (text->back() == '/') text->pop_back();
            break;
        case Kind::Path:
            if (!text || text->empty()) return badValue(*def, shown(), "a folder path");
            break;
        case Kind::Choice: {
            bool known = false;
            std::string list;
            // The loop runs on after a match, because it also gathers the options for the error
            // text.
            for (const char* choice : def->choices) {
                known = known || (text && *text == choice);
                list += std::string(list.empty() ? "" : ", ") + choice;
            }
            if (!known) return badValue(*def, shown(), "one of " + list);
            break;
        }
        // The limits let the getters narrow without loss: the largest random.seed, 4294967295,
        // just fits a uint32, and the window sizes and tick rate fit an int.
        case Kind::Number: {
            auto* n = std::get_if<std::int64_t>(&value);
            if (!n || *n < def->min || *n > def->max)
                return badValue(*def, shown(), expectedNumber(*def));
            break;
        }
        case Kind::Flag:
            if (!std::holds_alternative<bool>(value))
                return badValue(*def, shown(), "true or false");
            break;
    }
    // The lookup cannot miss, since findKey() found the key and the constructor gave every table
    // key an entry. The move comes last because shown() and `text` still refer to `value`.
    values_.find(key)->second = std::move(value);
    return std::nullopt;
}

std::optional<std::string> Settings::loadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk. An empty file gives an empty text, which
    // loadText() turns into an error.
    std::ifstream in(file, std::ios::binary);
    if (!in) return "settings: cannot read " + file.string();
    std::stringstream buffer;
    buffer << in.rdbuf();
    return loadText(buffer.str(), file);
}

std::optional<std::string> Settings::loadText(const std::string& text,
                                              const std::filesystem::path& file) {
    // Settings nest a level or two; a deeper file would only make the walk below recurse.
    constexpr int kMaxDepth = 16;
    // Tested on the raw text, before parsing, so a file that is too deep never becomes a tree to
    // walk.
    if (!jsonNestingWithin(text, kMaxDepth))
        return "settings: " + file.string() + ": values nested more than " +
               std::to_string(kMaxDepth) + " deep";
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // A parse error, or a number no double holds (an out_of_range error).
        return "settings: " + file.string() + ": not valid JSON (" + error.what() + ")";
    }
    if (!root.is_object()) return "settings: " + file.string() + ": expects a JSON object";

    // Nested objects name dotted keys.
    std::function<std::optional<std::string>(const std::string&, const nlohmann::json&)> apply =
        [&](const std::string& key, const nlohmann::json& json) -> std::optional<std::string> {
        // {"tick": {"rate": 30}} goes from "" to "tick" to "tick.rate", where 30 is set. The
        // parser keeps members sorted by name, so they are applied in that order, not the file's;
        // a flat "tick.rate" beside the nested form comes later and wins.
        if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it)
                if (auto error = apply(key.empty() ? it.key() : key + "." + it.key(), it.value()))
                    return error;
            return std::nullopt;
        }
        // JSON types are not converted: the string "60" is refused for a Number, although set()
        // takes that text. So is 60.0, which the parser holds as a floating-point value. An array,
        // null or fraction under an unknown key stays monostate and is reported by setValue() as
        // unknown.
        Value value;
        if (json.is_string())
            value = json.get<std::string>();
        else if (json.is_boolean())
            value = json.get<bool>();
        else if (json.is_number_unsigned() &&
                 json.get<std::uint64_t>() > std::uint64_t{INT64_MAX}) {
            // Read as int64 it would wrap, and be reported as a negative number never written.
            if (const KeyDef* def = findKey(key))
                return badValue(*def, json.dump(), expectedNumber(*def));
            return unknownKey(key);
        } else if (json.is_number_integer())
            value = json.get<std::int64_t>();
        else if (const KeyDef* def = findKey(key))
            return badValue(*def, json.dump(), "a text, a whole number or true/false");
        return setValue(key, std::move(value));
    };
    // The inner errors come from badValue() and unknownKey(), which both start with "settings: ".
    // Those 10 characters (sizeof also counts the final NUL, hence the - 1) are cut so that the
    // prefix appears once, before the file name.
    if (auto error = apply("", root))
        return "settings: " + file.string() + ": " + error->substr(sizeof("settings: ") - 1);
    return std::nullopt;
}

std::optional<std::string> Settings::takeArguments(std::vector<std::string>& args) {
    std::vector<std::string> files, overrides, rest;
    bool verbose = false;
    // This pass only sorts the arguments; nothing is applied until all are read, which lets
    // overrides win wherever they stand. The argument after --settings or --set is taken as its
    // value even if it looks like an option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--settings" || arg == "--set") {
            if (i + 1 >= args.size()) return arg + " needs a value";
            (arg == "--settings" ? files : overrides).push_back(args[++i]);
        } else if (arg.rfind("--settings=", 0) == 0) {
            files.push_back(arg.substr(sizeof("--settings=") - 1));
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            rest.push_back(arg);
        }
    }
    for (const std::string& file : files)
        if (auto error = loadFile(file)) return error;
    for (const std::string& pair : overrides) {
        std::size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0)
            return "--set expects key=value, got " + inQuotes(pair);
        if (auto error =
                set(std::string_view(pair).substr(0, eq), std::string_view(pair).substr(eq + 1)))
            return error;
    }
    // Applied last, so it beats a false from a file or an override. The result needs no check: the
    // key is in the table as a Flag and the value is a bool.
    if (verbose) setValue("verbose", true);
    // Reached on success only; after an error the caller's arguments are unchanged.
    args = std::move(rest);
    return std::nullopt;
}

// The key must be a table key: the assert is gone in builds with NDEBUG, and the end iterator
// would then be dereferenced.
const Settings::Value& Settings::value(std::string_view key) const {
    auto it = values_.find(key);
    assert(it != values_.end() && "Settings getter names a key missing from keyTable()");
    return it->second;
}

// std::get throws if the key holds another type, so each getter has to match its row's kind. A
// Path belongs to path(), because an unset one holds no string.
const std::string& Settings::text(std::string_view key) const {
    return std::get<std::string>(value(key));
}
std::int64_t Settings::number(std::string_view key) const {
    return std::get<std::int64_t>(value(key));
}
bool Settings::flag(std::string_view key) const {
    return std::get<bool>(value(key));
}

std::optional<std::filesystem::path> Settings::path(std::string_view key) const {
    if (auto* text = std::get_if<std::string>(&value(key))) return std::filesystem::path(*text);
    return std::nullopt;
}

}  // namespace engine
