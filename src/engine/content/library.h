#pragma once
// The content library: every authored symbol, loaded and checked, and the registry that binds a
// symbol's class name to the C++ type built for each of its instances.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/symbol.h"

namespace engine {

class Clip;
class ClipFactory;
class Element;
class Runtime;
struct ClipInit;
struct ContentFile;

using ClassFactory = std::function<std::unique_ptr<Clip>(const ClipInit&)>;

class ClassRegistry {
  public:
    // Binds `className` to a factory; binding a name twice replaces the factory.
    void bind(std::string className, ClassFactory factory);
    // Binds `className` to T, built as T(const ClipInit&).
    template <class T>
    void bind(std::string className) {
        bind(std::move(className), [](const ClipInit& init) -> std::unique_ptr<Clip> {
            return std::make_unique<T>(init);
        });
    }
    const ClassFactory* find(std::string_view className) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, ClassFactory, std::less<>> factories_;
};

// One problem found in the content, located as precisely as the loader can.
struct ContentProblem {
    std::string file{};    // path of the content file
    int line = 0;          // 1-based; 0 when unknown
    std::string symbol{};  // may be empty
    std::string field{};   // may be empty
    std::string message{};
    std::string format() const;  // "FILE:LINE: symbol S, field F: message"
};

// An instance is built with every instance it places, and those with theirs: content may place
// symbols at most this many levels deep, and one symbol may expand to at most this many
// instances in all (counting every layer of every frame).
inline constexpr int kMaxSymbolDepth = 64;
inline constexpr std::int64_t kMaxSymbolInstances = 100000;

class Library {
  public:
    Library();
    ~Library();
    Library(Library&&) noexcept;
    Library& operator=(Library&&) noexcept;

    // Loads every *.json below `dir` (the content folder; symbols live in its symbols/), in
    // path order, and checks every file whole and every reference between symbols. Problems are
    // appended to `problems`; a library with problems must not be used to build anything (the
    // caller reports them and exits). Never throws on bad content.
    static Library load(const std::string& dir, std::vector<ContentProblem>& problems);
    // The same, but loads and checks at once only the files that building `root` needs: the one
    // defining it and those of every symbol it places, as deep as they go. The other files wait
    // for loadRest() and restLoaded(); a lookup of anything not loaded yet takes them all in
    // first, so that no caller ever sees a library half loaded (and throws a ContentFault with
    // the first problem when they have any: nothing is built from them). With problems found at
    // once, every file is loaded and checked before returning, so that the report is load()'s.
    // `firstFile`, when given, names the file (below `dir`) expected to hold `root` and all it
    // places: it is read first, and when it does hold them no other file is looked at yet.
    static Library loadFirst(const std::string& dir, std::string_view root,
                             std::vector<ContentProblem>& problems,
                             std::string_view firstFile = {});
    // Starts parsing the files loadFirst() left, on threads of their own.
    void loadRest();
    // Takes in the files loadFirst() left once they are parsed (at once with `wait`, parsing
    // them here if need be) and checks the whole library, appending its problems. False while
    // they are still being parsed; true, with nothing appended, once whole.
    bool restLoaded(std::vector<ContentProblem>& problems, bool wait);
    bool whole() const { return !rest_; }

    const SymbolDef* find(std::string_view name) const;
    // Throws a ContentFault naming the symbol when it does not exist.
    const SymbolDef& symbol(std::string_view name) const;
    std::vector<const SymbolDef*> symbols() const;  // by name
    // The line of the file that declares a symbol, 0 when unknown: for messages about it.
    int lineOf(std::string_view name) const;
    const std::string& directory() const { return dir_; }

    // Builds one instance of a symbol: the type bound to its class, or a plain Clip.
    // A bound class name that the registry lacks is a content error found by checkClasses();
    // such a symbol is built as a plain Clip.
    std::unique_ptr<Clip> create(std::string_view name, Runtime& runtime,
                                 ClipFactory& children) const;

    // A palette by name, or null.
    const PaletteDef* palette(std::string_view name) const;
    // Shows tone `tone` (counted from 0) of a palette on every artwork drawn in its colours:
    // nothing is read again, and the rasters of that artwork are drawn anew when next shown.
    // False, changing nothing, when the palette or the tone does not exist.
    bool showPaletteTone(std::string_view palette, int tone);
    // The tone shown of a palette; 0 for one never changed or one that does not exist.
    int paletteTone(std::string_view palette) const;

    ClassRegistry& registry() { return registry_; }
    const ClassRegistry& registry() const { return registry_; }

    // Checks that every bound class name of the symbols loaded so far is registered; appends
    // problems.
    void checkClasses(std::vector<ContentProblem>& problems) const;

  private:
    struct Rest;

    // Adds the symbols and palettes of one file read, reporting names defined twice.
    void takeIn(const std::string& file, ContentFile& content,
                std::vector<ContentProblem>& problems);
    // Checks the references between the symbols loaded: with `whole` false, a placed symbol
    // not loaded may be in a file not yet read and is not reported.
    void checkReferences(std::vector<ContentProblem>& problems, bool whole);
    // The symbols that building `root` needs and that are not loaded (nor cut short by a
    // syntax error).
    std::vector<std::string> missingFor(std::string_view root) const;
    // Takes in the rest before a lookup goes on; throws a ContentFault when it has problems.
    void wholeForLookup() const;
    void markPaletteArtwork();

    struct Source {
        int line = 0;                 // the symbol's name
        int classLine = 0;            // its "class" field
        std::vector<int> layerLines;  // one per layer
    };

    std::string dir_;
    std::map<std::string, SymbolDef, std::less<>> symbols_;
    std::map<std::string, Source, std::less<>> sources_;
    std::map<std::string, PaletteDef, std::less<>> palettes_;
    std::map<std::string, int, std::less<>> tones_;  // the tone shown per palette
    // On the heap, so that the artwork's pointers to it stay valid when the library moves.
    std::unique_ptr<ColorSwap> swap_ = std::make_unique<ColorSwap>();
    ClassRegistry registry_;
    std::set<std::string, std::less<>> broken_;  // names of symbols a syntax error cut short
    std::unique_ptr<Rest> rest_;                 // the files not taken in yet, null once whole
};

}  // namespace engine
