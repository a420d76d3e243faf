#include "client/player/PlayerSession.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"

namespace client {

void PlayerSession::makePlayerRecord(int delayMs) {
    if (!networkManager) throw std::runtime_error("there is no server link to log in through");
    nlohmann::json options = nlohmann::json::object();
    if (delayMs > 0) options["performWithDelay"] = delayMs;
    USER = UserClass::create(*networkManager, options);
}

void PlayerSession::removePlayerRecord() {
    if (USER && USER->isPresent()) USER->remove();
    USER.reset();
}

}  // namespace client
