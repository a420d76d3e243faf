#include "client/link/SessionAssembly.h"

#include <stdexcept>

#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"

namespace client {

namespace {
void makeIfPresent(const std::function<void()>& builder) {
    if (builder) builder();
}

nlohmann::json fieldOrNull(const nlohmann::json& reply, const char* name) {
    auto found = reply.find(name);
    return found == reply.end() ? nlohmann::json() : *found;
}
}  // namespace

void assembleSession(NetworkClass& link, nlohmann::json& reply) {
    SessionPorts& ports = link.ports();
    // Without the shell's version rule the game data already installed is used.
    const nlohmann::json* installed = ports.data ? ports.data() : nullptr;
    const bool hasData = ports.getGlobalData ? ports.getGlobalData(reply) : installed && !installed->empty();
    if (!hasData) {
        link.reloginAfterEmptyGameData();
        return;
    }
    link.acceptedLogin();
    if (ports.updateFromServer) ports.updateFromServer(reply);

    UserClass* user = link.user();
    if (!user) throw std::runtime_error("login answer without a player record");
    nlohmann::json session = {{"userId", fieldOrNull(reply, "userId")},
                              {"verifyHash", fieldOrNull(reply, "verifyHash")},
                              {"login", fieldOrNull(reply, "login")},
                              {"autoConfigData", fieldOrNull(reply, "autoConfigData")}};
    // The player's state is large: it moves into the record rather than being copied.
    if (auto data = reply.find("data"); data != reply.end()) session["data"] = std::move(*data);
    if (!user->authorization(session)) throw std::runtime_error("the player record could not be filled");

    const SessionBuilders& steps = link.sessionBuilders;
    makeIfPresent(steps.makeLayers);
    makeIfPresent(steps.makeTutorial);
    makeIfPresent(steps.makeMusic);
    makeIfPresent(steps.makeToasts);
    makeIfPresent(steps.makeLocalNotifications);
    makeIfPresent(steps.makeProcessPanel);
    makeIfPresent(steps.makeTown);
    makeIfPresent(steps.makeHeader);
    makeIfPresent(steps.makeGoldButton);
    makeIfPresent(steps.makeGoldStore);
    makeIfPresent(steps.makeBottomMenu);
    makeIfPresent(steps.createAllianceHelpProcessButton);
    makeIfPresent(steps.setBonusItemsCounter);

    link.socketConnection();
    if (ports.removeStartScreen) ports.removeStartScreen();
    makeIfPresent(steps.startTutorial);
}

}  // namespace client
