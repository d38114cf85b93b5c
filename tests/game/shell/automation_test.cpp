// `pelloria --automation` as a process: JSON lines in, one JSON answer per line out, errors
// answered without ending the session; and the same session in-process for the state readers.

#include "game/app/automation.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/headless/temp_dir.h"
#include "shell_game.h"

namespace game::test {
namespace {

using nlohmann::json;

// Runs the binary with `commands` on its standard input; the answers, one per line.
std::vector<json> runAutomation(const std::vector<std::string>& commands, int& status) {
    // One temporary folder holds both the command file and, through `store.dir`, the session's
    // store, so what a run saves stays apart from the player's own store.
    engine::TempDir folder;
    const std::string input = (folder.path() / "commands.jsonl").string();
    {
        // The inner block closes the stream, which puts the commands on disk before the shell
        // opens the file as the process's input.
        std::ofstream out(input);
        for (const std::string& c : commands) out << c << "\n";
    }
    // `popen` hands this line to a shell, which is what makes the leading variable and the `<`
    // work. Leak detection is off so that a leak report cannot change the exit status or stand in
    // for a failure of the session.
    const std::string line = std::string("ASAN_OPTIONS=detect_leaks=0 ") + PELLORIA_BINARY +
                             " --automation --content " + PELLORIA_CONTENT_DIR +
                             " --set store.dir=" + folder.path().string() + " < " + input;
    std::vector<json> answers;
    FILE* pipe = popen(line.c_str(), "r");
    // `status` stays as the caller set it when the pipe cannot be opened. Callers start it at -1,
    // so their check for 0 fails.
    if (!pipe) return answers;
    std::string text;
    // A block of 4096 bytes can end in the middle of an answer, so the text is gathered whole and
    // split into lines afterwards.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // `pclose` waits for the process and returns the raw wait status, not the exit code. It equals
    // 0 only for a normal exit with code 0, which is the one value the tests compare it with.
    status = pclose(pipe);
    std::istringstream lines(text);
    // With exceptions turned off, a line that is not JSON becomes a discarded value instead of a
    // throw. It still takes its place in the list, so the answers after it keep their index.
    for (std::string answer; std::getline(lines, answer);)
        answers.push_back(json::parse(answer, nullptr, false));
    return answers;
}

// Refused commands are answered too, so `answers[i]` belongs to the command at position i. Adding
// a command in the middle shifts each index below it.
TEST(AutomationProcess, AnswersEveryCommandOnItsOwnLineAndSurvivesBadInput) {
    int status = -1;
    const std::vector<json> answers = runAutomation(
        {
            R"({"cmd":"scene","id":1})",
            R"({"cmd":"skipSplash"})",
            R"(this is not json)",
            R"({"cmd":"click","path":"TitleScreen/btnStart"})",
            R"({"cmd":"scene"})",
            R"({"cmd":"query","path":"No/Such/Thing"})",
            R"({"cmd":"advance","ticks":-5})",
            R"({"cmd":"advance","seconds":5})",
            R"({"cmd":"swipe","x":200,"y":420,"dx":-1})",
            R"({"cmd":"key","key":"back"})",
            R"({"cmd":"query","path":"MainMenu/exitPop"})",
            R"({"cmd":"sounds"})",
            R"({"cmd":"click","path":"MainMenu/exitPop/yes"})",
            R"({"cmd":"scene"})",
        },
        status);
    EXPECT_EQ(status, 0);
    // The session ends with the exit prompt's "yes": the last command is not answered.
    ASSERT_EQ(answers.size(), 13u);
    // Indexing by key needs an object, so this stops the test before the lines below read a
    // discarded value.
    for (const json& a : answers) ASSERT_TRUE(a.is_object());

    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["label"], "splash");
    // The `id` sent with a command comes back in its answer, which lets a client pair the two.
    EXPECT_EQ(answers[0]["id"], 1);
    EXPECT_EQ(answers[1]["ok"], true);
    EXPECT_EQ(answers[2]["ok"], false);
    // `contains` asks for the key without reading it. On a const value `[]` requires the key to be
    // present.
    EXPECT_TRUE(answers[2].contains("error"));
    EXPECT_EQ(answers[3]["target"].get<std::string>().find("btnStart") != std::string::npos, true);
    // The label is the host's frame label and the scene is the name paths start with:
    // `LevelScreen` and `LevelSelect` mean the same place.
    EXPECT_EQ(answers[4]["label"], "LevelScreen");
    EXPECT_EQ(answers[4]["scene"], "LevelSelect");
    EXPECT_EQ(answers[4]["state"]["stripX"], -1280);
    EXPECT_EQ(answers[4]["host"]["shoAnimationStart"], true);
    EXPECT_EQ(answers[4]["sounds"]["isSoundPlaying"], true);
    EXPECT_EQ(answers[5]["ok"], false);
    EXPECT_EQ(answers[6]["ok"], false);
    EXPECT_EQ(answers[7]["ok"], true);
    EXPECT_EQ(answers[8]["ok"], true);
    // The host handled the back key, so neither its press nor its release fell through to the
    // platform's default.
    EXPECT_EQ(answers[9]["backDefaults"], 0);
    EXPECT_EQ(answers[10]["visible"], true);
    // Other sounds may have started since the last read, so the loop looks for one "Click" among
    // them instead of comparing the whole list.
    bool click = false;
    for (const json& s : answers[11]["started"]) click = click || s["asset"] == "Click";
    EXPECT_TRUE(click);
    EXPECT_EQ(answers[12]["quit"], true);
}

// Runs the session in the test's own process, so a test can compare the answers with the host's
// state directly.
class AutomationSession : public ShellGame {
  protected:
    // Here parsing may throw: an answer that is not JSON fails the test at once.
    json ask(const std::string& line) { return json::parse(automation->handle(line)); }
    void SetUp() override {
        // The session is built on `*game`, so the game has to be booted first.
        bootToTitle();
        automation = std::make_unique<Automation>(*game);
    }
    // A member of the derived class is destroyed before those of its base, so the session goes
    // before them.
    std::unique_ptr<Automation> automation;
};

// The exit and rate prompts dim the screen but only their panels take taps: what lies beside a
// panel stays playable, what lies under it is covered.
TEST(AutomationProcess, APromptTakesTapsOnlyOnItsPanel) {
    int status = -1;
    // The first half plays on the title with the rate prompt open, the second on the level select
    // with the exit prompt open. The list holds no quit: the end of the input ends the session,
    // still with status 0.
    const std::vector<json> answers = runAutomation(
        {
            R"({"cmd":"skipSplash"})",
            R"({"cmd":"click","path":"TitleScreen/rateButton"})",
            R"({"cmd":"click","path":"TitleScreen/btnStart"})",
            R"({"cmd":"click","path":"TitleScreen/mcForParents"})",
            R"({"cmd":"query","path":"TitleScreen/forParentsPop"})",
            R"({"cmd":"query","path":"MainMenu/ratePop"})",
            R"({"cmd":"scene"})",
            R"({"cmd":"click","path":"MainMenu/ratePop/later"})",
            R"({"cmd":"click","path":"TitleScreen/forParentsPop/close"})",
            R"({"cmd":"click","path":"TitleScreen/btnStart"})",
            R"({"cmd":"advance","seconds":5})",
            R"({"cmd":"key","key":"back"})",
            R"({"cmd":"click","path":"LevelSelect/music_button"})",
            R"({"cmd":"scene"})",
            R"({"cmd":"query","path":"MainMenu/exitPop"})",
        },
        status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(answers.size(), 15u);
    // A click on a covered button is still `ok`; only `target` tells what took the tap. That is
    // why the checks below read it.
    for (const json& a : answers) ASSERT_EQ(a["ok"], true) << a.dump();
    // Under the rate prompt's panel the start button is covered; beside it the parents' button
    // opens its pop-up, and the prompt stays.
    EXPECT_NE(answers[2]["target"].get<std::string>().find("MainMenu/ratePop"), std::string::npos)
        << answers[2].dump();
    EXPECT_NE(answers[3]["target"].get<std::string>().find("mcForParents"), std::string::npos)
        << answers[3].dump();
    EXPECT_EQ(answers[4]["shown"], true);
    EXPECT_EQ(answers[5]["shown"], true);
    // The tap meant for the start button did not start the game. The same click works later, once
    // "later" and "close" have cleared the way.
    EXPECT_EQ(answers[6]["scene"], "TitleScreen");
    // Beside the exit prompt's panel the level select's sound toggle works.
    EXPECT_NE(answers[12]["target"].get<std::string>().find("LevelSelect/music_button"),
              std::string::npos)
        << answers[12].dump();
    EXPECT_EQ(answers[13]["scene"], "LevelSelect");
    // The sound going off proves that the toggle acted on the tap, not merely that it was named as
    // the target.
    EXPECT_EQ(answers[13]["sounds"]["isSoundPlaying"], false);
    EXPECT_EQ(answers[14]["shown"], true);
}

TEST_F(AutomationSession, ReadsTheHostStateLinksAndStoresSinceTheLastRead) {
    json scene = ask(R"({"cmd":"scene"})");
    EXPECT_EQ(scene["frame"], kTitleFrame);
    EXPECT_EQ(scene["scene"], "TitleScreen");
    // Only the presence of the keys is checked here, not their values.
    for (const char* key : {"gameReply", "pauseMusicHome", "shoAnimationStart", "showRate",
                            "rateCountDown", "currentSesionShowed"}) {
        EXPECT_TRUE(scene["host"].contains(key)) << key;
    }
    EXPECT_TRUE(ask(R"({"cmd":"click","path":"TitleScreen/rateButton"})")["ok"]);
    EXPECT_TRUE(ask(R"({"cmd":"click","path":"MainMenu/ratePop/rate"})")["ok"]);
    EXPECT_EQ(ask(R"({"cmd":"links"})")["links"], json::array({std::string(kStorePage)}));
    // Reading the links empties the list, so a second read right after the first finds nothing.
    EXPECT_EQ(ask(R"({"cmd":"links"})")["links"], json::array());
    json store = ask(R"({"cmd":"store"})");
    EXPECT_EQ(store["stores"][std::string(kRateStore)][std::string(kRateKey)], 1);
    // `stores` gives the stored values, while `changed` names just the stores written since the
    // last read. The next read therefore reports no change.
    EXPECT_EQ(store["changed"], json::array({std::string(kRateStore)}));
    EXPECT_EQ(ask(R"({"cmd":"store"})")["changed"], json::array());

    // Deactivation pauses the music and sets `pauseMusicHome`; activation must start the music
    // again.
    EXPECT_EQ(ask(R"({"cmd":"deactivate"})")["ok"], true);
    EXPECT_EQ(ask(R"({"cmd":"scene"})")["host"]["pauseMusicHome"], true);
    EXPECT_EQ(ask(R"({"cmd":"sound","name":"Music"})")["isPlaying"], false);
    EXPECT_EQ(ask(R"({"cmd":"activate"})")["ok"], true);
    EXPECT_EQ(ask(R"({"cmd":"sound","name":"Music"})")["isPlaying"], true);
}

// The bad lines cover a value that is not an object, an unknown command, missing or mistyped
// arguments, unknown names and files that cannot be written. The two with 1e300 are valid JSON
// numbers far beyond an integer's range, so they have to be refused before any conversion to a
// tick count.
TEST_F(AutomationSession, RefusesWhatItCannotDoAndKeepsGoing) {
    for (const char* bad :
         {R"([1,2])", R"({"cmd":7})", R"({"cmd":"fly"})", R"({"cmd":"advance"})",
          R"({"cmd":"advance","ticks":1.5})", R"({"cmd":"advance","ticks":"many"})",
          R"({"cmd":"click"})", R"({"cmd":"click","x":"left","y":3})",
          R"({"cmd":"swipe","path":"TitleScreen/btnStart","dx":2})",
          R"({"cmd":"key","key":"hyper"})", R"({"cmd":"key","key":"back","action":"hold"})",
          R"({"cmd":"drag","to":{"path":"Nowhere"}})", R"({"cmd":"screenshot","path":""})",
          R"({"cmd":"screenshot","path":"/no/such/folder/x.png"})",
          R"({"cmd":"advance","ticks":1e300})", R"({"cmd":"advance","seconds":-1e300})",
          R"({"cmd":"drag","to":"TitleScreen/btnStart"})"}) {
        const json answer = ask(bad);
        EXPECT_EQ(answer["ok"], false) << bad;
        EXPECT_TRUE(answer["error"].is_string()) << bad;
    }
    // Neither the refused clicks nor the refused advances moved the game off the title.
    EXPECT_EQ(host().currentFrame(), kTitleFrame);
    EXPECT_FALSE(automation->finished());
    engine::TempDir folder;
    const std::string shot = (folder.path() / "title.png").string();
    // The same command that failed for a missing folder succeeds for an existing one, so the
    // earlier refusals were about the path.
    EXPECT_EQ(ask(R"({"cmd":"screenshot","path":")" + shot + R"("})")["ok"], true);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(ask(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_TRUE(automation->finished());
}

}  // namespace
}  // namespace game::test
