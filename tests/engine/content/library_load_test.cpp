// Loading content folders: what a valid file becomes, and how every kind of mistake is reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "content_dir.h"
#include "engine/content/library.h"
#include "engine/content/symbol_reader.h"
#include "engine/display/content_fault.h"

namespace engine {
namespace {

using testing::ContentDir;
using testing::formatProblems;

const char* kSparkle = R"({
  "symbols": {
    "Star": {
      "layers": [
        { "art": [ { "path": "M0 -10 L 3 -3 l7 0 h-5 v 5 Z", "fill": "#fc0" } ] }
      ]
    },
    "Sparkle": {
      "class": "SparkEffect",
      "frames": 42,
      "labels": { "burst": 1, "fade": 30 },
      "cache": true, "stopAt": 30,
      "layers": [
        { "art": [ { "circle": [0, 0, 40],
                     "fill": { "radial": [0, 0, 40], "stops": [[0, "#ffffff"], [1, "#ffd0e080"]] } },
                   { "rect": [10, 20, 100, 50], "radius": 100, "stroke": "#5a2a4a" },
                   { "text": "Hi", "at": [5, 6], "size": 40, "align": "left", "bold": false } ],
          "frames": [1, 42] },
        { "name": "star1", "symbol": "Star", "frames": [1, 42],
          "keys": [ { "f": 1, "x": 5, "y": 6, "s": 0.2 },
                    { "f": 30, "s": 1.5, "tween": "out" },
                    { "f": 42, "a": 0, "sx": -1, "tween": "none" } ] },
        { "name": "ok", "symbol": "Star", "x": 640, "y": 600, "r": 90, "visible": false, "frames": 3 }
      ]
    }
  }
}
)";

// Main gives no "frames", so its length has to be worked out: the layers reach frame 8 and the
// label "none" frame 9, which makes 9. Both placed symbols are defined in the other file.
const char* kMain = R"({
  "symbols": {
    "Main": {
      "labels": { "title": 2, "none": 9 }, "stopAt": [2, 9],
      "layers": [
        { "name": "fx", "symbol": "Sparkle", "frames": [2, 7] },
        { "name": "fx", "symbol": "Star", "frames": 8 }
      ]
    }
  }
}
)";

TEST(LibraryLoad, ReadsAValidFolderWhole) {
    ContentDir dir;
    // One file lies a folder deeper than the other, so finding both needs a search of the whole
    // tree. The text file written under sounds must cause neither a symbol nor a problem.
    std::string sparkleFile = dir.write("symbols/effects/sparkle.json", kSparkle);
    dir.write("symbols/main.json", kMain);
    dir.write("sounds/readme.txt", "not content");
    std::vector<ContentProblem> problems;
    Library lib = Library::load(dir.path(), problems);
    ASSERT_TRUE(problems.empty()) << formatProblems(problems);
    ASSERT_EQ(lib.symbols().size(), 3u);

    const SymbolDef& star = lib.symbol("Star");
    EXPECT_EQ(star.frameCount, 1);
    EXPECT_EQ(star.file, sparkleFile);
    ASSERT_EQ(star.layers.size(), 1u);
    // A layer holds an index into its symbol's `artworks`, not the shapes themselves. A layer that
    // places a symbol has -1 there, as star1 below does.
    const ShapeDef& starShape = star.artworks.at(star.layers[0].artwork).shapes.at(0);
    using K = PathOp::Kind;
    std::vector<std::pair<K, std::pair<double, double>>> points;
    for (const PathOp& op : starShape.path) points.push_back({op.kind, {op.x, op.y}});
    // Relative commands and the one-axis h and v become absolute lines. From (3, -3), "l7 0" gives
    // (10, -3), "h-5" gives (5, -3) and "v 5" gives (5, 2). Closing carries the start of the path,
    // (0, -10), as its point.
    EXPECT_EQ(points, (std::vector<std::pair<K, std::pair<double, double>>>{{K::Move, {0, -10}},
                                                                            {K::Line, {3, -3}},
                                                                            {K::Line, {10, -3}},
                                                                            {K::Line, {5, -3}},
                                                                            {K::Line, {5, 2}},
                                                                            {K::Close, {0, -10}}}));
    EXPECT_EQ(starShape.fill.kind, Paint::Kind::Solid);
    // Colours are packed with alpha in the top byte. In "#fc0" each digit is doubled to ff, cc,
    // 00, and a colour without alpha is opaque, which gives 0xFFFFCC00.
    EXPECT_EQ(starShape.fill.color, 0xFFFFCC00u);
    EXPECT_EQ(starShape.stroke.kind, Paint::Kind::None);

    const SymbolDef& sparkle = lib.symbol("Sparkle");
    EXPECT_EQ(sparkle.boundClass, "SparkEffect");
    EXPECT_EQ(sparkle.frameCount, 42);
    EXPECT_TRUE(sparkle.cacheAsBitmap);
    // A single number for "stopAt" becomes a list of one; Main below uses the list form.
    EXPECT_EQ(sparkle.stopFrames, std::vector<int>{30});
    EXPECT_EQ(sparkle.labels, (std::map<std::string, int>{{"burst", 1}, {"fade", 30}}));
    ASSERT_EQ(sparkle.layers.size(), 3u);
    // The origin is the file and the line on which the layer's object opens.
    EXPECT_EQ(sparkle.layers[0].origin, sparkleFile + ":14");
    EXPECT_EQ(sparkle.layers[1].origin, sparkleFile + ":19");

    const std::vector<ShapeDef>& shapes = sparkle.artworks.at(sparkle.layers[0].artwork).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    const Paint& radial = shapes[0].fill;
    EXPECT_EQ(radial.kind, Paint::Kind::Radial);
    EXPECT_EQ(radial.r, 40);
    ASSERT_EQ(radial.stops.size(), 2u);
    EXPECT_EQ(radial.stops[1].offset, 1);
    // The text puts alpha last and the packed value puts it first, so "#ffd0e080" becomes
    // 0x80FFD0E0.
    EXPECT_EQ(radial.stops[1].color, 0x80FFD0E0u);
    // A circle is four cubics from its right end; a rect's radius is clamped to half its
    // shorter side; a stroke without a width is 1 wide.
    ASSERT_EQ(shapes[0].path.size(), 6u);
    // The six operations are a move, four quarter arcs and a close. Entry 0 starts at the right
    // end, (40, 0), and entry 2 ends the second quarter at the left end, (-40, 0). The comparison
    // is exact, so not even a tiny rounding remainder in y would pass.
    EXPECT_EQ(shapes[0].path[0].x, 40);
    EXPECT_EQ(shapes[0].path[2].y, 0);
    EXPECT_EQ(shapes[0].path[2].x, -40);
    const std::vector<PathOp>& rect = shapes[1].path;
    EXPECT_EQ(rect.front().kind, K::Move);
    // The rect is 100 by 50, so the radius of 100 is cut to 25. The outline starts on the top edge
    // just past the corner, at x = 10 + 25 = 35 and y = 20.
    EXPECT_EQ(rect.front().x, 35);
    EXPECT_EQ(rect.front().y, 20);
    // The bounds are taken over the end points of the operations. With rounded corners they must
    // still touch all four sides: x from 10 to 10 + 100, y from 20 to 20 + 50.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const PathOp& op : rect) {
        minX = std::min(minX, op.x), maxX = std::max(maxX, op.x);
        minY = std::min(minY, op.y), maxY = std::max(maxY, op.y);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 110);
    EXPECT_EQ(minY, 20);
    EXPECT_EQ(maxY, 70);
    EXPECT_EQ(shapes[1].strokeWidth, 1);
    EXPECT_EQ(shapes[2].text, "Hi");
    EXPECT_EQ(shapes[2].textX, 5);
    EXPECT_EQ(shapes[2].fontSize, 40);
    EXPECT_EQ(shapes[2].align, ShapeDef::Align::Left);
    EXPECT_FALSE(shapes[2].bold);
    EXPECT_EQ(shapes[2].fill.color, 0xFF000000u) << "text without a paint is black";

    // Keys inherit what they do not name; the default tween is linear.
    const LayerDef& star1 = sparkle.layers[1];
    EXPECT_EQ(star1.name, "star1");
    EXPECT_EQ(star1.symbol, "Star");
    EXPECT_EQ(star1.artwork, -1);
    ASSERT_EQ(star1.keys.size(), 3u);
    EXPECT_EQ(star1.keys[0].frame, 1);
    EXPECT_EQ(star1.keys[0].tween, EaseKind::Linear);
    // "s" sets both scales at once, and "sx" alone sets only the horizontal one.
    EXPECT_EQ(star1.keys[0].state, (PlacementState{.x = 5, .y = 6, .scaleX = 0.2, .scaleY = 0.2}));
    EXPECT_EQ(star1.keys[1].tween, EaseKind::QuadOut);
    // The second key names only "s", so x and y come from the first key while both scales are
    // replaced by 1.5.
    EXPECT_EQ(star1.keys[1].state, (PlacementState{.x = 5, .y = 6, .scaleX = 1.5, .scaleY = 1.5}));
    EXPECT_EQ(star1.keys[2].frame, 42);
    EXPECT_EQ(star1.keys[2].tween, EaseKind::None);
    // Inheritance runs from key to key, not back to the first. With "sx" at -1, scaleY stays at
    // the 1.5 of the second key rather than the 0.2 of the first.
    EXPECT_EQ(star1.keys[2].state,
              (PlacementState{.x = 5, .y = 6, .scaleX = -1, .scaleY = 1.5, .alpha = 0}));

    // A direct placement is one key at the layer's first frame; "frames": 3 is frame 3 only.
    const LayerDef& ok = sparkle.layers[2];
    EXPECT_EQ(ok.firstFrame, 3);
    EXPECT_EQ(ok.lastFrame, 3);
    ASSERT_EQ(ok.keys.size(), 1u);
    EXPECT_EQ(ok.keys[0].frame, 3);
    EXPECT_EQ(ok.keys[0].state,
              (PlacementState{.x = 640, .y = 600, .rotation = 90, .visible = false}));

    // Without "frames" a symbol runs to the last frame a layer or label reaches, and a layer
    // without "frames" spans them all. An instance name may recur on frames that do not meet.
    const SymbolDef& main = lib.symbol("Main");
    EXPECT_EQ(main.frameCount, 9);
    EXPECT_EQ(main.frameOfLabel("none"), 9);
    EXPECT_EQ(main.stopFrames, (std::vector<int>{2, 9}));
    EXPECT_EQ(main.layers[1].firstFrame, 8);
    EXPECT_EQ(star.layers[0].firstFrame, 1);
    EXPECT_EQ(star.layers[0].lastFrame, 1);
    // A library that is loaded whole answers an unknown name with null and does not throw.
    EXPECT_EQ(lib.find("Nope"), nullptr);
    EXPECT_EQ(lib.lineOf("Sparkle"), 8);
}

// One symbol "Bad" whose body starts on line 3 of the file.
std::string badFile(const std::string& body) {
    return "{\n  \"symbols\": {\n    \"Bad\": " + body + "\n  }\n}\n";
}

// File, line, symbol and field are compared exactly. `message` only has to occur somewhere in the
// reported text, so it holds the telling part of it.
struct BadCase {
    const char* what;
    std::string text;  // the whole file
    int line;
    const char* symbol;
    const char* field;
    const char* message;
};

TEST(LibraryLoad, EachMistakeNamesFileLineSymbolAndField) {
    // The text begins with a comma because it is spliced in after the value of "Bad". Coming later
    // in the file, it leaves the line numbers of every case as they were.
    const std::string star = R"(,
    "Star": { "layers": [ { "art": [ { "circle": [0, 0, 5], "fill": "#fff" } ] } ] })";
    // Some cases sit just past a limit. Spans [1, 5] and [5, 9] share one frame, 5. "M 0 0 L 10"
    // has ten characters, so the missing number is reported at character 11. In "M9e5 0 l 9e5 0"
    // each number is accepted alone, but the relative step adds up to 1.8e6 and the point is
    // refused. A value of 1e400 already overflows while the JSON is parsed, before any range
    // check.
    const BadCase cases[] = {
        {"bad colour",
         badFile("{\n  \"layers\": [\n    { \"art\": [ { \"rect\": [0, 0, 10, 10], \"fill\": "
                 "\"#12345\" } ] }\n  ]\n}"),
         5, "Bad", "layers[0].art[0].fill", "bad colour \"#12345\""},
        {"bad gradient stop colour",
         badFile("{\n  \"layers\": [ { \"art\": [ { \"circle\": [0, 0, 5],\n    \"fill\": { "
                 "\"linear\": [0, 0, 1, 1],\n"
                 "      \"stops\": [[0, \"#fff\"],\n        [1, \"pink\"]] } } ] } ]\n}"),
         7, "Bad", "layers[0].art[0].fill.stops[1]", "bad colour \"pink\""},
        {"stops out of order",
         badFile("{ \"layers\": [ { \"art\": [ { \"circle\": [0, 0, 5],\n  \"stroke\": { "
                 "\"radial\": [0, 0, 5], "
                 "\"stops\": [[0.5, \"#fff\"], [0.2, \"#000\"]] } } ] } ] }"),
         4, "Bad", "layers[0].art[0].stroke.stops[1]", "in order"},
        {"bad path",
         badFile("{\n  \"layers\": [\n    { \"art\": [\n      { \"path\": \"M 0 0 L 10\", "
                 "\"fill\": \"#fff\" } ] }\n  ]\n}"),
         6, "Bad", "layers[0].art[0].path", "bad path at character 11: expected a number"},
        {"typo in a shape",
         badFile("{\n  \"layers\": [\n    { \"art\": [ { \"circle\": [0, 0, 5],\n      \"fil\": "
                 "\"#fff\" } ] }\n  ]\n}"),
         6, "Bad", "layers[0].art[0].fil", "unknown field \"fil\"; did you mean \"fill\"?"},
        {"typo in a symbol", badFile("{\n  \"frames\": 2,\n  \"labls\": { \"a\": 1 }\n}"), 5, "Bad",
         "labls", "did you mean \"labels\"?"},
        {"a shape that draws nothing",
         badFile("{ \"layers\": [ { \"art\": [\n  { \"circle\": [0, 0, 5] } ] } ] }"), 4, "Bad",
         "layers[0].art[0]", "draws nothing"},
        {"two geometries",
         badFile("{ \"layers\": [ { \"art\": [\n  { \"circle\": [0, 0, 5], \"rect\": [0, 0, 1, 1], "
                 "\"fill\": \"#fff\" } ] } ] }"),
         4, "Bad", "layers[0].art[0]", "found \"circle\" and \"rect\""},
        {"key outside its layer",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"frames\": [1, 10], \"keys\": [\n    "
                 "{ \"f\": 1 },\n"
                 "    { \"f\": 12, \"x\": 3 } ] } ]\n}") +
             "",
         6, "Bad", "layers[0].keys[1].f",
         "key at frame 12 lies outside the layer's frames 1 to 10"},
        {"keys out of order",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"frames\": [1, 10], \"keys\": [\n    "
                 "{ \"f\": 1 },\n"
                 "    { \"f\": 8 },\n    { \"f\": 5 } ] } ]\n}"),
         7, "Bad", "layers[0].keys[2].f", "keys out of order: frame 5 comes after frame 8"},
        {"first key after the layer's start",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"frames\": [2, 10], \"keys\": [\n    "
                 "{ \"f\": 4 } ] } ]\n}"),
         5, "Bad", "layers[0].keys[0].f", "the first key must be at the layer's first frame, 2"},
        {"bad tween",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"keys\": [\n    { \"f\": 1, "
                 "\"tween\": \"bounce\" } ] } ]\n}"),
         5, "Bad", "layers[0].keys[0].tween", "\"linear\", \"in\", \"out\", \"inout\" or \"none\""},
        {"placement both ways",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"keys\": [ { \"f\": 1 } ],\n    "
                 "\"x\": 4 } ]\n}"),
         5, "Bad", "layers[0]", "either directly or as \"keys\""},
        {"label past the last frame",
         badFile("{\n  \"frames\": 5,\n  \"labels\": { \"start\": 1,\n    \"end\": 9 }\n}"), 6,
         "Bad", "labels.end", "frame 9 is past the symbol's last frame, 5"},
        {"stop past the last frame", badFile("{\n  \"frames\": 5,\n  \"stopAt\": [1, 7]\n}"), 5,
         "Bad", "stopAt", "frame 7 is past the symbol's last frame, 5"},
        {"stop that is no frame", badFile("{\n  \"frames\": 5,\n  \"stopAt\": [1,\n    0]\n}"), 5,
         "Bad", "stopAt[1]", "expected a frame number"},
        {"two labels on one frame", badFile("{\n  \"labels\": { \"start\": 1,\n    \"go\": 1 }\n}"),
         5, "Bad", "labels.go", "frame 1 already carries label \"start\""},
        {"layer past the last frame",
         badFile("{\n  \"frames\": 5,\n  \"layers\": [ { \"symbol\": \"Star\",\n    \"frames\": "
                 "[2, 6] } ]\n}"),
         6, "Bad", "layers[0].frames", "go past the symbol's last frame, 5"},
        {"frames not a whole number", badFile("{\n  \"frames\": 2.5\n}"), 4, "Bad", "frames",
         "expected a frame number from 1 to"},
        {"frames of the wrong type", badFile("{\n  \"frames\": \"ten\"\n}"), 4, "Bad", "frames",
         "expected a number, not a string"},
        {"layer span backwards",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\",\n    \"frames\": [6, 2] } ]\n}"), 5,
         "Bad", "layers[0].frames", "the first frame, 6, is after the last, 2"},
        {"layer with art and symbol",
         badFile("{\n  \"layers\": [\n    { \"symbol\": \"Star\", \"art\": [] } ]\n}"), 5, "Bad",
         "layers[0]", "either \"art\" or a \"symbol\""},
        {"named art", badFile("{\n  \"layers\": [\n    { \"name\": \"zone\", \"art\": [] } ]\n}"),
         5, "Bad", "layers[0].name", "anonymous"},
        {"field given twice", badFile("{\n  \"frames\": 2,\n  \"frames\": 3\n}"), 5, "Bad",
         "frames", "given twice"},
        {"unknown symbol",
         badFile("{\n  \"layers\": [\n    { \"name\": \"s\", \"symbol\": \"Stra\" } ]\n}"), 5,
         "Bad", "layers[0].symbol", "unknown symbol \"Stra\""},
        {"self placement", badFile("{\n  \"layers\": [\n    { \"symbol\": \"Bad\" } ]\n}"), 5,
         "Bad", "layers[0].symbol", "places itself: Bad -> Bad"},
        {"duplicate instance name on one frame",
         badFile("{\n  \"layers\": [\n    { \"name\": \"a\", \"symbol\": \"Star\", \"frames\": [1, "
                 "5] },\n"
                 "    { \"name\": \"a\", \"symbol\": \"Star\", \"frames\": [5, 9] } ]\n}"),
         6, "Bad", "layers[1].name",
         "instance name \"a\" is already used on frame 5 by the layer at line 5"},
        {"bad JSON inside a layer",
         badFile("{\n  \"layers\": [\n    { \"symbol\": \"Star\" \"x\": 2 } ]\n}"), 5, "Bad",
         "layers[0].symbol", "bad JSON: syntax error"},
        {"a rect far off any screen",
         badFile("{\n  \"layers\": [ { \"art\": [\n    { \"rect\": [0, 0, 1e308, 10], \"fill\": "
                 "\"#fff\" } ] } ]\n}"),
         5, "Bad", "layers[0].art[0].rect", "the number 1e+308 is out of range"},
        {"a key far off any screen",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\", \"keys\": [\n    { \"f\": 1, \"x\": "
                 "-1e308 } ] } ]\n}"),
         5, "Bad", "layers[0].keys[0].x", "out of range"},
        {"a number no double holds",
         badFile("{\n  \"layers\": [ { \"symbol\": \"Star\",\n    \"s\": 1e400 } ]\n}"), 5, "Bad",
         "layers[0].s", "number overflow"},
        {"a path far off any screen",
         badFile("{\n  \"layers\": [ { \"art\": [\n    { \"path\": \"M0 0 L 1e308 0\", \"fill\": "
                 "\"#fff\" } ] } ]\n}"),
         5, "Bad", "layers[0].art[0].path", "number out of range"},
        {"a path that walks off any screen",
         badFile("{\n  \"layers\": [ { \"art\": [\n    { \"path\": \"M9e5 0 l 9e5 0\", \"fill\": "
                 "\"#fff\" } ] } ]\n}"),
         5, "Bad", "layers[0].art[0].path", "point out of range"},
        {"bad JSON: a trailing comma",
         badFile("{\n  \"frames\": 2,\n  \"labels\": { \"a\": 1, },\n  \"layers\": []\n}"), 5,
         "Bad", "labels.a", "bad JSON"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is made anew for each case and removed at the end of the pass, so no case
        // loads the file of another.
        ContentDir dir;
        std::string text = c.text;
        // Give every case the "Star" it may place, after "Bad".
        std::size_t end = text.rfind("\n  }\n}");
        // Searching from the end finds the closing lines of the file even where the body contains
        // similar ones.
        text.insert(end, star);
        std::string file = dir.write("symbols/bad.json", text);
        std::vector<ContentProblem> problems;
        Library::load(dir.path(), problems);
        // One mistake must give exactly one problem. That also holds for the broken JSON cases,
        // where "Star" comes after the break: a reference to it may not add an unknown symbol
        // report.
        ASSERT_EQ(problems.size(), 1u) << text << "\n" << formatProblems(problems);
        const ContentProblem& p = problems[0];
        EXPECT_EQ(p.file, file);
        EXPECT_EQ(p.line, c.line) << text;
        EXPECT_EQ(p.symbol, c.symbol);
        EXPECT_EQ(p.field, c.field);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
        std::string prefix = file + ":" + std::to_string(c.line) + ": symbol " + c.symbol +
                             ", field " + c.field + ": ";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the printed line begins with the prefix.
        EXPECT_EQ(p.format().rfind(prefix, 0), 0u) << p.format();
    }
}

TEST(LibraryLoad, ReportsEveryProblemOfEveryFileAtOnce) {
    ContentDir dir;
    // Ring and Loop place each other, Paint has three separate mistakes, and Twice is defined
    // again in the next file. The three mistakes in Paint must all be reported, so reading goes on
    // after a bad field.
    std::string a = dir.write("symbols/a.json", R"({
  "symbols": {
    "Ring": { "layers": [ { "symbol": "Loop" } ] },
    "Loop": { "layers": [ { "symbol": "Ring" } ] },
    "Paint": { "layers": [ { "art": [ { "rect": [0, 0, 4, 4], "fill": "#xyz" },
                                       { "path": "Q 1 2", "fill": "#fff" } ] } ],
               "colour": "#fff" },
    "Twice": {}
  }
})");
    // Ok is correct itself but places Cut and Early, which later files fail to deliver. It must
    // not be blamed for either.
    std::string b = dir.write("symbols/b.json", R"({
  "symbols": {
    "Twice": { "frames": 2 },
    "Ok": { "layers": [ { "symbol": "Cut" }, { "symbol": "Whole" }, { "symbol": "Early" } ] }
  }
})");
    std::string c = dir.write("symbols/c.json", R"({
  "symbols": {
    "Whole": { "frames": 3 },
    "Cut": { "frames": 3,
      "layers": [ { "symbol": "Whole" ]
    }
  }
})");
    // This file ends before Early has a value, so its problem names the symbol but no field.
    std::string d = dir.write("symbols/d.json", "{\n  \"symbols\": {\n    \"Early\": }");
    std::vector<ContentProblem> problems;
    Library lib = Library::load(dir.path(), problems);
    std::vector<std::string> got;
    for (const ContentProblem& p : problems) got.push_back(p.format());
    // Both lists are sorted, so the test fixes which problems are reported and not the order in
    // which the files yield them.
    std::sort(got.begin(), got.end());
    // A file cut short by a syntax error keeps the symbols it read whole, and references to
    // the symbol it cut (inside its value, or before it) are not reported again.
    std::vector<std::string> expected = {
        a + ":3: symbol Ring, field layers[0].symbol: places itself: Loop -> Ring -> Loop",
        a + ":5: symbol Paint, field layers[0].art[0].fill: bad colour \"#xyz\": expected "
            "\"#rgb\", "
            "\"#rrggbb\" or \"#rrggbbaa\"",
        a + ":6: symbol Paint, field layers[0].art[1].path: bad path at character 1: path data "
            "must start "
            "with M or m (near \"Q 1 2\")",
        a + ":7: symbol Paint, field colour: unknown field \"colour\"",
        b + ":3: symbol Twice: defined twice; first in " + a + ":8",
        c + ":5: symbol Cut, field layers[0].symbol: bad JSON: syntax error while parsing object - "
            "unexpected ']'; "
            "expected '}'",
        d + ":3: symbol Early: bad JSON: syntax error while parsing value - unexpected '}'; "
            "expected '[', "
            "'{', or a literal",
    };
    std::sort(expected.begin(), expected.end());
    // The cycle appears once although two symbols are part of it. It is written starting from
    // Loop, the first by name, and placed at the layer in Ring that leads back there.
    EXPECT_EQ(got, expected) << formatProblems(problems);
    EXPECT_NE(lib.find("Whole"), nullptr);
    // A symbol that was only partly read is left out altogether, so nothing can build from half a
    // definition.
    EXPECT_EQ(lib.find("Cut"), nullptr);
}

// Building an instance recurses through what it places, so the loader bounds both the depth
// and the count before anything is built, naming the one symbol where the limit is passed.
TEST(LibraryLoad, RefusesContentTooDeepOrTooLargeToBuild) {
    struct Case {
        const char* what;
        int symbols;
        int placedPerLayer;  // each symbol places the next this many times
        const char* named;
        const char* message;
    };
    // S000 places nothing and is one deep, so S064 is the first to be 65 deep. In the doubling
    // case S000 counts 1 and each next symbol counts twice the one before plus itself: S015 comes
    // to 65535 and S016 to 131071, the first above 100000.
    for (const Case c : {
             Case{"a chain 100,000 long", 100000, 1, "S064",
                  "places symbols 65 deep, past the limit of 64"},
             Case{"forty doublings", 40, 2, "S016", "expands to more than 100000 instances"},
         }) {
        SCOPED_TRACE(c.what);
        std::string text = "{ \"symbols\": {\n";
        // S<n> places S<n+1>; the deepest comes first in name order, as the loader meets it.
        auto name = [&](int i) {
            char n[16];
            // The number is padded to three digits but may be longer, up to S99999. Names sort as
            // text, and S000 to S099 come before every name that starts with S1 or higher, so S064
            // is met before the longer names above it.
            std::snprintf(n, sizeof n, "S%03d", c.symbols - 1 - i);
            return std::string(n);
        };
        for (int i = 0; i < c.symbols; ++i) {
            text += "\"" + name(i) + "\": { \"layers\": [";
            // The last symbol written places nothing, which ends the chain; without that check it
            // would name a symbol that does not exist.
            for (int k = 0; i + 1 < c.symbols && k < c.placedPerLayer; ++k)
                text += std::string(k ? ", " : "") + "{ \"symbol\": \"" + name(i + 1) + "\" }";
            text += "] }" + std::string(i + 1 < c.symbols ? ",\n" : "\n");
        }
        ContentDir dir;
        dir.write("symbols/deep.json", text + "} }\n");
        std::vector<ContentProblem> problems;
        Library::load(dir.path(), problems);
        // The 99,935 symbols above S064 in the long chain are too deep as well, yet only the one
        // where the limit is first passed is reported. The failure text is cut to 2000 characters,
        // because a problem for each symbol would flood the output.
        ASSERT_EQ(problems.size(), 1u) << formatProblems(problems).substr(0, 2000);
        EXPECT_EQ(problems[0].symbol, c.named);
        EXPECT_EQ(problems[0].field, "layers");
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

TEST(LibraryLoad, ReportsFilesThatAreNotContent) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"", 1, "bad JSON"},
        {"[1, 2]", 1, "holds one object with \"symbols\""},
        {"{\n  \"symbol\": {}\n}", 2, "unknown field \"symbol\"; did you mean \"symbols\"?"},
        {"{\n  \"symbols\": []\n}", 2, "expected an object of symbols"},
        {"{ \"symbols\": { \"A\": {} } } trailing", 1, "bad JSON"},
        {"{\n\n  \"symbols\": { \"A\": 3 } }", 3, "a symbol is an object"},
    };
    for (const Case& c : cases) {
        ContentDir dir;
        // The file lies directly in the content folder, not under symbols, and is read all the
        // same.
        std::string file = dir.write("x.json", c.text);
        std::vector<ContentProblem> problems;
        Library::load(dir.path(), problems);
        ASSERT_EQ(problems.size(), 1u) << c.text << "\n" << formatProblems(problems);
        EXPECT_EQ(problems[0].file, file);
        EXPECT_EQ(problems[0].line, c.line) << c.text;
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].format();
    }
    ContentDir dir;
    // The JSON escapes put an escape character and a newline into the symbol's name, and frame
    // count 0 provokes a problem that has to print it. The format writes them as \x1b and \x0a, so
    // content can neither send control sequences to a terminal nor split a message over two lines.
    dir.write("symbols/x.json", "{ \"symbols\": { \"A\\u001b[2J\\n\": { \"frames\": 0 } } }");
    std::vector<ContentProblem> escaped;
    Library::load(dir.path(), escaped);
    ASSERT_EQ(escaped.size(), 1u);
    EXPECT_NE(escaped[0].format().find("symbol A\\x1b[2J\\x0a, field frames"), std::string::npos)
        << escaped[0].format();

    std::vector<ContentProblem> problems;
    Library::load("/nonexistent/pelloria/content", problems);
    ASSERT_EQ(problems.size(), 1u);
    // A missing folder has no line, symbol or field, and the format leaves those parts out instead
    // of printing empty ones.
    EXPECT_EQ(problems[0].format(), "/nonexistent/pelloria/content: no content folder here");
}

TEST(LibraryLoad, NeverCrashesOnGarbage) {
    // The fixed seed repeats the same inputs on every run with the same standard library, so a
    // failing round can be reproduced. Another library may map the same random numbers to
    // different edits.
    std::mt19937 random(1234);
    std::vector<ContentProblem> problems;
    std::string valid = kSparkle;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // One round in three is pure random bytes, from none up to 300, which rarely get past the
        // JSON syntax. The other two thirds start from the valid text.
        if (round % 3 == 0) {
            std::uniform_int_distribution<int> length(0, 300), byte(0, 255);
            text.resize(static_cast<std::size_t>(length(random)));
            for (char& ch : text) ch = static_cast<char>(byte(random));
        } else {
            // A few bytes of a valid file changed, dropped or doubled: garbage that gets deep.
            text = valid;
            std::uniform_int_distribution<int> edits(1, 4), kind(0, 2);
            // Replacement characters come from JSON punctuation, numbers, colours and path
            // commands, so a changed byte often still parses and reaches the checks behind the
            // parser.
            const std::string alphabet = "{}[],:\"0123456789.-eE tfn#Mz\\";
            std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
            // The loop stops on an empty text, because the largest index is the size minus one and
            // would wrap around to a huge number.
            for (int e = edits(random); e > 0 && !text.empty(); --e) {
                // The range is built again for each edit, since erasing and doubling change the
                // length.
                std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
                std::size_t i = at(random);
                switch (kind(random)) {
                    case 0:
                        text[i] = alphabet[pick(random)];
                        break;
                    case 1:
                        text.erase(i, 1);
                        break;
                    default:
                        text.insert(i, 1, text[i]);
                        break;
                }
            }
        }
        problems.clear();
        // The reader is called on the text directly, without a folder, which keeps 3000 rounds
        // quick. Finishing at all is the main check; the only demand on the problems is that no
        // line is negative.
        ContentFile file = readContentFile("fuzz.json", text, problems);
        for (const ContentProblem& p : problems) EXPECT_GE(p.line, 0);
    }
    problems.clear();
    // A hundred thousand open brackets would exhaust the stack of a parser that recursed without a
    // limit. The reader has to stop at its nesting limit and say so once.
    readContentFile("deep.json", std::string(100000, '['), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("nested more than"), std::string::npos)
        << problems[0].message;
}

// The first frame waits only for the files its symbol needs; the rest comes later, and nothing
// ever sees the library half loaded.
std::vector<std::string> sortedProblems(const std::vector<ContentProblem>& problems) {
    std::vector<std::string> out;
    for (const ContentProblem& p : problems) out.push_back(p.format());
    // Sorting lets the problems of a load in two steps be compared with those of a whole load,
    // which may find them in another order.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LibraryLoadFirst, LoadsWhatTheRootNeedsThenTheRestBeforeAnythingLooksItUp) {
    ContentDir dir;
    // Path order is not the order of need: the root's parts lie in a later file.
    dir.write("symbols/a_later.json", R"({ "symbols": { "Later": { "frames": 2 } } })");
    dir.write("symbols/b_root.json",
              R"({ "symbols": { "Root": { "layers": [ { "symbol": "Part" } ] } } })");
    dir.write("symbols/c_parts.json", R"({ "symbols": {
      "Part": { "layers": [ { "symbol": "Leaf" } ] },
      "Leaf": { "layers": [ { "art": [ { "circle": [0, 0, 4], "fill": "#fc0" } ] } ] } } })");
    std::vector<ContentProblem> problems;
    // Starting at Root, the loader has to follow Part into the third file and Leaf within it. The
    // first file holds nothing Root needs and stays unread, so the library is not whole.
    Library lib = Library::loadFirst(dir.path(), "Root", problems);
    ASSERT_TRUE(problems.empty()) << formatProblems(problems);
    EXPECT_FALSE(lib.whole());
    EXPECT_NE(lib.find("Leaf"), nullptr);
    EXPECT_FALSE(lib.whole()) << "the root's own lookups need nothing more";

    // The rest is read only now: what the file holds by then is what the library gets.
    dir.write("symbols/a_later.json",
              R"({ "symbols": { "Later": { "frames": 2 }, "Latest": { "frames": 3 } } })");
    // This call only starts the work. `restLoaded` then has to be polled to take in the result,
    // and with false it returns at once instead of waiting.
    lib.loadRest();
    for (int polls = 0; !lib.restLoaded(problems, false); ++polls) {
        // Each poll sleeps at least 100 microseconds, so the limit allows ten seconds or more
        // before the test gives up.
        ASSERT_LT(polls, 100000) << "the rest was never parsed";
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_TRUE(problems.empty()) << formatProblems(problems);
    ASSERT_NE(lib.find("Latest"), nullptr);
    EXPECT_EQ(lib.symbol("Latest").frameCount, 3);
    // Latest counts here although it was not in the file when `loadFirst` ran. The five are Root,
    // Part, Leaf, Later and Latest.
    EXPECT_EQ(lib.symbols().size(), 5u);

    // A lookup of a symbol still unread takes the rest in first, without a call to load it.
    std::vector<ContentProblem> none;
    Library looked = Library::loadFirst(dir.path(), "Root", none);
    ASSERT_FALSE(looked.whole());
    // The lookup itself loads the rest and waits for it, so a caller cannot mistake a symbol that
    // is still unread for one that does not exist.
    EXPECT_EQ(looked.symbol("Later").frameCount, 2);
    EXPECT_TRUE(looked.whole());
    EXPECT_EQ(looked.find("Nowhere"), nullptr);
    // Once the library is whole this is true straight away and adds no problems, so it does no
    // harm to poll after a lookup has already finished the load.
    EXPECT_TRUE(looked.restLoaded(none, false));
    EXPECT_TRUE(none.empty()) << formatProblems(none);

    // A file expected to hold all the root needs that holds only part of it, or none: the rest
    // is found as without the expectation.
    for (const char* expected : {"b_root.json", "c_parts.json", "nowhere.json", "../b_root.json"}) {
        // The expected file is only a hint. These hold Root without its parts, the parts without
        // Root, or nothing usable, and each time Leaf must be found while the unrelated file stays
        // unread.
        std::vector<ContentProblem> found;
        Library first = Library::loadFirst(dir.path(), "Root", found, expected);
        ASSERT_TRUE(found.empty()) << expected << "\n" << formatProblems(found);
        EXPECT_FALSE(first.whole()) << expected;
        EXPECT_NE(first.find("Leaf"), nullptr) << expected;
        EXPECT_FALSE(first.whole()) << expected;
    }
    // One that holds it all is the only file read first; a broken file beside it still stops
    // the rest's load with a whole load's problem.
    ContentDir together;
    together.write("symbols/first.json", R"({ "symbols": {
      "Root": { "layers": [ { "symbol": "Part" } ] }, "Part": {} } })");
    // This file comes before first.json in name order, so the empty problem list after `loadFirst`
    // shows that it was not opened on the way.
    together.write("symbols/a_broken.json", R"({ "symbols": { "Other": } })");
    std::vector<ContentProblem> whole, found;
    Library::load(together.path(), whole);
    ASSERT_EQ(whole.size(), 1u);
    Library first = Library::loadFirst(together.path(), "Root", found, "first.json");
    EXPECT_TRUE(found.empty()) << formatProblems(found);
    EXPECT_FALSE(first.whole());
    // With true the call waits for the rest, so one call is enough. It returns true even though
    // the rest has a problem: the result means finished, not free of errors.
    EXPECT_TRUE(first.restLoaded(found, true));
    EXPECT_EQ(sortedProblems(found), sortedProblems(whole));
}

// Whether found at once or with the rest, the problems are those of a whole load.
TEST(LibraryLoadFirst, ReportsWhatAWholeLoadReports) {
    const char* root = R"({ "symbols": { "Root": { "layers": [ { "symbol": "Part" } ] } } })";
    const char* part = R"({ "symbols": { "Part": {} } })";
    const char* other = R"({ "symbols": { "Other": {} } })";
    // Each case fills the same three files. `atOnce` tells whether the mistake lies in what Root
    // needs, in which case `loadFirst` has to report it itself.
    struct Case {
        const char* what;
        const char* root;   // symbols/b_root.json
        const char* parts;  // symbols/c_parts.json, where the root's part lives
        const char* other;  // symbols/a_other.json, which the root does not need
        bool atOnce;        // a problem of what the root needs: found before anything is built
    };
    // A symbol defined nowhere can be called missing only after every file has been read. That
    // case therefore also gives the unneeded file a mistake, which must be reported together with
    // it.
    for (const Case c : {
             Case{"a syntax error in a file the root does not need", root, part,
                  R"({ "symbols": { "Other": } })", false},
             Case{"an unknown symbol placed by one the root does not need", root, part,
                  R"({ "symbols": { "Other": { "layers": [ { "symbol": "Parr" } ] } } })", false},
             Case{"a cycle through the root's part", root,
                  R"({ "symbols": { "Part": { "layers": [ { "symbol": "Root" } ] } } })", other,
                  true},
             Case{"the root's part placing a symbol defined nowhere", root,
                  R"({ "symbols": { "Part": { "layers": [ { "symbol": "Gone" } ] } } })",
                  R"({ "symbols": { "Other": { "colour": 1 } } })", true},
             Case{"a bad field in the root's own file",
                  R"({ "symbols": { "Root": { "layers": [ { "symbol": "Part" } ],
                                              "frames": "two" } } })",
                  part, other, true},
         }) {
        ContentDir dir;
        dir.write("symbols/b_root.json", c.root);
        dir.write("symbols/c_parts.json", c.parts);
        dir.write("symbols/a_other.json", c.other);
        std::vector<ContentProblem> whole;
        // The whole load sets the standard, so no messages are written out here. It must find
        // something, or the comparisons below would pass on two empty lists.
        Library::load(dir.path(), whole);
        ASSERT_FALSE(whole.empty()) << c.what;

        // Also with the root's file expected to hold all it needs.
        for (const char* expected : {"", "b_root.json"}) {
            std::vector<ContentProblem> problems;
            Library lib = Library::loadFirst(dir.path(), "Root", problems, expected);
            if (c.atOnce) {
                // When something Root needs is wrong, the loader reads all the rest at once, so
                // the full list is there before anything is built.
                EXPECT_TRUE(lib.whole()) << c.what;
            } else {
                // Nothing Root needs is wrong here, so the first step stays silent and the mistake
                // waits in the unread file.
                EXPECT_TRUE(problems.empty()) << c.what << "\n" << formatProblems(problems);
                // A lookup may not build from a library that turns out to have problems: it stops
                // with the first of them, file and line.
                try {
                    // Other is not among the symbols read so far, so this lookup has to take in
                    // the rest and meets its problem there.
                    lib.find("Other");
                    ADD_FAILURE() << c.what << ": the lookup went on";
                } catch (const ContentFault& fault) {
                    // The fault carries the first problem just as a whole load formats it, with
                    // file and line.
                    EXPECT_NE(fault.message.find(whole.front().format()), std::string::npos)
                        << c.what << "\n"
                        << fault.message;
                }
                // The library above has already spent its rest on the lookup that threw. A second
                // one takes the other route, waiting in `restLoaded`, which puts the problems into
                // the list.
                Library polled = Library::loadFirst(dir.path(), "Root", problems, expected);
                EXPECT_TRUE(polled.restLoaded(problems, true)) << c.what;
            }
            // Both routes arrive here with the list filled, by `loadFirst` or by `restLoaded`. It
            // has to match the whole load exactly, so a problem reported twice or lost between the
            // two steps would show.
            EXPECT_EQ(sortedProblems(problems), sortedProblems(whole)) << c.what << " " << expected;
        }
    }
}
}  // namespace
}  // namespace engine
