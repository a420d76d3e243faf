#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

class AnswerContext;

// The answers on items: buyItem, addItem, buyItemByLoyalty, useItem and
// allianceUpdateItemCountResponse. They settle the player's stores first, then tell the open screens
// through ports/ShopTopics.h.
void registerItemAnswers(const AnswerContext& answers);

// The item-use functions, by their fixed names ("chestsUseFunction", "resourcesPacksUseFunction",
// "bonusesItemsUseFunction", "temporaryChestsUseFunction"): false, and reported, for any other name.
// `answers` reaches the answers another folder owns (a crystal taken off its slot).
bool callItemUseFunction(const std::string& name, const nlohmann::json& result, const AnswerContext* answers);

}  // namespace client
