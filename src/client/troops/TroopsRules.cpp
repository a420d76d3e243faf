/*
 * Works out the numbers behind the troops' menus from JSON records: what resources allow, times
 * and prices, positions in the grid and the research tree, and the hospital's queue. The functions
 * keep no state; only a TreatQueue, held by its owner, changes between calls. Training and
 * treatment limits both rest on affordable, and queueAll joins woundedByCount, treatMaximum and
 * TreatQueue::queue. In farm unit records, enable -1 means in training, 0 ready and -2 wounded,
 * where endTime 0 means still waiting and any other value under treatment.
 */
#include "client/troops/TroopsRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client::troops {

namespace {

namespace records = engine::records;
using nlohmann::json;

double held(const json& userResources, const std::string& id) {
    return records::number(records::at(userResources, id, "value"));
}

// The least floor(held / per unit) over the resources but gold; nothing when none has a cost.
std::optional<double> affordable(const json& perUnit, const json& userResources) {
    // Empty is kept apart from 0: empty means no resource has a cost, 0 that a needed one is too
    // short for a single unit. With 100 and 45 held at costs of 30 and 10, the counts are 3 and 4,
    // and 3 is returned.
    std::optional<double> least;
    for (const auto& [id, amount] : records::asMap(perUnit).items()) {
        if (id == ids::resource::gold) continue;
        const double cost = records::number(amount);
        if (cost <= 0) continue;  // a free resource binds nothing
        const double count = std::floor(held(userResources, id) / cost);
        least = least ? std::min(*least, count) : count;
    }
    return least;
}

int unitType(const json& data, const std::string& unitId) {
    return static_cast<int>(records::number(records::at(data, "units", unitId, "type")));
}

// A file name from the server that stays inside its folder: no separators, no "..", not empty.
bool safeName(const std::string& name) {
    // Both kinds of slash are refused, whichever one the platform uses. A NUL byte would end the
    // path early in a C file call and cut off the ".png" added later. Two dots in a row are
    // refused anywhere, so "a..b" fails too.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// JSON objects walk their keys as text, which puts "10" before "2". Sorting by the number first
// gives 2, 10; a key that is no number gets the largest double and goes last, and equal numbers
// fall back to text order.
std::vector<std::pair<double, std::string>> byNumericKey(const json& table) {
    std::vector<std::pair<double, std::string>> keys;
    for (const auto& [key, value] : records::asMap(table).items())
        keys.emplace_back(records::number(json(key), std::numeric_limits<double>::max()), key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

double maxCountOfUnit(const json& needResources, const json& userResources, std::optional<double> maxUnitsAtATime) {
    const auto least = affordable(needResources, userResources);
    // Without any cost the answer is 0, even when a cap is given. Otherwise the smaller of the two
    // wins: 12 affordable with a cap of 10 gives 10.
    if (!least) return 0;
    if (maxUnitsAtATime && *maxUnitsAtATime < *least) return *maxUnitsAtATime;
    return *least;
}

// Gold is included here, although affordable leaves it out. A count of 0 still yields an entry of
// 0 for each resource.
std::map<std::string, double> unitCosts(const json& needResources, double count) {
    std::map<std::string, double> costs;
    for (const auto& [id, amount] : records::asMap(needResources).items()) costs[id] = records::number(amount) * count;
    return costs;
}

long trainingSeconds(double createTime, double count, double trainingSpeedBonus) {
    // The bonus is a percentage taken off the time: 60 seconds for 10 units at a bonus of 15 is 60
    // * 10 * 85 / 100 = 510. Part seconds go up, so 5.95 becomes 6.
    return static_cast<long>(records::wholeSeconds(std::ceil(createTime * count * (100 - trainingSpeedBonus) / 100)));
}

long researchSeconds(double createTime, double researchSpeedBonus) { return trainingSeconds(createTime, 1, researchSpeedBonus); }

std::set<std::string> bindingResources(const json& needResources, const json& userResources, double count,
                                       double maximum, std::optional<double> maxUnitsAtATime) {
    // Marks the resources that stop the count from going higher, so the set stays empty below the
    // maximum. With 100 and 45 held at costs of 30 and 10 and a maximum of 3, the counts are 3 and
    // 4, and only the first is marked.
    std::set<std::string> red;
    if (count != maximum) return red;
    // When the maximum has reached the cap, the cap is the limit and no resource is to blame.
    if (maxUnitsAtATime && !(maximum < *maxUnitsAtATime)) return red;
    for (const auto& [id, amount] : records::asMap(needResources).items()) {
        if (id == ids::resource::gold) continue;
        const double cost = records::number(amount);
        if (cost <= 0) continue;
        if (std::floor(held(userResources, id) / cost) <= maximum) red.insert(id);
    }
    return red;
}

// The position runs from 0 to 100 and the count is rounded down: half of 7 gives 3, and the full 7
// comes only at 100.
double sliderCount(double maximum, double position) { return std::floor(maximum * position / 100); }

double sliderPosition(double count, double maximum) {
    // A maximum of 0 would divide by zero, so the slider then rests at 0. A count of 3 out of 7
    // stands at 42.
    return maximum > 0 ? std::floor(100 * count / maximum) : 0;
}

double stepCount(double count, double maximum, double step) {
    // The bounds are tested before the step is added, so steps of 1 and -1 keep a whole count
    // between 0 and the maximum. At either end the count comes back unchanged.
    if ((step > 0 && count < maximum) || (step < 0 && count > 0)) return count + step;
    return count;
}

// An absent price is never covered; a price equal to the gold held is.
bool goldCovers(std::optional<double> price, double goldHeld) { return price && *price <= goldHeld; }

// The input is food per second: 0.0125 shows as 45 an hour.
long foodPerHour(double expendFood) { return std::lround(expendFood * 3600); }

CellPlace gridCell(int place, double screenWidth, double cellHeight, double indent) {
    // Three columns of 30.6% leave 8.2% of the width, shared by four equal gaps. At a width of
    // 1000, w is 306 and g is 20.5.
    const double w = screenWidth * 0.306;
    const double g = (screenWidth - 3 * w) / 4;
    // Places count from 1, and integer division gives the row. Place 5 is row 2, column 2, so at a
    // width of 1000 its centre is 41 + 306 + 153 = 500. The y covers the rows before it plus one
    // indent per row up to its own.
    const int row = (place + 2) / 3;
    const int column = place - 3 * (row - 1);
    return {g * column + w * (column - 1) + w / 2, (row - 1) * cellHeight + row * indent, row};
}

double gridContentHeight(double cellHeight, int rows, double indent, double fixHeight) {
    // One indent more than there are rows: one before each row, as gridCell sets them, and one
    // after the last.
    return cellHeight * rows + indent * (rows + 1) + fixHeight;
}

std::vector<std::string> unitsOfTypes(const json& data, const std::vector<int>& unitTypes) {
    std::vector<std::string> ids;
    for (const auto& [number, id] : byNumericKey(records::at(data, "units"))) {
        if (std::find(unitTypes.begin(), unitTypes.end(), unitType(data, id)) != unitTypes.end()) ids.push_back(id);
    }
    return ids;
}

std::optional<std::string> batchInTraining(const json& user, const json& data, const std::vector<int>& unitTypes) {
    // Returns the key of the farm record, not the unit id. The first match in key order is taken.
    for (const auto& [key, record] : records::asMap(records::at(user, "farm", "units")).items()) {
        if (records::number(records::at(record, "enable")) != -1) continue;
        const int type = unitType(data, records::idText(records::at(record, "unitId")));
        if (std::find(unitTypes.begin(), unitTypes.end(), type) != unitTypes.end()) return key;
    }
    return std::nullopt;
}

double readyCount(const json& user, const std::string& unitId) {
    for (const auto& [key, record] : records::asMap(records::at(user, "farm", "units")).items()) {
        // The fallback of -9 keeps a record without enable from being read as 0, which would make
        // it ready. The first ready record of the unit gives the count; later ones are not added.
        if (records::idText(records::at(record, "unitId")) == unitId &&
            records::number(records::at(record, "enable"), -9) == 0)
            return records::number(records::at(record, "count"));
    }
    return 0;
}

std::string typeListText(const std::vector<std::string>& typeTexts) {
    std::string list;
    // Each text brings a leading space and a trailing comma, and the last comma then becomes a
    // full stop: "a" and "b" give " a, b.". An empty list stays empty, as back() needs at least
    // one character.
    for (const auto& text : typeTexts) list += " " + text + ",";
    if (!list.empty()) list.back() = '.';
    return list;
}

Wounded woundedUnits(const json& user, const json& data) {
    Wounded wounded;
    const json& units = records::at(user, "farm", "units");
    for (const auto& [number, key] : byNumericKey(units)) {
        // Indexing a const JSON object needs a key that exists; these keys were read from the same
        // object.
        const json& record = units[key];
        const std::string unitId = records::idText(records::at(record, "unitId"));
        // Leaves units waiting for treatment: a non-zero endTime belongs to unitsInTreatment, and
        // type 5 is not counted as a patient.
        if (records::number(records::at(record, "enable")) != -2 || records::number(records::at(record, "endTime")) != 0 ||
            unitType(data, unitId) == 5)
            continue;
        wounded.byUnit[unitId] = record;
        wounded.patientsCount += records::number(records::at(record, "count"));
    }
    return wounded;
}

std::vector<std::string> woundedByCount(const Wounded& wounded) {
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [unitId, record] : wounded.byUnit) order.emplace_back(records::number(records::at(record, "count")), unitId);
    // Largest group first. The stable sort compares counts alone, so equal groups keep their order
    // from byUnit.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> ids;
    for (const auto& [count, unitId] : order) ids.push_back(unitId);
    return ids;
}

std::optional<InTreatment> unitsInTreatment(const json& user, const json& data) {
    std::optional<InTreatment> found;
    const json& units = records::at(user, "farm", "units");
    for (const auto& [number, key] : byNumericKey(units)) {
        const json& record = units[key];
        const int type = unitType(data, records::idText(records::at(record, "unitId")));
        // The counterpart of woundedUnits: the same enable of -2, but an endTime other than 0, and
        // types 1 to 4 only.
        if (records::number(records::at(record, "enable")) != -2 || records::number(records::at(record, "endTime")) == 0 ||
            type < 1 || type > 4)
            continue;
        if (!found) found = InTreatment{};
        // Counts add up over all matching records, while treatId is that of the last one walked.
        // The result stays empty when nothing is being treated.
        found->count += records::number(records::at(record, "count"));
        found->treatId = records::idText(records::at(record, "treatId"));
    }
    return found;
}

double treatMaximum(const json& treatResources, const json& userResources, double woundedCount) {
    const auto least = affordable(treatResources, userResources);
    // Resources for 12 with 8 wounded give 8. A treatment with no cost at all gives 0.
    return least ? std::min(*least, woundedCount) : 0;
}

void TreatQueue::clear(const json& dataResources) {
    entries.clear();
    totals.clear();
    // Each known resource gets a total of 0, so later reads find an entry even before anything is
    // queued. authomaticAddFlag is left as it is.
    for (const auto& [id, resource] : records::asMap(dataResources).items()) totals[id] = 0;
    canTreatFlag = false;
}

void TreatQueue::queue(const std::string& userUnitId, const std::string& unitId, double count,
                       const json& treatResources) {
    // Queueing any kind drops the flag that makes queueAll return early.
    authomaticAddFlag = false;
    // A second call for the same userUnitId replaces its count instead of adding to it. At 2 per
    // unit, going from 5 to 8 adds 16 - 10 = 6 to the total. This holds only if each call for a
    // unit passes the same treatResources.
    const auto earlier = entries.find(userUnitId);
    const double before = earlier == entries.end() ? 0 : earlier->second.count;
    for (const auto& [id, amount] : records::asMap(treatResources).items())
        totals[id] += records::number(amount) * count - records::number(amount) * before;
    entries[userUnitId] = {unitId, count};
    // Checked over all entries, because a kind set back to 0 stays in the map and must not by
    // itself allow a treatment.
    canTreatFlag = std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.second.count > 0; });
}

double TreatQueue::queuedUnits() const {
    double sum = 0;
    for (const auto& [key, entry] : entries) sum += entry.count;
    return sum;
}

double TreatQueue::seconds(const json& data) const {
    // Times add up as if the units were treated one after another: 10 units of 3 seconds and 4 of
    // 5 make 50. The time is read from level 1 of each unit.
    double sum = 0;
    for (const auto& [key, entry] : entries)
        sum += entry.count * records::number(records::at(data, "units", entry.unitId, "levels", "1", "treatTime"));
    return sum;
}

double TreatQueue::preview(const std::string& resourceId, const std::string& userUnitId, double count,
                           const json& treatResources, bool notIgnored) const {
    const double perUnit = records::number(records::at(treatResources, resourceId));
    const auto entry = entries.find(userUnitId);
    // Shows the total as if this unit's count were already queued, without changing the queue.
    // With a total of 40, 2 per unit, 5 queued and 8 chosen, it gives 40 + 16 - 10 = 46. With
    // notIgnored the queued 5 stay in, giving 56.
    const double taken = (entry != entries.end() && !notIgnored) ? perUnit * entry->second.count : 0;
    const auto total = totals.find(resourceId);
    return (total == totals.end() ? 0 : total->second) + perUnit * count - taken;
}

json TreatQueue::treatUnits() const {
    json units = json::object();
    // Counts are doubles in the queue; rounding to an integer makes the JSON carry 8 rather than
    // 8.0.
    for (const auto& [key, entry] : entries) units[key] = {{"unitId", entry.unitId}, {"count", std::llround(entry.count)}};
    return units;
}

std::vector<std::string> queueAll(TreatQueue& queue, const Wounded& wounded, const json& userResources,
                                  const json& data) {
    std::vector<std::string> queued;
    // An early return leaves the queue untouched and reports no units.
    if (queue.authomaticAddFlag) return queued;
    queue.authomaticAddFlag = true;
    // Starts from zero, so earlier choices made by hand do not remain beside the new entries.
    queue.clear(records::at(data, "resources"));
    for (const auto& unitId : woundedByCount(wounded)) {
        const json& record = wounded.byUnit.at(unitId);
        const json& treat = records::at(data, "units", unitId, "levels", "1", "treatResources");
        const double maximum = treatMaximum(treat, userResources, records::number(records::at(record, "count")));
        if (maximum == 0) break;
        // Entries are keyed by the record's userUnitId, whereas the returned list holds unit ids,
        // in the order they were queued.
        queue.queue(records::idText(records::at(record, "userUnitId")), unitId, maximum, treat);
        queued.push_back(unitId);
    }
    return queued;
}

TreeGeometry TreeGeometry::of(double screenWidth, double tileHeight, double indent) {
    TreeGeometry geometry;
    // The same share as in gridCell, so tree tiles and grid cells line up in the same three
    // columns.
    geometry.w = screenWidth * 0.306;
    geometry.H = tileHeight;
    geometry.a = screenWidth * 0.0875;
    geometry.g = (screenWidth - 3 * geometry.w) / 4;
    geometry.indent = indent;
    return geometry;
}

Point tileCentre(int placeId, const TreeGeometry& t) {
    const int row = (placeId + 2) / 3;
    // Places count from 1, so the third of each row leaves a remainder of 0 and has to be moved to
    // column 3. Place 6 is row 2, column 3; at a width of 1000 its x is 612 + 61.5 + 153 = 826.5.
    int column = placeId % 3;
    if (column == 0) column = 3;
    return {(column - 1) * t.w + column * t.g + t.w / 2, (row - 1) * (t.H + t.a) + t.H / 2 + t.indent};
}

bool researchUnlocked(bool nextLevelExists, bool playerHasRecord, bool researchesMet, bool buildingsMet) {
    // With no next level there is nothing left to unlock, and a type the player already has stays
    // open whatever its requirements; otherwise both kinds of requirement must be met.
    return !nextLevelExists || playerHasRecord || (researchesMet && buildingsMet);
}

std::vector<ConnectorPiece> connectorPieces(const json& connectors, Point centre, const TreeGeometry& t) {
    // Runs are gathered apart and appended after all pieces, so the result lists every piece
    // first, side by side in the order l, r, t, b.
    std::vector<ConnectorPiece> pieces, runs;
    for (const char* side : {"l", "r", "t", "b"}) {
        const json& codes = records::at(connectors, side);
        if (!codes.is_array()) continue;
        const int n = static_cast<int>(codes.size());
        for (int i = 1; i <= n; ++i) {
            const std::string code = records::idText(codes[i - 1]);
            // Spreads the codes of one side in steps: three stand at -1, 0 and 1, two at 0 and 1,
            // any other number at 0. Only the top and bottom use k.
            const int k = n == 3 ? i - 2 : n == 2 ? i - 1 : 0;
            ConnectorPiece piece;
            piece.key = code;
            const std::string s = side;
            if (s == "l") {
                // The piece starts 3 inside the tile's edge and, anchored at its right end,
                // reaches out to the left; the right side mirrors this.
                piece.x = centre.x - t.w / 2 + 3;
                piece.y = centre.y;
                piece.anchorX = 1;
            } else if (s == "r") {
                piece.x = centre.x + t.w / 2 - 3;
                piece.y = centre.y;
                piece.anchorX = 0;
            } else if (s == "t") {
                piece.x = centre.x + k * t.p();
                piece.y = centre.y - t.H / 2 - t.a / 2;
            } else {
                // The mirror of the top: the middle of the gap under the tile.
                piece.x = centre.x + k * t.p();
                piece.y = centre.y + t.H / 2 + t.a / 2;
            }
            int runDirection = 0;  // 1 to the right, -1 to the left
            if (code == "x1" || code == "v") {
                piece.picture = "v";
            } else if (code == "h") {
                piece.picture = "h";
                // Wider than the gap on purpose: 3 lie over this tile, and at least 7 reach past
                // the gap into the neighbour, so no seam shows.
                piece.width = std::ceil(t.g + 10);
            } else if (code == "x2") {
                piece.picture = "c";
                piece.turned = true;
            } else if (code == "r3" || code == "r4") {
                // These two must be caught before the general "r" branch, which would give them a
                // run but leave them unturned.
                piece.picture = "c";
                piece.turned = true;
                runDirection = code == "r3" ? 1 : -1;
            } else if (!code.empty() && code[0] == 'r') {
                piece.picture = "c";
                const auto digit = code.find_first_of("0123456789");
                // The first digit picks the direction: "r1" runs right and "r2" left. A code with
                // no digit runs left.
                runDirection = digit != std::string::npos && (code[digit] == '1' || code[digit] == '3') ? 1 : -1;
            } else {
                piece.picture = "c";
            }
            pieces.push_back(piece);
            if (runDirection != 0) {
                ConnectorPiece run;
                // These keys are the names litConnectors asks for, so the two must change
                // together.
                run.key = runDirection > 0 ? "right" : "left";
                run.picture = "h";
                run.run = true;
                // As wide as one step of k, and anchored at the piece's position, so a run to the
                // right from k = 0 ends where k = 1 stands.
                run.width = t.p();
                run.x = piece.x;
                run.y = piece.y;
                run.anchorX = runDirection > 0 ? 0 : 1;
                run.anchorY = piece.anchorY;
                runs.push_back(run);
            }
        }
    }
    pieces.insert(pieces.end(), runs.begin(), runs.end());
    return pieces;
}

std::vector<std::string> litConnectors(const std::set<std::string>& tableKeys, int placeId, int prerequisitePlaceId) {
    // With fewer than five distinct keys the whole set lights up, and the places are not compared.
    if (tableKeys.size() < 5) return {tableKeys.begin(), tableKeys.end()};
    std::vector<std::string> wanted;
    // With three tiles a row, the difference tells where the prerequisite lies. For place 5, place
    // 1 is up and to the left (4), place 2 straight above (3) and place 3 up and to the right (2).
    // Any other difference lights nothing.
    switch (std::abs(placeId - prerequisitePlaceId)) {
        case 4: wanted = {"r3", "right"}; break;
        case 3: wanted = {tableKeys.count("x1") ? "x1" : "x2"}; break;
        case 2: wanted = {"r4", "left"}; break;
        default: break;
    }
    std::vector<std::string> lit;
    for (const auto& key : wanted)
        if (tableKeys.count(key)) lit.push_back(key);
    return lit;
}

double researchCurrentValue(const json& typeLevels, double level, const std::string& typeId, double attackBlockCount) {
    // Level 0 has no row in the table, so the starting value comes from here: attackBlockCount for
    // type "51" and 0 for the rest.
    if (level <= 0) return typeId == "51" ? attackBlockCount : 0;
    return records::number(records::at(typeLevels, records::numberText(level), "bonus"));
}

ResearchPrice researchPrice(const json* next, const json& userResources, const json& dataResources) {
    ResearchPrice price;
    // Without a next level the price stays 0.
    if (next) {
        const json& need = records::at(*next, "needResources");
        for (const auto& [id, amount] : records::asMap(need).items()) {
            if (id == ids::resource::gold) {
                price.exact += records::number(amount);
                continue;
            }
            const double short_ = records::number(amount) - held(userResources, id);
            // Only a shortage counts, so a surplus of one resource cannot lower the price of
            // another. With 100 needed, 60 held, a goldEquivalent of 0.1 and 5 gold needed, the
            // price is 4 + 5 = 9.
            if (short_ > 0) price.exact += short_ * records::number(records::at(dataResources, id, "goldEquivalent"));
        }
    }
    price.shown = static_cast<long>(std::ceil(price.exact));
    price.covered = price.exact <= held(userResources, ids::resource::gold);
    return price;
}

std::optional<std::string> researchPicture(const std::string& categoryId, const json& type) {
    // Category 3 shares one picture, whatever image its types name.
    const std::string name = categoryId == "3" ? "blank" : records::idText(records::at(type, "image"));
    // The category id becomes a folder in the path, so it is checked like the file name; a refusal
    // gives no picture rather than a changed path.
    if (!safeName(categoryId) || !safeName(name)) return std::nullopt;
    return "images/buildingMenu/academy/" + categoryId + "/" + name + ".png";
}

std::optional<std::string> unitPicture(const json& unit) {
    const std::string name = records::idText(records::at(unit, "image"));
    // An empty image name is refused as well, so such a unit yields no path.
    if (!safeName(name)) return std::nullopt;
    return "images/farm/units/" + name + ".png";
}

std::optional<std::string> resourcePicture(const std::string& resourceId) {
    // The id itself serves as the file name here, so it passes the same check.
    if (!safeName(resourceId)) return std::nullopt;
    return "images/resources/" + resourceId + ".png";
}

}  // namespace client::troops
