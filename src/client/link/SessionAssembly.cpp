#include "client/link/SessionAssembly.h"

#include <stdexcept>

#include <fmt/core.h>

#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

namespace {
nlohmann::json fieldOrNull(const nlohmann::json& reply, const char* name) {
    auto found = reply.find(name);
    return found == reply.end() ? nlohmann::json() : *found;
}
}  // namespace

void assembleSession(NetworkClass& link, nlohmann::json& reply) {
    Shell& shell = services().port<Shell>();
    if (!shell.getGlobalDataFromAnswer(reply, link.loginAnswerText())) {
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
    // A record that could not be filled has reported why; the login goes on with the next step.
    if (user->authorization(session))
        engine::Log::info("logged in as {}", engine::records::idText(user->userId));

    const SessionSteps& steps = services().sessionSteps;
    // Steps that only make an object go on past a failure (the object is then absent); the steps
    // that use the objects made before them stop the login when they fail.
    for (SessionStep step : {SessionStep::makeLayers, SessionStep::makeTutorial, SessionStep::makeMusic,
                             SessionStep::makeToasts, SessionStep::makeLocalNotifications,
                             SessionStep::makeProcessPanel, SessionStep::makeTown, SessionStep::makeHeader,
                             SessionStep::makeGoldButton, SessionStep::makeGoldStore, SessionStep::makeBottomMenu}) {
        try {
            steps.run(step);
        } catch (const std::exception& failure) {
            reportError("NetworkClass.responses[\"authorization\"]",
                        fmt::format("{} failed: {}", sessionStepName(step), failure.what()));
        }
    }
    for (SessionStep step : {SessionStep::createAllianceHelpProcessButton, SessionStep::setBonusItemsCounter})
        steps.run(step);

    link.socketConnection();
    shell.removeStartScreen();
    steps.run(SessionStep::startTutorial);
}

}  // namespace client
