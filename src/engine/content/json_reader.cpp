/*
 * Builds a JsonNode tree with line numbers from nlohmann's SAX events. CountingIterator feeds the
 * text to the parser and updates a ReadPosition, which TreeBuilder reads at each event to date its
 * nodes. Containers wait on the stack open_ until they end, then join their parent; scalars join
 * at once. After an error the first failure is kept and finish closes the remaining containers, so
 * readJson returns the partial tree along with the error.
 */
#include "engine/content/json_reader.h"

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>

namespace engine {

// Members keep their file order and duplicates, so the first of two equal keys wins. Null when the
// node has no such member.
const JsonNode* JsonNode::find(std::string_view key) const {
    for (const JsonMember& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

namespace {

// Where the lexer stands: nlohmann's SAX events carry no position, but the lexer reads its input
// one character at a time through this iterator, so the count is exact at every event.
struct ReadPosition {
    int line = 1;
    char last = 0;  // the character consumed last
};

// The parser may copy its iterators, so the count lives outside in a shared ReadPosition that must
// outlive them. Only a step forward counts; reading a character does not.
class CountingIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* p, ReadPosition* pos) : p_(p), pos_(pos) {}
    reference operator*() const { return *p_; }
    CountingIterator& operator++() {
        pos_->last = *p_;
        if (*p_ == '\n') ++pos_->line;
        ++p_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        // Goes through the prefix form, so the character is counted once.
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return p_ == o.p_; }

  private:
    const char* p_ = nullptr;
    ReadPosition* pos_ = nullptr;
};

class TreeBuilder {
  public:
    using Json = nlohmann::json;

    explicit TreeBuilder(ReadPosition& pos) : pos_(pos) {}

    bool null() { return attach(scalar(JsonNode::Kind::Null)); }
    bool boolean(bool v) {
        JsonNode n = scalar(JsonNode::Kind::Bool);
        n.boolean = v;
        return attach(std::move(n));
    }
    bool number_integer(Json::number_integer_t v) { return number(static_cast<double>(v), true); }
    bool number_unsigned(Json::number_unsigned_t v) { return number(static_cast<double>(v), true); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return number(v, false); }
    bool string(Json::string_t& v) {
        JsonNode n = scalar(JsonNode::Kind::String);
        n.text = std::move(v);
        return attach(std::move(n));
    }
    bool binary(Json::binary_t&) { return attach(scalar(JsonNode::Kind::Null)); }
    bool start_object(std::size_t) { return open(JsonNode::Kind::Object); }
    bool start_array(std::size_t) { return open(JsonNode::Kind::Array); }
    bool key(Json::string_t& k) {
        // Held until the value arrives, which may be after a whole nested container; that one has
        // its own Open and leaves this key alone.
        open_.back().key = std::move(k);
        open_.back().keyLine = pos_.line;
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        fail(messageOf(ex.what()));
        // False stops the parser; the tree read so far stays on the stack for finish.
        return false;
    }

    // Called once parsing stopped: closes what is still open, so that `root` holds what was read.
    JsonDocument finish() {
        // Innermost first, each attaching to its parent: `{"a": [1, 2` yields an object whose "a"
        // holds two items, with both containers marked incomplete.
        while (!open_.empty()) {
            open_.back().node.complete = false;
            close();
        }
        return JsonDocument{.root = std::move(root_), .error = std::move(error_)};
    }

    void fail(std::string message) {
        // A later failure would only follow from the first one.
        if (error_) return;
        JsonSyntaxError e{.line = pos_.line, .message = std::move(message), .path = {}};
        // Runs from the outermost container inwards and needs the stack as it was at the failure,
        // so before finish empties it. An array's size is the index of the item being read: `{"a":
        // [1, x` fails at "a", "[1]".
        for (const Open& o : open_) {
            if (o.node.kind == JsonNode::Kind::Array)
                e.path.push_back("[" + std::to_string(o.node.items.size()) + "]");
            else if (!o.key.empty())
                e.path.push_back(o.key);
        }
        error_ = std::move(e);
    }

  private:
    struct Open {
        JsonNode node;
        std::string key;  // the member being read, or the last one read
        int keyLine = 0;
    };

    // nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 3,
    // column 7: "; the line is reported separately, so keep what follows.
    static std::string messageOf(const std::string& what) {
        std::size_t column = what.find(", column ");
        std::size_t from = column == std::string::npos ? what.find("] ") : what.find(": ", column);
        if (from == std::string::npos) return what;
        return what.substr(from + 2);
    }

    JsonNode scalar(JsonNode::Kind kind) const {
        JsonNode n;
        n.kind = kind;
        n.line = pos_.line;
        return n;
    }
    bool number(double v, bool integral) {
        JsonNode n = scalar(JsonNode::Kind::Number);
        // A number ends where the lexer has read one character past it.
        if (pos_.last == '\n') --n.line;
        n.number = v;
        n.integral = integral;
        return attach(std::move(n));
    }
    bool open(JsonNode::Kind kind) {
        // Checked before pushing, so at most kMaxJsonDepth containers are open, the outermost
        // included.
        if (static_cast<int>(open_.size()) >= kMaxJsonDepth) {
            fail("values nested more than " + std::to_string(kMaxJsonDepth) + " deep");
            return false;
        }
        open_.push_back(Open{.node = scalar(kind), .key = {}, .keyLine = 0});
        return true;
    }
    bool close() {
        // Moved out first, since pop_back destroys the entry; the parent is then on top for
        // attach.
        JsonNode n = std::move(open_.back().node);
        open_.pop_back();
        return attach(std::move(n));
    }
    bool attach(JsonNode n) {
        // With nothing open, the value is the document's root.
        if (open_.empty()) {
            root_ = std::move(n);
            return true;
        }
        // The key is copied, not moved, so that fail can still name the last member when the error
        // comes after its value.
        Open& parent = open_.back();
        if (parent.node.kind == JsonNode::Kind::Array)
            parent.node.items.push_back(std::move(n));
        else
            parent.node.members.push_back(
                JsonMember{.key = parent.key, .line = parent.keyLine, .value = std::move(n)});
        return true;
    }

    ReadPosition& pos_;
    std::vector<Open> open_;
    JsonNode root_;
    std::optional<JsonSyntaxError> error_;
};

}  // namespace

JsonDocument readJson(std::string_view text) {
    ReadPosition pos;
    TreeBuilder builder(pos);
    try {
        // The result is not needed: a failed parse has already left its error in the builder.
        nlohmann::json::sax_parse(CountingIterator(text.data(), &pos),
                                  CountingIterator(text.data() + text.size(), &pos), &builder);
    } catch (const std::exception& ex) {
        // Exceptions that did not come through parse_error also end up as the document's error, at
        // the line reached.
        builder.fail(ex.what());
    }
    return builder.finish();
}

}  // namespace engine
