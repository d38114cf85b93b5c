#include "game/app/title_screen.h"

#include "game/app/main_menu.h"
#include "game/app/skin_tone.h"

namespace game {

TitleScreen::TitleScreen(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context), forParentsPop_(child("forParentsPop")) {
    stop();
    onClick(child("btnStart"), &TitleScreen::onStart);
    onClick(child("rateButton"), &TitleScreen::onRate);
    onClick(child("mcForParents"), &TitleScreen::onParents);
    onClick(forParentsPop_.child("linkTerms"), &TitleScreen::onLinkTerms);
    onClick(forParentsPop_.child("close"), &TitleScreen::onCloseParents);
    onClick(child("baby"), &TitleScreen::onBaby);
    forParentsPop_.visible = false;
    // On the host's lifetime, so that leaving the title at once does not cancel it.
    if (MainMenu::singleton) MainMenu::singleton->showXMLLater(kShowXmlDelaySeconds);
}

void TitleScreen::onStart() {
    playSound("Click");
    MainMenu::singleton->showScene(kLevelFrame);
}

// The prompt plays its own "Click".
void TitleScreen::onRate() {
    MainMenu::singleton->showRatePopUp();
}

// The next skin tone; the baby on the title and in every station wears it from now on.
void TitleScreen::onBaby() {
    playSound("Pop");
    showNextSkinTone(context());
}

void TitleScreen::onParents() {
    playSound("Click");
    forParentsPop_.visible = true;
}

void TitleScreen::onLinkTerms() {
    playSound("Click");
    context().openLink(context().settings().privacyUrl());
}

void TitleScreen::onCloseParents() {
    playSound("Click");
    forParentsPop_.visible = false;
}

}  // namespace game
