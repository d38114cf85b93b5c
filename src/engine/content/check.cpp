/*
 * Compares what the code expects of the content with the loaded library and collects each mismatch
 * as a ContentProblem. checkContent loads the library, checks its classes, then has
 * checkExpectations look up each symbol and test its instance paths, labels and frame count. Paths
 * are walked by resolve, which also names the step that failed. All stages append to one problem
 * list, which decides the exit code.
 */
#include "engine/content/check.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace engine {

namespace {

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The symbols an instance path may lead to, following every layer of each name, in layer
// order; empty, with `missing` and `in` set, where a step finds nothing.
std::vector<const SymbolDef*> resolve(const Library& library, const SymbolDef& from,
                                      std::string_view path, std::string& missing,
                                      std::string& in) {
    // The walk holds a set of symbols, because layers of the same name may place different
    // symbols. An empty path leads to `from` itself.
    std::vector<const SymbolDef*> current{&from};
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // "exitPop/yes" gives the step "exitPop" and leaves "yes"; without a slash nothing is left
        // and the loop ends after this step.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        std::vector<const SymbolDef*> next;
        // One match is enough for the step to succeed. A layer whose symbol the library lacks adds
        // nothing, and a symbol reached twice is kept once, so it is not searched or named twice.
        for (const SymbolDef* s : current)
            for (const LayerDef& l : s->layers)
                if (l.name == step)
                    if (const SymbolDef* placed = library.find(l.symbol))
                        if (std::find(next.begin(), next.end(), placed) == next.end())
                            next.push_back(placed);
        if (next.empty()) {
            // `current` still holds the symbols searched in this step, so they are the ones named:
            // "a or b (file)" when b comes from another file than `from`.
            missing = std::string(step);
            in.clear();
            // A piece from another file is named with its file: that is where the name goes.
            for (const SymbolDef* s : current)
                in += (in.empty() ? "" : " or ") + s->name +
                      (s->file == from.file ? "" : " (" + s->file + ")");
            return next;
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace

void checkExpectations(const Library& library, const std::vector<ContentExpectation>& expectations,
                       std::vector<ContentProblem>& problems, bool libraryBroken) {
    // Shared by all expectations, so two that name the same symbol do not report the same missing
    // instance twice.
    std::set<std::string> missed;
    for (const ContentExpectation& e : expectations) {
        const SymbolDef* s = library.find(e.symbol);
        if (!s) {
            if (!libraryBroken)
                problems.push_back(ContentProblem{
                    .file = library.directory(),
                    .symbol = e.symbol,
                    .message = "the code uses this symbol, which the content lacks"});
            // Without the symbol there is nothing to test the paths, labels and frames against.
            continue;
        }
        // Problems found inside a symbol point to its own file and line, unlike a missing symbol,
        // which can only name the directory.
        auto problem = [&](const char* field, std::string message) {
            problems.push_back(ContentProblem{.file = s->file,
                                              .line = library.lineOf(s->name),
                                              .symbol = s->name,
                                              .field = field,
                                              .message = std::move(message)});
        };
        for (const std::string& path : e.instancePaths) {
            std::string missing, in;
            // Any symbol at the path's end will do; only an empty result is a miss.
            if (!resolve(library, *s, path, missing, in).empty()) continue;
            // "checkList" missing is said once, not again for "checkList/ok" and every mark.
            if (!missed.insert(s->name + ": " + in + " / " + missing).second) continue;
            problem("layers", "the code looks up instance " + inQuotes(path) + ", but " + in +
                                  " has no instance " + inQuotes(missing));
        }
        for (const std::string& label : e.labels)
            if (!s->frameOfLabel(label))
                problem("labels",
                        "the code goes to label " + inQuotes(label) + ", which the symbol lacks");
        // Frame numbers count from 1 here: going to frame 2 needs at least 2 frames, and the
        // default 0 asks for nothing.
        if (s->frameCount < e.minFrames)
            problem("frames", "the code goes to frame " + std::to_string(e.minFrames) +
                                  ", but the symbol has " + std::to_string(s->frameCount));
    }
}

int checkContent(const std::string& dir, const ClassRegistry& classes, std::ostream& err,
                 const std::vector<ContentExpectation>& expectations) {
    std::vector<ContentProblem> problems;
    Library library = Library::load(dir, problems);
    // Taken before the class check adds its own problems: only failures in loading can explain a
    // missing symbol.
    bool broken = !problems.empty();
    // The registry must be in place before checkClasses runs.
    library.registry() = classes;
    library.checkClasses(problems);
    checkExpectations(library, expectations, problems, broken);
    for (const ContentProblem& p : problems) err << p.format() << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace engine
