/*
 * Works out what a building menu shows from three plain inputs: a level record, the player's
 * record and the game data. The requirement and reward functions walk the level record's tables
 * with eachEntry, look up names and held amounts in the other two, and return finished rows of
 * icon, text and mark. The button, price and time functions return bare values instead. Nothing is
 * kept between calls and the inputs are not changed, so the functions can run in any order and as
 * often as a screen refreshes.
 */
#include "client/player/GameIds.h"
#include "client/buildings/BuildingMenuRules.h"

#include <algorithm>
#include <cmath>

#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client::buildings {

namespace records = engine::records;
using nlohmann::json;

namespace {

const std::string infoLineImages = "images/buildingMenu/infoLineImages/";

double num(const json& value, double fallback = 0) { return records::number(value, fallback); }
std::string numText(double value) { return records::numberText(value); }
// A need may be a bare number or an object with a `count`: 5 and {count: 5} both give 5.
double neededCount(const json& need) { return need.is_object() ? num(records::at(need, "count")) : num(need); }

}  // namespace

std::vector<std::string> keysByNumber(const json& table) {
    std::vector<std::string> keys;
    eachEntry(table, [&](const std::string& key, const json&) { keys.push_back(key); });
    // As text "10" would come before "9"; comparing numbers puts 9 first, and keys with equal
    // numbers keep their table order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return num(json(a)) < num(json(b)); });
    return keys;
}

const json* ownedBuilding(const json& user, const json& buildingId) {
    // The two fallbacks differ so that ids missing on both sides (-1 against -2) do not match. The
    // result points into `user`, so it holds only while that record is left unchanged.
    const double wanted = num(buildingId, -1);
    const json* found = nullptr;
    eachEntry(records::at(user, "farm", "buildings"), [&](const std::string&, const json& record) {
        if (!found && num(records::at(record, "buildingId"), -2) == wanted) found = &record;
    });
    return found;
}

// Looks at every record rather than the first with the id: for a need of building 3 at level 5,
// two such buildings at levels 4 and 6 meet it.
bool buildingNeedMet(const json& user, const json& need) {
    bool met = false;
    eachEntry(records::at(user, "farm", "buildings"), [&](const std::string&, const json& record) {
        if (num(records::at(record, "buildingId"), -2) == num(records::at(need, "buildingId"), -1) &&
            num(records::at(record, "level")) >= num(records::at(need, "buildingLevel")))
            met = true;
    });
    return met;
}

// Builds the bonus key from the resource's variable: "wood" is looked up as "woodGrowth".
const json& growthBonus(const json& user, const json& resource) {
    const json& variable = records::at(resource, "variable");
    if (!variable.is_string()) return records::nullJson();
    return records::at(user, "bonuses", variable.get<std::string>() + "Growth");
}

double bonusValue(const json& bonus) { return records::isSet(bonus) ? num(records::at(bonus, "value")) : 0; }

// A null level record gives an empty set whose flag is still true, so the flag alone does not tell
// that a next level exists.
RequirementSet getObjectRequirements(const json* levelRecord, const json& user, const json& data) {
    RequirementSet set;
    if (!levelRecord) return set;
    // The flag only ever goes from true to false, so one unmet row decides it whatever follows.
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
        // Stays -1 when the player lacks the research, so even a need of level 0 is then unmet.
        // Keys are compared as numbers, with unequal fallbacks so that two unreadable ids do not
        // match.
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
        // The needs are keyed by category id, while the item data, the player's items and the
        // image folders go by category name; without a name the key itself serves.
        const std::string category = nameField.is_string() ? nameField.get<std::string>() : categoryId;
        eachEntry(items, [&](const std::string& itemId, const json& need) {
            const double needed = neededCount(need);
            const json& item = records::at(data, category, itemId);
            // An item missing from the player's record counts as -1, so it fails even a need of 0.
            add({"images/items/" + category + "/" + records::idText(records::at(item, "imageId")) + ".png",
                 gameName(item) + ": " + numText(needed), {}, "item_" + category + "_" + itemId},
                num(records::at(user, category, itemId, "count"), -1) >= needed);
        });
    });
    eachEntry(records::at(*levelRecord, "needResources"), [&](const std::string& id, const json& amount) {
        // This return skips only the gold entry; the walk goes on with the next resource. Missing
        // gold therefore never turns the flag false.
        if (id == ids::resource::gold) return;
        const double held = num(records::at(user, "resources", id, "value"));
        const json& variable = records::at(data, "resources", id, "variable");
        const std::string name = variable.is_string() ? variable.get<std::string>() : id;
        // The held amount is floored for the text only: with 99.7 held against a need of 100 the
        // row reads "100 / 99", while the test uses 99.7.
        add({infoLineImages + name + ".png", numText(num(amount)) + " / " + numText(std::floor(held)), {}, name},
            num(amount) <= held);
    });
    return set;
}

std::string bonusName(const json& data, const std::string& bonusKey) {
    const json& byId = records::at(data, "bonusesById", bonusKey);
    return gameName(byId.is_object() ? byId : records::at(data, "bonuses", bonusKey));
}

// `current` narrows the scouting types to new ones and the values to changed ones, while bonuses
// and production are listed even if the current level gives the same. The last two rows,
// experience and power, are added even when they are 0.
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
        // NAN differs from every number, so an old value that cannot be read counts as changed and
        // its row is shown.
        if (!current || old.is_null() || num(old, NAN) != num(value))
            lines.push_back({give, translate("buildingValues" + name) + ": " + numText(num(value)), {}, ""});
    });
    // The data holds production per second and the row shows it per hour, cut to a whole number:
    // 0.0126 x 3600 is 45.36, shown as 45.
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
        // Starting from 0 with a strict comparison, only a real shortage replaces the "1", and the
        // earlier of two equal ones stays. Short by 50 of one resource and 80 of another, the
        // second is chosen.
        if (shortBy > largest) {
            largest = shortBy;
            chosen = id;
        }
    });
    return chosen;
}

// Walks the data's table instead of the level's, so a name the level grants but the data does not
// list is left out. Any value except null counts as granted. Types with equal `order` keep their
// table order.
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

BuildButtons buildButtonsEnabled(const NextLevelNeeds& needs) {
    const bool open = needs.nextLevelExists && needs.buildingsMet && needs.researchesMet && needs.itemsMet &&
                      needs.freeConstructionSlots >= 1;
    // The second value repeats `open`, so the resource button is never enabled without the gold
    // button.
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
        // Only the missing part is charged: a need of 200 with 150 held at an equivalent of 0.03
        // adds 1.5, and with 10 gold of its own the level comes to 11.5 exact and 12 shown.
        if (needed > held) price.exact += (needed - held) * records::number(records::at(dataResources, id, "goldEquivalent"));
    }
    // Rounded once, on the sum: shortages worth 0.4 and 0.4 gold show as 1, not 2.
    price.shown = records::clampedInteger<long>(std::ceil(price.exact));
    return price;
}

long buildSeconds(double createTime, double buildingBuildSpeed) {
    // The speed is a percentage taken off the time: 90 seconds at 15 give 76.5, rounded up to 77,
    // and a speed of 100 leaves 0.
    return records::clampedInteger<long>(std::ceil(createTime * (100 - buildingBuildSpeed) / 100));
}

}  // namespace client::buildings
