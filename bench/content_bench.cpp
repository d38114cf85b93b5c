// Loading content, the cost paid once at start-up: the game's own, and a folder of a few thousand
// shapes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/library.h"
#include "table.h"

namespace {

// Writes `files` files of `symbolsPerFile` symbols, each with six shapes of every kind and an
// animated instance, into a fresh temp folder.
std::string writeContent(int files, int symbolsPerFile) {
    std::string dir =
        (std::filesystem::temp_directory_path() / "pelloria-content-bench-XXXXXX").string();
    // mkdtemp replaces the six X's inside this string, so from here on dir holds the real folder
    // name. Everything below is written under that name, so a failure ends the program at once.
    if (!mkdtemp(dir.data())) std::abort();
    std::filesystem::create_directories(dir + "/symbols");
    for (int f = 0; f < files; ++f) {
        std::string text = "{\n  \"symbols\": {\n";
        for (int s = 0; s < symbolsPerFile; ++s) {
            std::string name = "S" + std::to_string(f) + "_" + std::to_string(s);
            // A symbol places the one written just before it, so S2_3 holds an instance of S2_2,
            // while S2_0 holds none. References stay within one file and point only backwards,
            // which gives a chain of fifty for fifty symbols and no cycle.
            std::string placed =
                s == 0 ? "" : "S" + std::to_string(f) + "_" + std::to_string(s - 1);
            // The first path uses absolute commands and the second relative ones, and the fills
            // range over short, long and eight-digit colours and both gradients, so the load meets
            // many forms of the notation.
            text += "    \"" + name +
                    "\": {\n      \"frames\": 42, \"labels\": { \"burst\": 1, \"fade\": 30 },\n"
                    "      \"layers\": [\n        { \"art\": [\n"
                    "          { \"path\": \"M0 0 C 20 -30 60 -30 80 0 S 120 30 160 0 Q 180 -20 "
                    "200 0 T 240 0 "
                    "A 40 30 15 1 1 0 0 Z\", \"fill\": \"#ffcc00\", \"stroke\": \"#5a2a4a\", "
                    "\"width\": 4 },\n"
                    "          { \"path\": \"m10 10 l20 0 h5 v5 l-25 0 z m40 0 c5 -5 10 -5 15 0 "
                    "s10 5 15 0 z\", "
                    "\"fill\": \"#ffffff80\" },\n"
                    "          { \"rect\": [0, 0, 120, 60], \"radius\": 20, \"fill\": { "
                    "\"linear\": [0, 0, 0, 60], "
                    "\"stops\": [[0, \"#fff\"], [1, \"#f9c\"]] } },\n"
                    "          { \"circle\": [0, 0, 40], \"fill\": { \"radial\": [0, 0, 40], "
                    "\"stops\": [[0, \"#ffffff\"], [1, \"#ffd0e0\"]] } },\n"
                    "          { \"ellipse\": [0, 0, 40, 20], \"stroke\": \"#5a2a4a\", \"width\": "
                    "3 },\n"
                    "          { \"text\": \"For parents\", \"at\": [0, 30], \"size\": 40, "
                    "\"fill\": \"#5a2a4a\" }\n"
                    "        ] }";
            if (!placed.empty())
                text += ",\n        { \"name\": \"child\", \"symbol\": \"" + placed +
                        "\", \"keys\": [\n"
                        "          { \"f\": 1, \"x\": 0, \"y\": 0, \"s\": 0.2 }, { \"f\": 30, "
                        "\"s\": 1.5, \"tween\": \"out\" },\n"
                        "          { \"f\": 42, \"a\": 0 } ] }";
            text += "\n      ]\n    }";
            // JSON allows no comma after the last entry. With 50 symbols, s = 48 still writes one
            // and s = 49 does not.
            text += s + 1 < symbolsPerFile ? ",\n" : "\n";
        }
        text += "  }\n}\n";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything loads the folder.
        std::ofstream(dir + "/symbols/f" + std::to_string(f) + ".json", std::ios::binary) << text;
    }
    return dir;
}

// Against reading the same files' bytes, the least a parse can cost.
void loadRow(const std::string& dir, const std::string& what) {
    // The paths are gathered before the timing starts, which keeps the directory walk out of the
    // baseline.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    const bench::Turns turns = bench::inTurns(
        [&] {
            std::vector<engine::ContentProblem> problems;
            engine::Library library = engine::Library::load(dir, problems);
            // A load that reported problems may have skipped work, so its time would mean nothing.
            if (!problems.empty()) std::abort();
            benchmark::DoNotOptimize(library.symbols().size());
        },
        [&] {
            for (const auto& file : files) {
                std::ifstream in(file, std::ios::binary);
                // Stream-buffer iterators take each byte as it is, whitespace included. The extra
                // parentheses keep the line from being parsed as a function declaration.
                std::string bytes((std::istreambuf_iterator<char>(in)), {});
                benchmark::DoNotOptimize(bytes.data());
            }
        },
        11, 0.1);
    bench::figure("content loaded at start-up: " + what, bench::duration(turns.measured),
                  "reading its files " + bench::duration(turns.baseline.median()));
}

}  // namespace

int main() {
    loadRow(PELLORIA_SOURCE_DIR "/content/symbols", "the game's content");
    // 10 files of 50 symbols with 6 shapes each make the 3,000 shapes named in the row below, so
    // the label must change with these numbers.
    const std::string dir = writeContent(10, 50);
    loadRow(dir, "10 files of 3,000 shapes");
    std::filesystem::remove_all(dir);
    return 0;
}
