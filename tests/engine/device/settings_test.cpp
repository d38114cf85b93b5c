// Settings: defaults, a file, overrides that win over it, and clear errors for what is wrong.

#include "engine/device/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace engine {
namespace {

// Copies the texts into owned strings, so a caller may pass the c_str() of a temporary path: it
// has to live just until the call returns.
std::vector<std::string> args(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

TEST(Settings, Defaults) {
    // No file and no argument is involved: these are the values a plain Settings object starts
    // with.
    Settings s;
    EXPECT_EQ(s.promoBaseUrl(), "http://127.0.0.1:8765");
    EXPECT_EQ(s.tickRate(), 60);
    EXPECT_EQ(s.galleryPermission(), "granted");
    EXPECT_EQ(s.windowWidth(), 1280);
    EXPECT_EQ(s.windowHeight(), 800);
    EXPECT_FALSE(s.windowFullscreen());
    // An unset folder is nullopt, not an empty path, so it differs from the empty value that the
    // error cases below refuse.
    EXPECT_EQ(s.storeDir(), std::nullopt);
    EXPECT_EQ(s.galleryDir(), std::nullopt);
    // The byte cap is 4 MiB, or 4194304 bytes.
    EXPECT_EQ(s.networkMaxBytes(), 4 * 1024 * 1024);
    EXPECT_EQ(s.networkMaxImagePixels(), 16777216);
    EXPECT_EQ(s.networkConnectTimeout(), std::chrono::milliseconds(5000));
    EXPECT_EQ(s.networkTotalTimeout(), std::chrono::milliseconds(15000));
    EXPECT_FALSE(s.verbose());
}

// Puts an override ahead of the file on the command line; applying the arguments simply from left
// to right would end with the file's rate of 30 instead of 120.
TEST(Settings, FileThenOverridesWhateverTheirOrder) {
    test::TempFolder folder;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before
    // takeArguments opens it. The content mixes dotted keys with nested objects: "tick": {"rate":
    // 30} sets the same key as "tick.rate".
    std::ofstream(folder / "s.json") << R"({
        "promo.baseUrl": "http://10.0.0.2:9000/",
        "tick": {"rate": 30},
        "window": {"width": 1024, "fullscreen": true},
        "store.dir": "/var/lib/pelloria"
    })";
    Settings s;
    std::vector<std::string> line =
        args({"--headless", "--set", "tick.rate=120", "--settings", (folder / "s.json").c_str(),
              "--demo", "--verbose", "--set", "gallery.permission=prompt"});
    // Success is nullopt, and a failure is the message. The arguments that Settings understands
    // are taken out of the vector along with their values, and the others stay in their order for
    // whoever parses next.
    ASSERT_EQ(s.takeArguments(line), std::nullopt);
    EXPECT_EQ(line, args({"--headless", "--demo"}));
    EXPECT_EQ(s.promoBaseUrl(), "http://10.0.0.2:9000");  // the paths bring their own slash
    EXPECT_EQ(s.tickRate(), 120);                         // the override beats the file
    EXPECT_EQ(s.windowWidth(), 1024);
    // The file's window object gives no height, so the default stays: a nested object is merged
    // key by key and does not replace its whole group.
    EXPECT_EQ(s.windowHeight(), 800);
    EXPECT_TRUE(s.windowFullscreen());
    EXPECT_EQ(s.storeDir(), std::filesystem::path("/var/lib/pelloria"));
    EXPECT_EQ(s.galleryPermission(), "prompt");
    EXPECT_TRUE(s.verbose());
}

TEST(Settings, AcceptsEveryFormOfHost) {
    // Covers a port, a user name before the host, a bracketed IPv6 address whose own colons must
    // not be taken for the port's, and a path with a query and a fragment.
    for (const char* url : {"http://127.0.0.1:8765/", "https://user@promo.example",
                            "http://[::1]:80", "https://h/x?y#z"}) {
        Settings s;
        EXPECT_EQ(s.set("promo.baseUrl", url), std::nullopt) << url;
    }
}

// One wrong command line, with the settings file it may need. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct ErrorCase {
    const char* name;
    std::vector<std::string> line;
    const char* fileText;  // written to the file that "FILE" in `line` names, if any
    // A part of the expected message, so that wording around it can change without breaking the
    // case.
    const char* mentions;
};

// Nesting far past any real settings file: the reader refuses it before walking it.
const char* deeplyNested(const char* open, const char* close, int depth) {
    // ErrorCase holds a bare pointer, so the text must outlive this call; the static vector keeps
    // it until the program ends. When the vector grows it moves its strings, which leaves the
    // characters of a long string at their address. A text short enough to be stored inside the
    // string object itself would not have that property.
    static std::vector<std::string> kept;
    // With "[" and "]" and a depth of 2 the result is {"tick.rate": [[1]]}.
    std::string text = "{\"tick.rate\": ";
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return kept.emplace_back(text + "}").c_str();
}

class SettingsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Runs one case through takeArguments, the same entry point a real command line uses, whether the
// mistake is in an argument or in a file.
TEST_P(SettingsErrorTest, IsAClearError) {
    const ErrorCase& c = GetParam();
    test::TempFolder folder;
    // The parameter is const and shared, so the placeholder is replaced in a copy.
    std::vector<std::string> line = c.line;
    for (std::string& arg : line)
        if (arg == "FILE") arg = (folder / "s.json").string();
    // With a null text no file is created, yet "FILE" has still become a path in the new folder;
    // MissingFile depends on that.
    if (c.fileText) std::ofstream(folder / "s.json") << c.fileText;
    Settings s;
    std::optional<std::string> error = s.takeArguments(line);
    // Must be an ASSERT: the next line dereferences the optional.
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
}

// Where a message part quotes the key or value, the case also checks that the user is told which
// one was wrong. The numbers sit just past different limits: 18446744073709551615 is 2^64 - 1, too
// large for a signed 64-bit integer but still valid JSON, so it is reported as a bad value, while
// 1e555555 does not fit a double and is reported as invalid JSON. In a file the type counts too:
// "60" in quotes is refused for a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownKey", {"--set", "tick.rat=30"}, nullptr, "unknown key \"tick.rat\""},
        ErrorCase{"UnknownKeyInFile",
                  {"--settings", "FILE"},
                  R"({"window": {"depth": 3}})",
                  "unknown key \"window.depth\""},
        ErrorCase{
            "NotANumber", {"--set", "tick.rate=fast"}, nullptr, "bad value \"fast\" for tick.rate"},
        ErrorCase{"NumberOutOfRange", {"--set", "tick.rate=0"}, nullptr, "from 1 to 1000"},
        ErrorCase{"NumberWithJunk", {"--set", "network.maxBytes=10k"}, nullptr, "network.maxBytes"},
        ErrorCase{"NegativeCap",
                  {"--set", "network.maxImagePixels=-1"},
                  nullptr,
                  "network.maxImagePixels"},
        ErrorCase{"UnknownChoice",
                  {"--set", "gallery.permission=maybe"},
                  nullptr,
                  "one of granted, denied, prompt"},
        ErrorCase{"NotAWebAddress",
                  {"--set", "promo.baseUrl=ftp://host"},
                  nullptr,
                  "http:// or https://"},
        ErrorCase{"AddressWithoutHost", {"--set", "promo.baseUrl=http:///"}, nullptr, "http://"},
        ErrorCase{
            "AddressWithOnlyAPort", {"--set", "privacy.url=https://:8080/x"}, nullptr, "http://"},
        ErrorCase{"AddressWithASpace", {"--set", "privacy.url=https://a b/"}, nullptr, "http://"},
        ErrorCase{"ListsNestedTooDeep",
                  {"--settings", "FILE"},
                  deeplyNested("[", "]", 100000),
                  "nested more than 16 deep"},
        ErrorCase{"ObjectsNestedTooDeep",
                  {"--settings", "FILE"},
                  deeplyNested("{\"a\": ", "}", 50000),
                  "nested more than 16 deep"},
        ErrorCase{"NumberPastInt64InFile",
                  {"--settings", "FILE"},
                  R"({"network.maxBytes": 18446744073709551615})",
                  "bad value \"18446744073709551615\" for network.maxBytes"},
        ErrorCase{"NotABool", {"--set", "window.fullscreen=yes"}, nullptr, "true or false"},
        ErrorCase{"EmptyFolder", {"--set", "store.dir="}, nullptr, "a folder path"},
        ErrorCase{
            "NumberAsTextInFile", {"--settings", "FILE"}, R"({"tick.rate": "60"})", "tick.rate"},
        ErrorCase{"FractionInFile", {"--settings", "FILE"}, R"({"tick.rate": 59.5})", "tick.rate"},
        ErrorCase{"BrokenJson", {"--settings", "FILE"}, R"({"tick.rate": )", "not valid JSON"},
        ErrorCase{"NumberPastADouble",
                  {"--settings", "FILE"},
                  R"({"tick.rate": 1e555555})",
                  "not valid JSON"},
        ErrorCase{"NotAnObject", {"--settings", "FILE"}, "[1]", "expects a JSON object"},
        ErrorCase{"MissingFile", {"--settings", "FILE"}, nullptr, "cannot read"},
        ErrorCase{"SetWithoutEquals", {"--set", "verbose"}, nullptr, "key=value"},
        ErrorCase{"SetWithoutValue", {"--set"}, nullptr, "--set needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
