/*
 * Reads the player's and the catalog's JSON records and returns plain answers: lists of ids,
 * counts, yes or no, keys to translate, and one request body. The functions keep no state of their
 * own, so each answer depends on the records passed in and the result is only as fresh as they
 * are. Lookups go through records::at and records::number with a default, so a missing entry
 * becomes a number such as 0 that the comparisons can handle. Names and enum values are converted
 * both ways through one switch per enum.
 */
#include "client/shop/ShopRules.h"

#include <algorithm>
#include <utility>

#include "client/player/GameIds.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::shop {

namespace records = engine::records;
using nlohmann::json;

std::string_view categoryName(Category category) {
    switch (category) {
        case Category::bonusesItems: return "bonusesItems";
        case Category::resourcesPacks: return "resourcesPacks";
        case Category::accelerators: return "accelerators";
        case Category::chests: return "chests";
    }
    // Reached only by a value outside the enum. The four real names are not empty, so
    // categoryNamed("") matches nothing.
    return "";
}

std::optional<Category> categoryNamed(std::string_view name) {
    // Searches through categoryName, so both directions share one spelling. A new category has to
    // be added to the switch and to kCategories, or its name is not found here.
    for (Category category : kCategories)
        if (categoryName(category) == name) return category;
    return std::nullopt;
}

double ownedCount(const json& store, const std::string& id) {
    return records::number(records::at(store, id, "count"), 0);
}

double allianceCount(const json& alliance, Category category, const std::string& id) {
    return records::number(records::at(alliance, "shop", std::string(categoryName(category)), id, "count"), 0);
}

std::vector<std::string> listedItems(const json& catalog, Listing listing, const json& store,
                                     const std::function<bool(const json&)>& extra) {
    // The sort number travels with the id, so sorting needs no second look into the catalog.
    std::vector<std::pair<double, std::string>> kept;
    if (!catalog.is_object()) return {};
    // A json object is walked in the order of its keys as text, so of two items with the same
    // number the key "10" comes before "2".
    for (const auto& [id, item] : catalog.items()) {
        if (!item.is_object()) continue;
        const bool offered = records::number(records::at(item, "shopAvailableFlag"), 0) == 1;
        bool keep = false;
        switch (listing) {
            case Listing::offered: keep = offered; break;
            // The offered flag is left out on purpose of this case: an item no longer on sale
            // stays listed while the player owns some. `store` matters to this case alone.
            case Listing::inventory: keep = ownedCount(store, id) != 0; break;
            case Listing::alliance:
                keep = offered && records::number(records::at(item, "allianceShopAvailableFlag"), 0) == 1;
                break;
        }
        // An empty `extra` tests as false and filters nothing. When given, it is called just for
        // items that the listing already kept.
        if (keep && extra && !extra(item)) keep = false;
        if (keep) kept.emplace_back(records::number(records::at(item, "number"), 0), id);
    }
    // Only the number is compared, so stability is what preserves the order of ties: a, b, c with
    // numbers 3, 1, 3 come out as b, a, c.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    ids.reserve(kept.size());
    for (auto& entry : kept) ids.push_back(std::move(entry.second));
    return ids;
}

std::optional<std::string> itemPicture(Category category, const json& imageId) {
    const std::string name = records::idText(imageId);
    // The name becomes part of a path, so two dots are refused anywhere in it, even in "a..b".
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        return std::nullopt;
    // Category chests with the id text "7" gives "images/items/chests/7.png".
    return "images/items/" + std::string(categoryName(category)) + "/" + name + ".png";
}

std::string_view tabName(Tab tab) {
    switch (tab) {
        case Tab::shop: return "shop";
        case Tab::inventory: return "inventory";
        case Tab::alianceShop: return "alianceShop";
        case Tab::alianceCatalog: return "alianceCatalog";
    }
    return "shop";
}

std::optional<Tab> tabNamed(std::string_view name) {
    for (Tab tab : kTabs)
        if (tabName(tab) == name) return tab;
    return std::nullopt;
}

bool canChooseTab(Tab tab, const json& alliance) {
    const bool member = records::isSet(records::at(alliance, "inAllianceFlag"));
    switch (tab) {
        case Tab::shop:
        case Tab::inventory: return true;
        case Tab::alianceShop: return member;
        // A missing rank reads as 0 and is refused; a member of rank 2 is refused, one of rank 3
        // is let in.
        case Tab::alianceCatalog: return member && records::number(records::at(alliance, "userInfo", "rang"), 0) >= 3;
    }
    return false;
}

// The kept tab is checked again because membership can end in between: a kept alianceShop opens as
// shop for a player without an alliance.
Tab openingTab(Tab kept, const json& alliance) { return canChooseTab(kept, alliance) ? kept : Tab::shop; }

bool goldIsShort(const json& resources, const json& goldPrice) {
    // The comparison is strict, so 100 gold for a price of 100 is enough. A missing price counts
    // as 0 and is never short for a balance of 0 or more.
    return records::number(records::at(resources, ids::resource::gold, "value"), 0) < records::number(goldPrice, 0);
}

std::optional<std::string> speedUpTitleKey(const std::string& typeOfProgress) {
    // The type arrives as text and is turned into a number for the switch; -1 stands in when no
    // number can be read.
    switch (static_cast<int>(records::number(json(typeOfProgress), -1))) {
        case ids::idNumber(ids::process::construction): return textKey("buildingAcceleration");
        case ids::idNumber(ids::process::unitsTraining):
        case ids::idNumber(ids::process::trapsTraining): return textKey("unitAcceleration");
        case ids::idNumber(ids::process::march): return textKey("march");
        case ids::idNumber(ids::process::research): return textKey("researchAcceleration");
        case ids::idNumber(ids::process::treatment): return textKey("treatAcceleration");
        case ids::idNumber(ids::process::clothesCrafting): return textKey("clothAcceleration");
        case ids::idNumber(ids::process::dailyRitual): return textKey("dailyQuestAcceleration");
        case ids::idNumber(ids::process::allianceRitual): return textKey("allianceQuestAcceleration");
        default: return std::nullopt;
    }
}

int acceleratorsType(const std::string& typeOfProgress) { return typeOfProgress == ids::process::march ? 2 : 1; }

bool hasFreeSpeedUp(const std::string& typeOfProgress) {
    return typeOfProgress == ids::process::construction || typeOfProgress == ids::process::research ||
           typeOfProgress == ids::process::treatment || typeOfProgress == ids::process::clothesCrafting;
}

json accelerateRequest(const json& acceleratorId, const std::string& type, const std::string& id, const json& user) {
    json p = {{"acceleratorId", acceleratorId}, {"typeOfProgress", static_cast<int>(records::number(json(type)))}};
    if (type == ids::process::construction) {
        // `id` is the key of the record in the player's data, while the request carries the
        // record's own userBuildingId.
        p["userBuildingId"] = records::at(user, "farm", "buildings", id, "userBuildingId");
    } else if (type == ids::process::unitsTraining || type == ids::process::trapsTraining) {
        p["userUnitId"] = records::at(user, "farm", "units", id, "userUnitId");
    } else if (type == ids::process::march) {
        const json& march = records::at(user, "marches", id);
        // The order of the tests matters: a gathering march asks for its resource result even when
        // its retrieve flag is set too.
        if (records::isSet(records::at(march, "marchGatherResourceFlag")))
            p["func"] = "checkMarchResourceResult";
        else if (!records::isSet(records::at(march, "retrieveMarchFlag")))
            p["func"] = "checkMarchResult";
        else
            p["func"] = "checkMarchEnd";
        p["marchId"] = records::at(march, "marchId");
    } else if (type == ids::process::research) {
        std::string typeId;
        const json& researches = records::at(user, "researches");
        // The defaults -1 and -2 differ so that an unreadable userTypeId never equals an
        // unreadable id. The first match wins, and without one typeId is sent as an empty text.
        if (researches.is_object())
            for (const auto& [key, research] : researches.items())
                if (records::number(records::at(research, "userTypeId"), -1) == records::number(json(id), -2)) {
                    typeId = records::idText(records::at(research, "typeId"));
                    break;
                }
        p["typeId"] = typeId;
    } else if (type == ids::process::treatment) {
        p["treatId"] = id;
    } else if (type == ids::process::clothesCrafting) {
        p["clothId"] = records::at(user, "clothes", id, "id");
    } else if (type == ids::process::dailyRitual || type == ids::process::allianceRitual) {
        p["questId"] = id;
    }
    return p;
}

}  // namespace client::shop
