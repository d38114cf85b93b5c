#include "game/app/title_screen.h"

#include "game/app/main_menu.h"
#include "game/app/skin_tone.h"

namespace game {

TitleScreen::TitleScreen(const engine::ClipInit& init, GameContext& context)
    : Scene(init, context),
      forParentsPop_(child("forParentsPop")),
      gateSwitch_(forParentsPop_.child<engine::Clip>("gateSwitch")) {
    stop();
    onClick(child("btnStart"), &TitleScreen::onStart);
    onClick(child("rateButton"), &TitleScreen::onRate);
    onClick(child("mcForParents"), &TitleScreen::onParents);
    onClick(forParentsPop_.child("linkTerms"), &TitleScreen::onLinkTerms);
    onClick(forParentsPop_.child("close"), &TitleScreen::onCloseParents);
    onClick(child("baby"), &TitleScreen::onBaby);
    onClick(gateSwitch_, &TitleScreen::onGateSwitch);
    showGateSwitch();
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

// On at once; off only through the check itself, so that a child cannot switch it off.
void TitleScreen::onGateSwitch() {
    playSound("Click");
    MainMenu* host = MainMenu::singleton;
    if (!host) return;
    if (!host->parentsGate().enabled()) {
        host->parentsGate().turnOn();
        showGateSwitch();
        return;
    }
    host->parentsGate().askToTurnOff(scope().token(), [this] { showGateSwitch(); });
}

void TitleScreen::showGateSwitch() {
    const MainMenu* host = MainMenu::singleton;
    gateSwitch_.gotoAndStop(host && host->parentsGate().enabled() ? 2 : 1);
}

}  // namespace game
