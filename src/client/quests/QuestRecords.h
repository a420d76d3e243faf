#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

class UserClass;

// The player record's operations on empire quests and rituals: each settles `USER` and reports a
// failure under its own "UserClass:<operation>" label, so the handler calling it goes on.
namespace quests {

// Stores one completed empire quest; a quest not held before counts as one more waiting.
void addQuestToEmpireQuestsArray(UserClass& user, const nlohmann::json& record);
// Credits an empire quest's trophies once: only while its record waits (done 0), which it then
// marks collected. Gives whether anything was credited.
bool getEmpireQuestsTrophies(UserClass& user, const nlohmann::json& answer);
// Credits a ritual's trophies scaled by its quality and deletes its record. Gives whether the
// ritual was held.
bool getDailyAllianceQuestsTrophies(UserClass& user, const nlohmann::json& answer);
// Waiting empire quests plus finished rituals: the bottom bar's quest badge.
double questBadgeCount(const UserClass& user);

}  // namespace quests
}  // namespace client
