// The session steps: their names, and running one that its owner set.
#include "client/ports/SessionSteps.h"

#include <array>
#include <string>

#include "client/Services.h"

namespace client {

// Runs the steps that build up a session and names them for reports. Names are found by the step's
// numeric value, so a new step needs its name at the same position as in the enum; values out of
// range give "unknown".
std::string_view sessionStepName(SessionStep step) {
    static constexpr std::array<std::string_view, static_cast<size_t>(SessionStep::count)> names = {
        "makeLayers",     "makeTutorial", "makeMusic",      "makeToasts",    "makeLocalNotifications",
        "makeProcessPanel", "makeTown",   "makeHeader",     "makeGoldButton", "makeGoldStore",
        "makeBottomMenu", "createAllianceHelpProcessButton", "setBonusItemsCounter", "startTutorial"};
    const auto index = static_cast<size_t>(step);
    return index < names.size() ? names[index] : "unknown";
}
void SessionSteps::run(SessionStep step) const {
    const Step& make = steps_[index(step)];
    // Tested before the call because a step's owner may not have set it yet.
    if (!make) {
        reportMissing("session step " + std::string(sessionStepName(step)));
        return;
    }
    make();
}

}  // namespace client
