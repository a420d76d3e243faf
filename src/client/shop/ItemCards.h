#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/shop/ItemDivClass.h"
#include "client/shop/ShopRules.h"
#include "client/uikit/ScrollView.h"

namespace client::shop {

// What every item screen shares: the card of a catalog item, the gold check before a purchase, the
// request, the touch rule of a control inside a list and the time left of a running bonus.

// The card options of catalog item `id`: its picture (none when its id would leave the folder), its
// name and description in the current language and the owned count.
ItemDivClass::Options cardOptions(Category category, const std::string& id);

// The gold check: the out-of-gold popup when the gold held is below `goldPrice`, else the gold
// question (when the player asked for it) and then `spend`.
void spendGold(const nlohmann::json& goldPrice, std::function<void()> spend);

// A card control's listener inside `scroll`: a finger that moves more than 10 units hands the touch
// to the list; the end of the touch plays the click and runs `action`.
TouchCallback listTap(engine::Handle<ScrollView>* scroll, std::function<void()> action);

// The seconds left of the running bonus of bonus item `id` (process "10"), when it runs.
std::optional<double> runningBonusLeft(const std::string& id);

// The catalog of a category in DATA (null when absent) and the player's store (null when absent).
const nlohmann::json& catalogOf(Category category);
const nlohmann::json& storeOf(Category category);

}  // namespace client::shop
