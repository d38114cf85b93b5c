// The content check every mode runs at start: a table of broken copies of the real content (a
// child renamed in each station and each kit piece, a label renamed, a frame removed), each
// reported with its file, symbol and path, none of them aborting; and broken content refused
// by the modes that play, with status 1.

#include "game/app/content_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/headless/temp_dir.h"
#include "engine/display/content_fault.h"
#include "game/app/headless_game.h"

namespace game {
namespace {

// The change decides which fields of a `Mutation` are read: the first two use `name`, the last
// uses `frames`.
enum class Change { RenameInstance, RenameLabel, CutFrames };

// The table fills these fields by position, so their order matters. `says` comes last, which is
// why rows that cut nothing still have to write a 0 for `frames`.
struct Mutation {
    const char* file;  // under symbols/
    const char* symbol;
    Change change;
    const char* name;  // the instance or label changed; unused for CutFrames
    int frames = 0;    // CutFrames: how many frames are left
    const char* says;  // the reported path or label
};

// A copy of the real content with one change made; the sounds are shared.
class BrokenContent {
  public:
    // The constructor makes the copy, applies the change and writes the file back, so the folder
    // is ready to be loaded once the object exists.
    explicit BrokenContent(const Mutation& m) {
        std::filesystem::copy(PELLORIA_CONTENT_DIR "/symbols", dir() / "symbols");
        std::filesystem::create_directory_symlink(PELLORIA_CONTENT_DIR "/sounds", dir() / "sounds");
        const std::filesystem::path file = dir() / "symbols" / m.file;
        nlohmann::json content = nlohmann::json::parse(std::ifstream(file));
        // `at` throws when the table names a symbol that the file lacks, so an outdated row fails
        // instead of adding an empty symbol.
        nlohmann::json& symbol = content.at("symbols").at(m.symbol);
        // Tells whether the row matched anything. Without it, a name no longer in the content
        // would leave the copy intact and blame the check for finding nothing.
        bool changed = false;
        switch (m.change) {
            case Change::RenameInstance:
                for (nlohmann::json& layer : symbol.at("layers")) {
                    // Layers without a name read as "". The comma keeps both assignments under the
                    // `if`, and the loop goes on, so each layer of that name is renamed.
                    if (layer.value("name", "") == m.name)
                        layer["name"] = std::string(m.name) + "Renamed", changed = true;
                }
                break;
            case Change::RenameLabel: {
                nlohmann::json& labels = symbol.at("labels");
                // This has to be asked before `labels[m.name]` below, which would itself insert
                // the missing key. The value moves to the new name, so the label keeps its frame.
                changed = labels.contains(m.name);
                labels[std::string(m.name) + "Renamed"] = labels[m.name];
                labels.erase(m.name);
                break;
            }
            case Change::CutFrames:
                // A cut counts only if the symbol was longer than what is left.
                changed = symbol.at("frames").get<int>() > m.frames;
                symbol["frames"] = m.frames;
                // The stops and the layers' spans are pulled inside the new length too, so nothing
                // in the symbol itself points past its last frame. With 20 frames left, a span
                // becomes [1, 20].
                if (symbol.contains("stopAt")) symbol["stopAt"] = nlohmann::json::array({1});
                for (nlohmann::json& layer : symbol.at("layers")) {
                    if (layer.contains("frames") && layer["frames"].is_array())
                        layer["frames"] = {1, m.frames};
                    if (layer.contains("frames") && layer["frames"].is_number())
                        layer["frames"] = m.frames;
                }
                break;
        }
        // `name` is null for a cut, and a null string must not be streamed, so other words take
        // its place.
        EXPECT_TRUE(changed) << m.symbol << " in " << m.file << " has no "
                             << (m.name ? m.name : "frames to cut");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anyone loads it.
        std::ofstream(file) << content.dump(1);
    }
    std::filesystem::path dir() const { return folder_.path(); }

  private:
    // Members are built before the constructor's body runs, so `dir()` already works there.
    engine::TempDir folder_;
};

// One line per problem, and an empty string when there are none.
std::string joined(const std::vector<engine::ContentProblem>& problems) {
    std::string out;
    for (const engine::ContentProblem& p : problems) out += p.format() + "\n";
    return out;
}

TEST(ContentCheck, PassesTheRealContent) {
    const std::vector<engine::ContentProblem> problems = checkGameContent(PELLORIA_CONTENT_DIR, {});
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// `says` gives the path from the scene that makes the lookup, not from the changed symbol: a child
// renamed in `SpaBody` is reported as `body/maskZone`. A fragment without its closing quote also
// matches longer paths that begin the same way. For cuts it is the frame that can no longer be
// reached: `MusicButton` left with 1 frame lacks frame 2.
TEST(ContentCheck, ReportsEveryBrokenNameWithFileSymbolAndPath) {
    const Mutation mutations[] = {
        // a child of each station
        {"spa.json", "Spa", Change::RenameInstance, "checkList", 0, "\"checkList"},
        {"spa.json", "SpaBody", Change::RenameInstance, "maskZone", 0, "\"body/maskZone\""},
        {"hair.json", "Hair", Change::RenameInstance, "hintsHair", 0, "\"hintsHair\""},
        {"hair.json", "HairButtons", Change::RenameInstance, "over_1", 0, "\"buttons/over_1"},
        {"shell.json", "Cleaning", Change::RenameInstance, "mcBackMeniu", 0, "\"mcBackMeniu\""},
        {"shell.json", "Nail", Change::RenameInstance, "music_button", 0, "\"music_button\""},
        // each kit piece
        {"kit.json", "EndPop", Change::RenameInstance, "mcReply", 0, "\"mcReply\""},
        {"kit.json", "CheckList8", Change::RenameInstance, "ok", 0, "\"checkList/ok\""},
        {"kit.json", "CheckList10", Change::RenameInstance, "check_10", 0,
         "\"checkList/check_10\""},
        {"kit.json", "ProgressBar", Change::RenameInstance, "pMask", 0, "\"progressBar/pMask\""},
        // the shell
        {"shell.json", "ExitPop", Change::RenameInstance, "yes", 0, "\"exitPop/yes\""},
        {"shell.json", "StationStrip", Change::RenameInstance, "Nails", 0,
         "\"mcLevelSelectChar/Nails\""},
        // labels
        {"shell.json", "MainMenu", Change::RenameLabel, "LevelScreen", 0, "\"LevelScreen\""},
        {"baby.json", "BabyEyes", Change::RenameLabel, "blink", 0, "\"blink\""},
        {"kit.json", "CameraFlash", Change::RenameLabel, "flash", 0, "\"flash\""},
        // frames
        {"shell.json", "MusicButton", Change::CutFrames, nullptr, 1, "frame 2"},
        {"kit.json", "SparkEffect", Change::CutFrames, nullptr, 20, "frame 42"},
    };
    for (const Mutation& m : mutations) {
        SCOPED_TRACE(std::string(m.symbol) + " in " + m.file);
        // Each row gets a copy of its own, so changes do not add up from row to row.
        BrokenContent content(m);
        const std::string report = joined(checkGameContent(content.dir().string(), {}));
        EXPECT_NE(report.find(m.file), std::string::npos) << report;
        EXPECT_NE(report.find(m.says), std::string::npos) << report;
    }
}

// Content never checked fails the lookup where it is made: an exception the mode turns into
// the problem and status 1, and the same line the check prints for it.
TEST(ContentCheck, AFailedLookupInPlayIsTheSameProblemTheCheckReports) {
    BrokenContent content({"shell.json", "ExitPop", Change::RenameInstance, "yes", 0, ""});
    // The game is built straight from the broken folder, without running the check first. `boot()`
    // gets through, because the exit prompt is looked up only when `skipSplash()` builds the host.
    HeadlessGame game({.contentDir = content.dir().string()});
    game.boot();
    try {
        game.skipSplash();
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "the host was built without the exit prompt's \"yes\"";
    } catch (const engine::ContentFault& fault) {
        const std::string line = problemOf(fault).format();
        EXPECT_NE(line.find("shell.json"), std::string::npos) << line;
        EXPECT_NE(line.find("symbol ExitPop"), std::string::npos) << line;
        // In play the path starts at the host, so `MainMenu/` stands before the `exitPop/yes` that
        // the check reports.
        EXPECT_NE(line.find("MainMenu/exitPop/yes"), std::string::npos) << line;
    }
}

// Adds to `output` without clearing it, and returns -1 when the process could not be started or
// did not exit normally.
int runBinary(const std::string& arguments, std::string& output) {
    const std::string line =
        "ASAN_OPTIONS=detect_leaks=0 " PELLORIA_BINARY " " + arguments + " 2>&1 < /dev/null";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentCheck, EveryModeStopsOnBrokenContentWithTheProblemsAndStatus1) {
    BrokenContent content({"spa.json", "Spa", Change::RenameInstance, "checkList", 0, ""});
    // The leading space lets this be appended directly to each mode.
    const std::string dir = " --content " + content.dir().string();
    const std::string demo = "--headless --demo --out " + (content.dir() / "demo").string();
    for (const std::string& mode :
         {std::string("--check-content"), std::string("--automation"), demo}) {
        // Declared inside the loop because `runBinary` appends: a problem printed by one mode must
        // not satisfy the checks of the next.
        std::string output;
        EXPECT_EQ(runBinary(mode + dir, output), 1) << mode << "\n" << output;
        EXPECT_NE(output.find("symbol Spa"), std::string::npos) << mode << "\n" << output;
        EXPECT_NE(output.find("\"checkList"), std::string::npos) << mode << "\n" << output;
    }
}

}  // namespace
}  // namespace game
