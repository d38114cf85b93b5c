#pragma once
// A JSON document read into a small tree that remembers the line of every value and key, so that
// the content loader can point at the exact line of a bad field. Parsing itself is nlohmann-json's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0;                     // 1-based line where the value starts
    bool boolean = false;             // Bool
    double number = 0;                // Number
    bool integral = false;            // Number written without fraction or exponent
    std::string text;                 // String
    std::vector<JsonNode> items;      // Array
    std::vector<JsonMember> members;  // Object, in file order (duplicates kept)
    // Object: false when the document ended (badly) before this value was closed.
    bool complete = true;

    // The first member named `key`, or null.
    const JsonNode* find(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    int line = 0;  // line of the key
    JsonNode value;
};

struct JsonSyntaxError {
    int line = 0;
    std::string message;
    // Steps from the root to where the error was met: keys, and "[i]" for list items, as in
    // {"symbols", "Star", "layers", "[2]", "keys"}. An object's step is the key being read or,
    // between members, the last one read.
    std::vector<std::string> path;
};

struct JsonDocument {
    JsonNode root;  // on error: what was read before it, with the open values marked incomplete
    std::optional<JsonSyntaxError> error;
};

// Parses `text`; never throws. Nesting deeper than kMaxJsonDepth is a syntax error.
JsonDocument readJson(std::string_view text);

inline constexpr int kMaxJsonDepth = 200;

}  // namespace engine
