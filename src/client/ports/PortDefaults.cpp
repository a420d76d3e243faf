// The ports' stand-ins: what a caller gets while the owning subsystem does not exist.
#include "client/Globals.h"
#include "client/Services.h"

#include <nlohmann/json.hpp>

namespace client {

// Gives the client's ports a base behaviour that needs no subsystem: commands mostly just hand
// reportMissing a label, and queries return a neutral value such as nullptr, nullopt, 0 or an
// empty string. The session steps differ, as SessionSteps::run calls the step stored for it and
// uses sessionStepName to report one that is not set. Shell::getGlobalData differs too, since its
// result depends on the global DATA. Some labels are shared by several methods, so a label alone
// does not always tell which call was made.
void Navigation::openMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openMenu(" + name + ")");
}
void Navigation::closeMenu() { reportMissing("bottomMenuManager:closeMenu"); }
void Navigation::openUniqueMenu(const std::string& name, const nlohmann::json&) {
    reportMissing("bottomMenuManager:openUniqueMenu(" + name + ")");
}
void Navigation::closeUniqueMenu() { reportMissing("bottomMenuManager:closeUniqueMenu"); }
void Navigation::toCastleFromMap() { reportMissing("bottomMenuManager:toCastleFromMap"); }
// Silent, unlike the commands above: having no shown menu is an ordinary state that callers must
// test for anyway.
ScreenClass* Navigation::shownMenu() { return nullptr; }
ScreenClass* Navigation::shownUniqueMenu() { return nullptr; }
ScreenClass* Navigation::registeredUniqueMenu(const std::string&) { return nullptr; }

void ProcessPanel::updateValues() { reportMissing("progressTimersMenu:updateValues"); }
// progressRow, holdForSpeedUp and runningProcesses report the same label, because all three ask
// about the panel's rows. Nullopt means no such row, which differs from a row whose values are 0.
std::optional<ProcessRow> ProcessPanel::progressRow(const std::string&, const std::string&) {
    reportMissing("progressTimersMenu.progresses");
    return std::nullopt;
}
// The bar is only borrowed for the call and no reference to it is kept, so its lifetime stays with
// the caller. The empty string is not a key under which the bar can be found later.
std::string ProcessPanel::addToMinorProgresses(const std::string&, const std::string&,
                                               const std::shared_ptr<ProgressBarClass>&) {
    reportMissing("progressTimersMenu:addToMinorProgresses");
    return {};
}

// False is also the answer for a row that is not running or already has a speed-up in flight. No
// mark is set, so `timeoutMs` has no effect.
bool ProcessPanel::holdForSpeedUp(const std::string&, const std::string&, int64_t) {
    reportMissing("progressTimersMenu.progresses");
    return false;
}

// With 0 for any type, a caller that waits for the processes to finish, as the town's quest arrow
// does, is not held up.
int ProcessPanel::runningProcesses(const std::string&) {
    reportMissing("progressTimersMenu.progresses");
    return 0;
}

void Toasts::create(const nlohmann::json&) { reportMissing("NManager:create"); }

void LocalNotifications::add(const nlohmann::json&) { reportMissing("localNotificationManager:add"); }

void Sound::playSound(const std::string& name) { reportMissing("musicManager:playSound(" + name + ")"); }

void Sound::startMarchAlarm() { reportMissing("musicManager:startMarchAlarm"); }
void Sound::changeBackGroundVolume() { reportMissing("musicManager:changeBackGroundVolume"); }

// The actions are destroyed on return without being run, so no button's effect takes place.
void Popups::showPopup(const nlohmann::json&, PopupActions) { reportMissing("PopupClass"); }
// The label carries the stencil and not the title; a plain popup, which has no stencil, is
// reported as `PopupClass()`.
void Popups::openPopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                       std::function<void()>) {
    reportMissing("PopupClass(" + stencil + ")");
}
// `func` is never called, not even with an empty choice, so a caller must not count on an answer
// arriving.
void Popups::openChoicePopup(const std::string&, const std::string& stencil, const nlohmann::json&,
                             std::function<void(const nlohmann::json&)>) {
    reportMissing("PopupClass(" + stencil + ")");
}
void Popups::openFullWindowPopup(const std::string& className, const nlohmann::json&) { reportMissing(className); }
void Popups::openUserPowerMenu(const nlohmann::json*) { reportMissing("UserPowerMenuClass"); }
// Nullptr is the result callers also get after a failure, so one check covers both. `closeFunc`
// and the `dataActions` are dropped without running.
std::shared_ptr<KeptPopup> Popups::openKeptPopup(KeptPopupOptions options) {
    reportMissing("PopupClass:" + options.stencil);
    return nullptr;
}

void Tutorial::checkLoginUnique(nlohmann::json&) { reportMissing("TM:checkLoginUnique"); }
void Tutorial::startNewPhase() { reportMissing("TM:startNewPhase"); }
// Fixed at 0, because setPhase stores nothing: after setPhase(5) this still gives 0.
int Tutorial::phase() { return 0; }
void Tutorial::setPhase(int) { reportMissing("TM.phase"); }
// Both march answers are ignored without a report, so they may arrive at any time, whether or not
// a tutorial is running.
void Tutorial::mapCreateMarchResponse(const nlohmann::json&) {}
void Tutorial::mapCheckMarchEndResponse(const nlohmann::json&) {}

void Navigation::createCasinoCoinObjects() { reportMissing("bottomMenuManager:createCasinoCoinObjects"); }
void Navigation::updateAllianceMenu(const nlohmann::json&) { reportMissing("bottomMenuManager:updateAllianceMenu"); }
void Navigation::toMapFromCastle() { reportMissing("bottomMenuManager:toMapFromCastle"); }
void Navigation::checkTemporaryChestResponse(const nlohmann::json&) {
    reportMissing("bottomMenuManager:checkTemporaryChestResponse");
}
void Navigation::getTemporaryChestPrizeResponse(const nlohmann::json&) {
    reportMissing("bottomMenuManager:getTemporaryChestPrizeResponse");
}
void ProcessPanel::createProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:createProgress"); }
void ProcessPanel::removeProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:removeProgress"); }
void ProcessPanel::updateProgressBarValue(const nlohmann::json&) {
    reportMissing("progressTimersMenu:updateProgressBarValue");
}
void Header::updateHeroButton() { reportMissing("headerManager:heroButton"); }
// Reported under the same label as updateHeroButton, since both concern the hero button; the
// avatar asked for is not in the text.
void Header::changeHeroAvatar(const std::string&) { reportMissing("headerManager:heroButton"); }
void Header::changeBonusesItemsCounter(int) { reportMissing("headerManager:bonusesItemsButton"); }
void Header::showHideRightMapButtons(bool) { reportMissing("headerManager:showHideRightMapButtons"); }
void Header::mapAnimateRightButtons(bool) { reportMissing("headerManager:mapAnimateRightButtons"); }
void Header::showRightButtons() { reportMissing("headerManager.rightButtonsGroup"); }
// Shares its label with changeBonusesItemsCounter, so the report does not tell a set from a
// change, nor give the number.
void Header::setBonusesItemsCounter(double) { reportMissing("headerManager:bonusesItemsButton"); }
void Header::updateGodsHelpButton() { reportMissing("headerManager:updateGodsHelpButton"); }
void Header::createAllianceHelpProcessButton() { reportMissing("headerManager:createAllianceHelpProcessButton"); }
void Header::updateAllianceHelpProcessButton() { reportMissing("headerManager:updateAllianceHelpProcessButton"); }
// Callers must test the result before they use mainMap or close, as both take a reference to the
// map's root and not a pointer.
std::shared_ptr<RootClass> WorldMap::create() {
    reportMissing("MapClass:new");
    return nullptr;
}
// An empty handle, which refers to no group; the root passed in is not looked at.
engine::Handle<engine::Group> WorldMap::mainMap(RootClass&) { return {}; }
void WorldMap::close(RootClass&) { reportMissing("map:close"); }
int Shell::settingsGlobalDataVersion() {
    reportMissing("shell:settingsGlobalDataVersion");
    return 0;
}
// The key comes back as the text, so a label shows its key instead of staying blank.
std::string Shell::translate(const std::string& key) {
    reportMissing("shell:translate");
    return key;
}
void Shell::tearDown() { reportMissing("shell:tearDown"); }
void Shell::removeLocalNotifications() { reportMissing("shell:removeLocalNotifications"); }
// Nullopt says there is no bar at all, which a value of 0 would not.
std::optional<double> Shell::startScreenBar() {
    reportMissing("shell:startScreenBar");
    return std::nullopt;
}
void Shell::startScreenProgress(int) { reportMissing("shell:startScreenProgress"); }
void Shell::removeStartScreen() { reportMissing("shell:removeStartScreen"); }
// Without the shell's version rule the game data already installed is used.
bool Shell::getGlobalData(nlohmann::json&) {
    reportMissing("shell:getGlobalData");
    // The reply is neither read nor changed; only DATA counts. A null or `{}` gives false, while
    // an object with at least one entry gives true.
    return DATA.is_object() && !DATA.empty();
}
// The shared text is ignored and the decision is left to getGlobalData, so the report names that
// method.
bool Shell::getGlobalDataFromAnswer(nlohmann::json& reply, const std::shared_ptr<const std::string>&) {
    return getGlobalData(reply);
}
void Shell::updateFromServer(const nlohmann::json&) { reportMissing("shell:updateFromServer"); }
void Shell::goToWebStore(const std::string&) { reportMissing("shell:goToWebStore"); }
std::unique_ptr<PushConnection> Shell::makePushConnection() {
    reportMissing("shell:makePushConnection");
    return nullptr;
}
RegistrationInfo Shell::registration() {
    reportMissing("shell:registration");
    return {};
}
std::string Shell::deviceToken() {
    reportMissing("shell:deviceToken");
    return {};
}

void Session::makePlayerRecord(int) { reportMissing("session:makePlayerRecord"); }
void Session::removePlayerRecord() { reportMissing("session:removePlayerRecord"); }

std::string_view sessionStepName(SessionStep step) {
    // The position in the list is the step's numeric value, so the names must follow the enum's
    // order. A name too many does not compile, but one too few leaves an empty name at the end.
    static constexpr std::array<std::string_view, static_cast<size_t>(SessionStep::count)> names = {
        "makeLayers",     "makeTutorial", "makeMusic",      "makeToasts",    "makeLocalNotifications",
        "makeProcessPanel", "makeTown",   "makeHeader",     "makeGoldButton", "makeGoldStore",
        "makeBottomMenu", "createAllianceHelpProcessButton", "setBonusItemsCounter", "startTutorial"};
    const auto index = static_cast<size_t>(step);
    // The bound check catches SessionStep::count and values beyond it; a negative value becomes a
    // huge size_t and gives "unknown" as well.
    return index < names.size() ? names[index] : "unknown";
}

void SessionSteps::run(SessionStep step) const {
    // Refers to the stored step instead of copying it, so a step must not replace its own slot
    // while it runs.
    const Step& make = steps_[index(step)];
    // A step that was not set is reported and skipped, and the caller can go on to the next one.
    if (!make) {
        reportMissing("session step " + std::string(sessionStepName(step)));
        return;
    }
    make();
}

void GoldStore::show() { reportMissing("PM:show"); }

void Shop::temporaryChestsUseFunction(const nlohmann::json&) { reportMissing("USER.temporaryChestsUseFunction"); }

// False without a report, so code that asks first leaves out its work on the map.
bool WorldMap::shown() { return false; }
void WorldMap::goToCell(std::optional<double>, std::optional<double>) { reportMissing("map:goToCell"); }
// Nullopt keeps "no such cell" apart from a cell numbered 0.
std::optional<int> WorldMap::allCellsByCoordinat(const std::string&) {
    reportMissing("map.allCellsByCoordinat");
    return std::nullopt;
}
void WorldMap::closeCellInfoPopup(int) { reportMissing("map:closeCellInfoPopup"); }
void WorldMap::changeCastleImage(const nlohmann::json&) {}
void WorldMap::restartMarch(const std::string&) {}

}  // namespace client

namespace client {

void Navigation::changeCoordinats(const nlohmann::json&) { reportMissing("bottomMenuManager:changeCoordinats"); }
void Navigation::mapShowHideAnimation(bool) { reportMissing("bottomMenuManager:mapShowHideAnimation"); }
void Navigation::updateQuestMenu(const nlohmann::json&) { reportMissing("bottomMenuManager:updateQuestMenu"); }
void Navigation::updateQuestMenuAfterGetTrophies(const nlohmann::json&) {
    reportMissing("bottomMenuManager:updateQuestMenuAfterGetTrophies");
}
void ProcessPanel::showHideAnimation(bool) { reportMissing("progressTimersMenu:showHideAnimation"); }
void ProcessPanel::showPanelOpaque() { reportMissing("progressTimersMenu:showPanelOpaque"); }
void ProcessPanel::hideProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:hideProgress"); }
// The label names processAllianceHelp and not this method, so search for that text when tracing a
// report.
void ProcessPanel::showAcceleratorInsteadOfHelp(const nlohmann::json&) {
    reportMissing("progressTimersMenu:processAllianceHelp");
}
void ProcessPanel::switchMarchButton(const std::string&, bool) { reportMissing("progressTimersMenu:goto"); }
void ProcessPanel::changeDescription(const nlohmann::json&) { reportMissing("progressTimersMenu:changeDescription"); }

// Nullptr must be tested before farmGroup is called, which needs a reference to the town's root.
std::shared_ptr<RootClass> Town::create() {
    reportMissing("FarmClass");
    return nullptr;
}
engine::Handle<engine::Group> Town::farmGroup(RootClass&) { return {}; }
void Town::checkBuildingUpdateAnchors() { reportMissing("farmManager:checkBuildingUpdateAnchors"); }
void Town::updateAnchorsForHospital() { reportMissing("farmManager:updateAnchorsForHospital"); }
void Town::takeDrag(const engine::TouchEvent&) { reportMissing("farmManager:touch"); }
void Town::showBuildingQuestsHelperArrow() { reportMissing("farmManager:showBuildingQuestsHelperArrow"); }

}  // namespace client
