/*
 * Builds the list of symbols, instance paths, frame labels and frame counts that the content check
 * compares with the loaded library. Three steps append to one vector in turn: the shell's names,
 * the kit's, then those of each row in the station table. Rows of that table also feed the shell's
 * part, so a new station changes what is expected of the host and the level select too.
 */
#include "game/app/content_expectations.h"

#include <algorithm>
#include <string>

#include "game/app/main_menu.h"
#include "game/app/stations.h"
#include "game/scenes/kit/kit_expectations.h"

namespace game {

namespace {

std::vector<std::string> strings(std::initializer_list<std::string_view> names) {
    std::vector<std::string> out;
    for (std::string_view name : names) out.emplace_back(name);
    return out;
}

// Arguments left out stay empty or zero, so an entry can name a symbol alone, or a symbol with
// just a frame count.
engine::ContentExpectation expect(std::string_view symbol, std::vector<std::string> instancePaths,
                                  std::vector<std::string> labels = {}, int minFrames = 0) {
    return {.symbol = std::string(symbol),
            .instancePaths = std::move(instancePaths),
            .labels = std::move(labels),
            .minFrames = minFrames};
}

}  // namespace

void addShellExpectations(std::vector<engine::ContentExpectation>& expectations) {
    // The host needs a frame for every station, so a row placed beyond kHostFrameCount raises the
    // minimum: with a count of 20 and a station on frame 22, it would be 22.
    int lastFrame = kHostFrameCount;
    for (const Station& station : stations()) lastFrame = std::max(lastFrame, station.hostFrame);
    expectations.push_back(expect("Main", {}, {}, 2));
    expectations.push_back(
        expect("MainMenu",
               strings({"exitPop/yes", "exitPop/no", "ratePop/rate", "ratePop/later",
                        "ratePop/close", "xmlAd/image", "xmlAd/close", "xmlAd2/image",
                        "xmlAd2/close", "parentsGate/close"}),
               strings({"LevelScreen", "none"}), lastFrame));
    expectations.push_back(expect(
        "TitleScreen", strings({"btnStart", "rateButton", "mcForParents", "forParentsPop/linkTerms",
                                "forParentsPop/close", "forParentsPop/gateSwitch", "baby"})));
    expectations.push_back(expect("GateSwitch", {}, {}, 2));
    std::vector<std::string> level =
        strings({"moreApps", "music_button", "XMLButton/butImage", "INGPop/imageAd",
                 "INGPop/downloadB", "INGPop/close"});
    for (const Station& station : stations()) {
        // A station without a card of its own must already have its button in the strip, as
        // "mcLevelSelectChar/Spa" for the label "Spa". One with a card is left out here, and its
        // card symbol is expected below instead.
        if (station.card.empty())
            level.push_back("mcLevelSelectChar/" + std::string(station.label));
    }
    expectations.push_back(expect("LevelSelect", std::move(level)));
    expectations.push_back(expect("BannerAdIngame", {"image"}));
    // A card a station brings, for a strip whose content lacks it.
    for (const Station& station : stations()) {
        if (!station.card.empty()) expectations.push_back(expect(station.card, {}));
    }
    // The grown-ups' check: its numbers, the places of the digits tapped, the keypad.
    std::vector<std::string> gate;
    for (int i = 1; i <= kGateNumbers; ++i)
        gate.push_back("parentsGate/number_" + std::to_string(i));
    for (int i = 1; i <= kGateDigits; ++i) gate.push_back("parentsGate/slot_" + std::to_string(i));
    for (int digit = 0; digit <= 9; ++digit)
        gate.push_back("parentsGate/key_" + std::to_string(digit));
    // A second entry for the host, which adds paths and leaves the frame minimum to the first.
    expectations.push_back(expect("MainMenu", std::move(gate)));
    // Both ends count, hence the + 1: numbers 3 to 9 would need 7 frames.
    expectations.push_back(expect("GateNumber", {}, {}, kGateLastNumber - kGateFirstNumber + 1));
    expectations.push_back(expect("GateSlot", {}, {}, 2));
    // The music button's two faces: sound on, sound off.
    expectations.push_back(expect("MusicButton", {}, {}, 2));
}

void addStationExpectations(std::vector<engine::ContentExpectation>& expectations) {
    for (const Station& station : stations()) {
        // The controls every station carries, then what its kit row and its own code look up.
        expectations.push_back(
            expect(station.symbol, {std::string(backControlOf(station)), "music_button"}));
        // Both the salon row and the station's own function are optional, so each is tested before
        // use.
        if (station.salon) expectations.push_back(salonExpectation(station.symbol, *station.salon));
        if (station.expectations) station.expectations(expectations);
    }
}

std::vector<engine::ContentExpectation> gameContentExpectations() {
    std::vector<engine::ContentExpectation> expectations;
    addShellExpectations(expectations);
    addKitExpectations(expectations);
    addStationExpectations(expectations);
    return expectations;
}

}  // namespace game
