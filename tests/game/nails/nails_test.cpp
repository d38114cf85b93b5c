// The Nails station through the scene host with the real content: the three preparation steps
// with their zones, buttons and hints; choosing a nail, categories, forms, colours, patterns,
// rings and bracelets, sparkle and clear; applying to all five or one; the photo and the
// congratulation.

#include <cstdlib>
#include <filesystem>

#include "nails_game.h"

namespace game::test {
namespace {

TEST_F(NailsGame, Walkthrough) {
    const char* env = std::getenv("PELLORIA_SCREENSHOT_OUT");
    std::filesystem::path dir = env ? env : std::filesystem::temp_directory_path() / "pelloria-nails-shots";
    std::filesystem::create_directories(dir);
    auto shoot = [&](const std::string& name) { ASSERT_TRUE(game->screenshot((dir / (name + ".png")).string())); };
    shoot("nails_start");
    driver().click(button(1));
    toolOver(zone("alpha", 1, 3));
    ticks(20);
    shoot("nails_soak");
    ASSERT_NO_FATAL_FAILURE(playStep(1));
    ASSERT_NO_FATAL_FAILURE(playStep(2));
    ASSERT_NO_FATAL_FAILURE(playStep(3));
    seconds(1);
    shoot("nails_hand");
    chooseNail(3);
    openCategory(3);
    clickItem("color_1");
    paintStroke(-0.1);
    clickItem("color_2");
    paintStroke(0.15);
    openCategory(4);
    clickItem("pat_2");
    shoot("nails_finger");
    driver().click("Nail/applyBut");
    seconds(1);
    chooseNail(2);
    openCategory(2);
    clickItem("acc_1");
    openCategory(5);
    clickItem("bratara_3");
    driver().click("Nail/buttons/sparkleBut");
    driver().click("Nail/doneBut");
    seconds(1);
    shoot("nails_decorated");
}

}  // namespace
}  // namespace game::test
