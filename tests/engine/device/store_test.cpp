// The file store: what is written reads back across instances (runs); a damaged file reads as
// empty; a write that fails, even half way, leaves the previous file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/device/file_store.h"
#include "engine/device/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::contentsOf;

// Goes round FileStore to plant exact bytes. Binary mode avoids any newline translation, and the
// temporary stream is closed when the statement ends, so a read right after it sees the whole
// content.
void writeRaw(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A directory iterator promises no order, so the names are sorted to make them comparable with a
// fixed list.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A second FileStore on the same folder stands for the next run of the game.
TEST(FileStore, KeepsStoresAcrossRunsAndReplacesThemWhole) {
    test::TempFolder folder;
    Log log;
    const fs::path dir = folder / "prefs";  // created by the first write
    {
        // The block ends this instance before the next one is made, so what is read later must
        // come from disk and not from memory.
        FileStore store(dir, log);
        // A store that was never written reads as empty and is no failure; the check on the log at
        // the end covers this read as well.
        EXPECT_TRUE(store.read("rateShowdBabyA").empty());
        ASSERT_EQ(store.write("rateShowdBabyA", {{"showRate", 1.0}, {"who", std::string("Ana")}}),
                  std::nullopt);
        ASSERT_EQ(store.write("other", {{"n", 2.5}}), std::nullopt);
    }
    FileStore nextRun(dir, log);
    StoreData expected{{"showRate", 1.0}, {"who", std::string("Ana")}};
    EXPECT_EQ(nextRun.read("rateShowdBabyA"), expected);
    // The new data has no "who", and the read below must not find it: a write replaces the
    // readable values as a whole and does not merge them.
    ASSERT_EQ(nextRun.write("rateShowdBabyA", {{"showRate", 0.0}}), std::nullopt);
    EXPECT_EQ(nextRun.read("rateShowdBabyA"), (StoreData{{"showRate", 0.0}}));
    EXPECT_EQ(nextRun.read("other"), (StoreData{{"n", 2.5}}));
    // No temporary file is left beside the stores.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"other.json", "rateShowdBabyA.json"}));
    EXPECT_TRUE(log.failures().empty());
}

// The bytes of one damaged store file. They are a std::string because one case contains zero
// bytes.
struct CorruptCase {
    const char* name;
    std::string bytes;
};

class CorruptStoreTest : public ::testing::TestWithParam<CorruptCase> {};

// Damage costs the player's values but must not block the store: the read reports it once and a
// later write works as usual.
TEST_P(CorruptStoreTest, ReadsAsEmptyWithADiagnostic) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder.path(), log);
    writeRaw(store.fileOf("rateShowdBabyA"), GetParam().bytes);
    EXPECT_TRUE(store.read("rateShowdBabyA").empty());
    // An ASSERT, since the next line indexes the list; the message must name the damaged file.
    ASSERT_EQ(log.failures().size(), 1u);
    EXPECT_NE(log.failures()[0].find("rateShowdBabyA.json"), std::string::npos);
    // The damaged store can be written again.
    ASSERT_EQ(store.write("rateShowdBabyA", {{"showRate", 1.0}}), std::nullopt);
    EXPECT_EQ(store.read("rateShowdBabyA"), (StoreData{{"showRate", 1.0}}));
}

// The garbage literal is split after \x7f because a hex escape swallows every hex digit behind it,
// and E is one. The zeros use the count constructor, as a literal would end at its first zero
// byte.
INSTANTIATE_TEST_SUITE_P(Files, CorruptStoreTest,
                         ::testing::Values(CorruptCase{"Empty", ""},
                                           CorruptCase{"Truncated", "{\"showRate\": 1"},
                                           CorruptCase{"CutMidKey", "{\"show"},
                                           CorruptCase{"Garbage",
                                                       "\x7f"
                                                       "ELF\x02\x01"},
                                           CorruptCase{"NotAnObject", "[1, 2]"},
                                           CorruptCase{"Null", "null"},
                                           CorruptCase{"Zeros", std::string(16, '\0')}),
                         [](const auto& info) { return std::string(info.param.name); });

// A wrong type costs that one value, not the file: the flag and the list are skipped with a
// failure each, and the number and the text around them are still read.
TEST(FileStore, SkipsValuesThatAreNeitherNumbersNorTexts) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder.path(), log);
    writeRaw(store.fileOf("s"), R"({"showRate": 1, "flag": true, "list": [1], "name": "x"})");
    EXPECT_EQ(store.read("s"), (StoreData{{"showRate", 1.0}, {"name", std::string("x")}}));
    EXPECT_EQ(log.failures().size(), 2u);
}

// Keys the game does not read, of any other type or not even UTF-8, survive its writes byte for
// byte; keys it writes replace what was there.
TEST(FileStore, AWriteKeepsWhatTheGameDoesNotReadExactly) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder.path(), log);
    // Each piece is something a parse and re-print could alter: brackets inside a text, a lone
    // \xe9 and the pair \xc3\x28 that are not valid UTF-8, and 1e400, which is too large for a
    // double. The literal with \xe9 is split since the following e would be read as another hex
    // digit.
    const std::string flag = R"("flag": true)", list = R"("list": [1, {"a": null, "b": "]}"}])",
                      latin =
                          "\"who\": \"Ren\xe9"
                          "e\"",
                      key = "\"\xc3\x28\": 5", big = R"("far": 1e400)";
    // The pieces are joined with uneven spacing and a line break. "list2" starts as an empty list,
    // a type the game does not read, so that the write below can replace it.
    writeRaw(store.fileOf("s"), "{" + flag + ", " + list + ",\n " + latin + ", " + key + ", " +
                                    big + R"(, "showRate": 1, "name": "x", "list2": [)" + "]}");
    EXPECT_EQ(store.read("s"), (StoreData{{"showRate", 1.0}, {"name", std::string("x")}}));
    // Keys meet three fates here: showRate and list2 are replaced, name is dropped because it was
    // readable and is not in the new data, and the rest is kept.
    ASSERT_EQ(store.write("s", {{"showRate", 0.0}, {"list2", std::string("now a text")}}),
              std::nullopt);
    const std::string after = contentsOf(store.fileOf("s"));
    // Searching for the original piece of text fails if even a space inside it was changed.
    for (const std::string& kept : {flag, list, latin, key, big})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << "\n" << after;
    EXPECT_EQ(after.find("\"name\""), std::string::npos) << after;
    EXPECT_EQ(store.read("s"),
              (StoreData{{"showRate", 0.0}, {"list2", std::string("now a text")}}));
    // Written once more, nothing changes: what is kept is kept whole.
    ASSERT_EQ(store.write("s", {{"showRate", 0.0}, {"list2", std::string("now a text")}}),
              std::nullopt);
    // Comparing whole files also catches separators or kept keys that would pile up with each
    // write.
    EXPECT_EQ(contentsOf(store.fileOf("s")), after);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"s.json"});
}

TEST(FileStore, AFileThatIsNoJsonObjectIsKeptBesideTheStoreBeforeItIsReplaced) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder.path(), log);
    const std::string notes = "my notes, not JSON\n";
    writeRaw(store.fileOf("s"), notes);
    EXPECT_TRUE(store.read("s").empty());
    ASSERT_EQ(store.write("s", {{"showRate", 1.0}}), std::nullopt);
    // By now s.json is a valid object, so this second write must neither replace the copy of the
    // notes nor add another one.
    ASSERT_EQ(store.write("s", {{"showRate", 2.0}}), std::nullopt);
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"s.json", "s.json.unreadable"}));
    EXPECT_EQ(contentsOf(folder / "s.json.unreadable"), notes);
    EXPECT_EQ(store.read("s"), (StoreData{{"showRate", 2.0}}));
}

// Leftovers are cleared in the FileStore constructor, which is why the folder is filled before a
// store is created.
TEST(FileStore, TemporariesOfACrashedWriteAreRemovedAtTheNextStartAndLiveOnesKept) {
    test::TempFolder folder;
    writeRaw(folder / ".pelloria-AbC123.tmp", std::string(1000, 'x'));
    // Shares the prefix but not the .tmp ending, so the clean-up must leave it alone.
    writeRaw(folder / ".pelloria-notes.txt", "not ours");
    // A writer still at work holds its temporary locked.
    const fs::path live = folder / ".pelloria-Live00.tmp";
    writeRaw(live, "half");
    // A flock belongs to the open file description, not to the process. The store opens the file
    // for itself and so meets this lock as it would one from another process.
    const int fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    Log log;
    FileStore store(folder.path(), log);
    EXPECT_EQ(filesIn(folder.path()),
              (std::vector<std::string>{".pelloria-Live00.tmp", ".pelloria-notes.txt"}));
    ::close(fd);
    // Closing the descriptor released the lock, which turns the same file into a leftover for this
    // start.
    FileStore nextStart(folder.path(), log);
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{".pelloria-notes.txt"}));
}

// The name becomes part of a file path, so a separator, a leading dot or an empty name is refused
// on both write and read.
TEST(FileStore, RefusesNamesThatWouldLeaveItsFolder) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder / "prefs", log);
    for (const char* name : {"../escape", "/etc/passwd", "", ".hidden", "a/b"}) {
        EXPECT_NE(store.write(name, {{"k", 1.0}}), std::nullopt) << name;
        EXPECT_TRUE(store.read(name).empty()) << name;
    }
    // This is where "../escape" would have landed, one level above the prefs folder.
    EXPECT_FALSE(fs::exists(folder / "escape.json"));
    // The folder is made by the first write that is accepted; a refused name must be turned down
    // before that step.
    EXPECT_FALSE(fs::exists(folder / "prefs"));
}

TEST(FileStore, AFolderThatCannotBeMadeFailsTheWrite) {
    test::TempFolder folder;
    writeRaw(folder / "plain-file", "x");
    Log log;
    // A path below a regular file cannot be created by any user, whereas a folder without write
    // permission would not stop a test that runs as root.
    FileStore store(folder / "plain-file" / "prefs", log);  // parent is a regular file
    EXPECT_NE(store.write("rateShowdBabyA", {{"showRate", 1.0}}), std::nullopt);
    // The failure reaches the caller as the returned message and the log as a single entry.
    EXPECT_EQ(log.failures().size(), 1u);
}

// A disk that fills up half way through the write: the file size limit makes write() fail with
// EFBIG once the temporary file reaches it (SIGXFSZ ignored, so the process lives on).
TEST(FileStore, AWriteThatFailsHalfWayLeavesThePreviousFile) {
    test::TempFolder folder;
    Log log;
    FileStore store(folder.path(), log);
    ASSERT_EQ(store.write("rateShowdBabyA", {{"showRate", 1.0}}), std::nullopt);
    const std::string before = contentsOf(store.fileOf("rateShowdBabyA"));
    // Guards the set-up: the first store must fit under the 64-byte limit set below, while the
    // large one with its 4096-character note must not.
    ASSERT_LT(before.size(), 64u);

    StoreData large{{"showRate", 0.0}, {"note", std::string(4096, 'n')}};
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit is
    // lowered.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<std::string> error = store.write("rateShowdBabyA", large);
    // The limit holds for the whole process, so it is restored before any assertion: a failed
    // ASSERT returns at once and would leave later tests under the 64-byte limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    ASSERT_NE(error, std::nullopt);
    EXPECT_EQ(contentsOf(store.fileOf("rateShowdBabyA")), before);
    EXPECT_EQ(store.read("rateShowdBabyA"), (StoreData{{"showRate", 1.0}}));
    // The half-written temporary has to be gone as well, without waiting for the next start.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"rateShowdBabyA.json"});
}

}  // namespace
}  // namespace engine
