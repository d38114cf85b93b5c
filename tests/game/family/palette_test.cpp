// Palettes: the colours the art is drawn in, swapped for another tone's while it is rasterised;
// only the artwork drawn in them is drawn again, and a broken palette is reported like any other
// content mistake.

#include <gtest/gtest.h>

#include "content_dir.h"
#include "engine/content/library.h"
#include "engine/render/surface.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

using testing::ContentDir;
using testing::formatProblems;

// "Skin" fills a square with the palette's "base" at half alpha and strokes nothing; "Sky" is
// drawn in a colour of no palette.
const char* kContent = R"({
  "palettes": {
    "skin": {
      "entries": ["base", "shadow"],
      "tones": [
        { "name": "light", "colors": ["#ffdcc4", "#f2b995"] },
        { "name": "deep", "colors": ["#7e4f33", "#5f3823"] }
      ]
    }
  },
  "symbols": {
    "Skin": { "layers": [ { "art": [ { "rect": [0, 0, 10, 10], "fill": "#ffdcc480" } ] } ] },
    "Cheek": { "layers": [ { "art": [ { "circle": [0, 0, 5],
      "fill": { "radial": [0, 0, 5], "stops": [[0, "#ffffff"], [1, "#f2b995"]] } } ] } ] },
    "Sky": { "layers": [ { "art": [ { "rect": [0, 0, 10, 10], "fill": "#6cc4ff" } ] } ] }
  }
}
)";

// Takes the symbol's first artwork, and at() throws if there is none. The result refers into the
// library, so the library must outlive it.
const ArtworkDef& artOf(const Library& lib, std::string_view symbol) {
    return lib.symbol(symbol).artworks.at(0);
}

// Half-transparent art: each channel within the rounding of premultiplied alpha.
void expectHalfOf(std::uint32_t straight, std::uint32_t rgb) {
    // The colour is packed with alpha in the top byte, then red, green and blue. The fill's alpha
    // 80 in hex is 128, about half.
    EXPECT_NEAR(static_cast<int>(straight >> 24), 0x80, 1) << "the art's own alpha is kept";
    // Storing a channel multiplied by alpha loses precision. Green 220 at alpha 128 becomes 110.4,
    // is stored as 110 and comes back as about 219, so an exact comparison would fail.
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((straight >> shift) & 0xFF),
                    static_cast<int>((rgb >> shift) & 0xFF), 2)
            << std::hex << straight << " for " << rgb;
    }
}

TEST(Palette, OnlyArtDrawnInItsColoursIsSwappedAndDrawnAgain) {
    ContentDir dir;
    dir.write("symbols/skin.json", kContent);
    std::vector<ContentProblem> problems;
    Library lib = Library::load(dir.path(), problems);
    ASSERT_TRUE(problems.empty()) << formatProblems(problems);
    ASSERT_NE(lib.palette("skin"), nullptr);
    EXPECT_EQ(lib.palette("skin")->tones.at(1).name, "deep");
    // The fill carries an alpha of its own, "#ffdcc480", while the palette lists the opaque
    // "#ffdcc4". It still has to be recognised as a palette colour.
    EXPECT_NE(artOf(lib, "Skin").swap, nullptr);
    EXPECT_NE(artOf(lib, "Cheek").swap, nullptr);  // through a gradient stop
    EXPECT_EQ(artOf(lib, "Sky").swap, nullptr);

    TextureCache cache;
    // Asking the cache for the artwork is what draws it or finds it again, so calls that ignore
    // the returned colour still matter for the counts below. The cache holds premultiplied pixels,
    // hence the conversion before comparing.
    auto centre = [&](std::string_view symbol) {
        const Surface& s = cache.artwork(artOf(lib, symbol), 1, 1).raster().surface;
        return unpremultiply(s.pixel(s.width() / 2, s.height() / 2));
    };
    expectHalfOf(centre("Skin"), 0xFFDCC4);
    centre("Sky");
    // Taken once both artworks are in the cache, so any later miss means something was drawn
    // again. Cheek is never requested and plays no part in the counts.
    const std::uint64_t misses = cache.stats().misses;

    // Tones are numbered from 0, so 1 is "deep" and the base colour turns from FFDCC4 into 7E4F33.
    ASSERT_TRUE(lib.showPaletteTone("skin", 1));
    EXPECT_EQ(lib.paletteTone("skin"), 1);
    expectHalfOf(centre("Skin"), 0x7E4F33);
    centre("Sky");
    // Both symbols were requested again, but Sky has no swap and must come from the cache, which
    // leaves one new miss for Skin.
    EXPECT_EQ(cache.stats().misses, misses + 1) << "only the skin is drawn again";
    EXPECT_EQ(cache.stats().entries, 2u) << "redrawn in place, not beside the old raster";

    // The same tone again changes nothing; a tone or palette that does not exist neither.
    EXPECT_TRUE(lib.showPaletteTone("skin", 1));
    // The palette has tones 0 and 1, so 2 is the first number past the end.
    EXPECT_FALSE(lib.showPaletteTone("skin", 2));
    EXPECT_FALSE(lib.showPaletteTone("skin", -1));
    EXPECT_FALSE(lib.showPaletteTone("hair", 0));
    // Drawn after the refused calls, to show that none of them made the cached raster out of date.
    centre("Skin");
    EXPECT_EQ(cache.stats().misses, misses + 1);

    ASSERT_TRUE(lib.showPaletteTone("skin", 0));
    expectHalfOf(centre("Skin"), 0xFFDCC4);  // back to the colours the art is drawn in
}

TEST(Palette, EachMistakeIsReportedWithItsField) {
    struct Case {
        const char* what;
        const char* palette;  // the value of "palettes"
        // The path of the field at fault, with list positions counted from 0: tones[1] is the
        // second tone.
        const char* field;
        // A fragment that must occur somewhere in the message, so the wording around it may change
        // freely.
        const char* message;
    };
    // Each entry is broken in one way. For the two equal entries the colours differ only in letter
    // case, which shows that they are compared as colours and not as text.
    const Case cases[] = {
        {"a tone short of a colour",
         R"({ "skin": { "entries": ["base", "shadow"], "tones": [
              { "name": "light", "colors": ["#ffdcc4", "#f2b995"] },
              { "name": "deep", "colors": ["#7e4f33"] } ] } })",
         "palettes.skin.tones[1].colors", "expected 2 colours"},
        {"a see-through colour",
         R"({ "skin": { "entries": ["base"], "tones": [
              { "name": "light", "colors": ["#ffdcc480"] } ] } })",
         "palettes.skin.tones[0].colors[0]", "opaque"},
        {"two entries the art cannot tell apart",
         R"({ "skin": { "entries": ["base", "shadow"], "tones": [
              { "name": "light", "colors": ["#ffdcc4", "#FFDCC4"] } ] } })",
         "palettes.skin.tones[0].colors[1]", "the same colour as entry \"base\""},
        {"an entry given twice",
         R"({ "skin": { "entries": ["base", "base"], "tones": [
              { "name": "light", "colors": ["#ffdcc4", "#f2b995"] } ] } })",
         "palettes.skin.entries[1]", "given twice"},
        {"no tones", R"({ "skin": { "entries": ["base"], "tones": [] } })", "palettes.skin.tones",
         "not empty"},
        {"a tone without a name",
         R"({ "skin": { "entries": ["base"], "tones": [ { "colors": ["#ffdcc4"] } ] } })",
         "palettes.skin.tones[0]", "needs a \"name\""},
        {"a bad colour",
         R"({ "skin": { "entries": ["base"], "tones": [ { "name": "a", "colors": ["peach"] } ] } })",
         "palettes.skin.tones[0].colors[0]", "bad colour"},
        {"a misspelt field", R"({ "skin": { "entries": ["base"], "tone": [] } })",
         "palettes.skin.tone", "did you mean \"tones\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case keeps one broken palette from being loaded along with the
        // next.
        ContentDir dir;
        // The case's palette is set beside a well-formed symbol, so the palette is the only thing
        // wrong in the file.
        dir.write("symbols/skin.json",
                  std::string("{ \"palettes\": ") + c.palette +
                      ",\n  \"symbols\": { \"Dot\": { \"layers\": [ { \"art\": [ { \"circle\": "
                      "[0, 0, 5], \"fill\": \"#ffdcc4\" } ] } ] } } }");
        std::vector<ContentProblem> problems;
        Library lib = Library::load(dir.path(), problems);
        // Fatal, because the first problem is read right after it and an empty list has none.
        ASSERT_FALSE(problems.empty());
        // Only the first problem is checked, so one mistake may lead to further reports without
        // failing the case.
        const ContentProblem& p = problems[0];
        EXPECT_EQ(p.field, c.field) << formatProblems(problems);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << formatProblems(problems);
        // A refused palette can't be looked up at all, so callers get null and not a half-filled
        // palette.
        EXPECT_EQ(lib.palette("skin"), nullptr) << "a broken palette is not shown";
    }
}

TEST(Palette, APaletteDefinedInTwoFilesIsReported) {
    ContentDir dir;
    dir.write("symbols/a.json", kContent);
    // This second palette is valid by itself and its file adds no symbols, so the repeated name is
    // the only possible complaint.
    dir.write("symbols/b.json", R"({ "palettes": { "skin": { "entries": ["base"], "tones": [
        { "name": "light", "colors": ["#ffdcc4"] } ] } }, "symbols": {} })");
    std::vector<ContentProblem> problems;
    // The returned library is dropped, since this test looks only at the reported problems.
    Library::load(dir.path(), problems);
    ASSERT_EQ(problems.size(), 1u) << formatProblems(problems);
    EXPECT_EQ(problems[0].field, "palettes.skin");
    // The expected text stops before the file name, so the check does not depend on the test
    // folder's path.
    EXPECT_NE(problems[0].message.find("palette defined twice; first in"), std::string::npos);
}

}  // namespace
}  // namespace engine
