// The Header port's defaults: what services().port<Header>() gives while no subsystem installed one.
#include "client/ports/Header.h"

#include "client/Services.h"

namespace client {

void Header::updateHeroButton() { reportMissing("headerManager:heroButton"); }
// Reports the same name as updateHeroButton, so the name alone does not tell which of the two was
// called; the hero id is dropped.
void Header::changeHeroAvatar(const std::string&) { reportMissing("headerManager:heroButton"); }
void Header::changeBonusesItemsCounter(int) { reportMissing("headerManager:bonusesItemsButton"); }
void Header::showHideRightMapButtons(bool) { reportMissing("headerManager:showHideRightMapButtons"); }
void Header::mapAnimateRightButtons(bool) { reportMissing("headerManager:mapAnimateRightButtons"); }
void Header::showRightButtons() { reportMissing("headerManager.rightButtonsGroup"); }
// Shares its reported name with changeBonusesItemsCounter, though that one takes a delta and this
// one a total; neither keeps the number, so a count passed here is not there for a later override.
void Header::setBonusesItemsCounter(double) { reportMissing("headerManager:bonusesItemsButton"); }
void Header::updateGodsHelpButton() { reportMissing("headerManager:updateGodsHelpButton"); }
void Header::createAllianceHelpProcessButton() { reportMissing("headerManager:createAllianceHelpProcessButton"); }
void Header::updateAllianceHelpProcessButton() { reportMissing("headerManager:updateAllianceHelpProcessButton"); }

}  // namespace client
