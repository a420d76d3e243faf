// The town's army and researches: training in the barracks and at the wall, treatment of the
// wounded in the hospital and research in the academy, each running a few seconds and ended by
// "checkProgress" (once over), "accelerate" or the next queue fetch, with the answers the client
// expects. Part of TownBook: the same accounts, resources and running-process machinery.
#include "JsonValues.h"
#include "StandinAnswers.h"
#include "TownBook.h"

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

using nlohmann::json;


std::string text(const json& value) { return StandinAnswers::idText(value); }

// Work started here ends in seconds, so a person sees it end in the window.
constexpr long kLongest = 20;

// Rounds up, then clamps to 1..kLongest: 0.2 gives 1, 7.1 gives 8 and 300 gives 20. The lower
// bound means a timed order never ends in the instant it starts; instant orders skip this function
// and use 0.
long seconds(double wanted) { return std::clamp<long>(static_cast<long>(std::ceil(wanted)), 1, kLongest); }

// Cuts each resource down to its value, keyed by resource id. The answers carry the full balances
// left after a charge, not the amounts spent.
json resourceValues(const json& resources) {
    json values = json::object();
    for (const auto& [id, resource] : resources.items()) values[id] = {{"value", at(resource, "value")}};
    return values;
}

// The ready record (enable 0) of a unit id, made when the town has none.
std::string readyRecord(json& units, const std::string& unitId, long& nextId, const std::string& owner) {
    // The id is returned as a copy, so callers may change the units afterwards. Records in
    // training (-1), wounded (-2) or stationed (-3) never match, even for the same unit id.
    for (auto& [id, unit] : units.items())
        if (text(at(unit, "unitId")) == unitId && number(at(unit, "enable")) == 0) return id;
    // Taking the number advances the town's own counter, because nextId is a reference. Records,
    // treatments and researches all draw from that counter, so their new ids do not collide.
    const std::string id = std::to_string(nextId++);
    // The new record starts at count 0; the callers add the finished units to it, so a found
    // record and a new one are handled alike.
    units[id] = {{"userUnitId", id}, {"unitId", unitId}, {"count", 0}, {"level", 1}, {"enable", 0}, {"ownerId", owner},
                 {"endTime", 0}, {"remainingTime", 0}, {"treatId", 0}, {"treatTime", 0}, {"warId", 0}};
    return id;
}

// The town's own units (every record but the allies' stationed ones, enable -3) belong to the
// player: the fixtures' "0" becomes his id, as the client counts his units by it.
void ownUnits(json& units, const std::string& owner) {
    if (!units.is_object()) return;
    for (auto& [id, unit] : units.items())
        if (unit.is_object() && number(at(unit, "enable")) != -3) unit["ownerId"] = owner;
}

// The food eaters by unit id ({count}): the player's ready units, the same records every count of
// the client reads.
json eatersOf(const json& units, const std::string& owner) {
    json eaters = json::object();
    if (!units.is_object()) return eaters;
    for (const auto& [id, unit] : units.items()) {
        // Units in training, wounded or stationed by allies are left out here, and so is a ready
        // record that carries another owner's id.
        if (!unit.is_object() || number(at(unit, "enable")) != 0 || text(at(unit, "ownerId")) != owner) continue;
        const std::string unitId = text(at(unit, "unitId"));
        // Several ready records of one kind add up: 40 and 25 give 65. The first record of a kind
        // finds no entry yet and counts from zero.
        eaters[unitId]["count"] = number(at(at(eaters, unitId), "count")) + number(at(unit, "count"));
    }
    return eaters;
}

}  // namespace

// Direction is the sign of the change: -1 takes the sent units out of the town, +1 brings them
// back. It takes the mutex itself, unlike the functions below that are handed a Town and lock
// nothing. The answer is the town's whole unit list, or null for an unknown account or a malformed
// order.
json TownBook::moveMarchUnits(const std::string& userId, const json& sendUnits, int direction) {
    std::lock_guard lock(mutex);
    const auto found = towns.find(userId);
    if (found == towns.end() || !sendUnits.is_object()) return nullptr;
    json& units = found->second.units;
    for (const auto& [unitId, sent] : sendUnits.items()) {
        const std::string record = text(at(sent, "userUnitId"));
        if (record.empty() || !sent.is_object()) continue;
        // A kind sent whole left no record behind; it comes home as a ready one.
        if (!units.contains(record))
            units[record] = {{"userUnitId", record}, {"unitId", unitId}, {"count", 0}, {"level", at(sent, "level")},
                             {"enable", 0}, {"ownerId", userId}};
        // With 100 units held, sending 30 leaves 70. Sending all 100, or more than are held, gives
        // zero or less, and the record is then erased rather than kept with an empty or negative
        // count.
        const double count = number(at(units[record], "count")) + direction * number(at(sent, "count"));
        if (count > 0)
            units[record]["count"] = static_cast<long long>(count);
        else
            units.erase(record);
    }
    return units;
}

// Has two directions: a new town copies its army and researches out of the login data, while a
// kept town writes its own state over that data. In both cases the login ends up showing what the
// town holds.
void TownBook::fillTroops(Town& town, bool made, json& data) {
    // A town kept from before a restart holds its army already; a new one takes the login's.
    if (made || !town.units.is_object()) {
        town.units = at(at(data, "farm"), "units");
        if (!town.units.is_object()) town.units = json::object();
        ownUnits(town.units, town.userId);
        // The counter must end up above the highest record id of the login, or a later batch would
        // overwrite an existing record. With ids 7 and 12 the next one is at least 13.
        for (const auto& [id, unit] : town.units.items())
            town.nextTroopsId = std::max(town.nextTroopsId, static_cast<long>(number(json(id))) + 1);
    }
    if (made || !town.researches.is_object()) {
        town.researches = at(data, "researches");
        if (!town.researches.is_object()) town.researches = json::object();
    }
    // Counted from the town's units after ownUnits has set the owner; counted earlier, the records
    // the login marks with "0" would not match the player's id and would be missed.
    data["farm"]["expendFoodUnits"] = eatersOf(town.units, town.userId);
    if (made) {
        // Written back because ownUnits changed the owners in the town's copy only. A new town has
        // no work to re-time, so the rest is skipped.
        data["farm"]["units"] = town.units;
        return;
    }
    const auto now = Clock::now();
    data["farm"]["units"] = town.units;
    // The stored remainingTime of a batch is the one from its start, so it is cleared in the
    // answer first. The loop below then puts in the live seconds for batches still listed in
    // town.started.
    for (auto& [id, unit] : data["farm"]["units"].items())
        if (number(at(unit, "enable")) == -1) unit["remainingTime"] = 0;
    data["researches"] = town.researches;
    for (const auto& work : town.started) {
        // Work that is overdue but not yet settled would give a negative time, so it is shown as
        // 0.
        const long left = std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(work.endsAt - now).count());
        if (work.typeOfProgress == "2" || work.typeOfProgress == "6") data["farm"]["units"][work.id]["remainingTime"] = left;
        if (work.typeOfProgress == "4") data["researches"][work.id]["remainingTime"] = left;
    }
}

// A queue can be held by work started here or by a process of the table, so both lists are
// searched. Work past its end still counts until something settles it and removes its entry.
bool TownBook::busy(const Town& town, const std::string& type) const {
    for (const auto& work : town.started)
        if (work.typeOfProgress == type) return true;
    for (const auto& [index, endsAt] : town.processesEndAt)
        if (text(processes["processes"][index]["typeOfProgress"]) == type) return true;
    return false;
}

json TownBook::applyFinished(Town& town, const json& answer) {
    // Works on a copy, since the answer can come straight from the shared process table, which
    // must stay unchanged for the next town that finishes the same process.
    json settled = answer;
    std::string function = text(at(answer, "f"));
    const bool wrapped = function == "endProgress";
    if (wrapped) function = text(at(at(answer, "p"), "func"));
    // A wrapped answer keeps its payload one level deeper, under params. The reference points into
    // settled, so changes to p show up in the returned answer.
    json& p = wrapped ? settled["p"]["params"] : settled["p"];
    if (function == "endResearchResponse") {
        json record = p;
        record["inBuildFlag"] = 0;
        record["remainingTime"] = 0;
        town.researches[text(at(p, "typeId"))] = record;
        // The login's own work adds its power like work started here, so the header does not wait
        // for the next login to count it.
        town.gainPower(number(at(at(at(at(at(gameData, "researches"), text(at(p, "categoryId"))), text(at(p, "typeId"))),
                                    text(at(p, "level"))),
                                 "power")));
    } else if (function == "endCreatingUnitsResponse") {
        // The batch joins the ready units the town holds now: those away on a march stay away.
        const std::string batch = text(at(p, "removeUserUnitsId"));
        // Copied before the erase below, as the batch record is gone after it. Whether this is a
        // number also tells the two cases apart: a batch the town holds, or one known only from
        // the answer.
        const json trained = at(at(town.units, batch), "count");
        town.units.erase(batch);
        json& ready = town.units[text(at(p, "userUnitId"))];
        // Read before the loop below, which copies the answer's own count over the ready record.
        const double before = number(at(ready, "count"));
        for (const auto& [field, value] : p.items())
            if (field != "removeUserUnitsId") ready[field] = value;
        // The answer's fixed count is replaced by the town's real total. With 100 ready and 20
        // trained, both the record and the answer say 120, whatever count the table held.
        if (trained.is_number()) p["count"] = ready["count"] = static_cast<long long>(before + number(trained));
        // The table's own batch is not in the town's units: its answer's count is the total after it.
        const double joined = trained.is_number() ? number(trained) : std::max(0.0, number(at(p, "count")) - before);
        town.gainPower(joined * number(at(at(at(at(at(gameData, "units"), text(at(p, "unitId"))), "levels"), "1"), "power")));
    }
    return settled;
}

// All or nothing: the sums are done on a copy of the resources, and the town is changed only once
// the whole need is covered. Without forGold a single missing resource refuses the order, and any
// gold in the need is ignored.
bool TownBook::charge(Town& town, const json& need, bool forGold) {
    json resources = town.resources;
    double shortfall = 0;
    for (const auto& [id, amount] : need.items()) {
        // Resource "6" is the gold itself. It is settled after the loop, when the price of the
        // missing resources is known.
        if (id == "6") continue;
        const double held = number(at(at(resources, id), "value"));
        if (held >= number(amount)) {
            resources[id]["value"] = held - number(amount);
        } else if (forGold) {
            // Gold stands in only for the missing part. Needing 500 with 300 held at a
            // goldEquivalent of 0.01 uses up the 300 and adds 200 * 0.01 = 2 gold.
            shortfall += (number(amount) - held) * number(at(at(at(gameData, "resources"), id), "goldEquivalent"));
            resources[id]["value"] = 0;
        } else {
            return false;
        }
    }
    if (forGold) {
        const double gold = number(at(at(resources, "6"), "value"));
        // Rounded up once over the sum, not per resource: two shortfalls worth 0.4 each cost 1
        // gold, not 2.
        const double price = number(at(need, "6")) + std::ceil(shortfall);
        if (price > gold) return false;
        resources["6"]["value"] = gold - price;
    }
    town.resources = resources;
    return true;
}

// {unitId, count, forGoldFlag}: plain orders pay the resources, instant ones the gold, and end at once.
std::optional<json> TownBook::startCreatingUnits(Town& town, const std::string&, const json& request,
                                                 Clock::time_point now) {
    const std::string unitId = text(at(request, "unitId"));
    // A fractional count is cut down, so 2.9 trains 2 units, and 0.5 becomes 0 and is refused
    // below.
    const double count = std::floor(number(at(request, "count")));
    const auto& unit = at(at(gameData, "units"), unitId);
    const auto& level = at(at(unit, "levels"), "1");
    if (!level.is_object() || count <= 0) return std::nullopt;
    // Units of type 5 have a queue of their own, so one such batch can run beside one batch of the
    // other kinds. The type is also what checkProgress and accelerate must name to find the work.
    const std::string type = number(at(unit, "type")) == 5 ? "6" : "2";
    if (busy(town, type)) return std::nullopt;  // one batch a queue
    const bool forGold = number(at(request, "forGoldFlag")) != 0;
    json need = json::object();
    // Keeps one side of the price list: only the gold entry for an instant order, everything but
    // gold for a plain one. An instant order therefore never touches the other resources.
    for (const auto& [id, amount] : at(level, "needResources").items())
        if ((id == "6") == forGold) need[id] = number(amount) * count;
    if (!charge(town, need, forGold)) return std::nullopt;

    const std::string batchId = std::to_string(town.nextTroopsId++);
    // An instant order is still queued with 0 seconds left. It counts as over at once, and joins
    // the ready units through the same finishing path as a timed batch.
    const long left = forGold ? 0 : seconds(number(at(level, "createTime")) * count);
    // Enable -1 marks the batch as in training. It stays apart from the ready units, and so out of
    // the food count, until finishWork merges it.
    town.units[batchId] = {{"userUnitId", batchId}, {"unitId", unitId}, {"count", count}, {"level", 1}, {"enable", -1},
                           {"ownerId", town.userId}, {"endTime", 0}, {"remainingTime", left}, {"treatId", 0}, {"treatTime", 0},
                           {"warId", 0}};
    // The power is worked out now but only gained in finishWork, so a batch still in training adds
    // nothing to the town.
    town.started.push_back({type, batchId, "userUnitId", "endCreatingUnitsResponse", now + std::chrono::seconds(left),
                            {{"batchId", batchId}, {"unitId", unitId}, {"count", count},
                             {"power", number(at(level, "power")) * count}}});
    return json{{"f", "startCreatingUnitsResponse"},
                {"p", {{"resources", resourceValues(town.resources)}, {"units", town.units}, {"userUnitId", batchId}}}};
}

// {treatUnits: {userUnitId: {unitId, count}}, forGoldFlag}: the wounded of each entry go into one
// treatment, paid in resources or (instantly) in gold.
std::optional<json> TownBook::startTreat(Town& town, const std::string&, const json& request, Clock::time_point now) {
    if (busy(town, "5")) return std::nullopt;
    const bool forGold = number(at(request, "forGoldFlag")) != 0;
    json need = json::object();
    // The choice is only noted here; the wounded records change after the charge has succeeded, so
    // a refused order leaves the hospital as it was.
    std::vector<std::pair<std::string, double>> taken;  // wounded record, count
    double unitsCount = 0, wanted = 0;
    for (const auto& [userUnitId, entry] : at(request, "treatUnits").items()) {
        const auto& wounded = at(town.units, userUnitId);
        // Never treats more than the record holds: asking for 80 of 50 wounded treats 50, and the
        // price follows that number.
        const double count = std::min(std::floor(number(at(entry, "count"))), number(at(wounded, "count")));
        // Only wounded records (-2) with endTime 0 are waiting. Those already in a treatment have
        // an endTime above 0, so they cannot be charged and treated twice. Entries that do not fit
        // are skipped without refusing the others.
        if (count <= 0 || number(at(wounded, "enable")) != -2 || number(at(wounded, "endTime")) != 0) continue;
        const auto& level = at(at(at(at(gameData, "units"), text(at(wounded, "unitId"))), "levels"), "1");
        for (const auto& [id, amount] : at(level, "treatResources").items())
            if ((id == "6") == forGold) need[id] = number(at(need, id)) + number(amount) * count;
        wanted += number(at(level, "treatTime")) * count;
        taken.emplace_back(userUnitId, count);
        unitsCount += count;
    }
    if (taken.empty() || !charge(town, need, forGold)) return std::nullopt;
    // One id ties all records of this treatment together; finishWork collects them by it. Each
    // record also gets its own id below.
    const std::string treatId = std::to_string(town.nextTroopsId++);
    const long left = forGold ? 0 : seconds(wanted);
    json treated = json::array();
    for (const auto& [userUnitId, count] : taken) {
        json& wounded = town.units[userUnitId];
        // Copied now because the wounded record may be erased two lines down, after which the
        // reference to it must not be used.
        const std::string unitId = text(wounded["unitId"]);
        wounded["count"] = number(wounded["count"]) - count;
        if (number(wounded["count"]) <= 0) town.units.erase(userUnitId);
        const std::string id = std::to_string(town.nextTroopsId++);
        // Treated units move to a record of their own: 30 of 50 leave 20 waiting and make a new
        // record of 30. The endTime is one more than the seconds left, so even an instant
        // treatment with 0 left is marked as under way.
        town.units[id] = {{"userUnitId", id}, {"unitId", unitId}, {"count", count}, {"level", 1}, {"enable", -2},
                          {"ownerId", town.userId}, {"endTime", left + 1}, {"remainingTime", left}, {"treatId", treatId},
                          {"treatTime", left}, {"warId", 0}};
        treated.push_back({{"unitId", unitId}, {"count", count}});
    }
    town.started.push_back({"5", treatId, "treatId", "endTreatResponse", now + std::chrono::seconds(left),
                            {{"treatId", treatId}, {"treated", treated}}});
    return json{{"f", "startTreatResponse"},
                {"p", {{"resources", resourceValues(town.resources)}, {"units", town.units}, {"id", treatId},
                       {"unitsCount", unitsCount}, {"maxValue", left}, {"remainingTime", left}}}};
}

// {categoryId, typeId, level: the level to reach, userTypeId ("false" the first time), forGoldFlag}
std::optional<json> TownBook::startResearch(Town& town, const std::string&, const json& request, Clock::time_point now) {
    const std::string categoryId = text(at(request, "categoryId"));
    const std::string typeId = text(at(request, "typeId"));
    const double level = number(at(request, "level"));
    // The table is keyed by the level to reach, so a level beyond its end has no entry and the
    // order is refused.
    const auto& next = at(at(at(at(gameData, "researches"), categoryId), typeId), std::to_string(long(level)));
    if (!next.is_object() || busy(town, "4")) return std::nullopt;
    // A research never done counts as level 0, so only level 1 can start. At level 3 only 4
    // passes; asking for 3 again or for 5 is refused.
    if (number(at(at(town.researches, typeId), "level")) + 1 != level) return std::nullopt;  // not the next level
    const bool forGold = number(at(request, "forGoldFlag")) != 0;
    // The whole price list goes in, unlike in training: with forGold the held resources are used
    // first and gold fills the gaps.
    if (!charge(town, at(next, "needResources"), forGold)) return std::nullopt;
    std::string userTypeId = text(at(at(town.researches, typeId), "userTypeId"));
    // An id given at the first level is kept for all later ones.
    if (userTypeId.empty()) userTypeId = std::to_string(town.nextTroopsId++);
    // Paying with gold does not shorten a research: it still runs its seconds here.
    const long left = seconds(number(at(next, "createTime")));
    // While the research runs, the record keeps the level already held. The level to reach travels
    // in the started work and is written by finishWork.
    json record = {{"typeId", typeId},     {"categoryId", categoryId}, {"level", level - 1}, {"userTypeId", userTypeId},
                   {"remainingTime", left}, {"inBuildFlag", 1}};
    if (forGold) record["forGoldFlag"] = 1;
    town.researches[typeId] = record;
    town.started.push_back({"4", typeId, "typeId", "endResearchResponse", now + std::chrono::seconds(left),
                            {{"typeId", typeId}, {"categoryId", categoryId}, {"level", level},
                             {"userTypeId", userTypeId}, {"power", number(at(next, "power"))}}});
    return json{{"f", "startResearchResponse"}, {"p", record}};
}

// checkProgress (once over) or accelerate of work started here: its end, once.
std::optional<json> TownBook::settleStarted(Town& town, const std::string& route, const json& request,
                                            Clock::time_point now) {
    const std::string type = text(at(request, "typeOfProgress"));
    for (auto work = town.started.begin(); work != town.started.end(); ++work) {
        if (work->typeOfProgress != type) continue;
        // Each kind of work names its own request field for the id; a request without it may give
        // a plain "id" instead.
        std::string id = text(at(request, work->idField));
        if (id.empty()) id = text(at(request, "id"));
        if (id != work->id) continue;
        // Too early: the work stays queued and nothing is answered. Any other route, such as
        // accelerate, ends it whatever time is left.
        if (route == "checkProgress" && work->endsAt > now) return std::nullopt;
        json p = finishWork(town, *work);
        // The name is copied before the erase, which destroys the entry it lives in.
        const std::string function = work->queueFunction;
        town.started.erase(work);
        return json{{"f", function}, {"p", std::move(p)}};
    }
    return std::nullopt;
}

// Applies the end of one piece of work to the town and returns the params of its answer. The work
// refers to an entry of town.started, so it must still be there during the call; each caller here
// erases it right after, which also keeps the units and power from being added twice.
json TownBook::finishWork(Town& t, const Town::Started& work) {
    const json& what = work.what;
    if (work.queueFunction == "endCreatingUnitsResponse") {
        const std::string batchId = text(at(what, "batchId")), unitId = text(at(what, "unitId"));
        const double count = number(at(what, "count"));
        t.gainPower(number(at(what, "power")));
        t.units.erase(batchId);
        const std::string ready = readyRecord(t.units, unitId, t.nextTroopsId, t.userId);
        t.units[ready]["count"] = number(t.units[ready]["count"]) + count;
        return json{{"userUnitId", ready}, {"unitId", unitId}, {"count", t.units[ready]["count"]},
                    {"level", 1}, {"enable", 0}, {"removeUserUnitsId", batchId}};
    }
    if (work.queueFunction == "endTreatResponse") {
        const std::string treatId = text(at(what, "treatId"));
        json eaters = json::object();
        // Ids are gathered first and handled afterwards, because erasing and adding records while
        // walking the units would break the iteration.
        std::vector<std::string> done;
        for (const auto& [id, unit] : t.units.items())
            if (text(at(unit, "treatId")) == treatId) done.push_back(id);
        for (const auto& id : done) {
            const std::string unitId = text(t.units[id]["unitId"]);
            const double count = number(t.units[id]["count"]);
            t.units.erase(id);
            const std::string ready = readyRecord(t.units, unitId, t.nextTroopsId, t.userId);
            t.units[ready]["count"] = number(t.units[ready]["count"]) + count;
            // Counts only the units healed now, not all eaters of the town: two treated records of
            // one kind with 10 and 5 give 15.
            eaters[unitId]["count"] = number(at(at(eaters, unitId), "count")) + count;
        }
        return json{{"expendFoodUnits", eaters}, {"units", t.units}, {"treatId", treatId}, {"treatUnits", at(what, "treated")}};
    }
    if (work.queueFunction == "endResearchResponse") {
        t.gainPower(number(at(what, "power")));
        json done = {{"typeId", at(what, "typeId")}, {"categoryId", at(what, "categoryId")}, {"level", at(what, "level")},
                     {"userTypeId", at(what, "userTypeId")}};
        t.researches[text(at(what, "typeId"))] = done;
        // The timing fields go into the stored record only; the returned params carry just the ids
        // and the reached level.
        t.researches[text(at(what, "typeId"))].update({{"remainingTime", 0}, {"inBuildFlag", 0}});
        return done;
    }
    if (work.queueFunction == "endClothResponse") return finishCloth(t, work.id);
    if (work.queueFunction == "updateHeroInPrisonResponse") return captiveJailed(t, work.id);
    return json::object();
}

// Ends everything that is due and drops the answers, so only the town's state changes. Taking the
// iterator that erase returns keeps the walk valid, and an entry is stepped over by hand only when
// it stays.
void TownBook::settleDue(Town& town, Clock::time_point now) {
    for (auto running = town.processesEndAt.begin(); running != town.processesEndAt.end();) {
        if (running->second > now) {
            ++running;
            continue;
        }
        applyFinished(town, processes["processes"][running->first]["finish"]);
        running = town.processesEndAt.erase(running);
    }
    for (auto work = town.started.begin(); work != town.started.end();) {
        if (work->endsAt > now) {
            ++work;
            continue;
        }
        finishWork(town, *work);
        work = town.started.erase(work);
    }
}

// {typeOfProgress, acceleratorId, and userUnitId / treatId / typeId / id}: the answer's params as
// the client re-times or ends each process type.
std::optional<json> TownBook::accelerateWork(Town& town, const json& request, Clock::time_point now) {
    const std::string type = text(at(request, "typeOfProgress"));
    const std::string itemId = text(at(request, "acceleratorId"));
    const json& item = at(at(gameData, "accelerators"), itemId);
    if (!item.is_object() || number(at(item, "type")) != 1) return std::nullopt;
    // Read before spending, as the result tells the two ways of paying apart: 1 when the item was
    // in stock, 2 when spend succeeded with none held. 0 means nothing was paid, and the work then
    // keeps its time.
    const double held = number(at(at(at(town.items, "accelerators"), itemId), "count"));
    const auto spendItem = [&] { return spend(town, "accelerators", itemId) ? (held > 0 ? 1 : 2) : 0; };
    const auto leftAfter = [&](Clock::time_point endsAt) {
        // With 15 seconds left, an item of value 10 leaves 5 and the work is re-timed; one of
        // value 60 gives -45 and the work ends now.
        return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count() - number(at(item, "value")));
    };
    const auto ended = [&](const std::string& function, json params, int paid) {
        return json{{"f", "endProgress"},
                    {"p", {{"func", function}, {"params", std::move(params)}, {"acceleratorId", itemId}, {"doAccelerate", paid}}}};
    };
    const auto retimed = [&](json params, int paid) {
        return json{{"f", "restartProgress"},
                    {"p", {{"typeOfProgress", type}, {"params", std::move(params)}, {"acceleratorId", itemId}, {"doAccelerate", paid}}}};
    };
    auto work = std::find_if(town.started.begin(), town.started.end(), [&](const Town::Started& w) {
        if (w.typeOfProgress != type) return false;
        const std::string id = text(at(request, w.idField));
        return (id.empty() ? text(at(request, "id")) : id) == w.id;
    });
    if (work != town.started.end()) {
        const int paid = spendItem();
        if (paid == 0) return std::nullopt;
        const long left = leftAfter(work->endsAt);
        if (left <= 0) {
            json p = finishWork(town, *work);
            const std::string function = work->queueFunction;
            town.started.erase(work);
            return ended(function, std::move(p), paid);
        }
        work->endsAt = now + std::chrono::seconds(left);
        // A research is re-timed under its userTypeId, with the work's own id sent as typeId; the
        // other kinds use the work's id as id.
        if (type == "4") return retimed({{"id", at(work->what, "userTypeId")}, {"typeId", work->id}, {"value", left}}, paid);
        if (type == "5") return retimed({{"id", work->id}, {"treatId", work->id}, {"value", left}, {"remainingTime", left}}, paid);
        return retimed({{"id", work->id}, {"value", left}}, paid);
    }
    // A process of the table (the login's batch or research).
    for (auto running = town.processesEndAt.begin(); running != town.processesEndAt.end(); ++running) {
        const json& process = processes["processes"][running->first];
        if (text(process["typeOfProgress"]) != type) continue;
        std::string id = text(at(request, process["idField"].get<std::string>()));
        if ((id.empty() ? text(at(request, "id")) : id) != text(process["id"])) continue;
        const int paid = spendItem();
        if (paid == 0) return std::nullopt;
        const long left = leftAfter(running->second);
        if (left > 0) {
            running->second = now + std::chrono::seconds(left);
            return retimed({{"id", process["id"]}, {"typeId", process["id"]}, {"value", left}}, paid);
        }
        // Unlike finishWork, this takes the ready-made answer of the table and fits it to the
        // units the town holds now.
        json answer = applyFinished(town, process["finish"]);
        town.processesEndAt.erase(running);
        // The table's answer may already be wrapped in endProgress. Its inner function and params
        // are taken out first, so it is not wrapped a second time.
        if (text(at(answer, "f")) == "endProgress")
            return ended(text(at(answer["p"], "func")), at(answer["p"], "params"), paid);
        return ended(text(at(answer, "f")), at(answer, "p"), paid);
    }
    // No matching work was found, and no item has been spent on this path.
    return std::nullopt;
}

// Ends due work like settleDue, but keeps each answer as a queue entry for the client. It covers
// only work started here, not the processes of the table.
void TownBook::startedEntries(Town& town, Clock::time_point now, json& entries) {
    for (auto work = town.started.begin(); work != town.started.end();) {
        if (work->endsAt > now) {
            ++work;
            continue;
        }
        entries.push_back({{"functionName", work->queueFunction}, {"data", finishWork(town, *work)}});
        work = town.started.erase(work);
    }
}

}  // namespace standin
