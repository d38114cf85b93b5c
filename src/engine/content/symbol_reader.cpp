/*
 * Turns the JSON text of a content file into symbol and palette definitions, reporting what it
 * cannot accept as located problems and carrying on where it can. The text is parsed into a node
 * tree, which is then walked from the file down through symbols, layers, keys and shapes. Layers
 * are held as drafts at first, because a symbol's frame count can depend on fields that come
 * later; once the count is settled, the drafts become keyframes. The value helpers report a
 * problem themselves and return an empty optional or false, so callers drop or default the value
 * without a second report. The walk shares the problem list, the name of the symbol being read and
 * the result under construction.
 */
#include "engine/content/symbol_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "engine/content/color.h"
#include "engine/content/json_reader.h"
#include "engine/content/primitive_paths.h"
#include "engine/content/spelling.h"
#include "engine/content/svg_path.h"

namespace engine {

namespace {

using Fields = std::span<const std::string_view>;

// These lists are both the check for allowed names and the source of spelling suggestions. In
// `read`, a listed name other than "palettes" is handled as "symbols", so a name added here needs
// its own branch there.
constexpr std::string_view kFileFields[] = {"symbols", "palettes"};
// `readPalette` handles a listed name other than "entries" as the tones, so a new name needs a
// branch before that fallthrough.
constexpr std::string_view kPaletteFields[] = {"entries", "tones"};
// `readTone` takes a listed name other than "name" as the colours.
constexpr std::string_view kToneFields[] = {"name", "colors"};
// A name listed here without a matching branch in `readSymbol` would be accepted and silently
// ignored.
constexpr std::string_view kSymbolFields[] = {"class", "frames", "labels", "cache",
                                              "input", "stopAt", "layers"};
// The names from "x" onwards are claimed by `placementField` before the layer's own branches are
// tried. They also appear in the key list below, and the two must stay in step with that function.
constexpr std::string_view kLayerFields[] = {
    "name", "symbol", "art", "frames", "keys", "x", "y", "s", "sx", "sy", "r", "a", "visible"};
constexpr std::string_view kKeyFields[] = {"f",  "tween", "x", "y", "s",
                                           "sx", "sy",    "r", "a", "visible"};
// Geometry, text-only fields and paint share one flat list, so a name found here may still be
// wrong for the shape at hand. `readShape` checks the combinations once it has seen the whole
// object.
constexpr std::string_view kShapeFields[] = {"path",   "rect",   "circle", "ellipse", "text",
                                             "radius", "at",     "size",   "align",   "bold",
                                             "fill",   "stroke", "width"};
// `readPaint` handles a listed name that is neither "linear" nor "radial" as the stops.
constexpr std::string_view kGradientFields[] = {"linear", "radial", "stops"};

// Builds the dotted field path shown in problems. An empty path adds no dot, so a symbol's own
// fields read "layers", while "labels" and "intro" give "labels.intro".
std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}
// Appends a zero-based index. Together with `join` this yields paths such as
// "layers[0].keys[2].f".
std::string indexed(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}
std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool contains(Fields fields, std::string_view key) {
    return std::find(fields.begin(), fields.end(), key) != fields.end();
}

// Six significant digits are enough for a message: 2500000 prints as "2.5e+06". The longest text
// `%g` makes for a double is well under 32 characters.
std::string shortNumber(double n) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", n);
    return text;
}

// The wording completes sentences of the form "expected a number, not a string", so each phrase
// carries its own article where it needs one.
const char* kindName(const JsonNode& n) {
    switch (n.kind) {
        case JsonNode::Kind::Null:
            return "null";
        case JsonNode::Kind::Bool:
            return "true or false";
        case JsonNode::Kind::Number:
            return "a number";
        case JsonNode::Kind::String:
            return "a string";
        case JsonNode::Kind::Array:
            return "a list";
        case JsonNode::Kind::Object:
            return "an object";
    }
    // Reached only when `kind` holds none of the values listed above, since each case returns.
    return "a value";
}

// Placement properties of a layer or a key; each one unnamed is inherited.
struct Placement {
    // An empty optional means the field was not written or its value was refused; in both cases
    // `applyTo` leaves the old state alone.
    std::optional<double> x, y, s, sx, sy, r, a;
    std::optional<bool> visible;
    int line = 0;  // first placement field seen

    // Looks at accepted values only. A placement whose fields were all refused counts as empty
    // although `line` is set.
    bool any() const { return x || y || s || sx || sy || r || a || visible; }
    // Overlays the given values on `st`, which makes successive calls on one state cumulative.
    void applyTo(PlacementState& st) const {
        if (x) st.x = *x;
        if (y) st.y = *y;
        // The common scale goes first so that a single-axis scale can override it, whatever the
        // order in the JSON. With "s": 2 and "sx": 3 the result is scaleX 3 and scaleY 2.
        if (s) st.scaleX = st.scaleY = *s;
        if (sx) st.scaleX = *sx;
        if (sy) st.scaleY = *sy;
        if (r) st.rotation = *r;
        if (a) st.alpha = *a;
        if (visible) st.visible = *visible;
    }
};

// A key as written, before it is checked against its layer's frames. It keeps its line and path
// because `finishLayer` reports on it after the JSON walk has moved on.
struct KeyDraft {
    // Empty when "f" was absent or refused; such a key is skipped by `finishLayer` and does not
    // count towards the symbol's length.
    std::optional<int> frame;
    int line = 0;
    std::string path;
    Placement placement;
    EaseKind tween = EaseKind::Linear;
};

// A layer whose span and keys are still as written. `def` is filled in two steps: names, artwork
// and a given span while reading, keyframes and a default span in `finishLayer`.
struct LayerDraft {
    LayerDef def;
    int line = 0;
    std::string path;
    bool hasArt = false;
    // True only after a valid "frames" value. Otherwise the layer covers the whole symbol, and its
    // span adds nothing to the symbol's computed length.
    bool spanGiven = false;
    int framesLine = 0;
    Placement direct;
    // Set as soon as "keys" is seen, even if its value is unusable, so the layer is then treated
    // as keyed and `direct` is not applied.
    bool hasKeys = false;
    int keysLine = 0;
    std::vector<KeyDraft> keys;
};

// Holds the state of one read. The result is moved out at the end, so an instance serves for a
// single call of `read`, and the file name and problem list passed in must outlive it.
class Reader {
  public:
    Reader(const std::string& file, std::vector<ContentProblem>& problems)
        : file_(file), problems_(problems) {}

    ContentFile read(std::string_view text) {
        // Keep the document alive for the whole walk: the readers below hold pointers to its
        // members, such as the labels and a shape's geometry, rather than copies.
        JsonDocument doc = readJson(text);
        // A syntax error does not end the read. Its position is reported first, then whatever part
        // of the tree was built is walked, so symbols completed before the error can still be
        // used.
        if (doc.error) {
            const std::vector<std::string>& steps = doc.error->path;
            std::string field;
            // A path of at least two steps under "symbols" names the symbol the error lies in. The
            // steps "symbols", "hero", "layers", "[0]", "x" give symbol "hero" and field
            // "layers[0].x".
            if (steps.size() >= 2 && steps[0] == "symbols") {
                symbol_ = steps[1];
                // The symbol being read may have been cut before its value began.
                out_.brokenNames.push_back(symbol_);
                // A step that starts with a bracket is an index and joins without a dot, as does
                // the first step of the field.
                for (std::size_t i = 2; i < steps.size(); ++i)
                    field += steps[i][0] == '[' || field.empty() ? steps[i] : "." + steps[i];
            }
            problem(doc.error->line, field, "bad JSON: " + doc.error->message);
            // Cleared before the walk, so that problems at file level are not pinned on the symbol
            // that held the syntax error.
            symbol_.clear();
        }
        const JsonNode& root = doc.root;
        if (root.kind != JsonNode::Kind::Object) {
            // After a syntax error a root of another kind is a consequence of that error, and a
            // second report would only mislead.
            if (!doc.error)
                problem(root.line, "", "a content file holds one object with \"symbols\"");
            // The explicit move is needed because a member, unlike a local variable, is not moved
            // from automatically on return.
            return std::move(out_);
        }
        bool sawSymbols = false;
        bool allKnown =
            forMembers(root, "", kFileFields, [&](const JsonMember& m, const std::string& field) {
                if (m.key == "palettes") {
                    readPalettes(m, field);
                    return;
                }
                // Set before the kind check, so a "symbols" of the wrong kind is reported as such
                // and not also as missing.
                sawSymbols = true;
                if (m.value.kind != JsonNode::Kind::Object) {
                    problem(m.line, field,
                            std::string("expected an object of symbols, not ") + kindName(m.value));
                    return;
                }
                // Symbol names are free text, so the members are walked directly instead of
                // through `forMembers` and its list of allowed names.
                for (const JsonMember& s : m.value.members) readSymbol(s);
            });
        // Stays quiet after a syntax error, which may have cut the object off, and after an
        // unknown name, which may be a misspelt "symbols".
        if (!sawSymbols && !doc.error && allKnown)
            problem(root.line, "symbols", "the file has no \"symbols\" object");
        return std::move(out_);
    }

  private:
    // The current symbol name is added here, so callers give only the field path inside the
    // symbol. That makes the value of `symbol_` at the time of the call part of the report.
    void problem(int line, std::string field, std::string message) {
        problems_.push_back(ContentProblem{.file = file_,
                                           .line = line,
                                           .symbol = symbol_,
                                           .field = std::move(field),
                                           .message = std::move(message)});
    }

    // Calls `each(member, fieldPath)` for every member of `obj` whose name is allowed; reports
    // the others and names given twice. False when a name was unknown: a typo, so what seems
    // missing may be just misspelt.
    template <class F>
    bool forMembers(const JsonNode& obj, const std::string& path, Fields allowed, F each) {
        bool allKnown = true;
        for (std::size_t i = 0; i < obj.members.size(); ++i) {
            const JsonMember& m = obj.members[i];
            std::string field = join(path, m.key);
            if (!contains(allowed, m.key)) {
                unknownField(m, field, allowed);
                allKnown = false;
                continue;
            }
            bool twice = false;
            // Looks back over the earlier members, so the first of two equal names is used and the
            // later one only reported. The scan is quadratic in the number of members, which is at
            // most a matter of note for very long objects.
            for (std::size_t j = 0; j < i && !twice; ++j) twice = obj.members[j].key == m.key;
            if (twice) {
                problem(m.line, field, "given twice");
                continue;
            }
            each(m, field);
        }
        return allKnown;
    }

    // Offers each allowed name to the suggestion, which then supplies the hint that ends the
    // message.
    void unknownField(const JsonMember& m, const std::string& field, Fields allowed) {
        Suggestion suggestion(m.key);
        for (std::string_view name : allowed) suggestion.consider(name);
        problem(m.line, field, "unknown field " + inQuotes(m.key) + suggestion.hint());
    }

    // The line is a separate argument because list items are usually reported at the line of the
    // field that holds them, not at their own.
    std::optional<double> number(const JsonNode& v, int line, const std::string& field) {
        if (v.kind != JsonNode::Kind::Number) {
            problem(line, field, std::string("expected a number, not ") + kindName(v));
            return std::nullopt;
        }
        if (!inRange(v.number)) {
            problem(line, field, outOfRange(v.number));
            return std::nullopt;
        }
        return v.number;
    }
    // Both limits are included, and NaN is refused because comparisons with it are false.
    static bool inRange(double n) { return std::fabs(n) <= kMaxContentNumber; }
    static std::string outOfRange(double n) {
        return "the number " + shortNumber(n) + " is out of range (-1e6 to 1e6)";
    }
    std::optional<double> number(const JsonMember& m, const std::string& field) {
        return number(m.value, m.line, field);
    }
    // Accepts a whole number written in any form, so 2.0 is frame 2, while 2.5 and 0 are refused.
    // The checks come before the cast, which is therefore exact.
    std::optional<int> frameNumber(const JsonNode& v, int line, const std::string& field) {
        std::optional<double> n = number(v, line, field);
        if (!n) return std::nullopt;
        if (*n != std::floor(*n) || *n < 1 || *n > kMaxFrame) {
            problem(line, field, "expected a frame number from 1 to " + std::to_string(kMaxFrame));
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }
    // Despite its name this reads any string that has to be non-empty, including a class, a symbol
    // reference and the content of a text shape.
    std::optional<std::string> name(const JsonMember& m, const std::string& field) {
        if (m.value.kind != JsonNode::Kind::String) {
            problem(m.line, field, std::string("expected a string, not ") + kindName(m.value));
            return std::nullopt;
        }
        if (m.value.text.empty()) {
            problem(m.line, field, "must not be empty");
            return std::nullopt;
        }
        return m.value.text;
    }
    std::optional<bool> flag(const JsonMember& m, const std::string& field) {
        if (m.value.kind == JsonNode::Kind::Bool) return m.value.boolean;
        problem(m.line, field, std::string("expected true or false, not ") + kindName(m.value));
        return std::nullopt;
    }
    // A list of exactly `N` numbers.
    template <std::size_t N>
    std::optional<std::array<double, N>> numbers(const JsonMember& m, const std::string& field) {
        const JsonNode& v = m.value;
        // Kind and length are tested before the items are touched, and the `ok &&` in the loop
        // below keeps it from indexing a list that is too short.
        bool ok = v.kind == JsonNode::Kind::Array && v.items.size() == N;
        for (std::size_t i = 0; ok && i < N; ++i) ok = v.items[i].kind == JsonNode::Kind::Number;
        if (!ok) {
            problem(m.line, field, "expected a list of " + std::to_string(N) + " numbers");
            return std::nullopt;
        }
        std::array<double, N> out{};
        for (std::size_t i = 0; i < N; ++i) {
            // The first number out of range refuses the whole list, so a caller never gets a
            // partly filled array.
            if (!inRange(v.items[i].number)) {
                problem(m.line, field, outOfRange(v.items[i].number));
                return std::nullopt;
            }
            out[i] = v.items[i].number;
        }
        return out;
    }

    // Returns whether the name belongs to a placement, not whether its value was good. A bad value
    // is reported, left empty and still claimed, so callers can return at once without trying
    // their own fields.
    bool placementField(const JsonMember& m, const std::string& field, Placement& p) {
        std::optional<double>* target = nullptr;
        if (m.key == "x")
            target = &p.x;
        else if (m.key == "y")
            target = &p.y;
        else if (m.key == "s")
            target = &p.s;
        else if (m.key == "sx")
            target = &p.sx;
        else if (m.key == "sy")
            target = &p.sy;
        else if (m.key == "r")
            target = &p.r;
        else if (m.key == "a")
            target = &p.a;
        if (!target && m.key != "visible") return false;
        // Members are visited in file order, so this keeps the earliest line, which `readLayer`
        // uses when placement and keys are both given.
        if (p.line == 0) p.line = m.line;
        if (target)
            *target = number(m, field);
        else
            p.visible = flag(m, field);
        return true;
    }

    // Reads one symbol in three stages: collect its fields, settle the frame count, then check
    // stops, labels and layers against it. `symbol_` is set on entry and must be cleared on every
    // way out, or later file-level problems would carry this name.
    void readSymbol(const JsonMember& s) {
        symbol_ = s.key;
        // A symbol cut off by a syntax error is recorded by name only. Reading its remains would
        // raise problems about fields that merely had not been reached.
        if (!s.value.complete) {
            out_.brokenNames.push_back(s.key);
            symbol_.clear();
            return;
        }
        // Reported without returning, so the problems inside an unnamed symbol come out in the
        // same run.
        if (s.key.empty()) problem(s.line, "", "a symbol needs a name");
        if (s.value.kind != JsonNode::Kind::Object) {
            problem(s.line, "", std::string("a symbol is an object, not ") + kindName(s.value));
            symbol_.clear();
            return;
        }
        ReadSymbol rs;
        // An alias into `rs`, so it must not be used once `rs` has been moved into the result at
        // the end.
        SymbolDef& def = rs.def;
        def.name = s.key;
        def.file = file_;
        rs.line = s.line;
        std::optional<int> frames;
        // Labels are kept aside as a pointer, since they can only be checked against the frame
        // count after the other fields have been seen.
        const JsonMember* labels = nullptr;
        int stopLine = 0;
        std::vector<LayerDraft> layers;
        forMembers(s.value, "", kSymbolFields, [&](const JsonMember& m, const std::string& field) {
            if (m.key == "class") {
                if (auto c = name(m, field)) def.boundClass = *c, rs.classLine = m.line;
            } else if (m.key == "frames") {
                frames = frameNumber(m.value, m.line, field);
            } else if (m.key == "labels") {
                labels = &m;
            } else if (m.key == "cache") {
                if (auto c = flag(m, field)) def.cacheAsBitmap = *c;
            } else if (m.key == "input") {
                if (auto c = flag(m, field)) def.takesInput = *c;
            } else if (m.key == "stopAt") {
                stopLine = m.line;
                // "stopAt" takes one frame or a list. In a list, a bad item is reported with its
                // index and skipped, and the good ones are kept.
                if (m.value.kind == JsonNode::Kind::Array) {
                    for (std::size_t i = 0; i < m.value.items.size(); ++i) {
                        if (auto f = frameNumber(m.value.items[i], m.line, indexed(field, i)))
                            def.stopFrames.push_back(*f);
                    }
                } else if (auto f = frameNumber(m.value, m.line, field)) {
                    def.stopFrames.push_back(*f);
                }
            } else if (m.key == "layers") {
                if (m.value.kind != JsonNode::Kind::Array) {
                    problem(m.line, field,
                            std::string("expected a list of layers, not ") + kindName(m.value));
                    return;
                }
                for (std::size_t i = 0; i < m.value.items.size(); ++i)
                    if (auto l = readLayer(m.value.items[i], indexed(field, i), def))
                        layers.push_back(std::move(*l));
            }
        });

        // The same pairs in both directions: the first map finds a name given twice, the second a
        // frame that already has a label.
        std::map<std::string, int> labelFrames;
        std::map<int, std::string> frameLabels;
        // The highest frame mentioned anywhere in the symbol. It starts at 1, so a symbol that
        // names no frame still has one.
        int reach = 1;
        if (labels) {
            if (labels->value.kind != JsonNode::Kind::Object) {
                problem(
                    labels->line, "labels",
                    std::string("expected an object of labels, not ") + kindName(labels->value));
            } else {
                for (const JsonMember& l : labels->value.members) {
                    std::string field = join("labels", l.key);
                    if (l.key.empty()) {
                        problem(l.line, "labels", "a label needs a name");
                        continue;
                    }
                    std::optional<int> f = frameNumber(l.value, l.line, field);
                    if (!f) continue;
                    if (labelFrames.count(l.key)) {
                        problem(l.line, field, "given twice");
                        continue;
                    }
                    // A frame carries at most one label. With "a": 5 followed by "b": 5, "a" is
                    // kept and "b" is reported.
                    if (auto other = frameLabels.find(*f); other != frameLabels.end()) {
                        problem(l.line, field,
                                "frame " + std::to_string(*f) + " already carries label " +
                                    inQuotes(other->second));
                        continue;
                    }
                    labelFrames[l.key] = *f;
                    frameLabels[*f] = l.key;
                    reach = std::max(reach, *f);
                }
            }
        }
        for (const LayerDraft& l : layers) {
            // A layer without its own span has no last frame yet, so only a given span may count.
            if (l.spanGiven) reach = std::max(reach, l.def.lastFrame);
            for (const KeyDraft& k : l.keys)
                if (k.frame) reach = std::max(reach, *k.frame);
        }
        for (int f : def.stopFrames) reach = std::max(reach, f);
        // An explicit "frames" wins, even when it is smaller than `reach`. Without a valid one, a
        // label at 5, a layer over [1, 8] and a key at 12 make the symbol 12 frames long.
        def.frameCount = frames ? *frames : reach;
        // This can only report when "frames" was given, because the computed length already covers
        // the stops. With "frames": 10 and stops 5 and 12, frame 12 is reported here and removed
        // below, leaving 5.
        for (int f : def.stopFrames)
            if (f > def.frameCount)
                problem(stopLine, "stopAt",
                        "frame " + std::to_string(f) + " is past the symbol's last frame, " +
                            std::to_string(def.frameCount));
        def.stopFrames.erase(std::remove_if(def.stopFrames.begin(), def.stopFrames.end(),
                                            [&](int f) { return f > def.frameCount; }),
                             def.stopFrames.end());
        // `labels` is not null inside this loop, since the map is filled from it alone. The map is
        // sorted, so problems come out in order of label name and not in file order.
        for (const auto& [label, f] : labelFrames) {
            if (f > def.frameCount) {
                int line = 0;
                for (const JsonMember& l : labels->value.members)
                    if (l.key == label) line = l.line;
                problem(line, join("labels", label),
                        "frame " + std::to_string(f) + " is past the symbol's last frame, " +
                            std::to_string(def.frameCount));
                continue;
            }
            def.labels[label] = f;
        }
        for (LayerDraft& l : layers) {
            // Must run after the frame count is final, as a layer without a span takes its last
            // frame from it.
            finishLayer(l, def.frameCount);
            // Pushed together with the layer, so index i in `layerLines` and in `def.layers`
            // refers to the same layer.
            rs.layerLines.push_back(l.line);
            def.layers.push_back(std::move(l.def));
        }
        out_.symbols.push_back(std::move(rs));
        symbol_.clear();
    }

    // Reads a layer into a draft, or returns nothing when it cannot tell what the layer shows.
    // Lesser faults are reported but keep the layer, so the rest of the symbol can still be
    // checked.
    std::optional<LayerDraft> readLayer(const JsonNode& n, const std::string& path,
                                        SymbolDef& def) {
        if (n.kind != JsonNode::Kind::Object) {
            problem(n.line, path, std::string("a layer is an object, not ") + kindName(n));
            return std::nullopt;
        }
        LayerDraft l;
        l.line = n.line;
        l.path = path;
        // Gives the layer a "file:line" text that stays with the definition after the JSON tree is
        // gone.
        l.def.origin = file_ + ":" + std::to_string(n.line);
        bool hasName = false, hasSymbol = false;
        bool allKnown =
            forMembers(n, path, kLayerFields, [&](const JsonMember& m, const std::string& field) {
                if (placementField(m, field, l.direct)) return;
                if (m.key == "name") {
                    // The flags record that a field was written, while the values in `def` record
                    // that it was accepted. The checks after the walk need the difference to
                    // choose the right message.
                    hasName = true;
                    if (auto v = name(m, field)) l.def.name = *v;
                } else if (m.key == "symbol") {
                    hasSymbol = true;
                    if (auto v = name(m, field)) l.def.symbol = *v;
                } else if (m.key == "art") {
                    l.hasArt = true;
                    // The index is the size before the push, so the first inline art gets 0.
                    // Artworks are only appended while a symbol is read, so an index already
                    // handed out keeps its meaning.
                    l.def.artwork = static_cast<int>(def.artworks.size());
                    def.artworks.push_back(readArt(m, field));
                } else if (m.key == "frames") {
                    l.framesLine = m.line;
                    readSpan(m, field, l);
                } else if (m.key == "keys") {
                    l.hasKeys = true;
                    l.keysLine = m.line;
                    if (m.value.kind != JsonNode::Kind::Array || m.value.items.empty()) {
                        problem(m.line, field,
                                "expected a list of keys, the first at the layer's first frame");
                        return;
                    }
                    for (std::size_t i = 0; i < m.value.items.size(); ++i)
                        if (auto k = readKey(m.value.items[i], indexed(field, i)))
                            l.keys.push_back(std::move(*k));
                }
            });
        // An unknown name may be a misspelt "art" or "symbol" and has been reported, so the layer
        // is dropped without also claiming that one is missing.
        if (!l.hasArt && !hasSymbol && !allKnown) return std::nullopt;
        if (l.hasArt && hasSymbol) {
            problem(n.line, path, "a layer holds either \"art\" or a \"symbol\", not both");
            return std::nullopt;
        }
        if (!l.hasArt && !hasSymbol) {
            problem(n.line, path, "a layer needs \"art\" or a \"symbol\"");
            return std::nullopt;
        }
        if (hasSymbol && l.def.symbol.empty()) return std::nullopt;  // reported above
        // Only reported; the layer is still returned with both its art and its name.
        if (l.hasArt && hasName)
            problem(n.line, join(path, "name"),
                    "inline art is anonymous: place a symbol to give it a name");
        if (l.hasKeys && l.direct.any())
            problem(l.direct.line, path,
                    "give the placement either directly or as \"keys\", not both");
        return l;
    }

    // A single number n stands for the span n to n, and [3, 8] includes both ends. On a refused
    // value `spanGiven` stays false, so the layer falls back to the whole symbol.
    void readSpan(const JsonMember& m, const std::string& field, LayerDraft& l) {
        if (m.value.kind == JsonNode::Kind::Number) {
            if (auto f = frameNumber(m.value, m.line, field)) {
                l.def.firstFrame = l.def.lastFrame = *f;
                l.spanGiven = true;
            }
            return;
        }
        if (m.value.kind != JsonNode::Kind::Array || m.value.items.size() != 2) {
            problem(m.line, field, "expected a frame number or [first, last]");
            return;
        }
        // Both ends are read before either is tested, so two bad values give two reports.
        std::optional<int> first = frameNumber(m.value.items[0], m.line, field);
        std::optional<int> last = frameNumber(m.value.items[1], m.line, field);
        if (!first || !last) return;
        if (*first > *last) {
            problem(m.line, field,
                    "the first frame, " + std::to_string(*first) + ", is after the last, " +
                        std::to_string(*last));
            return;
        }
        l.def.firstFrame = *first;
        l.def.lastFrame = *last;
        l.spanGiven = true;
    }

    // Returns a draft even when the frame is missing or bad, so the key's other fields are checked
    // too. `finishLayer` then passes over it.
    std::optional<KeyDraft> readKey(const JsonNode& n, const std::string& path) {
        if (n.kind != JsonNode::Kind::Object) {
            problem(n.line, path, std::string("a key is an object, not ") + kindName(n));
            return std::nullopt;
        }
        KeyDraft k;
        k.line = n.line;
        k.path = path;
        bool hasFrame = false;
        bool allKnown =
            forMembers(n, path, kKeyFields, [&](const JsonMember& m, const std::string& field) {
                if (placementField(m, field, k.placement)) return;
                if (m.key == "f") {
                    hasFrame = true;
                    // Moves the reported line from the start of the object to the "f" member,
                    // where problems with the frame belong.
                    k.line = m.line;
                    k.frame = frameNumber(m.value, m.line, field);
                } else if (m.key == "tween") {
                    // A value that is not a string becomes an empty view, which matches no name
                    // and ends in the same message as an unknown tween. The key then keeps its
                    // default, linear.
                    std::string_view t = m.value.kind == JsonNode::Kind::String
                                             ? std::string_view(m.value.text)
                                             : "";
                    if (t == "linear")
                        k.tween = EaseKind::Linear;
                    else if (t == "in")
                        k.tween = EaseKind::QuadIn;
                    else if (t == "out")
                        k.tween = EaseKind::QuadOut;
                    else if (t == "inout")
                        k.tween = EaseKind::QuadInOut;
                    else if (t == "none")
                        k.tween = EaseKind::None;
                    else
                        problem(m.line, field,
                                "expected \"linear\", \"in\", \"out\", \"inout\" or \"none\"");
                }
            });
        // With an unknown name in the object, "f" may just be misspelt, so its absence is not
        // reported on top.
        if (!hasFrame && allKnown) problem(n.line, join(path, "f"), "a key needs \"f\", its frame");
        return k;
    }

    // Fills the layer's frames and keys once the symbol's frame count is known.
    void finishLayer(LayerDraft& l, int frameCount) {
        LayerDef& d = l.def;
        if (!l.spanGiven) {
            d.firstFrame = 1;
            d.lastFrame = frameCount;
        } else if (d.lastFrame > frameCount) {
            problem(l.framesLine, join(l.path, "frames"),
                    "frames " + std::to_string(d.firstFrame) + " to " +
                        std::to_string(d.lastFrame) + " go past the symbol's last frame, " +
                        std::to_string(frameCount));
        }
        std::string span = std::to_string(d.firstFrame) + " to " + std::to_string(d.lastFrame);
        PlacementState state;
        if (!l.hasKeys) {
            // Without keys, the direct placement becomes one keyframe at the start of the span.
            // This gives keyed and unkeyed layers the same form.
            l.direct.applyTo(state);
            d.keys.push_back(
                Keyframe{.frame = d.firstFrame, .state = state, .tween = EaseKind::None});
            return;
        }
        // `state` carries over from key to key, so a key names only what changes. With x 10 and y
        // 5 at frame 1 and x 50 at frame 10, the second keyframe has x 50 and y 5.
        for (const KeyDraft& k : l.keys) {
            if (!k.frame) continue;
            std::string field = join(k.path, "f");
            int f = *k.frame;
            if (f < d.firstFrame || f > d.lastFrame) {
                problem(k.line, field,
                        "key at frame " + std::to_string(f) + " lies outside the layer's frames " +
                            span);
                continue;
            }
            // Until a key at the first frame is accepted the list stays empty, so each later key
            // is held to this rule too. For a layer starting at 3, a first key at 5 is refused.
            if (d.keys.empty() && f != d.firstFrame) {
                problem(k.line, field,
                        "the first key must be at the layer's first frame, " +
                            std::to_string(d.firstFrame));
                continue;
            }
            // Equal frames are refused as well as falling ones. The comparison is with the last
            // accepted key, so after 1 and 10 both 10 and 7 are reported, while 12 still passes.
            if (!d.keys.empty() && f <= d.keys.back().frame) {
                problem(k.line, field,
                        "keys out of order: frame " + std::to_string(f) + " comes after frame " +
                            std::to_string(d.keys.back().frame));
                continue;
            }
            // Applied only after the checks, so a refused key leaves no trace in the keys that
            // follow.
            k.placement.applyTo(state);
            d.keys.push_back(Keyframe{.frame = f, .state = state, .tween = k.tween});
        }
        // Covers an empty or unusable "keys" list and one whose keys were all refused: the layer
        // gets the default placement at its first frame.
        if (d.keys.empty())
            d.keys.push_back(Keyframe{.frame = d.firstFrame, .state = {}, .tween = EaseKind::None});
    }

    // A shape that cannot be used is left out and the others keep their order. A value of the
    // wrong kind gives an artwork with no shapes, which still takes its place in the symbol's
    // list.
    ArtworkDef readArt(const JsonMember& m, const std::string& field) {
        ArtworkDef art;
        if (m.value.kind != JsonNode::Kind::Array) {
            problem(m.line, field,
                    std::string("expected a list of shapes, not ") + kindName(m.value));
            return art;
        }
        art.shapes.reserve(m.value.items.size());
        for (std::size_t i = 0; i < m.value.items.size(); ++i)
            if (auto s = readShape(m.value.items[i], indexed(field, i)))
                art.shapes.push_back(std::move(*s));
        return art;
    }

    // Gathers the fields first and interprets them afterwards, because JSON members come in any
    // order and the meaning of "radius" or "size" depends on the geometry. Most faults only clear
    // `ok`, so several can be reported before the shape is dropped.
    std::optional<ShapeDef> readShape(const JsonNode& n, const std::string& path) {
        if (n.kind != JsonNode::Kind::Object) {
            problem(n.line, path, std::string("a shape is an object, not ") + kindName(n));
            return std::nullopt;
        }
        ShapeDef shape;
        std::vector<const JsonMember*> geometry;
        const JsonMember* radius = nullptr;
        std::vector<const JsonMember*> textFields;
        bool hasFill = false, hasStroke = false, ok = true;
        bool allKnown =
            forMembers(n, path, kShapeFields, [&](const JsonMember& m, const std::string& field) {
                const std::string& k = m.key;
                if (k == "path" || k == "rect" || k == "circle" || k == "ellipse" || k == "text") {
                    geometry.push_back(&m);
                } else if (k == "radius") {
                    radius = &m;
                } else if (k == "at" || k == "size" || k == "align" || k == "bold") {
                    textFields.push_back(&m);
                } else if (k == "fill" || k == "stroke") {
                    (k == "fill" ? hasFill : hasStroke) = true;
                    if (auto p = readPaint(m, field))
                        (k == "fill" ? shape.fill : shape.stroke) = std::move(*p);
                    else
                        ok = false;
                } else if (k == "width") {
                    std::optional<double> w = number(m, field);
                    if (w && *w <= 0) problem(m.line, field, "a stroke width is more than 0");
                    if (w && *w > 0)
                        shape.strokeWidth = *w;
                    else
                        ok = false;
                }
            });
        if (geometry.size() != 1) {
            // With an unknown name present, the geometry may be what was misspelt, so nothing more
            // is reported.
            if (geometry.empty() && !allKnown) return std::nullopt;
            // When there are more than two geometries, the message names the first two in file
            // order.
            problem(
                n.line, path,
                geometry.empty()
                    ? "a shape needs one of \"path\", \"rect\", \"circle\", \"ellipse\", \"text\""
                    : "a shape takes one of \"path\", \"rect\", \"circle\", \"ellipse\", \"text\", "
                      "found " +
                          inQuotes(geometry[0]->key) + " and " + inQuotes(geometry[1]->key));
            return std::nullopt;
        }
        const JsonMember& g = *geometry[0];
        std::string gField = join(path, g.key);
        if (radius && g.key != "rect") {
            problem(radius->line, join(path, "radius"), "\"radius\" rounds a \"rect\"");
            ok = false;
        }
        if (g.key != "text")
            for (const JsonMember* t : textFields) {
                problem(t->line, join(path, t->key), inQuotes(t->key) + " belongs to a \"text\"");
                ok = false;
            }
        // A stroke without a width is one unit wide. An explicit width of 0 never gets this far as
        // valid, because it has already cleared `ok`.
        if (hasStroke && shape.strokeWidth == 0) shape.strokeWidth = 1;
        if (g.key == "path") {
            // The call stands before `ok` on purpose: the other way round, an earlier fault would
            // short-circuit it and hide the problems in the path. The text branch below does the
            // same.
            ok = readPathData(g, gField, shape.path) && ok;
        } else if (g.key == "rect") {
            // A missing radius leaves 0. A refused one also leaves 0, but clears `ok` so the shape
            // is not kept.
            double r = 0;
            if (radius) {
                std::optional<double> v = number(*radius, join(path, "radius"));
                if (v && *v < 0)
                    problem(radius->line, join(path, "radius"), "a radius is 0 or more");
                if (v && *v >= 0)
                    r = *v;
                else
                    ok = false;
            }
            if (auto v = numbers<4>(g, gField)) {
                if ((*v)[2] < 0 || (*v)[3] < 0) {
                    problem(g.line, gField, "a rect's width and height are 0 or more");
                    ok = false;
                } else {
                    appendRect((*v)[0], (*v)[1], (*v)[2], (*v)[3], r, shape.path);
                }
            } else {
                ok = false;
            }
        } else if (g.key == "circle" || g.key == "ellipse") {
            std::optional<std::array<double, 4>> e;
            if (g.key == "circle") {
                if (auto v = numbers<3>(g, gField))
                    e = std::array<double, 4>{(*v)[0], (*v)[1], (*v)[2], (*v)[2]};
            } else {
                e = numbers<4>(g, gField);
            }
            if (e && ((*e)[2] < 0 || (*e)[3] < 0)) {
                problem(g.line, gField, "a radius is 0 or more");
                // Emptying the value sends a negative radius down the same failing branch as an
                // unreadable list.
                e.reset();
            }
            if (e)
                appendEllipse((*e)[0], (*e)[1], (*e)[2], (*e)[3], shape.path);
            else
                ok = false;
        } else {
            ok = readText(g, gField, textFields, path, shape) && ok;
            // Text with neither fill nor stroke is drawn in opaque black, so unlike other shapes
            // it may leave out its paint.
            if (!hasFill && !hasStroke)
                shape.fill = Paint{.kind = Paint::Kind::Solid, .color = 0xFF000000, .stops = {}};
        }
        // An unknown name may be a misspelt "fill" or "stroke", in which case the shape is not
        // called invisible.
        if (g.key != "text" && !hasFill && !hasStroke && allKnown) {
            problem(n.line, path, "the shape draws nothing: give it a \"fill\" or a \"stroke\"");
            ok = false;
        }
        if (!ok) return std::nullopt;
        return shape;
    }

    // Parses straight into the shape's own operation list. On false the caller drops the shape, so
    // what the parser may have written by then does not matter.
    bool readPathData(const JsonMember& g, const std::string& field, std::vector<PathOp>& out) {
        if (g.value.kind != JsonNode::Kind::String) {
            problem(g.line, field, std::string("expected SVG path data, not ") + kindName(g.value));
            return false;
        }
        const std::string& data = g.value.text;
        if (auto e = parseSvgPath(data, out)) {
            // The start is clamped because `substr` throws when it lies beyond the end. The
            // message quotes up to 12 characters from the error and counts from 1, so position 4
            // is shown as character 5.
            std::string near = data.substr(std::min(e->position, data.size()), 12);
            problem(g.line, field,
                    "bad path at character " + std::to_string(e->position + 1) + ": " + e->message +
                        (near.empty() ? " (at its end)" : " (near " + inQuotes(near) + ")"));
            return false;
        }
        if (out.empty()) {
            problem(g.line, field, "empty path");
            return false;
        }
        return true;
    }

    // Reads the string and the fields that were set aside for it. A bad field clears the result
    // but does not stop the loop, so the remaining fields are still checked.
    bool readText(const JsonMember& g, const std::string& field,
                  const std::vector<const JsonMember*>& textFields, const std::string& path,
                  ShapeDef& shape) {
        bool ok = true;
        if (auto t = name(g, field))
            shape.text = *t;
        else
            ok = false;
        for (const JsonMember* m : textFields) {
            std::string f = join(path, m->key);
            if (m->key == "at") {
                if (auto v = numbers<2>(*m, f))
                    shape.textX = (*v)[0], shape.textY = (*v)[1];
                else
                    ok = false;
            } else if (m->key == "size") {
                std::optional<double> v = number(*m, f);
                if (v && *v <= 0) problem(m->line, f, "a text size is more than 0");
                if (v && *v > 0)
                    shape.fontSize = *v;
                else
                    ok = false;
            } else if (m->key == "align") {
                // A value of another kind turns into an empty view and so reaches the message
                // about the three allowed words.
                std::string_view a =
                    m->value.kind == JsonNode::Kind::String ? std::string_view(m->value.text) : "";
                if (a == "left")
                    shape.align = ShapeDef::Align::Left;
                else if (a == "center")
                    shape.align = ShapeDef::Align::Center;
                else if (a == "right")
                    shape.align = ShapeDef::Align::Right;
                else {
                    problem(m->line, f, "expected \"left\", \"center\" or \"right\"");
                    ok = false;
                }
            } else if (m->key == "bold") {
                if (auto b = flag(*m, f))
                    shape.bold = *b;
                else
                    ok = false;
            }
        }
        return ok;
    }

    void readPalettes(const JsonMember& m, const std::string& field) {
        if (m.value.kind != JsonNode::Kind::Object) {
            problem(m.line, field,
                    std::string("expected an object of palettes, not ") + kindName(m.value));
            return;
        }
        // Palette names are free, so the members are walked directly. A palette with a fault is
        // left out as a whole and does not affect the others.
        for (const JsonMember& p : m.value.members) {
            if (auto palette = readPalette(p, join(field, p.key))) {
                out_.palettes.push_back(std::move(*palette));
            }
        }
    }

    // A palette: its entry names, then its tones, each naming one opaque colour per entry. The
    // first tone's colours are the ones the art is drawn in, so they must be told apart.
    std::optional<PaletteDef> readPalette(const JsonMember& m, const std::string& field) {
        if (m.value.kind != JsonNode::Kind::Object) {
            problem(m.line, field, std::string("expected an object, not ") + kindName(m.value));
            return std::nullopt;
        }
        PaletteDef palette{
            .name = m.key, .entries = {}, .tones = {}, .file = file_, .line = m.line};
        bool ok = true, sawEntries = false, sawTones = false;
        // The right side of `&=` is evaluated before the old value of `ok` is read, so a false set
        // inside the lambda is not lost. Here an unknown or refused field drops the palette,
        // whereas symbols, layers and keys survive an unknown name.
        ok &= forMembers(
            m.value, field, kPaletteFields, [&](const JsonMember& f, const std::string& fField) {
                if (f.value.kind != JsonNode::Kind::Array || f.value.items.empty()) {
                    problem(f.line, fField, "expected a list that is not empty");
                    ok = false;
                    return;
                }
                if (f.key == "entries") {
                    sawEntries = true;
                    for (std::size_t i = 0; i < f.value.items.size(); ++i) {
                        const JsonNode& e = f.value.items[i];
                        if (e.kind != JsonNode::Kind::String || e.text.empty()) {
                            problem(e.line, indexed(fField, i), "expected an entry name");
                            ok = false;
                        } else if (std::find(palette.entries.begin(), palette.entries.end(),
                                             e.text) != palette.entries.end()) {
                            // Entry names must differ because the colours of a tone are matched to
                            // them by position, and problems refer to them by name.
                            problem(e.line, indexed(fField, i),
                                    "entry " + inQuotes(e.text) + " given twice");
                            ok = false;
                        } else {
                            palette.entries.push_back(e.text);
                        }
                    }
                    return;
                }
                sawTones = true;
                for (std::size_t i = 0; i < f.value.items.size(); ++i) {
                    if (auto tone = readTone(f.value.items[i], indexed(fField, i)))
                        palette.tones.push_back(std::move(*tone));
                    else
                        ok = false;
                }
            });
        if (!sawEntries || !sawTones) {
            problem(m.line, field, "a palette needs \"entries\" and \"tones\"");
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
        // The lengths are compared only now because "tones" may be written before "entries".
        // Colour i of a tone belongs to entry i, so three entries need three colours in each tone.
        for (std::size_t t = 0; t < palette.tones.size(); ++t) {
            if (palette.tones[t].colors.size() != palette.entries.size()) {
                problem(m.line, indexed(field + ".tones", t) + ".colors",
                        "expected " + std::to_string(palette.entries.size()) +
                            " colours, one per entry");
                ok = false;
            }
        }
        // There is at least one tone here: an empty list is refused above, and a tone that failed
        // to read has already led to a return.
        const std::vector<Argb>& keys = palette.tones.front().colors;
        // Runs only while `ok` holds, which means the first tone has one colour per entry and
        // `entries[j]` is in range. It stops at the first clash.
        for (std::size_t i = 0; ok && i < keys.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                // Compares the lower 24 bits and ignores the top byte, which holds alpha.
                // 0xFF102030 twice gives 0 and is a clash; 0xFF102030 and 0xFF102031 differ in one
                // bit and pass. Later tones may repeat colours, as they are not checked.
                if (((keys[i] ^ keys[j]) & 0xFFFFFF) == 0) {
                    problem(m.line, field + ".tones[0].colors[" + std::to_string(i) + "]",
                            "the same colour as entry " + inQuotes(palette.entries[j]) +
                                ": the art could not tell them apart");
                    ok = false;
                    break;
                }
            }
        }
        if (!ok) return std::nullopt;
        return palette;
    }

    std::optional<PaletteDef::Tone> readTone(const JsonNode& v, const std::string& field) {
        if (v.kind != JsonNode::Kind::Object) {
            problem(v.line, field, std::string("expected a tone object, not ") + kindName(v));
            return std::nullopt;
        }
        PaletteDef::Tone tone;
        bool ok = true, sawColors = false;
        // As in `readPalette`, the lambda runs before `ok` is read, so its own failures are kept
        // and an unknown field refuses the tone.
        ok &=
            forMembers(v, field, kToneFields, [&](const JsonMember& f, const std::string& fField) {
                if (f.key == "name") {
                    if (auto n = name(f, fField))
                        tone.name = *n;
                    else
                        ok = false;
                    return;
                }
                sawColors = true;
                if (f.value.kind != JsonNode::Kind::Array) {
                    problem(f.line, fField,
                            std::string("expected a list of colours, not ") + kindName(f.value));
                    ok = false;
                    return;
                }
                for (std::size_t i = 0; i < f.value.items.size(); ++i) {
                    const JsonNode& c = f.value.items[i];
                    // `this->` is required because the local variable of the same name is already
                    // in scope in its own initialiser and hides the method.
                    std::optional<Argb> color = this->color(c, c.line, indexed(fField, i));
                    // The top byte must be 0xFF. A translucent colour is reported and then
                    // emptied, so that it fails through the same branch as an unreadable one.
                    if (color && (*color >> 24) != 0xFF) {
                        problem(c.line, indexed(fField, i), "a palette colour is opaque");
                        color.reset();
                    }
                    if (color)
                        tone.colors.push_back(*color);
                    else
                        ok = false;
                }
            });
        // Tested only when nothing else went wrong, so a name or list that was refused above is
        // not reported again as missing.
        if (ok && (tone.name.empty() || !sawColors)) {
            problem(v.line, field, "a tone needs a \"name\" and \"colors\"");
            ok = false;
        }
        if (!ok) return std::nullopt;
        return tone;
    }

    // A string that does not parse and a value that is no string share one message, which quotes
    // the text in the first case and names the kind in the second.
    std::optional<Argb> color(const JsonNode& v, int line, const std::string& field) {
        if (v.kind == JsonNode::Kind::String)
            if (auto c = parseColor(v.text)) return c;
        problem(line, field,
                "bad colour " +
                    (v.kind == JsonNode::Kind::String ? inQuotes(v.text) : kindName(v)) +
                    ": expected \"#rgb\", \"#rrggbb\" or \"#rrggbbaa\"");
        return std::nullopt;
    }

    // An object is read as a gradient; anything else must be a colour and gives a solid paint.
    std::optional<Paint> readPaint(const JsonMember& m, const std::string& field) {
        if (m.value.kind != JsonNode::Kind::Object) {
            std::optional<Argb> c = color(m.value, m.line, field);
            if (!c) return std::nullopt;
            return Paint{.kind = Paint::Kind::Solid, .color = *c, .stops = {}};
        }
        Paint p;
        bool ok = true, hasStops = false;
        forMembers(
            m.value, field, kGradientFields, [&](const JsonMember& g, const std::string& gField) {
                if (g.key == "linear" || g.key == "radial") {
                    // Relies on a fresh `Paint` having the kind None: another kind means that
                    // "linear" or "radial" has been seen already. The first one written decides
                    // the kind.
                    if (p.kind != Paint::Kind::None) {
                        problem(g.line, gField, "a gradient is either \"linear\" or \"radial\"");
                        ok = false;
                    } else if (g.key == "linear") {
                        // The kind is set before the numbers are read, so a bad list is not
                        // followed by a report that the gradient has no direction.
                        p.kind = Paint::Kind::Linear;
                        if (auto v = numbers<4>(g, gField))
                            p.x1 = (*v)[0], p.y1 = (*v)[1], p.x2 = (*v)[2], p.y2 = (*v)[3];
                        else
                            ok = false;
                    } else {
                        p.kind = Paint::Kind::Radial;
                        auto v = numbers<3>(g, gField);
                        if (v && (*v)[2] < 0) {
                            problem(g.line, gField, "a radius is 0 or more");
                            v.reset();
                        }
                        if (v)
                            p.cx = (*v)[0], p.cy = (*v)[1], p.r = (*v)[2];
                        else
                            ok = false;
                    }
                } else {
                    hasStops = true;
                    ok = readStops(g, gField, p.stops) && ok;
                }
            });
        if (p.kind == Paint::Kind::None) {
            problem(m.line, field, "a gradient needs \"linear\" or \"radial\"");
            return std::nullopt;
        }
        if (!hasStops) {
            problem(m.line, field, "a gradient needs \"stops\"");
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
        return p;
    }

    // Appends the accepted stops and returns false if even one was refused, but reads to the end
    // of the list so each bad stop gets its own report.
    bool readStops(const JsonMember& g, const std::string& field,
                   std::vector<GradientStop>& stops) {
        if (g.value.kind != JsonNode::Kind::Array || g.value.items.empty()) {
            problem(g.line, field, "expected a list of stops [offset, colour]");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < g.value.items.size(); ++i) {
            const JsonNode& s = g.value.items[i];
            std::string f = indexed(field, i);
            int line = s.line;
            // The length is tested before the items are indexed. Only the offset's kind is checked
            // here; the second item is left to `color`, which has its own message.
            if (s.kind != JsonNode::Kind::Array || s.items.size() != 2 ||
                s.items[0].kind != JsonNode::Kind::Number) {
                problem(line, f, "a stop is [offset, colour]");
                ok = false;
                continue;
            }
            double offset = s.items[0].number;
            // Equal offsets are allowed, which permits a hard edge: 0, 0.5, 0.5, 1 passes. In 0,
            // 0.6, 0.4 the last is refused, because each offset is compared with the last accepted
            // stop.
            if (offset < 0 || offset > 1 || (!stops.empty() && offset < stops.back().offset)) {
                problem(line, f, "stop offsets run from 0 to 1, in order");
                ok = false;
                continue;
            }
            std::optional<Argb> c = color(s.items[1], line, f);
            if (!c) {
                ok = false;
                continue;
            }
            stops.push_back(GradientStop{.offset = offset, .color = *c});
        }
        return ok;
    }

    // Refers to the caller's string, while the definitions and problems built here receive the
    // file name through their own fields.
    const std::string& file_;
    std::vector<ContentProblem>& problems_;
    // The symbol that `problem` puts on a report; empty while the file level and palettes are
    // being read.
    std::string symbol_;
    ContentFile out_;
};

}  // namespace

// Problems are appended to the caller's list, so one list can gather the reports of several files.
// The returned content may be partial, and the list has to be consulted to know whether anything
// was refused.
ContentFile readContentFile(const std::string& file, std::string_view text,
                            std::vector<ContentProblem>& problems) {
    return Reader(file, problems).read(text);
}

}  // namespace engine
