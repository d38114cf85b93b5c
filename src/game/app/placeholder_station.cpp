/*
 * Sets up a room with two working controls, one back to the level select and one for sound.
 */
#include "game/app/placeholder_station.h"

#include "game/app/main_menu.h"

namespace game {

PlaceholderStation::PlaceholderStation(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context), musicButton_(child<engine::Clip>("music_button")) {
    stop();
    onPress(child("mcBackMeniu"), &PlaceholderStation::onHome);
    onClick(musicButton_, &PlaceholderStation::onMusic);
    // Frame 1 shows the sound switched on, frame 2 off.
    musicButton_.gotoAndStop(sounds().isSoundPlaying ? 1 : 2);
}

void PlaceholderStation::onHome() {
    playSound("Click");
    MainMenu::singleton->showScene("LevelScreen");
}

void PlaceholderStation::onMusic() {
    sounds().handleGlobalChange(&musicButton_);
}

}  // namespace game
