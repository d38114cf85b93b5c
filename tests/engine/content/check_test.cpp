// The content check: bound classes, what the code expects to find, and building instances.

#include "engine/content/check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content_dir.h"
#include "engine/display/clip.h"
#include "engine/runtime.h"

namespace engine {
namespace {

using testing::ContentDir;

const char* kMenu = R"({
  "symbols": {
    "MainMenu": {
      "class": "MainMenu",
      "frames": 11,
      "labels": { "LevelScreen": 3, "none": 11 },
      "layers": [
        { "name": "exitPop", "symbol": "ExitPop", "frames": [1, 2] },
        { "name": "exitPop", "symbol": "OtherPop", "frames": [3, 11] },
        { "name": "music_button", "symbol": "Button" }
      ]
    },
    "ExitPop": { "layers": [ { "name": "yes", "symbol": "Button" } ] },
    "OtherPop": { "layers": [ { "name": "no", "symbol": "Button" } ] },
    "Button": {
      "class": "Buton",
      "layers": [ { "art": [ { "circle": [0, 0, 10], "fill": "#fff" } ] } ]
    }
  }
}
)";

// It adds nothing to Clip but a type of its own, which lets a test tell a bound class from the
// plain fallback.
class MenuClip : public Clip {
  public:
    using Clip::Clip;
};

// "Button" is bound but "Buton", the name the menu's symbol gives, is not. Tests that need this
// check to pass bind "Buton" themselves.
ClassRegistry menuClasses() {
    ClassRegistry classes;
    classes.bind<MenuClip>("MainMenu");
    classes.bind<Clip>("Button");
    return classes;
}

TEST(ContentCheck, ReportsUnregisteredClassesWithTheNearestName) {
    ContentDir dir;
    std::string file = dir.write("symbols/menu.json", kMenu);
    std::ostringstream err;
    // The result is a status, not a count: the test below also gets 1, for six problems.
    EXPECT_EQ(checkContent(dir.path(), menuClasses(), err), 1);
    EXPECT_EQ(err.str(), file +
                             ":16: symbol Button, field class: class \"Buton\" is not registered; "
                             "did you mean \"Button\"?\n");
}

TEST(ContentCheck, ChecksWhatTheCodeLooksUp) {
    ContentDir dir;
    std::string file = dir.write("symbols/menu.json", kMenu);
    ClassRegistry classes = menuClasses();
    // With this name bound the class check has nothing to report, so any output left comes from
    // the expectations.
    classes.bind<Clip>("Buton");
    // An instance path holds through any layer of each name, on any frames.
    std::vector<ContentExpectation> met = {
        {.symbol = "MainMenu",
         .instancePaths = {"exitPop/yes", "exitPop/no", "music_button", "exitPop"},
         .labels = {"LevelScreen", "none"},
         .minFrames = 11},
        {.symbol = "ExitPop"},
    };
    std::ostringstream quiet;
    // "exitPop/yes" holds through ExitPop and "exitPop/no" through OtherPop, though no single
    // frame has both. Asking for 11 frames of a symbol with exactly 11 is met.
    EXPECT_EQ(checkContent(dir.path(), classes, quiet, met), 0) << quiet.str();
    EXPECT_EQ(quiet.str(), "");

    // Each entry fails at a different step. "exitPop/maybe" fails in both symbols that carry the
    // first name, so the message lists both. "ratePop/yes" fails at its first name, so "yes" is
    // not mentioned.
    std::vector<ContentExpectation> unmet = {
        {.symbol = "MainMenu",
         .instancePaths = {"exitPop/maybe", "music_button/icon", "ratePop/yes"},
         .labels = {"Spa"},
         .minFrames = 12},
        {.symbol = "Hair"},
    };
    std::ostringstream err;
    EXPECT_EQ(checkContent(dir.path(), classes, err, unmet), 1);
    // An unmet lookup is reported at the line where the symbol is defined, not at a layer. Hair
    // has no definition to point to, so its message starts with the folder instead.
    std::string at = file + ":3: symbol MainMenu, field ";
    EXPECT_EQ(
        err.str(),
        at +
            "layers: the code looks up instance \"exitPop/maybe\", but ExitPop or OtherPop has no "
            "instance \"maybe\"\n" +
            at +
            "layers: the code looks up instance \"music_button/icon\", but Button has no instance "
            "\"icon\"\n" +
            at +
            "layers: the code looks up instance \"ratePop/yes\", but MainMenu has no instance "
            "\"ratePop\"\n" +
            at + "labels: the code goes to label \"Spa\", which the symbol lacks\n" + at +
            "frames: the code goes to frame 12, but the symbol has 11\n" + dir.path() +
            ": symbol Hair: the code uses this symbol, which the content lacks\n");
}

TEST(ContentCheck, AMissingSymbolIsNotReportedTwiceWhenAFileIsBroken) {
    ContentDir dir;
    dir.write("symbols/menu.json", kMenu);
    // The value of "frames" is missing, so the file breaks inside Spa and the library does not get
    // that symbol.
    std::string broken =
        dir.write("symbols/spa.json", "{ \"symbols\": { \"Spa\": { \"frames\": } } }");
    ClassRegistry classes = menuClasses();
    classes.bind<Clip>("Buton");
    std::ostringstream err;
    // Both symbols are asked for a "tub". Spa's absence is already explained by the syntax error,
    // while MainMenu comes from an intact file and is still checked.
    EXPECT_EQ(checkContent(dir.path(), classes, err,
                           {{.symbol = "Spa", .instancePaths = {"tub"}},
                            {.symbol = "MainMenu", .instancePaths = {"tub"}}}),
              1);
    std::string out = err.str();
    // A position of 0 means the syntax error is the very first thing printed.
    EXPECT_EQ(out.find(broken + ":1: symbol Spa, field frames: bad JSON"), 0u) << out;
    EXPECT_EQ(out.find("symbol Spa: the code uses"), std::string::npos) << out;
    EXPECT_NE(out.find("MainMenu has no instance \"tub\""), std::string::npos) << out;
}

TEST(LibraryCreate, BuildsTheBoundTypeOrAPlainClip) {
    ContentDir dir;
    dir.write("symbols/menu.json", kMenu);
    std::vector<ContentProblem> problems;
    Library library = Library::load(dir.path(), problems);
    // Loading does not mind the unregistered class "Buton"; that is found by `checkContent`, or
    // falls back to a plain clip when an instance is built.
    ASSERT_TRUE(problems.empty());
    const SymbolDef* seen = nullptr;
    // The whole registry is replaced first, since doing it after the next bind would drop that
    // factory. The later bind of "MainMenu" then takes the place of the one from `menuClasses`.
    library.registry() = menuClasses();
    library.registry().bind("MainMenu", [&seen](const ClipInit& init) -> std::unique_ptr<Clip> {
        seen = &init.symbol;
        return std::make_unique<MenuClip>(init);
    });
    // The runtime is declared after the library and before the clips, so the clips are destroyed
    // first, then the runtime, then the library it points to.
    Runtime runtime;
    runtime.setContent(&library);

    std::unique_ptr<Clip> menu = library.create("MainMenu", runtime, runtime);
    EXPECT_NE(dynamic_cast<MenuClip*>(menu.get()), nullptr);
    // Equal addresses show that the factory is handed the library's own definition and not a copy.
    EXPECT_EQ(seen, library.find("MainMenu"));
    EXPECT_EQ(&menu->runtime(), &runtime);
    // Children are built through the library as well; a class the registry lacks ("Buton")
    // builds a plain clip.
    Element* button = menu->findChild("music_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->symbolName(), "Button");
    // `typeid` compares the exact type, where a `dynamic_cast` to Clip would also accept a derived
    // class.
    EXPECT_EQ(typeid(*button), typeid(Clip));
    std::unique_ptr<Clip> pop = library.create("ExitPop", runtime, runtime);
    EXPECT_EQ(typeid(*pop), typeid(Clip));
    EXPECT_EQ(pop->symbolName(), "ExitPop");
}

}  // namespace
}  // namespace engine
