// The Shell port's defaults: what services().port<Shell>() gives while no subsystem installed one.
#include "client/ports/Shell.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"

namespace client {

// Answers 0, the value that stands for no game data held.
int Shell::settingsGlobalDataVersion() {
    reportMissing("shell:settingsGlobalDataVersion");
    return 0;
}
std::string Shell::translate(const std::string& key) {
    reportMissing("shell:translate");
    // The caller gets the key back rather than an empty text, so a label shows its key.
    return key;
}
void Shell::tearDown() { reportMissing("shell:tearDown"); }
void Shell::removeLocalNotifications() { reportMissing("shell:removeLocalNotifications"); }
std::optional<double> Shell::startScreenBar() {
    reportMissing("shell:startScreenBar");
    // Looks the same to the caller as a start screen that is already gone.
    return std::nullopt;
}
void Shell::startScreenProgress(int) { reportMissing("shell:startScreenProgress"); }
void Shell::removeStartScreen() { reportMissing("shell:removeStartScreen"); }
// Without the shell's version rule the game data already installed is used.
bool Shell::getGlobalData(nlohmann::json&) {
    // The reply is not read here and DATA stays as it is; a null, an array or an empty object in
    // DATA gives false.
    reportMissing("shell:getGlobalData");
    return DATA.is_object() && !DATA.empty();
}
// Goes through the virtual getGlobalData, so a shell that overrides only that one has its rule
// applied here too; the answer's text is dropped.
bool Shell::getGlobalDataFromAnswer(nlohmann::json& reply, const std::shared_ptr<const std::string>&) {
    return getGlobalData(reply);
}
void Shell::updateFromServer(const nlohmann::json&) { reportMissing("shell:updateFromServer"); }
void Shell::goToWebStore(const std::string&) { reportMissing("shell:goToWebStore"); }
std::unique_ptr<PushConnection> Shell::makePushConnection() {
    // The caller has to check for nullptr before using the connection.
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

}  // namespace client
