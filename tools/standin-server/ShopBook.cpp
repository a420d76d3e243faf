// The account's items: the four stores in the login, buying for gold, using resource packs, chests
// and bonus items (a timed bonus runs until its end, asked for or queued), and speeding a construction
// up by an item, with the answers the client expects.
// Part of TownBook: the same accounts, resources and running constructions.
#include "JsonValues.h"
#include "StandinAnswers.h"
#include "TownBook.h"

#include <algorithm>
#include <chrono>

namespace standin {

namespace {

using nlohmann::json;

std::string text(const json& value) { return StandinAnswers::idText(value); }

constexpr const char* kStores[] = {"accelerators", "chests", "resourcesPacks", "bonusesItems"};

bool isStore(const std::string& name) {
    return std::find_if(std::begin(kStores), std::end(kStores), [&](const char* store) { return name == store; }) !=
           std::end(kStores);
}

double held(const json& stores, const std::string& type, const std::string& id) {
    return number(at(at(at(stores, type), id), "count"));
}

long seconds(TownBook::Clock::duration span) {
    return std::max<long>(0, static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(span).count()));
}

long wallSeconds() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// A running bonus as the client keeps it in bonusesInProgress.
json bonusRecord(const std::string& id, TownBook::Clock::time_point startedAt, TownBook::Clock::time_point endsAt,
                 TownBook::Clock::time_point now) {
    const long wall = wallSeconds(), left = seconds(endsAt - now);
    return {{"giveBonusObjectId", id}, {"bonusStartTime", wall - seconds(now - startedAt)},
            {"endTime", wall + left}, {"remainingTime", left}};
}

}  // namespace

void TownBook::fillShop(Town& town, bool made, json& data) {
    if (made || !town.items.is_object()) {
        town.items = json::object();
        for (const char* store : kStores) {
            // The stock's items, beside what the login already holds (the king's name and picture items).
            town.items[store] = at(data, store).is_object() ? at(data, store) : json::object();
            if (const json& start = at(shopStock, store); start.is_object()) town.items[store].update(start);
        }
    }
    for (const char* store : kStores) data[store] = town.items[store];
    // The alliance's shop and talants, and the loyalty, as the login fixture first gave them.
    json& alliance = data["alliance"];
    if (!alliance.is_object()) return;
    if (!town.allianceShop.is_object()) {
        town.allianceShop = at(alliance, "shop").is_object() ? alliance["shop"] : json::object();
        town.talants = number(at(alliance, "talants"));
        town.loyalty = number(at(at(at(data, "counters"), "loyalty"), "count"));
    }
    alliance["shop"] = town.allianceShop;
    alliance["talants"] = town.talants;
    data["counters"]["loyalty"]["count"] = town.loyalty;
}

// {itemId, itemType, count}: loyalty buys one piece out of the alliance's stock; talants buy one
// piece into it. The loyalty's change reaches the client as the counter event, as on the server.
std::optional<json> TownBook::buyForAlliance(Town& town, const std::string& route, const json& request, Clock::time_point) {
    const std::string type = text(at(request, "itemType")), id = text(at(request, "itemId"));
    const json& item = at(at(gameData, type), id);
    if (!isStore(type) || !item.is_object() || number(at(item, "allianceShopAvailableFlag")) != 1 ||
        !town.allianceShop.is_object())
        return std::nullopt;
    json& stock = town.allianceShop[type][id];
    const double stocked = number(at(stock, "count"));
    if (route == "buyItemByTalants") {
        const double price = number(at(item, "talantsPrice"));
        if (price > town.talants) return std::nullopt;
        town.talants -= price;
        stock = {{"categoryName", type}, {"itemId", id}, {"count", stocked + 1}};
        return json{{"f", "allianceUpdateItemCountResponse"},
                    {"p", json::array({{{"updateAlianceItem", stock}, {"talants", town.talants}}})}};
    }
    const double price = number(at(item, "loyaltyPrice"));
    if (stocked < 1 || price > town.loyalty) return std::nullopt;
    town.loyalty -= price;
    stock = {{"categoryName", type}, {"itemId", id}, {"count", stocked - 1}};
    json& owned = town.items[type][id];
    owned = {{"count", number(at(owned, "count")) + 1}};
    town.events.push_back({{"functionName", "updateUserCountersResponse"}, {"data", {{"loyalty", -price}}}});
    return json{{"f", "buyItemByLoyalty"},
                {"p", {{"itemType", type}, {"itemId", id}, {"item", owned}, {"updateAlianceItem", stock}}}};
}

void TownBook::fillBonuses(Town& town, Clock::time_point now, json& data) {
    json& running = data["bonusesInProgress"];
    if (!running.is_object()) running = json::object();
    for (const auto& [id, bonus] : town.timedBonuses)
        if (bonus.endsAt > now) running[id] = bonusRecord(id, bonus.startedAt, bonus.endsAt, now);
}

json TownBook::startBonus(Town& town, const std::string& id, json& result, Clock::time_point now) {
    const json& item = at(at(gameData, "bonusesItems"), id);
    // A bonus of the same kind that still runs gives way to the new one.
    for (auto running = town.timedBonuses.begin(); running != town.timedBonuses.end(); ++running) {
        const json& other = at(at(gameData, "bonusesItems"), running->first);
        if (number(at(other, "bonusType")) == number(at(item, "bonusType")) && running->second.endsAt > now) {
            result["removeBonusItemId"] = running->first;
            town.timedBonuses.erase(running);
            break;
        }
    }
    const auto endsAt = now + std::chrono::seconds(static_cast<long>(number(at(at(item, "data"), "endTime"))));
    town.timedBonuses[id] = Town::Bonus{now, endsAt};
    return bonusRecord(id, now, endsAt, now);
}

// {typeOfProgress: "10", func: "checkEndOfBonus", bonusId}
std::optional<json> TownBook::bonusEnded(Town& town, const json& request, Clock::time_point now) {
    const std::string id = text(at(request, "bonusId"));
    auto running = town.timedBonuses.find(id);
    if (running == town.timedBonuses.end() || running->second.endsAt > now) return std::nullopt;
    town.timedBonuses.erase(running);
    return json{{"f", "checkEndOfBonusResponse"}, {"p", {{"id", id}}}};
}

void TownBook::endedBonusEntries(Town& town, Clock::time_point now, json& entries) {
    for (auto running = town.timedBonuses.begin(); running != town.timedBonuses.end();) {
        if (running->second.endsAt > now) {
            ++running;
            continue;
        }
        entries.push_back({{"functionName", "checkEndOfBonusResponse"}, {"data", {{"id", running->first}}}});
        running = town.timedBonuses.erase(running);
    }
}

// {itemId, itemType, count}: gold for the catalog price; the answer names the new record.
std::optional<json> TownBook::buyItem(Town& town, const std::string&, const json& request, Clock::time_point) {
    const std::string type = text(at(request, "itemType")), id = text(at(request, "itemId"));
    const json& item = at(at(gameData, type), id);
    if (!isStore(type) || !item.is_object() || number(at(item, "shopAvailableFlag")) != 1) return std::nullopt;
    const double count = std::max(1.0, number(at(request, "count")));
    const double price = number(at(item, "goldPrice")) * count;
    json& gold = town.resources["6"]["value"];
    if (number(gold) < price) return std::nullopt;
    gold = number(gold) - price;
    json& owned = town.items[type][id];
    owned = {{"count", number(at(owned, "count")) + count}};
    return json{{"f", "buyItem"}, {"p", {{"itemType", type}, {"itemId", id}, {"count", count}, {"item", owned}}}};
}

bool TownBook::spend(Town& town, const std::string& type, const std::string& id) {
    const json& item = at(at(gameData, type), id);
    if (!isStore(type) || !item.is_object()) return false;
    json& store = town.items[type];
    if (held(town.items, type, id) > 0) {
        const double left = held(town.items, type, id) - 1;
        if (left <= 0)
            store.erase(id);
        else
            store[id]["count"] = left;
        return true;
    }
    json& gold = town.resources["6"]["value"];
    if (number(gold) < number(at(item, "goldPrice"))) return false;
    gold = number(gold) - number(at(item, "goldPrice"));
    return true;
}

bool TownBook::spendItem(const std::string& userId, const std::string& itemType, const std::string& itemId) {
    if (!enabled) return false;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    return found != towns.end() && spend(found->second, itemType, itemId);
}

// {itemId, itemType, count?, additionalData?}: one held piece, or the gold price; the effect the
// client books from the result.
std::optional<json> TownBook::useItem(Town& town, const std::string&, const json& request, Clock::time_point now) {
    const std::string type = text(at(request, "itemType")), id = text(at(request, "itemId"));
    const json& item = at(at(gameData, type), id);
    // Items the popups use (teleports, executions) answer from their fixture file.
    if (type == "accelerators" || !isStore(type) || !item.is_object()) return std::nullopt;
    if (!spend(town, type, id)) return std::nullopt;
    json result = {{"itemId", id}};
    if (type == "resourcesPacks") {
        json& resource = town.resources[text(at(item, "resourceId"))];
        resource["value"] = number(at(resource, "value")) + number(at(item, "value"));
    } else if (type == "chests") {
        result["chestId"] = id;
        result["items"] = json::array();
        for (const auto& [key, entry] : at(at(item, "filling"), "2").items()) {
            const std::string kind = text(at(at(entry, "data"), "itemType")), objectId = text(at(entry, "objectId"));
            if (!isStore(kind)) continue;
            json& owned = town.items[kind][objectId];
            owned = {{"count", number(at(owned, "count")) + number(at(entry, "count"))}};
            result["items"].push_back({{"itemType", kind}, {"itemId", objectId}, {"count", at(entry, "count")}, {"item", owned}});
        }
        // A crystal chest gives one crystal of the first level, a different stone each time.
        const json& crystals = at(gameData, "crystals");
        if (number(at(item, "chestType")) == 3 && crystals.is_object() && !crystals.empty()) {
            auto stone = crystals.begin();
            std::advance(stone, town.nextCrystalId % static_cast<long>(crystals.size()));
            const std::string key = std::to_string(town.nextCrystalId++);
            json crystal = {{"id", key}, {"crystalId", text(at(stone.value(), "id"))}, {"levelId", 1}, {"wear", 0}, {"slotId", 0}};
            town.crystals[key] = crystal;
            result["crystals"] = json::array({crystal});
        }
    } else if (const double bonusType = number(at(item, "bonusType")); bonusType == 3 || bonusType == 4) {
        result["bonusInProgress"] = startBonus(town, id, result, now);
    }
    return json{{"f", "useItem"}, {"p", {{"itemData", {{"itemId", id}, {"itemType", type}}}, {"result", result}}}};
}

// A construction sped up by item `acceleratorId` (held, else bought): its time shrinks by the
// item's value; the rest re-times it, or the construction ends.
std::optional<json> TownBook::accelerateByItem(Town& town, const json& request, Clock::time_point now) {
    const std::string itemId = text(at(request, "acceleratorId"));
    const std::string id = text(at(request, "userBuildingId"));
    const json& item = at(at(gameData, "accelerators"), itemId);
    auto running = town.endsAt.find(id);
    if (!item.is_object() || number(at(item, "type")) != 1 || running == town.endsAt.end()) return std::nullopt;
    int paid = 1;
    if (held(town.items, "accelerators", itemId) > 0) {
        town.items["accelerators"][itemId]["count"] = held(town.items, "accelerators", itemId) - 1;
    } else {
        json& gold = town.resources["6"]["value"];
        if (number(gold) < number(at(item, "goldPrice"))) return std::nullopt;
        gold = number(gold) - number(at(item, "goldPrice"));
        paid = 2;
    }
    const long left = std::chrono::duration_cast<std::chrono::seconds>(running->second - now).count() -
                      static_cast<long>(number(at(item, "value")));
    if (left <= 0)
        return json{{"f", "endProgress"},
                    {"p", {{"func", "buildUpgradeBuildingResponse"}, {"params", finish(town, id)},
                           {"acceleratorId", itemId}, {"doAccelerate", paid}}}};
    running->second = now + std::chrono::seconds(left);
    town.buildings[id]["endBuiltClient"] = left;
    return json{{"f", "restartProgress"},
                {"p", {{"typeOfProgress", "1"}, {"params", {{"id", id}, {"value", left}}},
                       {"acceleratorId", itemId}, {"doAccelerate", paid}}}};
}

}  // namespace standin
