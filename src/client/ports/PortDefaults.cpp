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
void Navigation::toCastleFromMap() { reportMissing("bottomMenuManager:toCastleFromMap"); }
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

void Popups::showPopup(const nlohmann::json&, PopupActions) { reportMissing("PopupClass"); }
void Popups::openPopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                       std::function<void()>) {
    reportMissing("PopupClass(" + stencil + ")");
}

void Tutorial::checkLoginUnique(nlohmann::json&) { reportMissing("TM:checkLoginUnique"); }

void GoldStore::show() { reportMissing("PM:show"); }

bool WorldMap::shown() { return false; }
void WorldMap::goToCell(std::optional<double>, std::optional<double>) { reportMissing("map:goToCell"); }
std::optional<int> WorldMap::allCellsByCoordinat(const std::string&) {
    reportMissing("map.allCellsByCoordinat");
    return std::nullopt;
}
void WorldMap::closeCellInfoPopup(int) { reportMissing("map:closeCellInfoPopup"); }

}  // namespace client
