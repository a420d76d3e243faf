// The ports' stand-ins: what a caller gets while the owning subsystem does not exist.
#include "client/Services.h"

namespace client {

void Navigation::openMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openMenu(" + name + ")");
}
void Navigation::closeMenu() { reportMissing("bottomMenuManager:closeMenu"); }
void Navigation::openUniqueMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openUniqueMenu(" + name + ")");
}
void Navigation::closeUniqueMenu() { reportMissing("bottomMenuManager:closeUniqueMenu"); }
ScreenClass* Navigation::shownMenu() { return nullptr; }
ScreenClass* Navigation::shownUniqueMenu() { return nullptr; }

void ProcessPanel::updateValues() { reportMissing("progressTimersMenu:updateValues"); }
nlohmann::json ProcessPanel::progressRow(const std::string&, const std::string&) {
    reportMissing("progressTimersMenu.progresses");
    return nullptr;
}
std::string ProcessPanel::addToMinorProgresses(const std::string&, const std::string&,
                                               const std::shared_ptr<ProgressBarClass>&) {
    reportMissing("progressTimersMenu:addToMinorProgresses");
    return {};
}

void Sound::playSound(const std::string& name) { reportMissing("musicManager:playSound(" + name + ")"); }

void Sound::startMarchAlarm() { reportMissing("musicManager:startMarchAlarm"); }

void Popups::showPopup(const nlohmann::json&, PopupActions) { reportMissing("PopupClass"); }
void Popups::openPopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                       std::function<void()>) {
    reportMissing("PopupClass(" + stencil + ")");
}

void Tutorial::checkLoginUnique(nlohmann::json&) { reportMissing("TM:checkLoginUnique"); }

void Navigation::createCasinoCoinObjects() { reportMissing("bottomMenuManager:createCasinoCoinObjects"); }
void Navigation::updateAllianceMenu(const nlohmann::json&) { reportMissing("bottomMenuManager:updateAllianceMenu"); }
void Navigation::toMapFromCastle() { reportMissing("bottomMenuManager:toMapFromCastle"); }
void ProcessPanel::createProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:createProgress"); }
void ProcessPanel::removeProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:removeProgress"); }
void ProcessPanel::updateProgressBarValue(const nlohmann::json&) {
    reportMissing("progressTimersMenu:updateProgressBarValue");
}
void Toasts::create(const nlohmann::json&) { reportMissing("NManager"); }
void LocalNotifications::add(const nlohmann::json&) { reportMissing("localNotificationManager"); }
void Header::updateHeroButton() { reportMissing("headerManager:heroButton"); }
void Header::changeHeroAvatar(const std::string&) { reportMissing("headerManager:heroButton"); }
void Header::changeBonusesItemsCounter(int) { reportMissing("headerManager:bonusesItemsButton"); }

}  // namespace client
