#include "WorldBook.h"

#include <algorithm>
#include <cmath>

namespace standin {

using nlohmann::json;

namespace {

constexpr long long worldCells = 2000;
constexpr long long guestX = 1000, guestY = 1000;

long long cellId(long long x, long long y) { return (y - 1) * worldCells + x; }
std::string key(long long x, long long y) { return std::to_string(x) + "." + std::to_string(y); }

// A small, stable hash of a cell and the seed.
unsigned mix(unsigned seed, long long x, long long y) {
    unsigned h = seed * 2654435761u ^ static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

const char* kings[] = {"Ivo", "Rok", "Mila", "Dara", "Bron", "Vesna", "Tihomir", "Zora"};
const char* tags[] = {"AB", "ORC", "", "", "NW"};

std::string idOf(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

bool ownedBy(const json& march, const std::string& userId) { return idOf(march.value("userId", json())) == userId; }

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

long long WorldBook::now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count();
}

json WorldBook::areaCells(long long areaId) const {
    json cells = json::object();
    if (areaId < 1 || areaId > 40000) return cells;
    const long long ax = (areaId - 1) % 200, ay = (areaId - 1) / 200;
    for (long long y = ay * 10 + 1; y <= ay * 10 + 10; ++y)
        for (long long x = ax * 10 + 1; x <= ax * 10 + 10; ++x) {
            if (x == guestX && y == guestY) continue;  // the guest's own castle is his login's
            const unsigned h = mix(seed_, x, y);
            const unsigned roll = h % 100;
            if (roll >= 14) continue;
            if (roll < 5) {
                const unsigned level = 1 + (h >> 8) % 20;
                cells[key(x, y)] = {{"objectType", 1}, {"objectLevel", level}, {"objectName", kings[(h >> 12) % 8]},
                                    {"tag", tags[(h >> 16) % 5]}, {"userId", 100 + (h >> 4) % 900},
                                    {"shieldFlag", (h >> 20) % 7 == 0 ? 1 : 0}, {"castleInFireFlag", (h >> 22) % 9 == 0 ? 1 : 0},
                                    {"x", x}, {"y", y}};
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

json WorldBook::startMarch(const std::string& userId, int marchType, long long targetCellId, const json& units, int seconds) {
    const std::string id = std::to_string(nextMarchId_++);
    const long long t = now();
    json march = {{"marchId", id}, {"marchType", marchType}, {"targetType", marchType == 2 ? 2 : marchType},
                  {"userId", userId}, {"userName", "Guest"}, {"oponentId", 0}, {"oponentName", "Ivo"},
                  {"userCellId", std::to_string(cellId(guestX, guestY))}, {"targetCellId", std::to_string(targetCellId)},
                  {"startTime", t}, {"arrivalTime", t + seconds}, {"remainingTime", seconds},
                  {"sendUnits", units.is_object() ? units : json::object()}};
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
    const long long length = std::max<long long>(1, numberOf(march["arrivalTime"]) - numberOf(march["startTime"]));
    json change = {{"marchId", march["marchId"]}, {"marchType", march["marchType"]}};
    const bool home = numberOf(march.value("retrieveMarchFlag", json(0))) != 0;
    const bool gathering = numberOf(march.value("marchGatherResourceFlag", json(0))) != 0;
    // The march's owner hears how it went; the player it arrived at hears of the arrival too.
    const auto tell = [&](const char* what) {
        if (!marchEvent_ || !*what) return;
        const std::string owner = idOf(march.value("userId", json()));
        marchEvent_(owner, march, what);
        const std::string target = idOf(march.value("oponentId", json()));
        if (std::string(what) == "arrived" && numberOf(march.value("oponentId", json())) != 0 && target != owner)
            marchEvent_(target, march, what);
    };
    if (home) {
        tell("returned");
        change["removeMarchFlag"] = 1;
        // The result was told when the army turned home; the end only ends it.
        change["checkMarchResultFlag"] = 0;
        const std::string id = march["marchId"].get<std::string>();
        if (armiesOut_.erase(id) && moveArmy_)
            if (json units = moveArmy_(idOf(march.value("userId", json())), march["sendUnits"], 1); units.is_object())
                change["units"] = std::move(units);
        marches_.erase(id);
        return change;
    }
    tell(gathering ? "gathered" : numberOf(march["marchType"]) == 2 ? "" : "arrived");
    if (numberOf(march["marchType"]) == 2 && !gathering) {
        change.update({{"marchGatherResourceFlag", 1}, {"startTime", t}, {"arrivalTime", t + 60}, {"remainingTime", 60}});
    } else {
        change.update({{"retrieveMarchFlag", 1}, {"marchGatherResourceFlag", 0}, {"startTime", t}, {"arrivalTime", t + length},
                       {"remainingTime", length}, {"sendUnits", march["sendUnits"]}});
        if (numberOf(march["marchType"]) != 2) {
            change["winner"] = march["userId"];
            change["stoleResources"] = {{"1", {{"value", 120}}}, {"2", {{"value", 80}}}};
            change["checkMarchResultFlag"] = 1;
        }
    }
    march.update(change);
    return change;
}

void WorldBook::fillLogin(const std::string& userId, json& data) {
    std::lock_guard lock(mutex_);
    json& marches = data["marches"];
    if (!marches.is_object()) marches = json::object();
    // The player's marches the login already holds (the process table's) walk on this book's clock,
    // so each of their legs is answered like those of the marches made here.
    const long long t = now();
    for (auto& [id, march] : marches.items()) {
        if (!march.is_object() || marches_.count(id)) continue;
        if (!ownedBy(march, userId)) continue;
        const long long remaining = std::max<long long>(0, static_cast<long long>(numberOf(march.value("remainingTime", json()))));
        const long long length = std::max<long long>(
            remaining, static_cast<long long>(numberOf(march.value("arrivalTime", json())) - numberOf(march.value("startTime", json()))));
        march["startTime"] = t - (length - remaining);
        march["arrivalTime"] = t + remaining;
        if (!march.contains("userCellId")) march["userCellId"] = std::to_string(cellId(guestX, guestY));
        if (!march.contains("sendUnits")) march["sendUnits"] = json::object();
        if (!march.contains("userName")) march["userName"] = "Guest";
        marches_[id] = march;
    }
    const json army = {{"1", {{"count", 5}, {"unitId", "1"}, {"level", 1}, {"userUnitId", "1"}}}};
    for (json march : {startMarch(userId, 1, cellId(1003, 996), army, 25), startMarch(userId, 2, cellId(997, 1004), army, 20)})
        marches[march["marchId"].get<std::string>()] = march;
    json hostile = startMarch("131", 1, cellId(guestX, guestY), json::object(), 90);
    hostile.update({{"userCellId", std::to_string(cellId(1006, 1008))}, {"userName", "Rok"}, {"oponentId", userId},
                    {"oponentName", "Guest"}, {"userAllianceId", "44"}});
    marches_[hostile["marchId"].get<std::string>()] = hostile;
    marches[hostile["marchId"].get<std::string>()] = hostile;
    // The client takes a march slot for each own march it finds at login: the count covers them and
    // leaves one free, so a march can be sent at once.
    int own = 0;
    for (const auto& [id, march] : marches.items()) {
        if (!march.is_object() || numberOf(march.value("returnHelpUnitsFlag", json())) != 0) continue;
        if (ownedBy(march, userId)) ++own;
    }
    json& slots = data["queuesRange"];
    if (!slots.is_object()) slots = json::object();
    slots["marchesQueue"] = std::max<double>(numberOf(slots.value("marchesQueue", json())), own + 1);
}

void WorldBook::describeCell(json& p) const {
    const long long x = static_cast<long long>(numberOf(p.value("x", json()))), y = static_cast<long long>(numberOf(p.value("y", json())));
    if (x < 1 || y < 1 || x > worldCells || y > worldCells) return;
    const long long area = ((y + 9) / 10 - 1) * 200 + (x + 9) / 10;
    const json cells = areaCells(area);
    const auto found = cells.find(key(x, y));
    if (found == cells.end()) return;
    const json& cell = *found;
    const double type = numberOf(cell.value("objectType", json()));
    if (type != 2 && type != 3) return;  // a castle's popup shows its owner's profile from its own table
    json& info = p["info"];
    if (!info.is_object()) info = json::object();
    info["id"] = numberOf(cell.value("objectId", json()));
    info["level"] = cell.value("objectLevel", json());
    if (type == 3) info["count"] = cell.value("count", json());
}

std::optional<json> WorldBook::answer(const std::string& userId, const std::string& route, const json& request) {
    // The server answers requests on several threads at once.
    std::lock_guard lock(mutex_);
    if (route == "getAreasInfo") {
        const long long area = static_cast<long long>(numberOf(request.value("areaId", json())));
        return json{{"f", "updateAreaWithInfo"},
                    {"p", {{"areaId", std::to_string(area)}, {"cells", areaCells(area)}, {"mapMarches", json::object()}}}};
    }
    if (route == "createMarch") {
        const int targetType = static_cast<int>(numberOf(request.value("targetType", json())));
        const int marchType = targetType == 7 ? 7 : targetType == 6 ? 6 : targetType == 4 ? 4 : targetType == 2 ? 2 : 1;
        const long long target = static_cast<long long>(numberOf(request.value("targetCellId", json())));
        const long long tx = (target - 1) % worldCells + 1, ty = (target - 1) / worldCells + 1;
        const int seconds = 10 + static_cast<int>(std::hypot(tx - guestX, ty - guestY) * 3);
        json march = startMarch(userId, marchType, target, request.value("sendUnits", json()), seconds);
        if (moveArmy_) {
            moveArmy_(userId, march["sendUnits"], -1);
            armiesOut_.insert(march["marchId"].get<std::string>());
        }
        // The march names what its area answer drew on the target cell.
        const json cells = areaCells(((ty - 1) / 10) * 200 + (tx - 1) / 10 + 1);
        if (const auto cell = cells.find(key(tx, ty)); cell != cells.end()) {
            const int objectType = static_cast<int>(numberOf(cell->value("objectType", json())));
            if (objectType == 1) march.update({{"oponentName", cell->value("objectName", json())}, {"oponentId", cell->value("userId", json())}});
            if (objectType == 2) march.update({{"resourcePlaceId", cell->value("objectId", json())}, {"resourcePlaceLevel", cell->value("objectLevel", json())}});
            if (objectType == 3) march.update({{"npcId", cell->value("objectId", json())}, {"npcLevel", cell->value("objectLevel", json())}});
            marches_[march["marchId"].get<std::string>()] = march;
        }
        return json{{"f", "createMarchResponse"}, {"p", json::array({march})}};
    }
    if (route == "marchCancel") {
        const std::string id = idOf(request.value("marchId", json()));
        if (auto found = marches_.find(id); found != marches_.end() && ownedBy(found->second, userId)) {
            if (marchEvent_) marchEvent_(userId, found->second, "canceled");
            if (armiesOut_.erase(id) && moveArmy_) moveArmy_(userId, found->second["sendUnits"], 1);
            marches_.erase(found);
        }
        return std::nullopt;
    }
    if ((route == "checkProgress" || route == "accelerate") && request.value("typeOfProgress", json()) == "3") {
        const std::string id = request.value("marchId", json()).is_string() ? request["marchId"].get<std::string>()
                                                                           : std::to_string(static_cast<long long>(numberOf(request.value("marchId", json()))));
        auto found = marches_.find(id);
        if (found == marches_.end()) return json(404);
        if (route == "checkProgress" && numberOf(found->second["arrivalTime"]) > now() + 1) return json(404);
        return json{{"f", "checkMarchEndResponse"}, {"p", nextLeg(found->second)}};
    }
    return std::nullopt;
}

}  // namespace standin
