#include "client/popups/ProfileAnswers.h"

#include <nlohmann/json.hpp>

#include "client/ports/AllianceTopics.h"
#include "client/link/AnswerContext.h"
#include "client/popups/PopupClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"

namespace client {

namespace {

using nlohmann::json;

// {"userId": 8, "login": "Соседка", "hero": {"heroId": "3"}, "castle": {"X": 13, "Y": 14},
//  "alliance": {"inAllianceFlag": 1, "tag": "СЕВ"}, "farm": {…}, "counters": {"power": {"count": 15230}, …}}
// Each answer opens a window of its own, also over one that is open.
void getUserProfileResponse(const AnswerContext&, json& p) { UserPowerMenuClass::create(&p); }

}  // namespace

void registerPopupAnswers(const AnswerContext& answers) {
    answers.add("getUserProfileResponse", getUserProfileResponse);
}

}  // namespace client
