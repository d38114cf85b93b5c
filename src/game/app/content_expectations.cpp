#include "game/app/content_expectations.h"

#include <string>

#include "game/app/level_select.h"
#include "game/app/main_menu.h"
#include "game/scenes/hair.h"
#include "game/scenes/kit/kit_expectations.h"
#include "game/scenes/kit/salon_rows.h"
#include "game/scenes/makeup.h"
#include "game/scenes/spa.h"

namespace game {

namespace {

std::vector<std::string> strings(std::initializer_list<std::string_view> names) {
    std::vector<std::string> out;
    for (std::string_view name : names) out.emplace_back(name);
    return out;
}

engine::ContentExpectation expect(std::string_view symbol, std::vector<std::string> instancePaths,
                                  std::vector<std::string> labels = {}, int minFrames = 0) {
    return {.symbol = std::string(symbol),
            .instancePaths = std::move(instancePaths),
            .labels = std::move(labels),
            .minFrames = minFrames};
}

}  // namespace

void addShellExpectations(std::vector<engine::ContentExpectation>& expectations) {
    expectations.push_back(expect("Main", {}, {}, 2));
    expectations.push_back(expect(
        "MainMenu",
        strings({"exitPop/yes", "exitPop/no", "ratePop/rate", "ratePop/later", "ratePop/close",
                 "xmlAd/image", "xmlAd/close", "xmlAd2/image", "xmlAd2/close"}),
        strings({"LevelScreen", "Cleaning", "Spa", "Hair", "Makeup", "Nails", "Dressup", "none"}),
        static_cast<int>(kHostFrames.size())));
    expectations.push_back(
        expect("TitleScreen", strings({"btnStart", "rateButton", "mcForParents",
                                       "forParentsPop/linkTerms", "forParentsPop/close"})));
    std::vector<std::string> level = strings({"moreApps", "music_button", "XMLButton", "INGPop"});
    for (std::string_view station : kStations)
        level.push_back("mcLevelSelectChar/" + std::string(station));
    expectations.push_back(expect("LevelSelect", std::move(level)));
    // The music button's two faces: sound on, sound off.
    expectations.push_back(expect("MusicButton", {}, {}, 2));
    // Every station screen the host builds, with the controls every station carries.
    for (const HostFrame& frame : kHostFrames) {
        if (frame.scene.empty() || frame.scene == "TitleScreen" || frame.scene == "LevelSelect")
            continue;
        const std::string home = frame.scene == "Spa" ? "home" : "mcBackMeniu";
        expectations.push_back(expect(frame.scene, {home, "music_button"}));
    }
}

std::vector<engine::ContentExpectation> gameContentExpectations() {
    std::vector<engine::ContentExpectation> expectations;
    addShellExpectations(expectations);
    addKitExpectations(expectations);
    addHairExpectations(expectations);
    addSpaExpectations(expectations);
    addMakeupExpectations(expectations);
    expectations.push_back(salonExpectation("Makeup", salon_rows::kMakeup));
    return expectations;
}

}  // namespace game
