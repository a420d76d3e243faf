/*
 * Turns the player record and the game data into plain rows, sums and flags for the town's menus,
 * without drawing or changing anything. Number fields are read with a fallback, mostly 0, so a
 * partly filled record gives zeros in place of errors. The slot functions build on
 * getUserCrystalIdBySlotId, whose answer "0" means an empty slot; the window order, the buttons
 * and the bonus change each test for it. Unit records are told apart by their enable code.
 */
#include "client/town/TownMenuRules.h"

#include "client/buildings/BuildingMenuRules.h"

#include <algorithm>
#include <cmath>

#include "client/player/GameIds.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client::town {

namespace {

namespace records = engine::records;
using nlohmann::json;
using buildings::bonusValue;
using buildings::buildingNeedMet;
using buildings::eachEntry;
using buildings::growthBonus;
using buildings::keysByNumber;
using buildings::ownedBuilding;

double num(const json& value, double fallback = 0) { return records::number(value, fallback); }
std::string numText(double value) { return records::numberText(value); }

}  // namespace

ArmyFood ArmyFood::from(const json& answer) {
    return {num(records::at(answer, "unitsAvailable")), num(records::at(answer, "availableCapacity")),
            num(records::at(answer, "expendFood"))};
}

CastleInfo getInfo(const json& user, const json& data, const std::string& castleLevel, double attackBlockConstant,
                   const ArmyFood& spend) {
    CastleInfo info;
    const std::string perHour = translate("perHour");
    // Made once and used twice: in the unit rows and again under the food resource, so both show
    // the same figure. Rounding up means a use of 10.2 shows as -11.
    const std::string food = "-" + numText(std::ceil(spend.expendFood)) + perHour;
    const json& values = records::at(data, "buildings", ids::building::castle, "levels", castleLevel, "values");
    // The two march limits fall back to 1, not 0, when the castle level has no value for them.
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
        // Growth is stored per second and the bonus is a percentage. A base of 0.5 with a bonus of
        // 50 gives 1800 an hour without it and 2700 with it, and the bonus row below shows the
        // difference, 900.
        const double hourlyBase = std::floor(base * 3600), hourlyTotal = std::floor((base + base * g / 100) * 3600);
        double capacity = 0;
        if (auto found = producer.find(id); found != producer.end()) {
            // The cap stays 0 when the player does not own the producing building.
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
        // Each unit type of the game data starts at 0 in the four tables, so types the player has
        // none of still get a row.
        rows.available[unitId] = rows.defence[unitId] = rows.help[unitId] = rows.hospital[unitId] = 0;
    });
    // Help is summed apart because several allies can send the same unit type, while the defence
    // and hospital counts below are overwritten.
    std::map<std::string, double> helpSums;
    const json& units = records::at(user, "farm", "units");
    for (const std::string& key : keysByNumber(units)) {
        const json& record = records::at(units, key);
        const std::string unitId = records::idText(records::at(record, "unitId"));
        const double enable = num(records::at(record, "enable"));
        const double count = num(records::at(record, "count"));
        // Type 5 is tested first, so such a unit counts as defence even at enable -2 or -3. At
        // enable -1 it matches none of the branches and is left out.
        if (num(records::at(data, "units", unitId, "type")) == 5 && enable != -1)
            rows.defence[unitId] = count;
        else if (enable == -2)
            rows.hospital[unitId] = count;
        else if (enable == -3 && num(records::at(record, "ownerId")) != num(playerId, NAN))
            helpSums[unitId] += count;
    }
    for (const auto& [unitId, sum] : helpSums) rows.help[unitId] = sum;
    // The available counts come from the separate expendFoodUnits table, not from the unit records
    // walked above.
    eachEntry(records::at(user, "farm", "expendFoodUnits"), [&](const std::string& unitId, const json& entry) {
        rows.available[unitId] = num(records::at(entry, "count"));
    });
    return rows;
}


std::map<std::string, double> wornCrystalBonuses(const json& user, const json& data) {
    // Two worn crystals that give 5 and 7 to the same bonus key leave 12 under it; a key no worn
    // crystal gives is absent, not 0.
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
    // A slot that lists no needed buildings stays open.
    bool open = true;
    eachEntry(records::at(slot, "needBuildings"), [&](const std::string&, const json& need) {
        if (!buildingNeedMet(user, need)) open = false;
    });
    return open;
}

std::string getUserCrystalIdBySlotId(const json& user, const std::string& slotId) {
    std::string found = "0";
    eachEntry(records::at(user, "crystals"), [&](const std::string& key, const json& crystal) {
        // The test on "0" keeps the first match. The fallbacks -1 and -2 differ on purpose: a
        // crystal without a slotId must not match a slot id that is not a number.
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
    // Levels 3, 5 and 3 with ids 9, 4 and 2 come out as ids 4, 2, 9. A record without an id is
    // ordered by its own key.
    std::stable_sort(others.begin(), others.end(), [&](const std::string& a, const std::string& b) {
        const double la = num(records::at(crystals, a, "levelId")), lb = num(records::at(crystals, b, "levelId"));
        if (la != lb) return la > lb;
        return num(records::at(crystals, a, "id"), num(json(a))) < num(records::at(crystals, b, "id"), num(json(b)));
    });
    // Put in after the sort, so the worn crystal leads whatever its level.
    if (worn != "0") others.insert(others.begin(), worn);
    return others;
}

SlotButtons slotButtons(const json& user, const std::string& slotId, const std::string& selected) {
    const json& crystal = records::at(user, "crystals", selected);
    if (selected == "0" || crystal.is_null()) return {};
    const std::string worn = getUserCrystalIdBySlotId(user, slotId);
    if (num(records::at(crystal, "wear")) == 1) {
        // A crystal worn in another slot gets no button here: it can be taken off only from its
        // own slot's window.
        const bool here = selected == worn;
        return {false, here, here};
    }
    // An unworn crystal can be put on only while the slot is empty; the worn one has to come off
    // first.
    return {worn == "0", false, false};
}

BonusChange bonusChange(const json& user, const json& data, const std::string& slotId, const std::string& selected,
                        const std::string& bonusKey) {
    // An empty optional means the crystal has no such bonus, which the caller can tell from a
    // bonus of 0.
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
    // A crystal that is already worn, in this slot or another, changes nothing, so the change
    // stays 0 and only its own value is given.
    if (selectedWorn) return result;
    // With 5 worn and 8 selected the change is 3; a selected crystal without this bonus gives -5,
    // the loss of the worn one.
    result.change = (result.selected ? *result.selected : 0) - (w ? *w : 0);
    return result;
}

bool CrystalGroup::canCombine() const { return count >= 4 && num(json(levelId)) < 6; }

std::vector<CrystalGroup> crystalGroups(const json& user) {
    std::map<std::string, CrystalGroup> groups;
    eachEntry(records::at(user, "crystals"), [&](const std::string&, const json& crystal) {
        // A record without a wear field reads as 0 and counts as unworn.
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
    // The map runs in text order, where "10" comes before "9", so the groups are sorted again by
    // level and type as numbers.
    std::stable_sort(ordered.begin(), ordered.end(), [](const CrystalGroup& a, const CrystalGroup& b) {
        if (num(json(a.levelId)) != num(json(b.levelId))) return num(json(a.levelId)) > num(json(b.levelId));
        return num(json(a.crystalId)) < num(json(b.crystalId));
    });
    return ordered;
}

long hourlyProduction(double perSecond, const json& growthBonus) {
    const double hourly = perSecond * 3600;
    // With 0.5 a second and a bonus of 10 this is 1800 + 180 = 1980. The rounding comes last, and
    // the result is clamped to what a long can hold.
    return records::clampedInteger<long>(std::floor(hourly + hourly * bonusValue(growthBonus) / 100));
}

double attackBlockSize(const json& user, double attackBlockConstant) {
    const double bonus = num(records::at(user, "bonuses", "attackBlockCount", "value"));
    // The bonus replaces the constant and is not added to it: a constant of 5 and a bonus of 8
    // give 8.
    return bonus == 0 ? attackBlockConstant : bonus;
}

std::map<std::string, double> stationedReinforcements(const json& user) {
    std::map<std::string, double> sums;
    eachEntry(records::at(user, "farm", "units"), [&](const std::string&, const json& record) {
        // Unlike unitRows this does not compare owners. A record without a warId reads as 0 and is
        // counted.
        if (num(records::at(record, "enable")) == -3 && num(records::at(record, "warId")) == 0)
            sums[records::idText(records::at(record, "unitId"))] += num(records::at(record, "count"));
    });
    return sums;
}

}  // namespace client::town
