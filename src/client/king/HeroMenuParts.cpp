/*
 * Turns the player's records and the game's tables into what the king's profile shows: ordered
 * lists, table rows, button states and sizes. The functions keep no state between calls; they read
 * USER and DATA or the records passed in, and give back values for window code to draw. The list
 * functions sort stably on numbers read from the keys or records, so entries that compare equal
 * stay in the order the map gave them.
 */
#include "client/king/HeroMenuParts.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/shell/ItemPictures.h"
#include "client/king/KingRules.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::hero {

namespace records = engine::records;
using nlohmann::json;

namespace {

double num(const json& record, const char* field) { return records::number(records::at(record, field)); }

std::string percentText(double value) { return records::numberText(value) + "%"; }

}  // namespace

double headerBlockHeight() { return W() * 0.2; }
double pictureHeight() { return H() * 0.563; }

// The result is a reference, into the player's own fields when there is a player, so read it at
// once rather than keep it across a change of those records.
const json& kingRecord() { return USER ? records::at(USER->fields, "hero") : records::emptyObject(); }

double maxExp(const std::string& level) { return records::number(records::at(DATA, "heroesInfo", "levelsTable", level, "maxExp")); }

std::string heroPicture(const char* label, const std::string& heroId) {
    return pictures::inFolderOrPlaceholder(label, "images/heroes/heroes/", heroId);
}

std::vector<std::pair<std::string, json>> slotsInOrder() {
    std::vector<std::pair<std::string, json>> slots;
    for (const auto& [key, slot] : records::asMap(records::at(DATA, "clothesInfo", "slots")).items()) slots.emplace_back(key, slot);
    // Keys are text, and as text "10" comes before "2"; comparing them as numbers puts slot 2
    // before slot 10.
    std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
        return records::number(json(a.first)) < records::number(json(b.first));
    });
    return slots;
}

json workshopMenuData() {
    if (USER)
        for (const auto& [key, building] : records::asMap(records::at(USER->fields, "farm", "buildings")).items())
            if (num(building, "buildingId") == 12) {
                json data = {{"id", records::idText(records::at(building, "buildingId"))},
                             {"level", records::at(building, "level")},
                             {"userBuildingId", records::idText(records::at(building, "userBuildingId"))}};
                // A workshop at level 0 goes out with the flag added, while one at level 3 carries
                // only id, level and userBuildingId.
                if (num(building, "level") == 0) data["showUpdateBuildingMenu"] = true;
                return data;
            }
    // Without a player or a building of id 12 there is no level or userBuildingId to pass, so the
    // data holds just the id and the flag.
    return {{"id", "12"}, {"showUpdateBuildingMenu", true}};
}

std::vector<std::pair<std::string, std::string>> kingPowerTable(const json& clothes) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& [key, sum] : king::wornBonusSums(clothes, records::at(DATA, "clothesInfo", "clothes")))
        rows.emplace_back(gameName(records::at(DATA, "bonuses", key)), "+" + percentText(sum));
    return rows;
}

std::vector<std::string> wardrobeOrder(const json& clothes, const json& catalog, const std::string& slotId,
                                       const std::string& categoryId) {
    struct Entry {
        std::string id;
        int rank;
        double endTime;
    };
    std::vector<Entry> entries;
    const double slot = records::number(json(slotId)), category = records::number(json(categoryId));
    for (const auto& [id, cloth] : records::asMap(clothes).items()) {
        if (records::isSet(records::at(cloth, "inBuildFlag"))) continue;
        const json& kind = records::at(catalog, records::idText(records::at(cloth, "clothId")));
        if (num(kind, "categoryId") != category) continue;
        const bool worn = num(cloth, "wear") == 1;
        // For slot 3, a cloth worn in slot 3 gets rank 0, one worn in another slot rank 1, and an
        // unworn one rank 2 even if its slotId says 3.
        const int rank = worn && num(cloth, "slotId") == slot ? 0 : worn ? 1 : 2;
        entries.push_back({id, rank, num(cloth, "endTime")});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.endTime > b.endTime;
    });
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.id);
    return ids;
}

// With 5 on the selected cloth and 3 on the worn one the cells read "+5%" and a green "+2%". With
// the bonus only on the worn one, at 3, they read "-" and a red "-3%", as the swap would lose it.
// A selected cloth that is already worn changes nothing, which gives a blank cell.
BonusCells compareBonus(const json& S, const json& W, bool selectedWorn, const std::string& key) {
    BonusCells cells;
    const bool sHas = S.is_object() && S.contains(key);
    const bool wHas = W.is_object() && W.contains(key);
    double change = 0;
    if (sHas) {
        const double s = records::number(S[key]);
        cells.cloth = {"+" + percentText(s), true, false};
        change = selectedWorn ? 0 : s - (wHas ? records::number(W[key]) : 0);
    } else {
        cells.cloth = {"-"};
        change = !selectedWorn && wHas ? -records::number(W[key]) : 0;
    }
    if (change > 0) cells.change = {"+" + percentText(change), true, false};
    // No sign is added here because a negative number brings its own minus.
    if (change < 0) cells.change = {percentText(change), false, true};
    if (change == 0) cells.change = {" "};
    return cells;
}

WardrobeButtons wardrobeButtons(const json& selected, const json& catalogCloth, const std::string& selectedId,
                                const std::string& wornInSlot, double heroLevel) {
    WardrobeButtons buttons;
    if (!selected.is_object() || !catalogCloth.is_object() || catalogCloth.empty()) return buttons;
    // This test comes before the level test, so a worn cloth can be taken off whatever level it
    // asks for. One worn in another slot gets neither button.
    if (num(selected, "wear") == 1) {
        buttons.off = selectedId == wornInSlot;
        return buttons;
    }
    if (heroLevel < num(catalogCloth, "heroLevel")) return buttons;
    buttons.on = true;
    return buttons;
}

std::vector<std::string> trophyOrder(const json& executeClothes) {
    std::vector<std::pair<double, std::string>> entries;
    for (const auto& [id, trophy] : records::asMap(executeClothes).items()) entries.emplace_back(num(trophy, "getTime"), id);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.second);
    return ids;
}

std::vector<std::string> avatarOrder(const json& heroes) {
    std::vector<std::pair<double, std::string>> entries;
    for (const auto& [key, hero] : records::asMap(heroes).items()) {
        const std::string id = records::idText(records::at(hero, "id"));
        // A record without an id is known by its key in the table.
        entries.emplace_back(num(hero, "order"), id.empty() ? key : id);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ids;
    for (const auto& e : entries) ids.push_back(e.second);
    return ids;
}

std::string changeItemId(const json& catalog, const std::string& field) {
    for (const auto& [key, item] : records::asMap(catalog).items()) {
        if (num(item, "bonusType") != 14) continue;
        const json& data = records::at(item, "data");
        // Only the field's presence counts, not its value.
        if (data.is_object() && data.contains(field)) {
            const std::string id = records::idText(records::at(item, "id"));
            return id.empty() ? key : id;
        }
    }
    return {};
}

}  // namespace client::hero
