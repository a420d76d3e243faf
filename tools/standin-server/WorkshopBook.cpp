// The royal workshop and the prison of each account: crafting a cloth from the recipe's materials
// (with silver, or instantly with gold buying what is short), combining four units of a stack into
// one of the next quality, taking a finished cloth apart for a material, a captive's details and
// his release for the reward. Part of TownBook: the same accounts, resources and started work, so a
// crafting runs a few seconds and ends through "checkProgress", "accelerate" or the next queue fetch,
// and a held captive's countdown ends with him in prison at the next queue fetch.
#include "JsonValues.h"
#include "StandinAnswers.h"
#include "TownBook.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {

namespace {

using nlohmann::json;

std::string text(const json& value) { return StandinAnswers::idText(value); }

const json& catalog(const json& gameData, const char* table) { return at(at(gameData, "clothesInfo"), table); }

// The stack ids by quality, highest first (equal qualities by id), as the client takes them.
std::vector<std::string> byQuality(const json& stacks) {
    std::vector<std::string> ids;
    for (const auto& [id, stack] : stacks.items()) ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const double la = number(at(stacks[a], "materialLevel")), lb = number(at(stacks[b], "materialLevel"));
        return la != lb ? la > lb : number(json(a)) < number(json(b));
    });
    return ids;
}

// What a captive wears, told with his details: one cloth in the first slot.
json captiveClothes(const json& captive) {
    if (at(captive, "clothes").is_object() && !at(captive, "clothes").empty()) return at(captive, "clothes");
    return json{{"1", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 1}, {"slotId", "1"}}}};
}

}  // namespace

std::optional<json> TownBook::editClothes(const std::string& userId, const ClothesEdit& edit) {
    if (!enabled) return std::nullopt;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end() || !found->second.workshopMade) return std::nullopt;
    Town& town = found->second;
    return edit(town.clothes, [&town] { return std::to_string(town.nextWorkshopId++); });
}

void TownBook::fillWorkshop(Town& town, json& data) {
    const auto now = Clock::now();
    if (!town.workshopMade) {
        town.clothes = at(data, "clothes").is_object() ? at(data, "clothes") : json::object();
        town.materials = at(data, "clothesMaterials").is_object() ? at(data, "clothesMaterials") : json::object();
        town.prison = at(data, "prison").is_object() ? at(data, "prison") : json::object();
        town.clothesSlotsCount = number(at(data, "clothesSlotsCount"));
        town.heroLevel = std::max(1.0, number(at(at(data, "hero"), "heroLevel")));
        // A held king's countdown ends here too: he is then in prison (status 2), told through the queue.
        for (const auto& [id, captive] : town.prison.items()) {
            if (number(at(captive, "status")) != 1) continue;
            const long seconds = std::max(1L, long(number(at(captive, "remainingTime"))));
            town.started.push_back({"15", id, "captiveId", "updateHeroInPrisonResponse", now + std::chrono::seconds(seconds),
                                    json::object()});
        }
        town.workshopMade = true;
    }
    for (const auto& work : town.started) {
        const long left = std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(work.endsAt - now).count());
        if (work.typeOfProgress == "7" && town.clothes.contains(work.id)) town.clothes[work.id]["remainingTime"] = left;
        if (work.typeOfProgress == "15" && town.prison.contains(work.id)) town.prison[work.id]["remainingTime"] = left;
    }
    data["clothes"] = town.clothes;
    // What the king wears adds its bonuses at its quality to the login's bonuses.
    json& bonuses = data["bonuses"];
    if (!bonuses.is_object()) bonuses = json::object();
    for (const auto& [id, cloth] : town.clothes.items()) {
        if (number(at(cloth, "wear")) != 1) continue;
        const json& level = at(at(at(catalog(gameData, "clothes"), text(at(cloth, "clothId"))), "levels"),
                               text(json(static_cast<long>(number(at(cloth, "clothLevel"))))));
        for (const auto& [key, value] : at(level, "bonuses").items())
            bonuses[key]["value"] = number(at(at(bonuses, key), "value")) + number(value);
    }
    data["clothesMaterials"] = town.materials;
    data["prison"] = town.prison;
}

// {clothId, forGoldFlag}: one crafting at a time, a free cell, the king's level; the materials are
// taken from the highest qualities first, and the most-taken quality (the higher on a tie) is the
// cloth's. Gold buys the silver and the materials that are short, and the crafting ends at once.
std::optional<json> TownBook::startCloth(Town& town, const std::string&, const json& request, Clock::time_point now) {
    const std::string clothId = text(at(request, "clothId"));
    const json& cloth = at(catalog(gameData, "clothes"), clothId);
    if (!cloth.is_object() || busy(town, "7")) return std::nullopt;
    if (static_cast<double>(town.clothes.size()) >= town.clothesSlotsCount) return std::nullopt;
    if (number(at(cloth, "heroLevel")) > town.heroLevel) return std::nullopt;
    const bool forGold = number(at(request, "forGoldFlag")) != 0;

    json used = json::object();
    std::map<long, double> perQuality;
    double goldPrice = number(at(cloth, "goldPrice"));
    for (const auto& [key, entry] : at(cloth, "recipe").items()) {
        double needed = number(at(entry, "count"));
        for (const auto& stackId : byQuality(town.materials)) {
            const json& stack = town.materials[stackId];
            if (needed <= 0) break;
            if (number(at(stack, "materialId")) != number(at(entry, "materialId"))) continue;
            const double taken = std::min(needed, number(at(stack, "count")));
            if (taken <= 0) continue;
            used[stackId] = {{"count", taken}};
            perQuality[long(number(at(stack, "materialLevel")))] += taken;
            needed -= taken;
        }
        if (needed > 0) {
            if (!forGold) return std::nullopt;
            goldPrice += needed * number(at(at(catalog(gameData, "materials"), text(at(entry, "materialId"))), "goldPrice"));
        }
    }
    const double silverPrice = number(at(cloth, "silverPrice"));
    json& silver = town.resources["5"]["value"];
    json& gold = town.resources["6"]["value"];
    const double silverHeld = number(silver);
    if (silverHeld < silverPrice) {
        if (!forGold) return std::nullopt;
        goldPrice += (silverPrice - silverHeld) * number(at(at(at(gameData, "resources"), "5"), "goldEquivalent"));
    }
    goldPrice = forGold ? std::ceil(goldPrice) : 0;
    if (goldPrice > number(gold)) return std::nullopt;
    silver = std::max(0.0, silverHeld - silverPrice);
    gold = number(gold) - goldPrice;
    for (const auto& [stackId, taken] : used.items()) {
        const double left = number(at(town.materials[stackId], "count")) - number(at(taken, "count"));
        if (left <= 0) town.materials.erase(stackId);
        else town.materials[stackId]["count"] = left;
    }

    long quality = 1;
    double most = 0;
    for (const auto& [level, count] : perQuality)
        if (count >= most) quality = level, most = count;
    const std::string id = std::to_string(town.nextWorkshopId++);
    // The recipe's own time, as the recipe window promised it (sped up by the crafting bonus).
    const double speed = number(at(at(town.bonuses, "clothCreateSpeed"), "value"));
    const long left = forGold ? 0 : std::max(1L, static_cast<long>(std::ceil(number(at(cloth, "createTime")) * (100 - speed) / 100)));
    json record = {{"id", id},       {"clothId", clothId},    {"clothLevel", quality}, {"wear", 0},
                   {"slotId", 0},    {"inBuildFlag", 1},      {"endTime", 0},          {"remainingTime", left}};
    town.clothes[id] = record;
    town.started.push_back({"7", id, "clothId", "endClothResponse", now + std::chrono::seconds(left), json::object()});
    return json{{"f", "startCloth"},
                {"p", {{"newCloth", record}, {"usedMaterials", used}, {"forGoldFlag", forGold}, {"goldPrice", goldPrice}}}};
}

json TownBook::finishCloth(Town& t, const std::string& id) {
    json& done = t.clothes[id];
    done.erase("inBuildFlag");
    done["remainingTime"] = 0;
    done["endTime"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return done;
}

json TownBook::captiveJailed(Town& t, const std::string& id) {
    json& held = t.prison[id];
    held["status"] = 2;
    held["remainingTime"] = 0;
    return json::array({held});
}

// {userMaterialId}: four units of the stack make one of the next quality of the same material.
std::optional<json> TownBook::exchangeMaterials(Town& town, const std::string&, const json& request, Clock::time_point) {
    const std::string id = text(at(request, "userMaterialId"));
    if (!town.materials.contains(id)) return std::nullopt;
    json& stack = town.materials[id];
    const double level = number(at(stack, "materialLevel"));
    if (number(at(stack, "count")) < 4 || level >= 6) return std::nullopt;
    const std::string materialId = text(at(stack, "materialId"));
    const double oldCount = number(at(stack, "count")) - 4;
    std::string newId;
    for (const auto& [other, record] : town.materials.items())
        if (text(at(record, "materialId")) == materialId && number(at(record, "materialLevel")) == level + 1) newId = other;
    if (newId.empty()) {
        newId = std::to_string(town.nextWorkshopId++);
        town.materials[newId] = {{"id", newId}, {"userId", at(stack, "userId")}, {"materialId", materialId},
                                 {"materialLevel", level + 1}, {"count", 0}};
    }
    town.materials[newId]["count"] = number(at(town.materials[newId], "count")) + 1;
    const json added = town.materials[newId];
    if (oldCount <= 0) town.materials.erase(id);
    else town.materials[id]["count"] = oldCount;
    return json{{"f", "exchangeMaterials"}, {"p", {{"oldMaterial", {{"id", id}, {"count", oldCount}}}, {"newMaterial", added}}}};
}

// {clothId: the cloth record's id}: a finished cloth gives one unit of its recipe's first material
// at the cloth's quality.
std::optional<json> TownBook::disassembleCloth(Town& town, const std::string&, const json& request, Clock::time_point) {
    const std::string id = text(at(request, "clothId"));
    if (!town.clothes.contains(id) || number(at(town.clothes[id], "inBuildFlag")) != 0) return std::nullopt;
    const json cloth = town.clothes[id];
    town.clothes.erase(id);
    json p = {{"clothId", id}};
    const json& recipe = at(at(catalog(gameData, "clothes"), text(at(cloth, "clothId"))), "recipe");
    if (recipe.is_object() && !recipe.empty()) {
        const std::string materialId = text(at(recipe.begin().value(), "materialId"));
        const double level = std::max(1.0, number(at(cloth, "clothLevel")));
        std::string stackId;
        for (const auto& [other, record] : town.materials.items())
            if (text(at(record, "materialId")) == materialId && number(at(record, "materialLevel")) == level) stackId = other;
        if (stackId.empty()) {
            stackId = std::to_string(town.nextWorkshopId++);
            town.materials[stackId] = {{"id", stackId}, {"materialId", materialId}, {"materialLevel", level}, {"count", 0}};
        }
        town.materials[stackId]["count"] = number(at(town.materials[stackId], "count")) + 1;
        p["material"] = {{"id", stackId}, {"materialId", materialId}, {"materialLevel", level}};
    }
    return json{{"f", "disassembleCloth"}, {"p", p}};
}

// {captiveId}: the captive's picture and the clothes he wears.
std::optional<json> TownBook::getCaptiveInfo(Town& town, const std::string&, const json& request, Clock::time_point) {
    const std::string id = text(at(request, "captiveId"));
    if (!town.prison.contains(id)) return std::nullopt;
    json& captive = town.prison[id];
    captive["clothes"] = captiveClothes(captive);
    captive["loadInfoFlag"] = true;
    return json{{"f", "getCaptiveInfoResponse"},
                {"p", {{"captiveId", id}, {"heroId", at(captive, "heroId")}, {"clothes", captive["clothes"]},
                       {"loadInfoFlag", true}}}};
}

std::optional<json> TownBook::executeCaptive(const std::string& userId, const std::string& captiveId,
                                            const std::string& itemId) {
    if (!enabled) return std::nullopt;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end() || !found->second.prison.contains(captiveId)) return std::nullopt;
    Town& town = found->second;
    if (!spend(town, "bonusesItems", itemId)) return std::nullopt;
    json clothes = captiveClothes(town.prison[captiveId]);
    town.prison.erase(captiveId);
    std::erase_if(town.started, [&](const Town::Started& work) { return work.typeOfProgress == "15" && work.id == captiveId; });
    return clothes;
}

// {captiveId}: the captive goes home and his reward is paid in silver.
std::optional<json> TownBook::freeCapturedHero(Town& town, const std::string&, const json& request, Clock::time_point) {
    const std::string id = text(at(request, "captiveId"));
    if (!town.prison.contains(id)) return std::nullopt;
    const double reward = number(at(town.prison[id], "reward"));
    town.prison.erase(id);
    std::erase_if(town.started, [&](const Town::Started& work) { return work.typeOfProgress == "15" && work.id == id; });
    town.resources["5"]["value"] = number(at(at(town.resources, "5"), "value")) + reward;
    return json{{"f", "freeCapturedHeroResponse"}, {"p", {{"captiveId", id}, {"reward", reward}}}};
}

}  // namespace standin
