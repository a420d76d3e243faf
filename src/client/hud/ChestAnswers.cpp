#include "client/hud/ChestAnswers.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/player/UserClass.h"

namespace client {

void registerHudAnswers(AnswerTable& responses) {
    using nlohmann::json;
    // {"type": "commonChest", "restartTimerTime": 5}
    responses.add("checkTemporaryChestResponse", [](json& p) {
        if (bottomMenuManager) services().navigation->checkTemporaryChestResponse(p);
    });
    // {"type": "commonChest", "temporaryChest": {"endTime": 200, "currentTime": 100}, "items": [...]}
    responses.add("getTemporaryChestPrizeResponse", [](json& p) {
        if (bottomMenuManager) services().navigation->getTemporaryChestPrizeResponse(p);
    });
    // {"power": {"place": 3}, "kills": {"place": 9}}
    responses.add("getUserRatingResponse", [](json& p) {
        if (USER) USER->updateRatings(p);
    });
}

}  // namespace client
