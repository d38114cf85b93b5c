// The baby's skin tones in the whole game: a tap on the title's baby shows the next tone with a
// "Pop" and stores it, the stored tone comes back on the next run, anything else stored gives
// the first tone, and the chosen tone is the one every station draws.

#include "game/app/skin_tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/headless/driver.h"
#include "engine/device/store.h"
#include "game/app/headless_game.h"
#include "game/app/main_menu.h"
#include "game/app/stations.h"
#include "temp_folder.h"

namespace game::test {
namespace {

class SkinTones : public ::testing::Test {
  protected:
    // Makes the game on the test's store folder; boot() takes it past the splash to the title.
    void make() {
        engine::Settings settings;
        settings.set("store.dir", storeDir.path().string());
        game = std::make_unique<HeadlessGame>(
            HeadlessGameDef{.contentDir = PELLORIA_CONTENT_DIR, .settings = std::move(settings)});
    }
    void boot() {
        game->boot();
        game->skipSplash();
        ASSERT_NE(MainMenu::singleton, nullptr);
        game->audio().takeStarted();
    }
    void store(const engine::StoreValue& value) {
        ASSERT_FALSE(
            game->devices().store().write(kFamilyStore, {{std::string(kSkinToneKey), value}}));
    }
    std::optional<engine::StoreValue> stored() {
        const engine::StoreData data = game->devices().store().read(kFamilyStore);
        auto it = data.find(kSkinToneKey);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    bool popped() {
        for (const auto& s : game->audio().takeStarted())
            if (s.asset == "Pop") return true;
        return false;
    }
    int shown() { return shownSkinTone(game->context()); }
    void tapBaby() { game->driver().click("TitleScreen/baby"); }

    engine::test::TempFolder storeDir;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SkinTones, ATapOnTheTitlesBabyShowsTheNextToneWithAPopAndStoresIt) {
    make();
    boot();
    const int count = static_cast<int>(game->library().palette(kSkinPalette)->tones.size());
    ASSERT_GE(count, 5);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(stored()) << "nothing is stored before the child chooses";
    for (int tap = 1; tap <= count; ++tap) {
        SCOPED_TRACE(tap);
        tapBaby();
        EXPECT_TRUE(popped());
        EXPECT_EQ(shown(), tap % count) << "the last tone wraps round to the first";
        EXPECT_EQ(stored(), engine::StoreValue(static_cast<double>(tap % count)));
    }
    EXPECT_EQ(MainMenu::singleton->currentFrame(), kTitleFrame) << "the baby opens nothing";
    tapBaby();
    const nlohmann::json state = MainMenu::singleton->automationState();
    EXPECT_EQ(state["skinTone"], 1);
    EXPECT_EQ(state["skinToneName"], game->library().palette(kSkinPalette)->tones[1].name);
}

TEST_F(SkinTones, TheChoiceSurvivesARestart) {
    make();
    boot();
    tapBaby();
    tapBaby();
    game.reset();
    make();
    boot();
    EXPECT_EQ(shown(), 2);
    tapBaby();
    EXPECT_EQ(shown(), 3) << "and the next tap goes on from it";
}

TEST_F(SkinTones, AnythingButAStoredToneGivesTheFirstTone) {
    struct Case {
        const char* what;
        engine::StoreValue value;
        int expected;
    };
    const Case cases[] = {
        {"a tone", 3.0, 3},
        {"a text", std::string("deep"), 0},
        {"a number text", std::string("2"), 0},
        {"below the first", -1.0, 0},
        {"between two tones", 2.5, 0},
        {"one past the last", 5.0, 0},
        {"far past the last", 1e300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make();
        store(c.value);
        boot();
        EXPECT_EQ(shown(), c.expected);
        game.reset();
    }
    make();
    std::ofstream(storeDir / (std::string(kFamilyStore) + ".json")) << "{\"skinTone\": 4,";
    boot();
    EXPECT_EQ(shown(), 0) << "a store cut short";
}

// A point of the baby's skin on each screen, in design units, away from the light, the cheeks
// and what lies on the skin at the start (mud, plasters, hair).
struct SkinPoint {
    std::string_view label;  // a station, or "" for the title
    int x, y;
};
constexpr SkinPoint kSkinPoints[] = {
    {"", 218, 490},       {"Cleaning", 642, 298}, {"Spa", 674, 210},     {"Hair", 650, 290},
    {"Makeup", 602, 450}, {"Nails", 650, 410},    {"Dressup", 594, 370},
};

struct Rgb {
    double r, g, b;
};
Rgb rgbOf(engine::Argb c) {
    return {static_cast<double>((c >> 16) & 0xFF), static_cast<double>((c >> 8) & 0xFF),
            static_cast<double>(c & 0xFF)};
}
// How far `p` lies from the line from `a` to `b` in colour space: the skin is drawn in gradients
// between a tone's light, base and shadow.
double distanceToSegment(Rgb p, Rgb a, Rgb b) {
    const Rgb ab{b.r - a.r, b.g - a.g, b.b - a.b}, ap{p.r - a.r, p.g - a.g, p.b - a.b};
    const double length = ab.r * ab.r + ab.g * ab.g + ab.b * ab.b;
    const double t =
        length == 0 ? 0 : std::clamp((ab.r * ap.r + ab.g * ap.g + ab.b * ap.b) / length, 0.0, 1.0);
    const Rgb d{ap.r - t * ab.r, ap.g - t * ab.g, ap.b - t * ab.b};
    return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b);
}
double distanceToTone(engine::Argb pixel, const engine::PaletteDef& palette, std::size_t tone) {
    const std::vector<engine::Argb>& c = palette.tones[tone].colors;  // light, base, shadow first
    const Rgb p = rgbOf(pixel);
    return std::min(distanceToSegment(p, rgbOf(c[0]), rgbOf(c[1])),
                    distanceToSegment(p, rgbOf(c[1]), rgbOf(c[2])));
}

TEST_F(SkinTones, TheChosenToneIsTheOneTheTitleAndEveryStationDraw) {
    make();
    boot();
    const engine::PaletteDef& palette = *game->library().palette(kSkinPalette);
    ASSERT_EQ(palette.entries[0], "light");
    ASSERT_EQ(palette.entries[2], "shadow");
    ASSERT_EQ(std::size(kSkinPoints), stations().size() + 1);
    for (int tone : {0, 2, 4}) {
        while (shown() != tone) tapBaby();
        for (const SkinPoint& point : kSkinPoints) {
            SCOPED_TRACE(::testing::Message() << "tone " << tone << ", screen \"" << point.label
                                              << "\" at " << point.x << ", " << point.y);
            if (!point.label.empty()) {
                MainMenu::singleton->showScene(point.label);
                game->driver().advanceSeconds(0.5);
            }
            const engine::Image screen = game->screen().captureScreen();
            ASSERT_FALSE(screen.pixels.empty());
            const engine::Argb pixel = screen.at(point.x, point.y);
            std::size_t nearest = 0;
            for (std::size_t t = 1; t < palette.tones.size(); ++t) {
                if (distanceToTone(pixel, palette, t) < distanceToTone(pixel, palette, nearest))
                    nearest = t;
            }
            EXPECT_EQ(nearest, static_cast<std::size_t>(tone)) << std::hex << pixel;
            EXPECT_LT(distanceToTone(pixel, palette, static_cast<std::size_t>(tone)), 12.0)
                << std::hex << pixel;
        }
        MainMenu::singleton->showScene(kTitleFrame);
        game->driver().advanceSeconds(0.5);
    }
}

}  // namespace
}  // namespace game::test
