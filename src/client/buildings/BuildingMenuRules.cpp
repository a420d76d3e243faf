#include "client/player/GameIds.h"
#include "client/buildings/BuildingMenuRules.h"

#include <algorithm>
#include <cmath>

#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client::town {

namespace {

namespace records = engine::records;
using nlohmann::json;

const std::string infoLineImages = "images/buildingMenu/infoLineImages/";

double num(const json& value, double fallback = 0) { return records::number(value, fallback); }
std::string numText(double value) { return records::numberText(value); }

// The entries of a table that may come as a list or as a map, in key (or index) order.
template <class F>
void eachEntry(const json& table, F&& f) {
    if (table.is_array()) {
        for (size_t i = 0; i < table.size(); ++i) f(std::to_string(i), table[i]);
    } else if (table.is_object()) {
        for (const auto& [key, value] : table.items()) f(key, value);
    }
}

std::vector<std::string> keysByNumber(const json& table) {
    std::vector<std::string> keys;
    eachEntry(table, [&](const std::string& key, const json&) { keys.push_back(key); });
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return num(json(a)) < num(json(b)); });
    return keys;
}

// The first building record of the player with that building id (compared as numbers).
const json* ownedBuilding(const json& user, const json& buildingId) {
    const double wanted = num(buildingId, -1);
    const json* found = nullptr;
    eachEntry(records::at(user, "farm", "buildings"), [&](const std::string&, const json& record) {
        if (!found && num(records::at(record, "buildingId"), -2) == wanted) found = &record;
    });
    return found;
}

bool buildingNeedMet(const json& user, const json& need) {
    bool met = false;
    eachEntry(records::at(user, "farm", "buildings"), [&](const std::string&, const json& record) {
        if (num(records::at(record, "buildingId"), -2) == num(records::at(need, "buildingId"), -1) &&
            num(records::at(record, "level")) >= num(records::at(need, "buildingLevel")))
            met = true;
    });
    return met;
}

double neededCount(const json& need) { return need.is_object() ? num(records::at(need, "count")) : num(need); }

const json& growthBonus(const json& user, const json& resource) {
    const json& variable = records::at(resource, "variable");
    if (!variable.is_string()) return records::nullJson();
    return records::at(user, "bonuses", variable.get<std::string>() + "Growth");
}

double bonusValue(const json& bonus) { return records::isSet(bonus) ? num(records::at(bonus, "value")) : 0; }

}  // namespace

RequirementSet getObjectRequirements(const json* levelRecord, const json& user, const json& data) {
    RequirementSet set;
    if (!levelRecord) return set;
    const auto add = [&](InfoLine line, bool met) {
        line.possibility = met;
        if (!met) set.flag = false;
        set.requirements.push_back(std::move(line));
    };
    eachEntry(records::at(*levelRecord, "needBuildings"), [&](const std::string&, const json& need) {
        const std::string id = records::idText(records::at(need, "buildingId"));
        add({infoLineImages + "needBuilding.png",
             translate("buildingLevel", {gameName(records::at(data, "buildings", id)), records::at(need, "buildingLevel")}),
             {}, "building_" + id},
            buildingNeedMet(user, need));
    });
    eachEntry(records::at(*levelRecord, "needResearches"), [&](const std::string&, const json& need) {
        const std::string typeId = records::idText(records::at(need, "typeId"));
        const json& type = records::at(data, "researchesTypes", typeId);
        double have = -1;
        eachEntry(records::at(user, "researches"), [&](const std::string& key, const json& research) {
            if (num(json(key), -2) == num(json(typeId), -1)) have = num(records::at(research, "level"), -1);
        });
        add({infoLineImages + "researchCategory" + records::idText(records::at(type, "categoryId")) + "Need.png",
             translate("researchLevel", {gameName(type), records::at(need, "level")}), {}, "research_" + typeId},
            have >= num(records::at(need, "level")));
    });
    eachEntry(records::at(*levelRecord, "needItems"), [&](const std::string& categoryId, const json& items) {
        const json& nameField = records::at(data, "itemsCategories", "byId", categoryId, "name");
        const std::string category = nameField.is_string() ? nameField.get<std::string>() : categoryId;
        eachEntry(items, [&](const std::string& itemId, const json& need) {
            const double needed = neededCount(need);
            const json& item = records::at(data, category, itemId);
            add({"images/items/" + category + "/" + records::idText(records::at(item, "imageId")) + ".png",
                 gameName(item) + ": " + numText(needed), {}, "item_" + category + "_" + itemId},
                num(records::at(user, category, itemId, "count"), -1) >= needed);
        });
    });
    eachEntry(records::at(*levelRecord, "needResources"), [&](const std::string& id, const json& amount) {
        if (id == ids::resource::gold) return;
        const double held = num(records::at(user, "resources", id, "value"));
        const json& variable = records::at(data, "resources", id, "variable");
        const std::string name = variable.is_string() ? variable.get<std::string>() : id;
        add({infoLineImages + name + ".png", numText(num(amount)) + " / " + numText(std::floor(held)), {}, name},
            num(amount) <= held);
    });
    return set;
}

std::string bonusName(const json& data, const std::string& bonusKey) {
    const json& byId = records::at(data, "bonusesById", bonusKey);
    return gameName(byId.is_object() ? byId : records::at(data, "bonuses", bonusKey));
}

std::vector<InfoLine> rewardLines(const json& next, const json* current, const json& data) {
    std::vector<InfoLine> lines;
    const std::string give = infoLineImages + "buildingGive.png";
    const json& scouting = records::at(next, "scoutingTypes");
    if (records::isSet(scouting)) {
        const json& had = current ? records::at(*current, "scoutingTypes") : records::nullJson();
        for (const std::string& name : grantedScoutingTypes(next, data))
            if (records::at(had, name).is_null()) lines.push_back({give, translate(name + "ScoutingType"), {}, ""});
    }
    eachEntry(records::at(next, "bonuses"), [&](const std::string& bonusId, const json& percent) {
        lines.push_back({give, bonusName(data, bonusId) + ": " + numText(num(percent)) + "%", {}, ""});
    });
    const json& before = current ? records::at(*current, "values") : records::nullJson();
    eachEntry(records::at(next, "values"), [&](const std::string& name, const json& value) {
        const json& old = records::at(before, name);
        if (!current || old.is_null() || num(old, NAN) != num(value))
            lines.push_back({give, translate("buildingValues" + name) + ": " + numText(num(value)), {}, ""});
    });
    eachEntry(records::at(next, "giveResources"), [&](const std::string& id, const json& perSecond) {
        lines.push_back({"images/items/bonusesItems/2" + id + ".png",
                         translate("castleResourceProduction", {std::floor(num(perSecond) * 3600)}) + translate("perHour"), {}, ""});
    });
    lines.push_back({infoLineImages + "exp.png", translate("expKing") + "+" + numText(num(records::at(next, "kingExp"))), {}, ""});
    lines.push_back({infoLineImages + "power.png", translate("power:") + "+" + numText(num(records::at(next, "power"))), {}, ""});
    return lines;
}

std::string largestShortfall(const json& needResources, const json& user) {
    std::string chosen = "1";
    double largest = 0;
    eachEntry(needResources, [&](const std::string& id, const json& amount) {
        if (id == ids::resource::gold) return;
        const double shortBy = num(amount) - num(records::at(user, "resources", id, "value"));
        if (shortBy > largest) {
            largest = shortBy;
            chosen = id;
        }
    });
    return chosen;
}

ArmyFood ArmyFood::from(const json& answer) {
    return {num(records::at(answer, "unitsAvailable")), num(records::at(answer, "availableCapacity")),
            num(records::at(answer, "expendFood"))};
}

CastleInfo getInfo(const json& user, const json& data, const std::string& castleLevel, double attackBlockConstant,
                   const ArmyFood& spend) {
    CastleInfo info;
    const std::string perHour = translate("perHour");
    const std::string food = "-" + numText(std::ceil(spend.expendFood)) + perHour;
    const json& values = records::at(data, "buildings", ids::building::castle, "levels", castleLevel, "values");
    info.unitsInfo = {{"unitsAvailable:", numText(spend.unitsAvailable)},
                      {"availableCapacity:", numText(spend.availableCapacity)},
                      {"marchesQueueValue:", numText(num(records::at(values, "marchesQueueValue"), 1))},
                      {"maxUnitsOnOneMarch:", numText(num(records::at(values, "maxUnitsOnOneMarch"), 1))},
                      {"foodSpending:", food},
                      {"buildingValuesallianceUnitsAttackHelpCount:", numText(attackBlockSize(user, attackBlockConstant))}};
    // The building that produces each resource holds its storage cap.
    static const std::map<std::string, std::string> producer = {{"1", "3"}, {"2", "2"}, {"3", "4"}, {"4", "5"}, {"5", "6"}};
    for (const std::string& id : keysByNumber(records::at(data, "resources"))) {
        if (id == ids::resource::gold) continue;
        const json& resource = records::at(data, "resources", id);
        const double base = num(records::at(user, "resourcesGrowth", id, "value"));
        const double g = bonusValue(growthBonus(user, resource));
        const double hourlyBase = std::floor(base * 3600), hourlyTotal = std::floor((base + base * g / 100) * 3600);
        double capacity = 0;
        if (auto found = producer.find(id); found != producer.end()) {
            if (const json* building = ownedBuilding(user, json(found->second)))
                capacity = num(records::at(data, "buildings", found->second, "levels",
                                           records::idText(records::at(*building, "level")), "values", "maxResourceValue"));
        }
        auto& rows = info.resourcesInfo[id];
        rows = {{"hourlyBuildingEarnings:", numText(hourlyBase) + perHour},
                {"hourlyEarnings:", numText(hourlyTotal) + perHour},
                {"resourceCount:", numText(std::floor(num(records::at(user, "resources", id, "value"))))},
                {"maxResourceValue:", numText(capacity)},
                {"productionBonuses:", numText(hourlyTotal - hourlyBase) + perHour}};
        if (id == ids::resource::food) rows.push_back({"foodSpending:", food});
    }
    return info;
}

UnitRows unitRows(const json& user, const json& data, const json& playerId) {
    UnitRows rows;
    eachEntry(records::at(data, "units"), [&](const std::string& unitId, const json&) {
        rows.available[unitId] = rows.defence[unitId] = rows.help[unitId] = rows.hospital[unitId] = 0;
    });
    std::map<std::string, double> helpSums;
    const json& units = records::at(user, "farm", "units");
    for (const std::string& key : keysByNumber(units)) {
        const json& record = records::at(units, key);
        const std::string unitId = records::idText(records::at(record, "unitId"));
        const double enable = num(records::at(record, "enable"));
        const double count = num(records::at(record, "count"));
        if (num(records::at(data, "units", unitId, "type")) == 5 && enable != -1)
            rows.defence[unitId] = count;
        else if (enable == -2)
            rows.hospital[unitId] = count;
        else if (enable == -3 && num(records::at(record, "ownerId")) != num(playerId, NAN))
            helpSums[unitId] += count;
    }
    for (const auto& [unitId, sum] : helpSums) rows.help[unitId] = sum;
    eachEntry(records::at(user, "farm", "expendFoodUnits"), [&](const std::string& unitId, const json& entry) {
        rows.available[unitId] = num(records::at(entry, "count"));
    });
    return rows;
}


std::map<std::string, double> wornCrystalBonuses(const json& user, const json& data) {
    std::map<std::string, double> sums;
    eachEntry(records::at(user, "crystals"), [&](const std::string&, const json& crystal) {
        if (num(records::at(crystal, "wear")) != 1) return;
        const json& bonuses = records::at(data, "crystals", records::idText(records::at(crystal, "crystalId")), "levels",
                                          records::idText(records::at(crystal, "levelId")), "bonuses");
        eachEntry(bonuses, [&](const std::string& key, const json& value) { sums[key] += num(value); });
    });
    return sums;
}

bool slotOpen(const json& slot, const json& user) {
    bool open = true;
    eachEntry(records::at(slot, "needBuildings"), [&](const std::string&, const json& need) {
        if (!buildingNeedMet(user, need)) open = false;
    });
    return open;
}

std::string getUserCrystalIdBySlotId(const json& user, const std::string& slotId) {
    std::string found = "0";
    eachEntry(records::at(user, "crystals"), [&](const std::string& key, const json& crystal) {
        if (found == "0" && num(records::at(crystal, "wear")) == 1 &&
            num(records::at(crystal, "slotId"), -1) == num(json(slotId), -2))
            found = key;
    });
    return found;
}

std::vector<std::string> slotWindowCrystals(const json& user, const std::string& slotId) {
    const std::string worn = getUserCrystalIdBySlotId(user, slotId);
    std::vector<std::string> others;
    eachEntry(records::at(user, "crystals"), [&](const std::string& key, const json&) {
        if (key != worn) others.push_back(key);
    });
    const json& crystals = records::at(user, "crystals");
    std::stable_sort(others.begin(), others.end(), [&](const std::string& a, const std::string& b) {
        const double la = num(records::at(crystals, a, "levelId")), lb = num(records::at(crystals, b, "levelId"));
        if (la != lb) return la > lb;
        return num(records::at(crystals, a, "id"), num(json(a))) < num(records::at(crystals, b, "id"), num(json(b)));
    });
    if (worn != "0") others.insert(others.begin(), worn);
    return others;
}

SlotButtons slotButtons(const json& user, const std::string& slotId, const std::string& selected) {
    const json& crystal = records::at(user, "crystals", selected);
    if (selected == "0" || crystal.is_null()) return {};
    const std::string worn = getUserCrystalIdBySlotId(user, slotId);
    if (num(records::at(crystal, "wear")) == 1) {
        const bool here = selected == worn;
        return {false, here, here};
    }
    return {worn == "0", false, false};
}

BonusChange bonusChange(const json& user, const json& data, const std::string& slotId, const std::string& selected,
                        const std::string& bonusKey) {
    const auto valueOf = [&](const std::string& key) -> std::optional<double> {
        const json& crystal = records::at(user, "crystals", key);
        const json& value = records::at(data, "crystals", records::idText(records::at(crystal, "crystalId")), "levels",
                                        records::idText(records::at(crystal, "levelId")), "bonuses", bonusKey);
        if (value.is_null()) return std::nullopt;
        return num(value);
    };
    BonusChange result;
    const std::string worn = getUserCrystalIdBySlotId(user, slotId);
    const bool selectedWorn = num(records::at(user, "crystals", selected, "wear")) == 1;
    const std::optional<double> w = worn == "0" ? std::nullopt : valueOf(worn);
    result.selected = valueOf(selected);
    if (selectedWorn) return result;
    result.change = (result.selected ? *result.selected : 0) - (w ? *w : 0);
    return result;
}

bool CrystalGroup::canCombine() const { return count >= 4 && num(json(levelId)) < 6; }

std::vector<CrystalGroup> crystalGroups(const json& user) {
    std::map<std::string, CrystalGroup> groups;
    eachEntry(records::at(user, "crystals"), [&](const std::string&, const json& crystal) {
        if (num(records::at(crystal, "wear")) != 0) return;
        const std::string type = records::idText(records::at(crystal, "crystalId"));
        const std::string level = records::idText(records::at(crystal, "levelId"));
        CrystalGroup& group = groups[type + level];
        group.key = type + level;
        group.crystalId = type;
        group.levelId = level;
        ++group.count;
    });
    std::vector<CrystalGroup> ordered;
    for (auto& [key, group] : groups) ordered.push_back(group);
    std::stable_sort(ordered.begin(), ordered.end(), [](const CrystalGroup& a, const CrystalGroup& b) {
        if (num(json(a.levelId)) != num(json(b.levelId))) return num(json(a.levelId)) > num(json(b.levelId));
        return num(json(a.crystalId)) < num(json(b.crystalId));
    });
    return ordered;
}

long hourlyProduction(double perSecond, const json& growthBonus) {
    const double hourly = perSecond * 3600;
    return records::clampedInteger<long>(std::floor(hourly + hourly * bonusValue(growthBonus) / 100));
}

std::vector<std::string> grantedScoutingTypes(const json& levelRecord, const json& data) {
    std::vector<std::pair<double, std::string>> granted;
    const json& level = records::at(levelRecord, "scoutingTypes");
    eachEntry(records::at(data, "scoutingTypes"), [&](const std::string&, const json& type) {
        const json& name = records::at(type, "name");
        if (name.is_string() && !records::at(level, name.get<std::string>()).is_null())
            granted.emplace_back(num(records::at(type, "order")), name.get<std::string>());
    });
    std::stable_sort(granted.begin(), granted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [order, name] : granted) names.push_back(name);
    return names;
}

double attackBlockSize(const json& user, double attackBlockConstant) {
    const double bonus = num(records::at(user, "bonuses", "attackBlockCount", "value"));
    return bonus == 0 ? attackBlockConstant : bonus;
}

std::map<std::string, double> stationedReinforcements(const json& user) {
    std::map<std::string, double> sums;
    eachEntry(records::at(user, "farm", "units"), [&](const std::string&, const json& record) {
        if (num(records::at(record, "enable")) == -3 && num(records::at(record, "warId")) == 0)
            sums[records::idText(records::at(record, "unitId"))] += num(records::at(record, "count"));
    });
    return sums;
}

BuildButtons buildButtonsEnabled(const NextLevelNeeds& needs) {
    const bool open = needs.nextLevelExists && needs.buildingsMet && needs.researchesMet && needs.itemsMet &&
                      needs.freeConstructionSlots >= 1;
    return {open, open && needs.resourcesMet};
}

GoldPrice goldPrice(const nlohmann::json& needResources, const nlohmann::json& userResources,
                    const nlohmann::json& dataResources) {
    GoldPrice price;
    for (const auto& [id, amount] : records::asMap(needResources).items()) {
        const double needed = records::number(amount);
        if (id == ids::resource::gold) {
            price.exact += needed;
            continue;
        }
        const double held = records::number(records::at(userResources, id, "value"));
        if (needed > held) price.exact += (needed - held) * records::number(records::at(dataResources, id, "goldEquivalent"));
    }
    price.shown = records::clampedInteger<long>(std::ceil(price.exact));
    return price;
}

long buildSeconds(double createTime, double buildingBuildSpeed) {
    return records::clampedInteger<long>(std::ceil(createTime * (100 - buildingBuildSpeed) / 100));
}

}  // namespace client::town
