/*
 * Keeps a 2000 by 2000 world map and the marches that cross it, and answers the client's map and
 * march requests. The map is not stored: the content of a cell is computed from the seed and its
 * coordinates on demand, so area answers, cell details and new marches agree by drawing the same
 * cell again. What is stored is what changes: marches, castle positions, notes and beaten camps. A
 * login goes through "fillLogin", which takes over the player's marches and castle; "answer" then
 * starts, cancels and advances marches, with "nextLeg" moving a march from one stage to the next.
 * March times are seconds on the book's own clock, which "save" and "load" carry over a restart.
 */
#include "WorldBook.h"

#include "AllianceWarAttack.h"

#include <algorithm>
#include <cmath>

namespace standin {

using nlohmann::json;

namespace {

// Cells per side of the square map. Coordinates run from 1 to 2000, and the 200 in the area
// formulas is this width divided by the 10 cells of an area's side.
constexpr long long worldCells = 2000;
// The cell that stands in as home for a player whose castle position is not known.
constexpr long long guestX = 1000, guestY = 1000;

// Cell ids count from 1 along a row and then down. 1000, 1000 gives 999 * 2000 + 1000 = 1999000,
// and cellX and cellY turn that back into 1000 and 1000. The minus one and plus one in all three
// belong together: without them the last cell of a row would be read as part of the next row.
long long cellId(long long x, long long y) { return (y - 1) * worldCells + x; }
long long cellX(long long cell) { return (cell - 1) % worldCells + 1; }
long long cellY(long long cell) { return (cell - 1) / worldCells + 1; }
// Areas are blocks of 10 by 10 cells, numbered from 1 in rows of 200. For 1000, 1000 the block
// indexes are 99 and 99, so the area is 99 * 200 + 99 + 1 = 19900.
long long areaOf(long long x, long long y) { return ((y - 1) / 10) * 200 + (x - 1) / 10 + 1; }
std::string key(long long x, long long y) { return std::to_string(x) + "." + std::to_string(y); }

// A small, stable hash of a cell and the seed.
unsigned mix(unsigned seed, long long x, long long y) {
    // The arithmetic is unsigned, so overflow wraps and the result is defined. Changing a constant
    // or a shift here redraws the whole map, and saved beaten camps and march targets would then
    // point at cells with other content.
    unsigned h = seed * 2654435761u ^ static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// areaCells picks from these two tables with the remainders 8 and 5, so their lengths and those
// numbers have to change together.
const char* kings[] = {"Ivo", "Rok", "Mila", "Dara", "Bron", "Vesna", "Tihomir", "Zora"};
// An empty tag means a castle without an alliance, which is two of the five draws.
const char* tags[] = {"AB", "ORC", "", "", "NW"};

// Ids arrive as strings or as numbers; both become the same text, so 131 and "131" compare equal.
// A missing id, passed as null, becomes the text "null".
std::string idOf(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

bool ownedBy(const json& march, const std::string& userId) { return idOf(march.value("userId", json())) == userId; }

// Reads a number from a number or from text. Text that stod cannot read, and values of other kinds
// such as null, booleans or objects, give the fallback instead of an exception.
double numberOf(const json& value, double fallback = 0) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) try {
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    return fallback;
}

}  // namespace

WorldBook::WorldBook(unsigned seed) : seed_(seed) {}

// Seconds since started_, not the time of day. Every startTime and arrivalTime in marches_ is on
// this scale, so they can be compared with each other and with now(), but not with a wall clock.
long long WorldBook::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count();
}

// Draws the 100 cells of an area from their hashes. The same seed and area give the same cells on
// each call, except that beaten camps are left out. An id outside 1 to 40000 gives an empty
// object.
json WorldBook::areaCells(long long areaId) const {
    json cells = json::object();
    if (areaId < 1 || areaId > 40000) return cells;
    // The reverse of areaOf: area 19900 gives ax = 99 and ay = 99, so both coordinates run from
    // 991 to 1000.
    const long long ax = (areaId - 1) % 200, ay = (areaId - 1) / 200;
    for (long long y = ay * 10 + 1; y <= ay * 10 + 10; ++y)
        for (long long x = ax * 10 + 1; x <= ax * 10 + 10; ++x) {
            if (x == guestX && y == guestY) continue;  // the guest's own castle: the asker's, added per answer
            const unsigned h = mix(seed_, x, y);
            // The roll out of 100 decides the content: 0 to 4 a castle, 5 to 9 a resource field,
            // 10 to 13 a monster camp, and from 14 on the cell is empty and not listed.
            const unsigned roll = h % 100;
            if (roll >= 14) continue;
            // Only a camp can be beaten, so the lookup is made just for the camp rolls.
            if (roll >= 10 && beatenCamps_.count(key(x, y))) continue;
            if (roll < 5) {
                // Level, name, tag and owner are taken from different shifts of the one hash, so a
                // castle keeps them from answer to answer without being stored.
                const unsigned level = 1 + (h >> 8) % 20;
                cells[key(x, y)] = {{"objectType", 1}, {"objectLevel", level}, {"objectName", kings[(h >> 12) % 8]},
                                    {"tag", tags[(h >> 16) % 5]}, {"userId", 100 + (h >> 4) % 900},
                                    {"shieldFlag", (h >> 20) % 7 == 0 ? 1 : 0}, {"castleInFireFlag", (h >> 22) % 9 == 0 ? 1 : 0},
                                    {"x", x}, {"y", y}};
                // The key is dropped rather than left empty because describeCell takes the
                // presence of "tag" as the sign of an alliance.
                if (cells[key(x, y)]["tag"] == "") cells[key(x, y)].erase("tag");
            } else if (roll < 10) {
                cells[key(x, y)] = {{"objectType", 2}, {"objectId", std::to_string(1 + (h >> 8) % 5)},
                                    {"objectLevel", 1 + (h >> 12) % 5}, {"userId", 0}, {"marchId", 0}, {"x", x}, {"y", y}};
            } else {
                const unsigned level = 1 + (h >> 8) % 5;
                cells[key(x, y)] = {{"objectType", 3}, {"objectId", std::to_string(1 + (h >> 12) % 2)},
                                    {"objectLevel", level}, {"count", 20 * level}, {"x", x}, {"y", y}};
            }
        }
    return cells;
}

long long WorldBook::cellOf(long long x, long long y) { return cellId(x, y); }

// The castle position known from login or a loaded save, otherwise the guest's cell, so a march
// always has a cell to start from.
long long WorldBook::castleCell(const std::string& userId) const {
    const auto found = castles_.find(userId);
    return found == castles_.end() ? cellId(guestX, guestY) : found->second;
}

// Hands the shared nameOf the login name, or "Guest" for a player who has not logged in since the
// book was created, as logins_ is not part of the save.
std::string WorldBook::nameOf(const std::string& userId) const {
    const auto known = logins_.find(userId);
    return standin::nameOf(names_, userId, known == logins_.end() ? "Guest" : known->second);
}

// Refreshes the names only for players whose login this book has seen. Owners drawn from the map
// and other made-up opponents keep the name the march already carries.
void WorldBook::nameParties(json& march) const {
    const std::string owner = idOf(march.value("userId", json()));
    if (logins_.count(owner)) march["userName"] = nameOf(owner);
    const std::string target = idOf(march.value("oponentId", json()));
    if (logins_.count(target)) march["oponentName"] = nameOf(target);
}

// Stores a new march and returns a copy of it. A caller that changes the returned march has to
// write it back to marches_, or the change is lost for later legs. It takes no lock itself: its
// callers hold mutex_.
json WorldBook::startMarch(const std::string& userId, int marchType, long long targetCellId, const json& units, int seconds) {
    const std::string id = std::to_string(nextMarchId_++);
    const long long t = now();
    json march = {{"marchId", id}, {"marchType", marchType}, {"targetType", marchType == 2 ? 2 : marchType},
                  {"userId", userId}, {"userName", nameOf(userId)}, {"oponentId", 0}, {"oponentName", "Ivo"},
                  {"userCellId", std::to_string(castleCell(userId))}, {"targetCellId", std::to_string(targetCellId)},
                  {"startTime", t}, {"arrivalTime", t + seconds}, {"remainingTime", seconds},
                  {"sendUnits", units.is_object() ? units : json::object()}};
    // Default target details, which createMarch replaces when the target cell turns out to hold a
    // field or a camp.
    if (marchType == 2) {
        march["resourcePlaceId"] = "1";
        march["resourcePlaceLevel"] = 2;
        march["gatheringSpeed"] = 0.5;
    }
    if (marchType == 7) {
        march["npcId"] = "1";
        march["npcLevel"] = 1;
    }
    marches_[id] = march;
    return march;
}

// The change the server reports when a leg ends: gathering after arriving at a field, home after any
// other arrival or after gathering, the end after coming home.
json WorldBook::nextLeg(json& march) {
    const long long t = now();
    // The length of the leg that just ended, which the way home takes over; at least one second,
    // so a leg never has zero length.
    const long long length = std::max<long long>(1, numberOf(march["arrivalTime"]) - numberOf(march["startTime"]));
    json change = {{"marchId", march["marchId"]}, {"marchType", march["marchType"]}};
    const bool home = numberOf(march.value("retrieveMarchFlag", json(0))) != 0;
    const bool gathering = numberOf(march.value("marchGatherResourceFlag", json(0))) != 0;
    // The march's owner hears how it went; the player it arrived at hears of the arrival too.
    const auto tell = [&](const char* what) {
        // An empty event name means there is nothing to tell, as when an army reaches a field and
        // has only begun to gather.
        if (!marchEvent_ || !*what) return;
        nameParties(march);
        const std::string owner = idOf(march.value("userId", json()));
        marchEvent_(owner, march, what);
        const std::string target = idOf(march.value("oponentId", json()));
        // An opponent id of 0 is a target without a player, and a player marching to himself is
        // told once, as the owner.
        if (std::string(what) == "arrived" && numberOf(march.value("oponentId", json())) != 0 && target != owner)
            marchEvent_(target, march, what);
    };
    const bool tutorial = numberOf(march["marchType"]) == 9;
    if (home) {
        // The tutorial account has one report, that of its march reaching the field.
        if (!tutorial) tell("returned");
        change["removeMarchFlag"] = 1;
        // The result was told when the army turned home; the end only ends it.
        change["checkMarchResultFlag"] = 0;
        // Copied out because march is a reference into marches_: after the erase below it must not
        // be touched, and that is why this branch returns before the update at the end.
        const std::string id = march["marchId"].get<std::string>();
        // Units go back only for a march whose army was taken from the town when it left. Removing
        // the id in the same step means they cannot be handed back twice. Sample marches and those
        // taken from the login are not in armiesOut_, so they return nothing.
        if (armiesOut_.erase(id) && moveArmy_)
            if (json units = moveArmy_(idOf(march.value("userId", json())), march["sendUnits"], 1); units.is_object())
                change["units"] = std::move(units);
        marches_.erase(id);
        return change;
    }
    // The tutorial's march turns home from its field at once, with what it gathered there.
    tell(gathering || tutorial ? "gathered" : numberOf(march["marchType"]) == 2 ? "" : "arrived");
    // First arrival at a field: the march stays for 60 seconds of gathering, and the next call
    // finds the flag set and sends it home.
    if (numberOf(march["marchType"]) == 2 && !gathering) {
        change.update({{"marchGatherResourceFlag", 1}, {"startTime", t}, {"arrivalTime", t + 60}, {"remainingTime", 60}});
    } else {
        change.update({{"retrieveMarchFlag", 1}, {"marchGatherResourceFlag", 0}, {"startTime", t}, {"arrivalTime", t + length},
                       {"remainingTime", length}, {"sendUnits", march["sendUnits"]}});
        // Only an attack (a castle, a war block's, a monster camp) brings loot; a reinforcement, a
        // resource help or a scouting comes home empty-handed.
        const double type = numberOf(march["marchType"]);
        if (type == 1 || type == 5 || type == 7) {
            change["winner"] = march["userId"];
            change["stoleResources"] = {{"1", {{"value", 120}}}, {"2", {{"value", 80}}}};
        }
        // A field march has no battle result to fetch; the other types ask the client to look at
        // theirs as the army turns home.
        if (type != 2) change["checkMarchResultFlag"] = 1;
        // A resource help that arrived was delivered: its load does not come home with the march.
        if (type == 3) change["sendResourcesFlag"] = 1;
        if (type == 7) {
            // The camp is beaten: it leaves the map, as the server tells every map that shows it.
            const long long target = static_cast<long long>(numberOf(march.value("targetCellId", json())));
            const long long x = cellX(target), y = cellY(target);
            const json cells = areaCells(areaOf(x, y));
            // areaCells no longer lists a camp once it is beaten, so a second march arriving at
            // the same camp finds nothing here and the removal is not queued again.
            if (cells.contains(key(x, y)) && numberOf(cells[key(x, y)].value("objectType", json())) == 3) {
                beatenCamps_.insert(key(x, y));
                if (queue_)
                    queue_(idOf(march.value("userId", json())),
                           json::array({{{"functionName", "npcPlaceChange"},
                                         {"data", json::array({{{"type", "d"}, {"x", x}, {"y", y}, {"userId", 0},
                                                                {"areaId", std::to_string(areaOf(x, y))}}})}}}));
            }
        }
    }
    // The stored march takes the same changes the client is told, so the flags and times are right
    // when its next leg ends.
    march.update(change);
    return change;
}

// Completes the login data with the map's side of the account. The order matters: castle position
// and login name are recorded first, because taking over marches, the sample marches and the names
// shown all read them.
void WorldBook::fillLogin(const std::string& userId, json& data, bool sampleMarches) {
    // The public methods that change the book lock here, while the private helpers expect the lock
    // to be held. Callbacks made from nextLeg and marchCancel therefore also run under it.
    std::lock_guard lock(mutex_);
    {
        const json& castle = data.value("castle", json());
        const double x = castle.is_object() ? numberOf(castle.value("X", json(guestX))) : guestX;
        const double y = castle.is_object() ? numberOf(castle.value("Y", json(guestY))) : guestY;
        double level = 1;
        // The castle's level on the map is that of the building with buildingId 1, and 1 when
        // there is no such building.
        if (const json& buildings = data["farm"]["buildings"]; buildings.is_object())
            for (const auto& [id, building] : buildings.items())
                if (building.is_object() && numberOf(building.value("buildingId", json())) == 1)
                    level = std::max(1.0, numberOf(building.value("level", json())));
        // The player's own castle as a map cell, kept apart from the drawn cells so that
        // getAreasInfo can lay it over them. A user id that is not a number becomes 0 here rather
        // than failing the login.
        ownCastles_[userId] = {{"objectType", 1}, {"objectLevel", static_cast<long long>(level)}, {"objectName", data.value("login", json("Guest"))},
                            {"userId", static_cast<long long>(numberOf(json::parse(userId, nullptr, false)))},
                            {"x", static_cast<long long>(x)}, {"y", static_cast<long long>(y)}, {"shieldFlag", 0}};
    }
    json& marches = data["marches"];
    if (!marches.is_object()) marches = json::object();
    const json& castle = data.value("castle", json::object());
    // Without both coordinates an earlier known position is kept.
    if (castle.is_object() && castle.contains("X") && castle.contains("Y"))
        castles_[userId] = cellId(static_cast<long long>(numberOf(castle["X"])), static_cast<long long>(numberOf(castle["Y"])));
    if (data.contains("login") && data["login"].is_string()) logins_[userId] = data["login"].get<std::string>();
    const long long home = castleCell(userId);
    // The player's marches the login already holds (the process table's) walk on this book's clock,
    // so each of their legs is answered like those of the marches made here.
    const long long t = now();
    for (auto& [id, march] : marches.items()) {
        // A march already in the book is skipped: it is further along than the login's copy, and
        // taking it again would put its clock back.
        if (!march.is_object() || marches_.count(id)) continue;
        if (!ownedBy(march, userId)) continue;
        const long long remaining = std::max<long long>(0, static_cast<long long>(numberOf(march.value("remainingTime", json()))));
        // The whole length is kept as well as the time left, so progress and the way home come out
        // right. With 100 seconds in all, 30 left and t = 500, the march gets startTime 430 and
        // arrivalTime 530.
        const long long length = std::max<long long>(
            remaining, static_cast<long long>(numberOf(march.value("arrivalTime", json())) - numberOf(march.value("startTime", json()))));
        march["startTime"] = t - (length - remaining);
        march["arrivalTime"] = t + remaining;
        if (!march.contains("userCellId")) march["userCellId"] = std::to_string(home);
        if (!march.contains("sendUnits")) march["sendUnits"] = json::object();
        if (!march.contains("userName")) march["userName"] = nameOf(userId);
        marches_[id] = march;
    }
    if (sampleMarches) {
        const json army = {{"1", {{"count", 5}, {"unitId", "1"}, {"level", 1}, {"userUnitId", "1"}}}};
        const long long hx = cellX(home), hy = cellY(home);
        startMarch(userId, 1, cellId(hx + 3, hy - 4), army, 25);
        startMarch(userId, 2, cellId(hx - 3, hy + 4), army, 20);
        // An attack on the player by an invented owner. startMarch returned a copy, so the changed
        // march is stored again under its id below.
        json hostile = startMarch("131", 1, home, json::object(), 90);
        hostile.update({{"userCellId", std::to_string(cellId(hx + 6, hy + 8))}, {"userName", "Rok"}, {"oponentId", userId},
                        {"oponentName", nameOf(userId)}, {"userAllianceId", "44"},
                        {"sendUnits", {{"1", {{"count", 40}, {"unitId", "1"}, {"level", 1}}},
                                       {"5", {{"count", 12}, {"unitId", "5"}, {"level", 1}}}}}});
        marches_[hostile["marchId"].get<std::string>()] = hostile;
    }
    // Every march of this book that concerns the player, with the time it has left now.
    for (const auto& [id, march] : marches_) {
        // Marches aimed at the player are shown as well as his own.
        if (!ownedBy(march, userId) && idOf(march.value("oponentId", json())) != userId) continue;
        json shown = march;
        nameParties(shown);
        // The remaining time is worked out on the copy at each login, since the stored field does
        // not count down. A march past its arrival shows 0 until the client asks for its end.
        shown["remainingTime"] = std::max<long long>(0, static_cast<long long>(numberOf(march.value("arrivalTime", json()))) - t);
        marches[id] = std::move(shown);
    }
    if (const auto notes = notes_.find(userId); notes != notes_.end()) data["mapNotes"] = notes->second;
    // The client takes a march slot for each own march it finds at login: the count covers them and
    // leaves one free, so a march can be sent at once.
    int own = 0;
    for (const auto& [id, march] : marches.items()) {
        // Marches with returnHelpUnitsFlag set are not counted against the player's slots.
        if (!march.is_object() || numberOf(march.value("returnHelpUnitsFlag", json())) != 0) continue;
        if (ownedBy(march, userId)) ++own;
    }
    json& slots = data["queuesRange"];
    if (!slots.is_object()) slots = json::object();
    // A larger count already in the login is kept. With two own marches and a range of 1, the
    // result is 3.
    slots["marchesQueue"] = std::max<double>(numberOf(slots.value("marchesQueue", json())), own + 1);
}

// Fills in the details of one cell for the coordinates in p. The cell is drawn again instead of
// being looked up, so it matches what the area answer showed. Coordinates off the map and empty
// cells leave p as it was.
void WorldBook::describeCell(json& p) const {
    const long long x = static_cast<long long>(numberOf(p.value("x", json()))), y = static_cast<long long>(numberOf(p.value("y", json())));
    if (x < 1 || y < 1 || x > worldCells || y > worldCells) return;
    // Gives the same number as areaOf: for y = 1000, (1000 + 9) / 10 - 1 is 99, as is (1000 - 1) /
    // 10.
    const long long area = ((y + 9) / 10 - 1) * 200 + (x + 9) / 10;
    const json cells = areaCells(area);
    const auto found = cells.find(key(x, y));
    if (found == cells.end()) return;
    const json& cell = *found;
    const double type = numberOf(cell.value("objectType", json()));
    json& info = p["info"];
    if (!info.is_object()) info = json::object();
    if (type == 1) {
        // The castle's own owner, dome and alliance, as its area answer drew them.
        const unsigned h = mix(seed_, x, y);
        info["userId"] = cell.value("userId", json());
        info["shieldFlag"] = cell.value("shieldFlag", json(0));
        info["heroId"] = std::to_string(1 + (h >> 6) % 6);
        info["power"] = 1000 * numberOf(cell.value("objectLevel", json()));
        info["kill"] = (h >> 3) % 500;
        const bool allied = cell.contains("tag");
        info["notInAllianceFlag"] = allied ? 0 : 1;
        if (allied) {
            info["allianceTag"] = cell["tag"];
            info["allianceName"] = cell["tag"];
            // Uses the same bits as the choice of tag, so castles with one tag share one id: "AB"
            // is 40, "ORC" is 41 and "NW" is 44.
            info["allianceId"] = 40 + (h >> 16) % 5;
        } else {
            // Removes alliance fields that p may already have carried, so that they do not show on
            // a castle without one.
            for (const char* field : {"allianceTag", "allianceName", "allianceId"}) info.erase(field);
        }
        info["kingsInCaptivityFlag"] = 0;
        info["prison"] = json::object();
        return;
    }
    if (type != 2 && type != 3) return;
    info["id"] = numberOf(cell.value("objectId", json()));
    info["level"] = cell.value("objectLevel", json());
    if (type == 3) info["count"] = cell.value("count", json());
}

// Answers one map or march request. A result of nothing means this book has no answer to give, and
// the bare number 404 means the march is unknown or has not arrived yet. The order of the checks
// counts: the tutorial march and the paid speed-up have to be tried before the general branches
// for the same routes.
std::optional<json> WorldBook::answer(const std::string& userId, const std::string& route, const json& request) {
    // The server answers requests on several threads at once.
    std::lock_guard lock(mutex_);
    if (route == "getAreasInfo") {
        const long long area = static_cast<long long>(numberOf(request.value("areaId", json())));
        json cells = areaCells(area);
        if (auto own = ownCastles_.find(userId); own != ownCastles_.end()) {
            const auto x = static_cast<long long>(numberOf(own->second["x"])), y = static_cast<long long>(numberOf(own->second["y"]));
            // The own castle is added only to the area it stands in, and it replaces whatever the
            // map drew on that cell.
            if (((y - 1) / 10) * 200 + (x - 1) / 10 + 1 == area) {
                // The reference is to the new entry in cells, so the name is set on the answer and
                // the stored castle is left alone.
                json& castle = cells[key(x, y)] = own->second;
                castle["objectName"] = nameOf(userId);
            }
        }
        return json{{"f", "updateAreaWithInfo"},
                    {"p", {{"areaId", std::to_string(area)}, {"cells", cells}, {"mapMarches", areaMarches(area, userId)}}}};
    }
    if (route == "getMarchScoutingInfo") return scoutingInfo(request);
    if (route == "createAllianceWarAttack") {
        // The block's army stays in the town's unit table: the block's end (the alliance's book)
        // is what gives it back, and none is kept here.
        const long long target = static_cast<long long>(numberOf(request.value("targetCellId", json())));
        const json cells = areaCells(areaOf(cellX(target), cellY(target)));
        const auto cell = cells.find(key(cellX(target), cellY(target)));
        // The attack takes its id from the march counter, so it cannot collide with a march's. An
        // empty target cell is passed on as null.
        return allianceWarAttack({std::to_string(nextMarchId_++), userId, nameOf(userId),
                                  "", request, cell == cells.end() ? json() : *cell,
                                  std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch()).count()});
    }
    if (route == "addMapNotes") {
        // {"x": 13, "y": 14, "title": "Castle"}: the note as asked, under a new id.
        json note = {{"id", nextNoteId_++}, {"x", request.value("x", json())}, {"y", request.value("y", json())},
                     {"title", request.value("title", json(""))}};
        json& notes = notes_[userId];
        if (!notes.is_object()) notes = json::object();
        notes[std::to_string(note["id"].get<long long>())] = note;
        return json{{"f", "addMapNotesResponse"}, {"p", note}};
    }
    if (route == "deleteMapNotes") {
        // {"id": 3}: no answer is awaited.
        if (auto notes = notes_.find(userId); notes != notes_.end()) notes->second.erase(idOf(request.value("id", json())));
        return json{{"f", "deleteMapNotes"}, {"p", json::object()}};
    }
    if (route == "createMarch" && numberOf(request.value("targetType", json())) == 9)
        return createTutorialMarch(userId, request);
    // When the speed-up gives no answer, the request falls through to the accelerate branch
    // further down.
    if (route == "accelerate" && payMarchItem_)
        if (auto retimed = speedUpMarch(userId, request)) return retimed;
    if (route == "createMarch") {
        const int targetType = static_cast<int>(numberOf(request.value("targetType", json())));
        // A targetType that is not listed is treated as type 1, a march on a castle.
        const int marchType = targetType == 7 ? 7 : targetType == 6 ? 6 : targetType == 4 ? 4 : targetType == 3 ? 3
                            : targetType == 2 ? 2 : 1;
        const long long target = static_cast<long long>(numberOf(request.value("targetCellId", json())));
        const long long tx = cellX(target), ty = cellY(target);
        const long long home = castleCell(userId);
        // Ten seconds plus three for each cell of straight distance: a target 3 cells across and 4
        // down is 5 away and takes 25 seconds.
        const int seconds = 10 + static_cast<int>(std::hypot(tx - cellX(home), ty - cellY(home)) * 3);
        json march = startMarch(userId, marchType, target, request.value("sendUnits", json()), seconds);
        // The units leave the town now, and the id in armiesOut_ is the record that they are owed
        // back at the return or on a cancel.
        if (moveArmy_) {
            moveArmy_(userId, march["sendUnits"], -1);
            armiesOut_.insert(march["marchId"].get<std::string>());
        }
        // The march names what its area answer drew on the target cell.
        const json cells = areaCells(areaOf(tx, ty));
        if (const auto cell = cells.find(key(tx, ty)); cell != cells.end()) {
            const int objectType = static_cast<int>(numberOf(cell->value("objectType", json())));
            if (objectType == 1) march.update({{"oponentName", cell->value("objectName", json())}, {"oponentId", cell->value("userId", json())}});
            if (objectType == 2) march.update({{"resourcePlaceId", cell->value("objectId", json())}, {"resourcePlaceLevel", cell->value("objectLevel", json())}});
            if (objectType == 3) march.update({{"npcId", cell->value("objectId", json())}, {"npcLevel", cell->value("objectLevel", json())}});
            marches_[march["marchId"].get<std::string>()] = march;
        }
        // A resource help names the member it goes to and carries what it sends.
        if (marchType == 3) {
            // Runs after the cell's details were applied, so the member named in the request wins
            // over the owner drawn on the cell.
            for (const char* field : {"oponentId", "oponentName", "sendResources"})
                if (request.contains(field)) march[field] = request[field];
            marches_[march["marchId"].get<std::string>()] = march;
        }
        return json{{"f", "createMarchResponse"}, {"p", json::array({march})}};
    }
    if (route == "marchCancel") {
        const std::string id = idOf(request.value("marchId", json()));
        if (auto found = marches_.find(id); found != marches_.end() && ownedBy(found->second, userId)) {
            // The event and the return of the units both read the stored march, so the erase comes
            // last.
            if (marchEvent_) marchEvent_(userId, found->second, "canceled");
            if (armiesOut_.erase(id) && moveArmy_) moveArmy_(userId, found->second["sendUnits"], 1);
            marches_.erase(found);
        }
        // A cancel gets no answer from this book, whether or not the march was found.
        return std::nullopt;
    }
    if ((route == "checkProgress" || route == "accelerate") && request.value("typeOfProgress", json()) == "3") {
        // The march id may be sent as text or as a number; marches_ is keyed by text.
        const std::string id = request.value("marchId", json()).is_string() ? request["marchId"].get<std::string>()
                                                                           : std::to_string(static_cast<long long>(numberOf(request.value("marchId", json()))));
        auto found = marches_.find(id);
        if (found == marches_.end()) return json(404);
        // Allows the client to ask one second early: an arrival at 100 is accepted from 99 on, but
        // not at 98. Accelerate skips this wait and ends the leg at once.
        if (route == "checkProgress" && numberOf(found->second["arrivalTime"]) > now() + 1) return json(404);
        return json{{"f", "checkMarchEndResponse"}, {"p", nextLeg(found->second)}};
    }
    return std::nullopt;
}

// {marchId}: who sends the march, as the report's sender block shows him.
json WorldBook::scoutingInfo(const json& request) const {
    const auto found = marches_.find(idOf(request.value("marchId", json())));
    if (found == marches_.end()) return json(404);
    const json& march = found->second;
    // Seeded by the sender's id instead of a cell, so the same sender shows the same hero and
    // level in each report.
    const unsigned h = mix(seed_, static_cast<long long>(numberOf(march.value("userId", json()))), 1);
    json userInfo = {{"userHeroId", std::to_string(1 + h % 6)}, {"userName", march.value("userName", json("?"))},
                     {"userLevel", 1 + (h >> 4) % 20},
                     {"userBonuses", {{"marchSpeed", {{"value", 5}}}, {"attackUnitsTrainingSpeed", {{"value", 10}}}}}};
    // The remainder 2 keeps to the first two tags, which are not empty.
    if (march.contains("userAllianceId")) userInfo["userAllianceName"] = tags[(h >> 8) % 2];
    return json{{"f", "getMarchScoutingInfoResponse"}, {"p", {{"marchId", march["marchId"]}, {"userInfo", userInfo}}}};
}

// The marches to draw on an area: those of other players that start or end in it, plus one
// invented gathering march to make the map move.
json WorldBook::areaMarches(long long areaId, const std::string& userId) const {
    json drawn = json::object();
    const auto inArea = [&](const json& cell) {
        const long long c = static_cast<long long>(numberOf(cell));
        // A missing cell id reads as 0, which is no cell and must not be turned into coordinates.
        return c > 0 && areaOf(cellX(c), cellY(c)) == areaId;
    };
    for (const auto& [id, march] : marches_)
        if (!ownedBy(march, userId) && (inArea(march.value("userCellId", json())) || inArea(march.value("targetCellId", json()))))
            drawn[id] = march;
    // A castle of the area gathers at a field of the area, a march of two minutes that starts again.
    const json cells = areaCells(areaId);
    const json* castle = nullptr;
    const json* field = nullptr;
    // Takes the first castle and the first field in key order, so the same pair is chosen on each
    // call.
    for (const auto& [cellKey, cell] : cells.items()) {
        const double type = numberOf(cell.value("objectType", json()));
        if (type == 1 && !castle) castle = &cell;
        if (type == 2 && !field) field = &cell;
    }
    if (castle && field) {
        // The start is rounded down to a full period, so the march needs no stored state: at t =
        // 250 it began at 240, arrives at 360 and has 110 seconds left.
        const long long period = 120, t = now(), begun = t - t % period;
        // The letter keeps this id apart from the numeric ids of real marches. The march is not in
        // marches_, so asking for its end gives 404.
        const std::string id = "a" + std::to_string(areaId);
        drawn[id] = {{"marchId", id}, {"marchType", 2}, {"targetType", 2}, {"userId", idOf((*castle)["userId"])},
                     {"userName", (*castle)["objectName"]},
                     {"userCellId", std::to_string(cellId(numberOf((*castle)["x"]), numberOf((*castle)["y"])))},
                     {"targetCellId", std::to_string(cellId(numberOf((*field)["x"]), numberOf((*field)["y"])))},
                     {"resourcePlaceId", (*field)["objectId"]}, {"resourcePlaceLevel", (*field)["objectLevel"]},
                     {"startTime", begun}, {"arrivalTime", begun + period}, {"remainingTime", begun + period - t},
                     {"sendUnits", {{"1", {{"count", 20}, {"unitId", "1"}, {"level", 1}}}}}};
    }
    return drawn;
}

// The time of day and the book's clock are stored side by side, as load needs both to place the
// march times on a new clock. Names and own castle cells are not saved; the next login fills them
// again.
json WorldBook::save() {
    std::lock_guard lock(mutex_);
    const long long wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    json marches = json::object();
    for (const auto& [id, march] : marches_) marches[id] = march;
    json notes = json::object();
    for (const auto& [userId, list] : notes_) notes[userId] = list;
    json castles = json::object();
    for (const auto& [userId, cell] : castles_) castles[userId] = cell;
    return {{"savedAt", wall}, {"bookTime", now()}, {"marches", marches}, {"armiesOut", armiesOut_},
            {"notes", notes}, {"nextNoteId", nextNoteId_}, {"nextMarchId", nextMarchId_},
            {"beatenCamps", beatenCamps_}, {"castles", castles}};
}

void WorldBook::load(const json& saved) {
    std::lock_guard lock(mutex_);
    if (!saved.is_object()) return;
    const long long wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Time spent stopped, never negative even if the system clock was set back.
    const long long stopped = std::max<long long>(0, wall - static_cast<long long>(numberOf(saved.value("savedAt", json()))));
    // The saved clock's seconds on this book's clock, the time it was stopped gone by.
    const long long shift = now() - static_cast<long long>(numberOf(saved.value("bookTime", json()))) - stopped;
    const json marches = saved.value("marches", json::object()), armies = saved.value("armiesOut", json::array()),
               notes = saved.value("notes", json::object()), castles = saved.value("castles", json::object()),
               camps = saved.value("beatenCamps", json::array());
    for (const auto& [id, march] : marches.items()) {
        json moved = march;
        for (const char* field : {"startTime", "arrivalTime"})
            if (moved.contains(field)) moved[field] = static_cast<long long>(numberOf(moved[field])) + shift;
        marches_[id] = std::move(moved);
    }
    for (const auto& id : armies)
        if (id.is_string()) armiesOut_.insert(id.get<std::string>());
    for (const auto& [userId, list] : notes.items()) notes_[userId] = list;
    for (const auto& [userId, cell] : castles.items())
        castles_[userId] = static_cast<long long>(numberOf(cell));
    // Beaten camps are cell keys, so they fit the map only when the book runs with the seed it was
    // saved under.
    for (const auto& camp : camps)
        if (camp.is_string()) beatenCamps_.insert(camp.get<std::string>());
    // Taking the larger value keeps new ids from repeating ones already given out; a save without
    // the counter reads as 0 and changes nothing.
    nextNoteId_ = std::max(nextNoteId_, static_cast<long long>(numberOf(saved.value("nextNoteId", json()))));
    nextMarchId_ = std::max(nextMarchId_, static_cast<long long>(numberOf(saved.value("nextMarchId", json()))));
}

}  // namespace standin
