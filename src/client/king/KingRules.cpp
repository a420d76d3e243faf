/*
 * Works out what the king, workshop, inventory and prison windows show and allow, from JSON
 * records passed in and without changing them. Crafting runs in steps: checkAllMaterials splits a
 * recipe into units held and units missing, and that result feeds both clothLevelProbability and
 * craftingGates. Records are read through mapOf and num, so a missing table counts as empty and a
 * missing number as 0. LoginCheck alone keeps state between calls: the text last typed and the
 * number of checks still unanswered.
 */
#include "client/king/KingRules.h"

#include <algorithm>
#include <cmath>

#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client::king {

namespace records = engine::records;
using nlohmann::json;

namespace {

const json& mapOf(const json& j) { return j.is_object() ? j : records::emptyObject(); }

double num(const json& record, const char* field) {
    return record.is_object() && record.contains(field) ? records::number(record[field]) : 0;
}

}  // namespace

SlotCheck checkSlot(const json& slot, const json& farmBuildings) {
    SlotCheck check;
    const json& needs = records::at(slot, "needBuildings");
    if (!needs.is_array() && !needs.is_object()) return check;
    // Requirements may come as a list or a map, since looping over either gives the values. A need
    // for building 12 at level 5 is met by one at level 7, not by one at level 4. The loop does
    // not stop at a failure, so a later unmet need overwrites an earlier one.
    for (const json& need : needs) {
        const double id = num(need, "buildingId");
        const double level = num(need, "buildingLevel");
        bool met = false;
        for (const auto& [key, building] : mapOf(farmBuildings).items())
            if (num(building, "buildingId") == id && num(building, "level") >= level) met = true;
        if (!met) {
            check.open = false;
            check.unmet = need;
        }
    }
    return check;
}

std::map<std::string, double> wornBonusSums(const json& clothes, const json& catalog) {
    std::map<std::string, double> sums;
    for (const auto& [key, cloth] : mapOf(clothes).items()) {
        if (num(cloth, "wear") != 1) continue;
        // A cloth whose id or level leads to no bonuses in the catalogue adds nothing. Two worn
        // clothes giving 5 and 3 for the same key sum to 8.
        const json& bonuses = records::at(mapOf(catalog), records::idText(records::at(cloth, "clothId")), "levels",
                                          records::idText(records::at(cloth, "clothLevel")), "bonuses");
        for (const auto& [bonus, percent] : mapOf(bonuses).items()) sums[bonus] += records::number(percent);
    }
    return sums;
}

Panel panelFor(const json& hero) {
    // A status of 0 still means captivity; only a missing or null status means free.
    return hero.is_object() && hero.contains("status") && !hero["status"].is_null() ? Panel::captivity : Panel::free;
}

StatusLine statusLine(const json& hero) {
    StatusLine line;
    if (panelFor(hero) == Panel::free) return line;
    switch (records::smallInteger(records::number(hero["status"]))) {
    case 0: line.titleKey = "arriveAfter"; line.suffix = "! "; break;
    case 1: line.titleKey = "rescueAfter"; line.suffix = ": "; line.countdown = true; break;
    case 3: line.titleKey = "heroFree"; line.suffix = "! "; line.rewardButtonsEnabled = false; break;
    default: line.titleKey = "captured"; line.suffix = "! "; break;
    }
    // Compared as a std::string because titleKey is a char pointer, and comparing two pointers
    // would compare addresses. Among captivity statuses only 3 shows the experience.
    line.experienceShown = line.titleKey == std::string("heroFree");
    return line;
}

json checkAllMaterials(const json& recipe, const json& stacks) {
    json result = {{"available", json::object()}, {"notAvailable", json::object()}};
    std::vector<std::pair<std::string, const json*>> ordered;
    for (const auto& [id, stack] : mapOf(stacks).items()) ordered.emplace_back(id, &stack);
    // The sort is stable, so stacks of equal level keep the order of their ids. It moves pointers
    // into stacks, not copies of the records.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return num(*a.second, "materialLevel") > num(*b.second, "materialLevel");
    });
    for (const auto& [key, entry] : mapOf(recipe).items()) {
        const double materialId = num(entry, "materialId");
        double needed = num(entry, "count");
        // With 5 needed, a level 4 stack of 3 and a level 2 stack of 10 give 3 and then 2. If the
        // second stack held only 1, the missing count would be 1.
        for (const auto& [stackId, stack] : ordered) {
            if (needed <= 0) break;
            if (num(*stack, "materialId") != materialId) continue;
            const double held = num(*stack, "count");
            const double taken = std::min(needed, held);
            if (taken <= 0) continue;
            result["available"][stackId] = {{"materialId", stackId}, {"count", taken},
                                            {"materialLevel", records::at(*stack, "materialLevel")}};
            needed -= taken;
        }
        if (needed > 0)
            result["notAvailable"][records::idText(records::at(entry, "materialId"))] = {
                {"materialId", records::at(entry, "materialId")}, {"count", needed}};
    }
    return result;
}

std::map<std::string, int> clothLevelProbability(const json& materials) {
    std::map<std::string, int> odds;
    if (!mapOf(records::at(materials, "notAvailable")).empty()) return odds;
    std::map<int, double, std::greater<>> perLevel;
    double total = 0;
    for (const auto& [id, taken] : mapOf(records::at(materials, "available")).items()) {
        const double count = num(taken, "count");
        perLevel[static_cast<int>(records::smallInteger(num(taken, "materialLevel")))] += count;
        total += count;
    }
    // Keeps the division below away from a total of 0.
    if (total <= 0) return odds;
    int sum = 0;
    for (auto it = perLevel.begin(); it != perLevel.end(); ++it) {
        const std::string level = std::to_string(it->first);
        // Levels run from highest to lowest. Shares are rounded down and the lowest level takes
        // the rest, so the sum is exactly 100: one unit each of levels 3, 2 and 1 gives 33, 33 and
        // 34.
        if (std::next(it) == perLevel.end()) {
            odds[level] = 100 - sum;
        } else {
            odds[level] = records::clampedInteger<int>(std::floor(it->second / total * 100), 0, 100);
            sum += odds[level];
        }
    }
    return odds;
}

CraftingGates craftingGates(const json& cloth, const json& materials, const json& materialsCatalog,
                            const CraftingState& state) {
    CraftingGates gates;
    const double silverPrice = num(cloth, "silverPrice");
    const bool queue = state.freeQueue > 0;
    const bool level = num(cloth, "heroLevel") <= state.heroLevel;
    const json& missing = mapOf(records::at(materials, "notAvailable"));
    gates.create = queue && level && missing.empty() && silverPrice <= state.silver;
    // Silver and materials are not tested here, because the gold price below covers what is
    // lacking; whether the gold suffices is told apart in canDoForGold.
    gates.createInstantly = queue && level;
    double price = num(cloth, "goldPrice");
    // With a goldPrice of 10, 200 silver short at 0.01 gold each adds 2, and 3 missing units at 4
    // gold each add 12, making 24.
    if (state.silver < silverPrice) price += (silverPrice - state.silver) * state.silverGoldEquivalent;
    for (const auto& [id, entry] : missing.items())
        price += num(entry, "count") * num(records::at(mapOf(materialsCatalog), id), "goldPrice");
    gates.goldPrice = price;
    gates.canDoForGold = price <= state.gold;
    return gates;
}

double craftingSeconds(double createTime, double clothCreateSpeed) {
    // Rounded up to a whole second: 90 seconds with a speed of 15 is 76.5, so 77.
    return std::ceil(createTime * (100 - clothCreateSpeed) / 100);
}

bool canCombine(const json& stack) { return num(stack, "count") >= 4 && num(stack, "materialLevel") < 6; }

std::vector<std::string> materialsOrder(const json& stacks) {
    std::vector<std::string> ids;
    for (const auto& [id, stack] : mapOf(stacks).items()) ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        const double la = num(stacks[a], "materialLevel"), lb = num(stacks[b], "materialLevel");
        if (la != lb) return la > lb;
        // Ids are compared as numbers, since as text "10" would come before "9".
        return records::number(json(a)) < records::number(json(b));
    });
    return ids;
}

int drawnCells(double count) { return records::clampedInteger<int>(count, 0, kMostCellsDrawn); }

InventoryCells inventoryCells(double clothesSlotsCount, const json& clothes) {
    InventoryCells cells;
    cells.occupied = static_cast<int>(mapOf(clothes).size());
    // The slots are capped before the clothes are subtracted: 250 slots and 50 clothes leave 150
    // free. More clothes than slots gives 0, not a negative count.
    cells.free = std::max(0, drawnCells(clothesSlotsCount) - cells.occupied);
    return cells;
}

std::vector<std::string> inventoryOrder(const json& clothes) {
    std::vector<std::string> ids;
    for (const auto& [id, cloth] : mapOf(clothes).items())
        if (!records::isSet(records::at(cloth, "inBuildFlag"))) ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        return num(clothes[a], "endTime") > num(clothes[b], "endTime");
    });
    return ids;
}

std::vector<std::string> prisonOrder(const json& prison, double freeCellsCount) {
    std::vector<std::string> ids;
    for (const auto& [id, captive] : mapOf(prison).items()) ids.push_back(id);  // object keys sort as text
    // Clamped before the cast, because a negative count turned into an unsigned size would let
    // every captive through.
    const auto cells = static_cast<std::size_t>(records::clampedInteger<int64_t>(freeCellsCount, 0, records::kLargestSmallInteger));
    if (ids.size() > cells) ids.resize(cells);
    return ids;
}

CaptiveStatus captiveStatus(const json& captive) {
    CaptiveStatus s;
    switch (records::smallInteger(num(captive, "status"))) {
    case 0: s.titleKey = "arriveAfter"; s.windowSuffix = "! "; break;
    case 1:
        s.titleKey = "rescueAfter"; s.cellSuffix = ": "; s.windowSuffix = ": ";
        s.countdown = true; s.changeName = true; s.letGo = true;
        break;
    // Takes in every status but 0 and 1, so 3 reads as captured here, unlike in statusLine. A
    // record without a status counts as 0 and allows no action.
    default:
        s.titleKey = "captured"; s.windowSuffix = "! ";
        s.execute = true; s.changeName = true; s.letGo = true;
        break;
    }
    return s;
}

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string trimmedLogin(const std::string& typed) {
    const char* blanks = " \t\n\r\f\v";
    const auto first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const auto last = typed.find_last_not_of(blanks);
    std::string text = typed.substr(first, last - first + 1);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Reached at the first byte of the character after the last one allowed, so the cut never
        // splits a character.
        if (chars == maxLoginChars) {
            text.resize(i);
            // a cut may leave blanks at the end: what is kept is trimmed too
            const auto end = text.find_last_not_of(blanks);
            text.resize(end == std::string::npos ? 0 : end + 1);
            break;
        }
        ++chars;
    }
    return text;
}

std::optional<std::string> LoginCheck::edited(const std::string& typed) {
    text_ = trimmedLogin(typed);
    // No check is sent for an empty text, so pending_ is not raised, though earlier checks may
    // still be out.
    if (text_.empty()) {
        unique_ = false;
        return std::nullopt;
    }
    ++pending_;
    unique_ = false;
    return text_;
}

void LoginCheck::answered(bool free) {
    if (pending_ > 0) --pending_;
    // After edits "ab" and "abc" two checks are out: the first answer only lowers the count to 1,
    // and the second decides. This relies on one answer per check, in sending order. An answer
    // arriving after the field was emptied cannot make the name unique.
    if (pending_ == 0) unique_ = free && !text_.empty();
}

std::optional<std::string> LoginCheck::applicable() const {
    // The empty test also covers a new object, where unique_ starts as true.
    if (pending_ > 0 || !unique_ || text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace client::king
