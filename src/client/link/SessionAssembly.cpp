#include "client/link/SessionAssembly.h"

#include <stdexcept>

#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"

namespace client {

namespace {
nlohmann::json fieldOrNull(const nlohmann::json& reply, const char* name) {
    auto found = reply.find(name);
    return found == reply.end() ? nlohmann::json() : *found;
}
}  // namespace

void assembleSession(NetworkClass& link, nlohmann::json& reply) {
    Shell& shell = *services().shell;
    if (!shell.getGlobalData(reply)) {
        link.reloginAfterEmptyGameData();
        return;
    }
    link.acceptedLogin();
    shell.updateFromServer(reply);

    UserClass* user = link.user();
    if (!user) throw std::runtime_error("login answer without a player record");
    nlohmann::json session = {{"userId", fieldOrNull(reply, "userId")},
                              {"verifyHash", fieldOrNull(reply, "verifyHash")},
                              {"login", fieldOrNull(reply, "login")},
                              {"autoConfigData", fieldOrNull(reply, "autoConfigData")}};
    // The player's state is large: it moves into the record rather than being copied.
    if (auto data = reply.find("data"); data != reply.end()) session["data"] = std::move(*data);
    if (!user->authorization(session)) throw std::runtime_error("the player record could not be filled");

    const SessionSteps& steps = services().sessionSteps;
    for (SessionStep step : {SessionStep::makeLayers, SessionStep::makeTutorial, SessionStep::makeMusic,
                             SessionStep::makeToasts, SessionStep::makeLocalNotifications,
                             SessionStep::makeProcessPanel, SessionStep::makeTown, SessionStep::makeHeader,
                             SessionStep::makeGoldButton, SessionStep::makeGoldStore, SessionStep::makeBottomMenu,
                             SessionStep::createAllianceHelpProcessButton, SessionStep::setBonusItemsCounter})
        steps.run(step);

    link.socketConnection();
    shell.removeStartScreen();
    steps.run(SessionStep::startTutorial);
}

}  // namespace client
