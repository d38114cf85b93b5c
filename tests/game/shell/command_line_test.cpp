// The command line as a process: the exit statuses and messages of its modes, the content check
// with the names the shell looks up, and the demo played to its end.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/device/headless/temp_dir.h"
#include "game/app/demo.h"
#include "game/app/headless_game.h"

namespace game {
namespace {

// A status of -1 means that the process could not be started or did not exit normally. No expected
// status is negative, so it cannot pass for one.
struct ProcessRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// `environment` is put in front of the line as shell text. It may be a command, but then it has to
// end in `env` or its assignments, because `ASAN_OPTIONS=...` follows and must be read as one more
// assignment, not as the program to run.
ProcessRun run(const std::string& arguments, const std::string& environment = "") {
    // Errors go into the same pipe as the output, and the input is empty, so a mode that reads
    // commands ends at once instead of waiting.
    const std::string line = environment + " ASAN_OPTIONS=detect_leaks=0 " + PELLORIA_BINARY + " " +
                             arguments + " 2>&1 < /dev/null";
    ProcessRun result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // The exit code is packed inside the wait status and can be read only after a normal exit.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string contentArg() {
    return std::string("--content ") + PELLORIA_CONTENT_DIR;
}

// `says` is a fragment to be found in the output, not the full message.
struct LineCase {
    const char* arguments;
    const char* environment;
    int status;
    const char* says;
};

// Status 2 is for a command line that cannot be accepted, status 1 for a well-formed one whose
// work fails, such as rendering an unknown symbol. The number cases sit at the edges: 4294967296
// is 2^32, one more than 32 unsigned bits hold, and `800x600x` has a valid size followed by one
// character too many.
TEST(CommandLine, RefusesWhatItCannotRunWithAMessageAndItsStatus) {
    for (const LineCase c : {
             LineCase{"--fly", "", 2, "unknown option \"--fly\""},
             LineCase{"--content", "", 2, "--content needs a value"},
             LineCase{"--demo --automation", "", 2, "exclude each other"},
             LineCase{"--render Main", "", 2, "--render needs --out"},
             LineCase{"--set nonsense=1", "", 2, "unknown key"},
             LineCase{"", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 2, "--headless"},
             LineCase{"--render NoSuchSymbol --out /tmp/x.png", "", 1, "NoSuchSymbol"},
             LineCase{"--render Main --out /tmp/x.png --size 99999999999x800", "", 2,
                      "--size needs WxH"},
             LineCase{"--render Main --out /tmp/x.png --size 0x800", "", 2, "--size needs WxH"},
             LineCase{"--render Main --out /tmp/x.png --size 800x600x", "", 2, "--size needs WxH"},
             LineCase{"--monkey 1", "", 2, "--monkey SEED and --events N go together"},
             LineCase{"--monkey -1 --events 5", "", 2, "--monkey needs a whole seed"},
             LineCase{"--monkey 4294967296 --events 5", "", 2, "--monkey needs a whole seed"},
             LineCase{"--monkey 1 --events 0", "", 2, "--events needs a whole number"},
             LineCase{"--monkey 1 --events 5 --demo", "", 2, "exclude each other"},
             LineCase{"--monkey 1 --events 5 --size 0x800", "", 2, "--size needs WxH"},
         }) {
        // The content argument comes last, so the bare `--content` case runs as `--content
        // --content DIR`. It expects the second option not to be swallowed as the first one's
        // value.
        const ProcessRun r = run(std::string(c.arguments) + " " + contentArg(), c.environment);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.arguments << "\n" << r.output;
    }
}

TEST(CommandLine, TheContentCheckPassesTheRealContentAndNamesEveryMissingName) {
    const ProcessRun good = run("--check-content " + contentArg());
    EXPECT_EQ(good.status, 0) << good.output;
    // Success is silent on both streams, so a stray warning fails this line too.
    EXPECT_TRUE(good.output.empty()) << good.output;

    // A copy with the exit prompt's "yes" renamed and the host's "LevelScreen" label gone.
    engine::TempDir folder;
    std::filesystem::copy(PELLORIA_CONTENT_DIR "/symbols", folder.path() / "symbols");
    const std::filesystem::path shell = folder.path() / "symbols" / "shell.json";
    std::stringstream text;
    // The unnamed stream lives until the end of the statement, long enough for its whole buffer to
    // be copied.
    text << std::ifstream(shell).rdbuf();
    std::string json = text.str();
    // The replacement works on the text, so it depends on the exact spacing in `shell.json`. If
    // the file is laid out differently nothing matches, and the checks on the bad run fail.
    json = std::regex_replace(json, std::regex("\"name\": \"yes\""), "\"name\": \"ok\"");
    // The pattern takes the comma and the space along, which keeps the labels valid JSON after the
    // entry is gone.
    json = std::regex_replace(json, std::regex("\"LevelScreen\": 3, "), "");
    std::ofstream(shell) << json;
    const ProcessRun bad = run("--check-content --content " + folder.path().string());
    EXPECT_EQ(bad.status, 1) << bad.output;
    // Both names must appear in one run: the first problem found does not end the check.
    EXPECT_NE(bad.output.find("\"exitPop/yes\""), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("\"LevelScreen\""), std::string::npos) << bad.output;
    // Every mode refuses broken content the same way.
    const ProcessRun demo = run("--demo --out " + (folder.path() / "demo").string() +
                                " --content " + (folder.path() / "nowhere").string());
    EXPECT_EQ(demo.status, 1) << demo.output;

    // The modes that play run the check beside the game: content that loads but fails the check
    // stops a game that would play on (headless, the demo) and one that ends first (the
    // automation, its input closed) alike.
    for (const std::string& mode :
         {std::string("--headless"), "--headless --demo --out " + (folder.path() / "demo").string(),
          std::string("--headless --automation")}) {
        // The folder is the one altered above, so its content still parses and only the looked-up
        // names are wrong.
        const ProcessRun played = run(mode + " --content " + folder.path().string());
        EXPECT_EQ(played.status, 1) << mode << "\n" << played.output;
        EXPECT_NE(played.output.find("\"exitPop/yes\""), std::string::npos) << mode << "\n"
                                                                            << played.output;
    }
}

// The window shows its splash from the content the splash needs and reads the rest after: a
// problem there still stops it, with the file named and status 1.
TEST(CommandLine, TheWindowStopsAtAProblemInContentTheSplashDoesNotNeed) {
    engine::TempDir folder;
    std::filesystem::copy(PELLORIA_CONTENT_DIR "/symbols", folder.path() / "symbols");
    const std::filesystem::path broken = folder.path() / "symbols" / "zz_broken.json";
    // The added file is well-formed JSON whose one layer refers to a symbol that does not exist.
    // The real files beside it are untouched.
    std::ofstream(broken)
        << R"({ "symbols": { "Broken": { "layers": [ { "symbol": "Nowhere" } ] } } })";
    const std::string store = (folder.path() / "store").string();
    // The dummy drivers let the window run without a display or a sound device, and the store and
    // gallery point into the temporary folder. A window that played on would be ended by `timeout`
    // after 120 seconds with status 124, so it cannot be mistaken for the expected 1.
    const ProcessRun played =
        run("--content " + folder.path().string() + " --set store.dir=" + store +
                " --set gallery.dir=" + store + " --set promo.baseUrl=http://127.0.0.1:0",
            "timeout 120 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(played.status, 1) << played.output;
    // The broken file is a single line, hence `:1:` after its name.
    EXPECT_NE(played.output.find(broken.string() + ":1: symbol Broken"), std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("unknown symbol \"Nowhere\""), std::string::npos) << played.output;
}

// The session's store and photos live in a temporary folder that must go when it is stopped.
TEST(CommandLine, SigtermEndsTheAutomationAndRemovesItsTemporaryFolder) {
    engine::TempDir tmp;
    // In each pair, index 0 is the end to read from and index 1 the end to write to.
    int toGame[2], fromGame[2];
    ASSERT_EQ(pipe(toGame), 0);
    ASSERT_EQ(pipe(fromGame), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child takes its two ends as standard input and output, then closes the four
        // originals. A leftover copy of `toGame[1]` would keep its own input from ever reaching an
        // end.
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
        // Set in the child alone, so the session makes its temporary folders under `tmp`, where
        // the test can look for them.
        setenv("TMPDIR", tmp.path().c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // The binary replaces the child directly, with no shell between, so `pid` is the game
        // itself and the signal reaches it.
        execl(PELLORIA_BINARY, PELLORIA_BINARY, "--automation", "--content", PELLORIA_CONTENT_DIR,
              nullptr);
        // Reached only when the exec fails. `_exit` leaves without running the exit handlers
        // inherited from the test program.
        _exit(127);
    }
    close(toGame[0]);
    // With the parent's copy closed, the read below returns 0 if the game dies early, instead of
    // blocking.
    close(fromGame[1]);
    const std::string command = "{\"cmd\":\"scene\"}\n";
    ASSERT_EQ(write(toGame[1], command.data(), command.size()),
              static_cast<ssize_t>(command.size()));
    char answer[256];
    ASSERT_GT(read(fromGame[0], answer, sizeof answer), 0);  // booted, its folders made
    // Proves that there was something to remove; without it the last check could pass on a folder
    // never used.
    EXPECT_FALSE(std::filesystem::is_empty(tmp.path()));
    // `toGame[1]` stays open until the process is gone, so the end of its input cannot be what
    // ends the session.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(toGame[1]);
    close(fromGame[0]);
    // A process killed by the signal's default action would not count as exited, so this shows
    // that SIGTERM led to an orderly end.
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(Demo, PlaysFromTheSplashIntoEveryStationAndEndsTheGame) {
    engine::TempDir folder;
    HeadlessGame game({.contentDir = PELLORIA_CONTENT_DIR});
    Demo demo(game, folder.path().string());
    ASSERT_EQ(demo.run(), 0);
    EXPECT_TRUE(game.backend().quitRequested());
    std::string names;
    // The size limit catches an image that is empty or cut short, and a missing file makes
    // `file_size` throw. The names are joined so that each milestone can be searched for as a
    // fragment, whatever number stands before it.
    for (const std::string& shot : demo.shots()) {
        EXPECT_GT(std::filesystem::file_size(shot), 1000u) << shot;
        names += std::filesystem::path(shot).filename().string() + " ";
    }
    for (const char* milestone :
         {"01_splash", "_title", "_parents_popup", "_rate_prompt", "_exit_prompt",
          "_level_select_0", "_level_select_4", "_station_Dressup", "_station_Cleaning"}) {
        EXPECT_NE(names.find(milestone), std::string::npos) << milestone << " in " << names;
    }
}

}  // namespace
}  // namespace game
