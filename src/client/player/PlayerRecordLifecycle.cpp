// The shell's hooks for making and removing the player record (declared with the shell's session reach).
#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ShellSession.h"

namespace client {

void makePlayerRecord(int delayMs) {
    if (!networkManager) throw std::runtime_error("there is no server link to log in through");
    nlohmann::json options = nlohmann::json::object();
    if (delayMs > 0) options["performWithDelay"] = delayMs;
    USER = UserClass::create(*networkManager, options);
}

// The tear-down's step for the record: its clock and its login's push connection stop with it.
void removePlayerRecord() {
    if (USER && USER->isPresent()) USER->remove();
    USER.reset();
}

}  // namespace client
