#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

class AnswerTable;
class NetworkClass;

// The answers on items: buyItem, addItem, buyItemByLoyalty, useItem and
// allianceUpdateItemCountResponse. They settle the player's stores first, then tell the open screens
// through ports/ShopTopics.h.
void registerItemAnswers(AnswerTable& responses, NetworkClass& link);

// The item-use functions, by their fixed names ("chestsUseFunction", "resourcesPacksUseFunction",
// "bonusesItemsUseFunction", "temporaryChestsUseFunction"): false, and reported, for any other name.
// `responses` reaches the answers another folder owns (a crystal taken off its slot).
bool callItemUseFunction(const std::string& name, const nlohmann::json& result, const AnswerTable* responses);

}  // namespace client
