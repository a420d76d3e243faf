// The Navigation port's defaults: what services().port<Navigation>() gives while no subsystem installed one.
#include "client/ports/Navigation.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

// Answers calls on the screen registry without opening, closing or changing a screen. The commands
// hand reportMissing a text of `bottomMenuManager:` plus the method's name, and the two opening
// calls add the name of the wanted screen; the JSON arguments are not read. The three lookups give
// nullptr and report nothing. No state is kept here, so a close needs no earlier open.
void Navigation::openMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openMenu(" + name + ")");
}
void Navigation::closeMenu() { reportMissing("bottomMenuManager:closeMenu"); }
void Navigation::openUniqueMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openUniqueMenu(" + name + ")");
}
void Navigation::closeUniqueMenu() { reportMissing("bottomMenuManager:closeUniqueMenu"); }
void Navigation::toCastleFromMap() { reportMissing("bottomMenuManager:toCastleFromMap"); }
// Nullptr is also the ordinary answer while no menu is shown, so callers must test it before they
// call a hook on the result.
ScreenClass* Navigation::shownMenu() { return nullptr; }
ScreenClass* Navigation::shownUniqueMenu() { return nullptr; }
// The name is ignored: whatever menu is asked for, the registry has none.
ScreenClass* Navigation::registeredUniqueMenu(const std::string&) { return nullptr; }
void Navigation::createCasinoCoinObjects() { reportMissing("bottomMenuManager:createCasinoCoinObjects"); }
void Navigation::updateAllianceMenu(const nlohmann::json&) { reportMissing("bottomMenuManager:updateAllianceMenu"); }
void Navigation::toMapFromCastle() { reportMissing("bottomMenuManager:toMapFromCastle"); }
void Navigation::checkTemporaryChestResponse(const nlohmann::json&) {
    reportMissing("bottomMenuManager:checkTemporaryChestResponse");
}
void Navigation::getTemporaryChestPrizeResponse(const nlohmann::json&) {
    reportMissing("bottomMenuManager:getTemporaryChestPrizeResponse");
}
void Navigation::changeCoordinats(const nlohmann::json&) { reportMissing("bottomMenuManager:changeCoordinats"); }
void Navigation::mapShowHideAnimation(bool) { reportMissing("bottomMenuManager:mapShowHideAnimation"); }
void Navigation::updateQuestMenu(const nlohmann::json&) { reportMissing("bottomMenuManager:updateQuestMenu"); }
void Navigation::updateQuestMenuAfterGetTrophies(const nlohmann::json&) {
    reportMissing("bottomMenuManager:updateQuestMenuAfterGetTrophies");
}

}  // namespace client
