/*
 * Reads a folder of JSON content files into palettes and symbols, checks them against one another,
 * and serves lookups and clip creation from the result. Files are parsed through futures, but
 * takeIn merges them one at a time on the calling thread. load reads everything at once; loadFirst
 * reads enough files to build one root symbol and leaves the others in rest_, which loadRest
 * starts and restLoaded merges. A lookup that misses while rest_ is set brings in the rest first.
 * checkReferences has to follow the last merge, because it also marks the artwork that palette
 * tones recolour.
 */
#include "engine/content/library.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/content/spelling.h"
#include "engine/content/symbol_reader.h"
#include "engine/display/clip.h"
#include "engine/display/content_fault.h"

namespace engine {

// Binding a name again replaces its earlier factory.
void ClassRegistry::bind(std::string className, ClassFactory factory) {
    factories_[std::move(className)] = std::move(factory);
}

// Null when no factory is bound to the name; create and checkClasses both rely on that to tell a
// registered class from an unknown one. The pointer leads into the registry's own map.
const ClassFactory* ClassRegistry::find(std::string_view className) const {
    auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

std::string ContentProblem::format() const {
    std::string out;
    if (!file.empty()) {
        out += file;
        if (line > 0) out += ":" + std::to_string(line);
        out += ": ";
    }
    if (!symbol.empty()) out += "symbol " + symbol + (field.empty() ? ": " : ", ");
    if (!field.empty()) out += "field " + field + ": ";
    out += message;
    // Names and texts come from the content: a control byte in them is shown, never sent to the
    // terminal, where it could move the cursor or rewrite earlier lines.
    std::string shown;
    for (char c : out) {
        // The cast matters where char is signed: a byte from 0x80 up would compare as negative and
        // be escaped. As unsigned it passes, so UTF-8 text stays readable. A newline becomes \x0a,
        // which keeps each problem on one line.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
            continue;
        }
        // Four characters and the terminating zero are written, so eight bytes are enough.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}

namespace {

namespace fs = std::filesystem;

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Lists the .json files under dir, at any depth. A missing folder gives one problem and an empty
// list; an error during the walk ends it, but the files found up to then are still returned.
std::vector<std::string> contentFiles(const std::string& dir,
                                      std::vector<ContentProblem>& problems) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        problems.push_back(ContentProblem{.file = dir, .message = "no content folder here"});
        return files;
    }
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec),
        end;
    for (; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one file whose type cannot be read is skipped without
        // ending the walk through ec.
        std::error_code typeError;
        if (it->path().extension() == ".json" && it->is_regular_file(typeError))
            files.push_back(it->path().string());
    }
    if (ec)
        problems.push_back(
            ContentProblem{.file = dir, .message = "cannot list the folder: " + ec.message()});
    // Directory order is unspecified. Sorting fixes which of two definitions counts as the first,
    // and with it the text and order of the problems.
    std::sort(files.begin(), files.end());
    return files;
}

// False when the file cannot be opened. An empty file succeeds with empty text: copying no
// characters sets the fail bit on buffer, not on in.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return !in.bad();
}

std::string layerField(std::size_t i, const char* field) {
    return "layers[" + std::to_string(i) + "]." + field;
}

// Content files are parsed on threads of their own where there are threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kParseLaunch = std::launch::deferred;
#else
// With async the work starts at once; with deferred it runs inside get() on the calling thread.
// load and loadFirst collect every result with get(), so they give the same library either way.
constexpr std::launch kParseLaunch = std::launch::async;
#endif

// What one parsing task hands back. Each task fills its own problem list, so no task writes to a
// list shared with another; the merging thread appends them in file order.
struct ParsedFile {
    ContentFile content;
    std::vector<ContentProblem> problems;
};

// Runs inside a task and touches nothing of the Library. An unreadable file yields empty content
// and one problem, so merging it adds nothing but that problem.
ParsedFile parseFile(const std::string& file) {
    ParsedFile parsed;
    std::string text;
    if (!readFile(file, text))
        parsed.problems.push_back({.file = file, .message = "cannot read the file"});
    else
        parsed.content = readContentFile(file, text, parsed.problems);
    return parsed;
}

// The lambda copies the path, so the task does not depend on the caller's string still being there
// when it runs.
std::future<ParsedFile> parseBeside(const std::string& file) {
    return std::async(kParseLaunch, [file] { return parseFile(file); });
}

bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// What a quick look at a content file finds: the names it defines (the keys of its top-level
// objects' members) and the names it places (every "symbol" member's string). Only a guide to
// which files to parse first: names written with escapes are missed, and a file it misses is
// still read before anything needs it.
struct Skim {
    std::vector<std::string> defined;
    std::vector<std::string> placed;
};

// A single pass that tracks only bracket depth and the last key. In {"symbols": {"Star":
// {"layers": [{"symbol": "Dot"}]}}} the key "symbols" is met at depth 1 and "Star" at depth 2, so
// "Star" is defined; "Dot" follows the key "symbol", so it is placed. An unreadable file gives an
// empty result and no problem here, since parseFile reports it.
Skim skim(const std::string& file) {
    Skim found;
    std::string text;
    if (!readFile(file, text)) return found;
    int depth = 0;
    // A view into text, which must stay unchanged during the loop. The names put in found are
    // copies, because text ends with this function.
    std::string_view key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            // A backslash also skips the byte after it, so an escaped quote does not end the
            // string: in "a\"b" the scan stops at the last quote.
            bool escaped = false;
            std::size_t end = i + 1;
            for (; end < text.size() && text[end] != '"'; ++end) {
                if (text[end] != '\\') continue;
                escaped = true;
                ++end;
            }
            // An unterminated string ends the look with what was found so far. When a backslash is
            // the last byte, end has moved one past the size, so the test has to be >= and not ==.
            if (end >= text.size()) break;
            const std::string_view string(text.data() + i + 1, end - i - 1);
            std::size_t after = end + 1;
            while (after < text.size() && isJsonSpace(text[after])) ++after;
            // A string followed by a colon is a key, any other string is a value or a list item.
            if (after < text.size() && text[after] == ':') {
                key = string;
                if (depth == 2 && !escaped) found.defined.emplace_back(string);
            } else if (key == "symbol" && !escaped) {
                found.placed.emplace_back(string);
            }
            // Jumps to the closing quote, so that brackets inside strings never change the depth.
            i = end;
        }
    }
    return found;
}

}  // namespace

// The files loadFirst did not need. rest_ is set only while such files are still to be merged, so
// a null rest_ means the library is whole.
struct Library::Rest {
    std::vector<std::string> files;                // in path order
    // Destroying a future from std::async waits for its task, so dropping a Library after loadRest
    // can block until the running parses end.
    std::vector<std::future<ParsedFile>> parsing;  // one per file once started
};

// These are defaulted here, below Rest, because a unique_ptr can delete its object only where the
// type is complete.
Library::Library() = default;
Library::~Library() = default;
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

// References are checked once, after the last file is merged, so a symbol may place one from a
// file that sorts later.
Library Library::load(const std::string& dir, std::vector<ContentProblem>& problems) {
    Library lib;
    lib.dir_ = dir;
    // The files are read and parsed side by side, then taken in their order, so that the
    // library and its problems come out as if read one after the other.
    const std::vector<std::string> files = contentFiles(dir, problems);
    std::vector<std::future<ParsedFile>> parsing;
    parsing.reserve(files.size());
    for (const std::string& file : files) parsing.push_back(parseBeside(file));
    for (std::size_t f = 0; f < files.size(); ++f) {
        ParsedFile parsed = parsing[f].get();
        problems.insert(problems.end(), std::make_move_iterator(parsed.problems.begin()),
                        std::make_move_iterator(parsed.problems.end()));
        lib.takeIn(files[f], parsed.content, problems);
    }
    lib.checkReferences(problems, true);
    return lib;
}

// Loads firstFile, if it is found, and then round by round the files that root still needs. If any
// problem turns up, or no file is left over, the whole content is read before returning; otherwise
// the leftover files wait in rest_.
Library Library::loadFirst(const std::string& dir, std::string_view root,
                           std::vector<ContentProblem>& problems, std::string_view firstFile) {
    Library lib;
    lib.dir_ = dir;
    const std::vector<std::string> files = contentFiles(dir, problems);
    std::vector<bool> taken(files.size(), false);
    std::size_t takenCount = 0;
    // Merges one parsed file and records it. A file must come through here only once, or its own
    // symbols would be reported as defined twice.
    auto take = [&](std::size_t f, ParsedFile parsed) {
        problems.insert(problems.end(), std::make_move_iterator(parsed.problems.begin()),
                        std::make_move_iterator(parsed.problems.end()));
        lib.takeIn(files[f], parsed.content, problems);
        taken[f] = true;
        ++takenCount;
    };
    if (!firstFile.empty()) {
        // Both sides are normalised as text, so "content/./a.json" and "content/a.json" match. A
        // name that matches no listed file takes nothing, and the rounds below do all the work.
        const fs::path expected = (fs::path(dir) / firstFile).lexically_normal();
        for (std::size_t f = 0; f < files.size(); ++f)
            if (fs::path(files[f]).lexically_normal() == expected) take(f, parseFile(files[f]));
    }
    // Unless the expected file held it all, a quick look at every file, side by side, tells
    // where the needed symbols are defined.
    std::vector<Skim> skims;
    std::map<std::string, std::size_t, std::less<>> definedIn;  // the first file defining each
    if (!lib.missingFor(root).empty()) {
        std::vector<std::future<Skim>> skimming;
        skimming.reserve(files.size());
        for (const std::string& file : files)
            skimming.push_back(std::async(kParseLaunch, [&file] { return skim(file); }));
        skims.reserve(files.size());
        for (std::size_t f = 0; f < files.size(); ++f) {
            skims.push_back(skimming[f].get());
            // emplace keeps the entry already there, so with the files in path order the earliest
            // one defining a name is the one looked up.
            for (const std::string& name : skims.back().defined) definedIn.emplace(name, f);
        }
    }
    // Each round takes at least one file, so the loop ends. A name defined nowhere stays missing
    // until every file is taken; the full check then reports any layer that places it.
    for (std::vector<std::string> missing = lib.missingFor(root);
         !missing.empty() && takenCount < files.size(); missing = lib.missingFor(root)) {
        // The files defining what is missing, and those of the names they place, so that a
        // chain of files is parsed side by side rather than one round each.
        std::vector<std::size_t> next;
        // Names queued so far. Without it, files that place each other's symbols could keep the
        // search going round.
        std::set<std::string, std::less<>> wanted(missing.begin(), missing.end());
        for (std::vector<std::string> looking = missing; !looking.empty();) {
            const std::string name = std::move(looking.back());
            looking.pop_back();
            auto in = definedIn.find(name);
            // Skipping a name whose file is already chosen loses nothing: the names placed
            // anywhere in that file were queued when it was chosen. A file already taken has no
            // more to give.
            if (in == definedIn.end() || taken[in->second] ||
                std::find(next.begin(), next.end(), in->second) != next.end())
                continue;
            next.push_back(in->second);
            for (const std::string& placed : skims[in->second].placed)
                if (!lib.symbols_.count(placed) && wanted.insert(placed).second)
                    looking.push_back(placed);
        }
        // Indexes follow path order, so within a round the files are merged in path order whatever
        // order the search found them in.
        std::sort(next.begin(), next.end());
        // Defined nowhere that a quick look finds: every file is read.
        if (next.empty())
            for (std::size_t f = 0; f < files.size(); ++f)
                if (!taken[f]) next.push_back(f);
        std::vector<std::future<ParsedFile>> parsing;
        parsing.reserve(next.size());
        for (std::size_t f : next) parsing.push_back(parseBeside(files[f]));
        for (std::size_t i = 0; i < next.size(); ++i) take(next[i], parsing[i].get());
    }
    auto rest = std::make_unique<Rest>();
    for (std::size_t f = 0; f < files.size(); ++f)
        if (!taken[f]) rest->files.push_back(files[f]);
    // Nothing is left to wait for: the full check runs now and rest_ stays null, so no later
    // lookup loads anything.
    if (rest->files.empty()) {
        lib.checkReferences(problems, true);
        return lib;
    }
    // What is loaded is checked as far as it can be alone: a cycle or a limit passed among its
    // symbols is one in the whole content too.
    std::vector<ContentProblem> early;
    // With whole false, a placed symbol that is not loaded yet is no problem, as a waiting file
    // may define it.
    lib.checkReferences(early, false);
    lib.rest_ = std::move(rest);
    // early serves only as a signal. Its problems are dropped because the full check inside
    // restLoaded finds them again, and adding them here would list them twice.
    if (!problems.empty() || !early.empty()) lib.restLoaded(problems, true);
    return lib;
}

// Starts parsing the waiting files and merges nothing. An empty parsing list means not started;
// that holds because rest_ is only kept when it has files. Calling it again does nothing.
void Library::loadRest() {
    if (!rest_ || !rest_->parsing.empty()) return;
    rest_->parsing.reserve(rest_->files.size());
    for (const std::string& file : rest_->files) rest_->parsing.push_back(parseBeside(file));
}

// Merges the waiting files and runs the full check. With wait false it returns false, having
// merged nothing, unless every parse is ready; with wait true it blocks. Once the library is whole
// it returns true and adds no problems.
bool Library::restLoaded(std::vector<ContentProblem>& problems, bool wait) {
    if (!rest_) return true;
    loadRest();
    if (!wait)
        for (const std::future<ParsedFile>& parsing : rest_->parsing)
            if (parsing.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return false;
    // Emptying rest_ before the merge makes the library count as whole from here on, so the files
    // cannot be merged a second time.
    const std::unique_ptr<Rest> rest = std::move(rest_);
    for (std::size_t f = 0; f < rest->files.size(); ++f) {
        ParsedFile parsed = rest->parsing[f].get();
        problems.insert(problems.end(), std::make_move_iterator(parsed.problems.begin()),
                        std::make_move_iterator(parsed.problems.end()));
        takeIn(rest->files[f], parsed.content, problems);
    }
    checkReferences(problems, true);
    return true;
}

// Makes the library whole for a lookup that needs it, and throws ContentFault if the waiting files
// bring problems. rest_ is already empty by then, so a later lookup does not throw from here
// again.
void Library::wholeForLookup() const {
    if (!rest_) return;
    // Lookups are const; taking in the rest changes what they see only by adding to it.
    std::vector<ContentProblem> problems;
    const_cast<Library*>(this)->restLoaded(problems, true);
    if (problems.empty()) return;
    // The fault carries one problem, already formatted with its file and line.
    std::string message = problems.front().format();
    if (problems.size() > 1)
        message += " (and " + std::to_string(problems.size() - 1) +
                   " more: --check-content lists them all)";
    throw ContentFault("", "", message);
}

// Walks from root through the layers and returns each name it reaches that is not loaded, once. If
// Star is loaded and places Dot and Ring, which are not, the result holds Dot and Ring. What those
// place shows only after they are loaded, so callers ask again after each round.
std::vector<std::string> Library::missingFor(std::string_view root) const {
    std::vector<std::string> missing;
    // These views point at root and at layer names inside symbols_, so symbols_ must not change
    // during the walk.
    std::set<std::string_view> seen{root};
    std::vector<std::string_view> open{root};
    while (!open.empty()) {
        const std::string_view name = open.back();
        open.pop_back();
        auto it = symbols_.find(name);
        if (it == symbols_.end()) {
            // A broken name comes from a file already read, so looking for it in further files is
            // left out.
            if (!broken_.count(name)) missing.emplace_back(name);
            continue;
        }
        for (const LayerDef& layer : it->second.layers)
            if (!layer.symbol.empty() && seen.insert(layer.symbol).second)
                open.push_back(layer.symbol);
    }
    return missing;
}

// Merges one file's content, moving from it, so the caller should not use content afterwards. The
// first definition of a palette or symbol stays; a later one is reported with the place of the
// first and dropped.
void Library::takeIn(const std::string& file, ContentFile& content,
                     std::vector<ContentProblem>& problems) {
    broken_.insert(content.brokenNames.begin(), content.brokenNames.end());
    for (PaletteDef& palette : content.palettes) {
        if (auto first = palettes_.find(palette.name); first != palettes_.end()) {
            problems.push_back(ContentProblem{.file = file,
                                              .line = palette.line,
                                              .symbol = "",
                                              .field = "palettes." + palette.name,
                                              .message = "palette defined twice; first in " +
                                                         first->second.file + ":" +
                                                         std::to_string(first->second.line)});
            continue;
        }
        // The key is a copy of its own, since the palette holding the name is moved in the same
        // call.
        std::string name = palette.name;
        palettes_.emplace(std::move(name), std::move(palette));
    }
    for (ReadSymbol& rs : content.symbols) {
        const std::string& name = rs.def.name;
        if (auto first = symbols_.find(name); first != symbols_.end()) {
            problems.push_back(ContentProblem{.file = file,
                                              .line = rs.line,
                                              .symbol = name,
                                              .field = "",
                                              .message = "defined twice; first in " +
                                                         first->second.file + ":" +
                                                         std::to_string(sources_[name].line)});
            continue;
        }
        // This has to come before the emplace: name refers into rs.def, which the emplace moves
        // from.
        sources_[name] = Source{
            .line = rs.line, .classLine = rs.classLine, .layerLines = std::move(rs.layerLines)};
        symbols_.emplace(name, std::move(rs.def));
    }
}

// Finds unknown references, clashing instance names, cycles and symbols that grow past the limits,
// then marks palette artwork. whole only governs the unknown references; the other checks run on
// whatever is loaded.
void Library::checkReferences(std::vector<ContentProblem>& problems, bool whole) {
    // Needs layerLines to hold one line per layer, in the same order as the symbol's layers.
    auto problemAt = [&](const SymbolDef& s, std::size_t layer, const char* field,
                         std::string message) {
        problems.push_back(ContentProblem{.file = s.file,
                                          .line = sources_[s.name].layerLines[layer],
                                          .symbol = s.name,
                                          .field = layerField(layer, field),
                                          .message = std::move(message)});
    };

    // References: every placed symbol exists.
    for (const auto& [name, s] : symbols_) {
        for (std::size_t i = 0; i < s.layers.size(); ++i) {
            const std::string& placed = s.layers[i].symbol;
            if (placed.empty() || symbols_.count(placed) || broken_.count(placed) || !whole)
                continue;
            Suggestion suggestion(placed);
            for (const auto& [other, unused] : symbols_) suggestion.consider(other);
            problemAt(s, i, "symbol", "unknown symbol " + inQuotes(placed) + suggestion.hint());
        }
    }
    // Instance names: unique among the layers present on any one frame.
    for (const auto& [name, s] : symbols_) {
        std::map<std::string_view, std::vector<std::size_t>> byName;
        for (std::size_t i = 0; i < s.layers.size(); ++i) {
            const LayerDef& l = s.layers[i];
            if (l.name.empty()) continue;
            std::vector<std::size_t>& same = byName[l.name];
            for (std::size_t j : same) {
                const LayerDef& o = s.layers[j];
                // Both ends of a frame range count. Layers on 1 to 10 and 8 to 20 clash, and frame
                // 8, the larger of the two starts, is the first they share; 1 to 10 and 11 to 20
                // do not clash.
                if (l.firstFrame > o.lastFrame || o.firstFrame > l.lastFrame) continue;
                int shared = std::max(l.firstFrame, o.firstFrame);
                problemAt(s, i, "name",
                          "instance name " + inQuotes(l.name) + " is already used on frame " +
                              std::to_string(shared) + " by the layer at line " +
                              std::to_string(sources_[s.name].layerLines[j]));
                // One clash is reported per layer. The layer still joins the list below, so later
                // layers are compared with it too.
                break;
            }
            same.push_back(i);
        }
    }

    // Cycles: a symbol may not place itself, directly or through others. Depth-first, without
    // recursion, so that a long chain of content cannot exhaust the stack. On the way back up,
    // each symbol's depth and instance count are summed from its children's: building an
    // instance recurses through its children, so both are bounded before anything is built.
    {
        std::vector<const SymbolDef*> nodes;
        std::map<std::string_view, std::size_t> index;
        for (const auto& [name, s] : symbols_) {
            index[name] = nodes.size();
            nodes.push_back(&s);
        }
        // New is not visited, Open is on the stack, Done has its size summed. Meeting an Open
        // symbol closes a cycle; meeting a Done one is just a symbol placed in several places.
        enum class Mark { New, Open, Done };
        std::vector<Mark> mark(nodes.size(), Mark::New);
        struct Size {
            int depth = 1;
            std::int64_t instances = 1;
            bool over = false;  // past a limit here or below: reported once, where it happens
        };
        std::vector<Size> size(nodes.size());
        struct Step {
            std::size_t node;
            std::size_t layer;
        };
        std::vector<Step> stack;
        // Runs when a symbol's last layer has been followed, so its children are Done, apart from
        // those closing a cycle, which are skipped. If A places B twice and B places C three
        // times, C counts 1, B counts 1 + 3 = 4 and A counts 1 + 4 + 4 = 9, with a depth of 3.
        auto sum = [&](std::size_t node) {
            const SymbolDef& s = *nodes[node];
            Size& own = size[node];
            bool childOver = false;
            for (const LayerDef& l : s.layers) {
                auto child = index.find(l.symbol);
                if (child == index.end() || mark[child->second] != Mark::Done) continue;
                const Size& c = size[child->second];
                childOver = childOver || c.over;
                own.depth = std::max(own.depth, c.depth + 1);
                // Capped one past the limit: enough to show that it was passed, while symbols that
                // double at each level cannot overflow the sum.
                own.instances = std::min(own.instances + c.instances, kMaxSymbolInstances + 1);
            }
            own.over =
                childOver || own.depth > kMaxSymbolDepth || own.instances > kMaxSymbolInstances;
            // Only the lowest symbol to pass a limit is reported; those that place it inherit over
            // silently.
            if (childOver || !own.over) return;
            problems.push_back(ContentProblem{
                .file = s.file,
                .line = sources_[s.name].line,
                .symbol = s.name,
                .field = "layers",
                .message = own.depth > kMaxSymbolDepth
                               ? "places symbols " + std::to_string(own.depth) +
                                     " deep, past the limit of " + std::to_string(kMaxSymbolDepth)
                               : "expands to more than " + std::to_string(kMaxSymbolInstances) +
                                     " instances, the limit"});
        };
        // Every symbol gets its turn as a start, so those that no other symbol places, and
        // separate groups, are checked too.
        for (std::size_t root = 0; root < nodes.size(); ++root) {
            if (mark[root] != Mark::New) continue;
            stack.push_back({root, 0});
            mark[root] = Mark::Open;
            while (!stack.empty()) {
                Step& top = stack.back();
                const SymbolDef& s = *nodes[top.node];
                if (top.layer == s.layers.size()) {
                    sum(top.node);
                    mark[top.node] = Mark::Done;
                    stack.pop_back();
                    continue;
                }
                // The layer is advanced before any push, because push_back may move the stack's
                // storage and leave top dangling. s refers to the symbol itself and stays valid.
                std::size_t layer = top.layer++;
                auto target = index.find(s.layers[layer].symbol);
                if (target == index.end()) continue;
                std::size_t next = target->second;
                if (mark[next] == Mark::New) {
                    mark[next] = Mark::Open;
                    stack.push_back({next, 0});
                } else if (mark[next] == Mark::Open) {
                    // The chain starts where the repeated symbol sits on the stack. With Root, A,
                    // B on the stack and B placing A, the message reads "places itself: A -> B ->
                    // A".
                    std::string chain;
                    bool on = false;
                    for (const Step& st : stack) {
                        on = on || st.node == next;
                        if (on) chain += nodes[st.node]->name + " -> ";
                    }
                    problemAt(s, layer, "symbol", "places itself: " + chain + nodes[next]->name);
                }
            }
        }
    }
    markPaletteArtwork();
}

namespace {

template <class Test>
bool anyColor(const Paint& paint, Test test) {
    // A paint that is not solid is judged by its gradient stops; without stops it matches nothing.
    if (paint.kind == Paint::Kind::Solid) return test(paint.color);
    for (const GradientStop& stop : paint.stops)
        if (test(stop.color)) return true;
    return false;
}

}  // namespace

// Only the artwork drawn in some palette's colours gets the swap, so that a change of tone
// draws again just that artwork.
void Library::markPaletteArtwork() {
    // The keys are the colours of each palette's first tone, which must exist. Only the low 24
    // bits are compared, so 0x80FF0000 and 0xFFFF0000 count as the same colour.
    std::vector<Argb> keys;
    for (const auto& [name, palette] : palettes_)
        for (Argb c : palette.tones.front().colors) keys.push_back(c & 0xFFFFFF);
    if (keys.empty()) return;
    auto isKey = [&](Argb c) {
        return std::find(keys.begin(), keys.end(), c & 0xFFFFFF) != keys.end();
    };
    for (auto& [name, symbol] : symbols_) {
        for (ArtworkDef& art : symbol.artworks) {
            for (const ShapeDef& shape : art.shapes) {
                if (anyColor(shape.fill, isKey) || anyColor(shape.stroke, isKey)) {
                    // The artwork gets a plain pointer to the one swap object that showPaletteTone
                    // rewrites in place, so a change of tone needs no second marking.
                    art.swap = swap_.get();
                    break;
                }
            }
        }
    }
}

const PaletteDef* Library::palette(std::string_view name) const {
    auto it = palettes_.find(name);
    if (it == palettes_.end() && rest_) {
        wholeForLookup();
        it = palettes_.find(name);
    }
    return it == palettes_.end() ? nullptr : &it->second;
}

// False for an unknown palette or a tone out of range. Asking for the tone already shown returns
// true and leaves the revision alone.
bool Library::showPaletteTone(std::string_view name, int tone) {
    // The swap is built from every palette.
    wholeForLookup();
    const PaletteDef* shown = palette(name);
    if (!shown || tone < 0 || tone >= static_cast<int>(shown->tones.size())) return false;
    auto it = tones_.find(name);
    if (it == tones_.end()) it = tones_.emplace(std::string(name), 0).first;
    if (it->second == tone) return true;
    it->second = tone;
    // Rebuilt from nothing, since several palettes may be off their first tone at once. Tone 0
    // adds no pairs, as it is what the artwork was drawn in. Each tone needs at least as many
    // colours as the first, because they are paired by position.
    swap_->pairs.clear();
    for (const auto& [paletteName, palette] : palettes_) {
        const int t = paletteTone(paletteName);
        if (t == 0) continue;
        const std::vector<Argb>& from = palette.tones.front().colors;
        const std::vector<Argb>& to = palette.tones[static_cast<std::size_t>(t)].colors;
        for (std::size_t i = 0; i < from.size(); ++i)
            swap_->pairs.push_back(ColorSwap::Pair{.from = from[i], .to = to[i]});
    }
    ++swap_->revision;
    return true;
}

// 0, the first tone, also for a palette whose tone was never set.
int Library::paletteTone(std::string_view name) const {
    auto it = tones_.find(name);
    return it == tones_.end() ? 0 : it->second;
}

// Null only after the waiting files, if any, have been merged and still lack the name. The merge
// may block, and may throw if those files have problems.
const SymbolDef* Library::find(std::string_view name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end() && rest_) {
        wholeForLookup();
        it = symbols_.find(name);
    }
    return it == symbols_.end() ? nullptr : &it->second;
}

const SymbolDef& Library::symbol(std::string_view name) const {
    const SymbolDef* s = find(name);
    if (!s) {
        throw ContentFault(dir_, std::string(name),
                           "the code builds this symbol, which the content lacks");
    }
    return *s;
}

std::vector<const SymbolDef*> Library::symbols() const {
    wholeForLookup();
    std::vector<const SymbolDef*> out;
    out.reserve(symbols_.size());
    for (const auto& [name, s] : symbols_) out.push_back(&s);
    return out;
}

// 0 when the name is defined nowhere, which format() treats as no line.
int Library::lineOf(std::string_view name) const {
    if (!sources_.count(name)) wholeForLookup();
    auto it = sources_.find(name);
    return it == sources_.end() ? 0 : it->second.line;
}

// Throws ContentFault if the symbol does not exist. A bound class without a registered factory
// falls back to a plain Clip; checkClasses is what reports it.
std::unique_ptr<Clip> Library::create(std::string_view name, Runtime& runtime,
                                      ClipFactory& children) const {
    const SymbolDef& def = symbol(name);
    ClipInit init{.symbol = def, .runtime = runtime, .children = children};
    if (!def.boundClass.empty())
        if (const ClassFactory* factory = registry_.find(def.boundClass)) return (*factory)(init);
    return std::make_unique<Clip>(init);
}

// Covers the symbols merged so far and does not fetch waiting files.
void Library::checkClasses(std::vector<ContentProblem>& problems) const {
    std::vector<std::string> known = registry_.names();
    for (const auto& [name, s] : symbols_) {
        if (s.boundClass.empty() || registry_.find(s.boundClass)) continue;
        Suggestion suggestion(s.boundClass);
        for (const std::string& k : known) suggestion.consider(k);
        auto src = sources_.find(name);
        problems.push_back(ContentProblem{.file = s.file,
                                          .line = src == sources_.end() ? 0 : src->second.classLine,
                                          .symbol = name,
                                          .field = "class",
                                          .message = "class " + inQuotes(s.boundClass) +
                                                     " is not registered" + suggestion.hint()});
    }
}

}  // namespace engine
