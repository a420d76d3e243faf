/*
 * Connects three server answers by name to small forwarding functions: the two chest answers go to
 * the Navigation port while a bottom menu manager exists, and the rating answer goes straight to
 * the user object of the context.
 */
#include "client/hud/ChestAnswers.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"

namespace client {

namespace {

using nlohmann::json;

// {"type": "commonChest", "restartTimerTime": 5}
void checkTemporaryChestResponse(const AnswerContext&, json& p) {
    // A chest answer that arrives while there is no bottom menu manager is dropped, so no
    // countdown restarts for it.
    if (bottomMenuManager) services().port<Navigation>().checkTemporaryChestResponse(p);
}

// {"type": "commonChest", "temporaryChest": {"endTime": 200, "currentTime": 100}, "items": [...]}
void getTemporaryChestPrizeResponse(const AnswerContext&, json& p) {
    if (bottomMenuManager) services().port<Navigation>().getTemporaryChestPrizeResponse(p);
}

// {"power": {"place": 3}, "kills": {"place": 9}}
void getUserRatingResponse(const AnswerContext& c, json& p) { c.user().updateRatings(p); }

}  // namespace

void registerHudAnswers(const AnswerContext& answers) {
    answers.add("checkTemporaryChestResponse", checkTemporaryChestResponse);
    answers.add("getTemporaryChestPrizeResponse", getTemporaryChestPrizeResponse);
    answers.add("getUserRatingResponse", getUserRatingResponse);
}

}  // namespace client
