// The ProcessPanel port's defaults: what services().port<ProcessPanel>() gives while no subsystem installed one.
#include "client/ports/ProcessPanel.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"

namespace client {

// Behaves as a panel without rows: lookups find nothing, counts are 0, and changes to a row are
// reported and otherwise ignored. Nothing passed to createProgress is kept, so a later progressRow
// for the same type and id still gives nullopt. Callers therefore have to cope with a missing row
// even right after creating it.
void ProcessPanel::updateValues() { reportMissing("progressTimersMenu:updateValues"); }
std::optional<ProcessRow> ProcessPanel::progressRow(const std::string&, const std::string&) {
    reportMissing("progressTimersMenu.progresses");
    return std::nullopt;
}
// Empty because the bar was not kept under any key; the caller remains its owner.
std::string ProcessPanel::addToMinorProgresses(const std::string&, const std::string&,
                                               const std::shared_ptr<ProgressBarClass>&) {
    reportMissing("progressTimersMenu:addToMinorProgresses");
    return {};
}
// Callers must take false as a refusal: no row was marked, so nothing holds back an end check or a
// second speed-up.
bool ProcessPanel::holdForSpeedUp(const std::string&, const std::string&, int64_t) {
    reportMissing("progressTimersMenu.progresses");
    return false;
}
int ProcessPanel::runningProcesses(const std::string&) {
    reportMissing("progressTimersMenu.progresses");
    return 0;
}
void ProcessPanel::createProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:createProgress"); }
void ProcessPanel::removeProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:removeProgress"); }
void ProcessPanel::updateProgressBarValue(const nlohmann::json&) {
    reportMissing("progressTimersMenu:updateProgressBarValue");
}
void ProcessPanel::showHideAnimation(bool) { reportMissing("progressTimersMenu:showHideAnimation"); }
void ProcessPanel::showPanelOpaque() { reportMissing("progressTimersMenu:showPanelOpaque"); }
void ProcessPanel::hideProgress(const nlohmann::json&) { reportMissing("progressTimersMenu:hideProgress"); }
void ProcessPanel::showAcceleratorInsteadOfHelp(const nlohmann::json&) {
    reportMissing("progressTimersMenu:processAllianceHelp");
}
// One label serves both directions, so the report does not show whether the go-to or the speed-up
// button was wanted.
void ProcessPanel::switchMarchButton(const std::string&, bool) { reportMissing("progressTimersMenu:goto"); }
void ProcessPanel::changeDescription(const nlohmann::json&) { reportMissing("progressTimersMenu:changeDescription"); }

}  // namespace client
