/*
 * Answers questions about the player from fields, the player's own state, and the game data, which
 * describes ids and levels. The queries take an id or level from fields, turn it into text with
 * idText and use that as a key into the game data. optionalField serves values that may be
 * missing, requireField and requireNumber those an answer cannot do without; what they throw ends
 * in the guard around the method. The updaters change fields in place, so later queries see the
 * new state at once.
 */
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Toasts.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

using engine::records::idText;
using engine::records::isSet;
using nlohmann::json;

// Calls can be chained: a record that is not an object, or lacks the name, gives the shared null
// value, on which the next call gives null again. The result refers into record, which must
// outlive it.
const json& optionalField(const json& record, const std::string& name) {
    static const json none;
    if (!record.is_object()) return none;
    auto found = record.find(name);
    return found == record.end() ? none : *found;
}

// The owned building with that building id (the town holds at most one of each), or nullptr.
const json* ownedBuilding(const json& fields, const json& buildingId) {
    const std::string wanted = idText(buildingId);
    const json& buildings = optionalField(optionalField(fields, "farm"), "buildings");
    if (!buildings.is_object()) return nullptr;
    // building refers to the element inside fields, not to a copy, so the pointer stays good after
    // the loop, until the buildings are changed.
    for (const auto& [key, building] : buildings.items())
        if (idText(optionalField(building, "buildingId")) == wanted) return &building;
    return nullptr;
}

}  // namespace

// A building the player does not own gives an empty object, a normal answer. An owned one whose
// level has no game-data record is a failure and goes to the guard.
json UserClass::getBuildingValues(const json& options) {
    return guard("UserClass:getBuildingValues", [&]() -> json {
        const json* building = ownedBuilding(fields, requireField(options, "buildingId"));
        if (!building) return json::object();
        const json& levels = requireField(requireField(requireField(gameData(), "buildings"), idText(requireField(*building, "buildingId"))), "levels");
        return requireField(requireField(levels, idText(requireField(*building, "level"))), "values");
    });
}

json UserClass::getBuildingScoutingTypes(const json& options) {
    return guard("UserClass:getBuildingScoutingTypes", [&]() -> json {
        const json* building = ownedBuilding(fields, requireField(options, "buildingId"));
        if (!building) return json::object();
        const json& levels = requireField(requireField(requireField(gameData(), "buildings"), idText(requireField(*building, "buildingId"))), "levels");
        // Unlike values, scoutingTypes may be absent from a level; null then becomes an empty
        // object, the same answer as for a building not owned.
        const json& types = optionalField(requireField(levels, idText(requireField(*building, "level"))), "scoutingTypes");
        return types.is_null() ? json::object() : types;
    });
}

json UserClass::getBuildingLevel(const json& options) {
    return guard("UserClass:getBuildingLevel", [&]() -> json {
        const json* building = ownedBuilding(fields, requireField(options, "buildingId"));
        if (!building) return json::object();
        const double level = requireNumber(requireField(*building, "level"));
        const json& levels = requireField(requireField(requireField(gameData(), "buildings"), idText(requireField(*building, "buildingId"))), "levels");
        // The top level is found by probing for the next key: with levels "1" to "10", level 9
        // finds "10", while level 10 looks for "11" and is the maximum.
        const bool hasNext = levels.is_object() && levels.contains(idText(level + 1));
        return {{"level", requireField(*building, "level")}, {"isMaxLevel", !hasNext}};
    });
}

// Sums the units under expendFoodUnits, leaving out type 5. Capacity and food are taken from each
// unit's level "1" record.
json UserClass::getActiveUnitsCountCapacityFoodSpend() {
    return guard("UserClass:getActiveUnitsCountCapacityFoodSpend", [&]() -> json {
        json result = {{"unitsAvailable", 0}, {"availableCapacity", 0}, {"expendFood", 0},
                       {"unitsArray", json::object()}};
        double units = 0, capacity = 0, food = 0;
        const double saving = engine::records::number(engine::records::at(fields, "bonuses", "savingFood", "value"));
        const json& eaters = optionalField(optionalField(fields, "farm"), "expendFoodUnits");
        if (eaters.is_object()) {
            for (const auto& [unitId, eater] : eaters.items()) {
                const json& unit = requireField(requireField(gameData(), "units"), unitId);
                if (requireNumber(requireField(unit, "type")) == 5) continue;
                const double count = requireNumber(requireField(eater, "count"));
                const json& first = requireField(requireField(unit, "levels"), "1");
                units += count;
                capacity += count * requireNumber(requireField(first, "capacity"));
                // Food is rounded up per unit and hour before the count comes in, then cut by the
                // saving percentage: 10 units at 0.0015 a second give 5.4, up to 6, so 60, and a
                // saving of 20 leaves 48.
                food += count * std::ceil(requireNumber(requireField(first, "expendFood")) * 3600) * (100 - saving) / 100;
                result["unitsArray"][unitId] = count;
            }
        }
        result["unitsAvailable"] = units;
        result["availableCapacity"] = capacity;
        result["expendFood"] = food;
        return result;
    });
}

// Counts the player's own units under farm.units. With 10 of the player's, 5 more with enable -1
// and 7 of another owner, the result is 10.
double UserClass::getActiveUnitsCount() {
    return guard("UserClass:getActiveUnitsCount", [&]() -> double {
        double count = 0;
        const std::string me = idText(userId);
        const json& units = optionalField(optionalField(fields, "farm"), "units");
        if (!units.is_object()) return 0;
        for (const auto& [key, unit] : units.items()) {
            // The type is looked up before any unit is skipped, so one unit id unknown to the game
            // data fails the whole count.
            const json& type = requireField(requireField(requireField(gameData(), "units"), idText(requireField(unit, "unitId"))), "type");
            const double enable = engine::records::number(optionalField(unit, "enable"));
            if (requireNumber(type) == 5 || enable == -1 || enable == -2) continue;
            if (idText(optionalField(unit, "ownerId")) != me) continue;
            count += requireNumber(requireField(unit, "count"));
        }
        return count;
    });
}

// The game data maps a process type to a queue name, and fields.queuesRange holds the number still
// free under that name. A type without a queue throws before the popup is reached, so a full queue
// is reported only when the number was really read.
bool UserClass::checkQueuesRange(const json& processType, bool showPopup) {
    return guard("UserClass:checkQueuesRange", [&]() -> bool {
        const std::string type = idText(processType);
        const json& queue = requireField(requireField(requireField(gameData(), "queuesRange"), type), "queueName");
        const double free = requireNumber(requireField(requireField(fields, "queuesRange"), queue.get<std::string>()));
        if (free > 0) return true;
        if (showPopup) {
            services().port<Popups>().showPopup(
                {{"mainTitle", translate("fullQueue")},
                 {"question", translate(type == ids::queue::marches ? "fullQueueMarchQuestion" : "fullQueueOthersQuestion")},
                 {"buttons", json::object()}},
                {});
        }
        return false;
    });
}

bool UserClass::checkCreateAllianceInvite() {
    return guard("UserClass:checkCreateAllianceInvite", [&]() -> bool {
        const json& alliance = requireField(fields, "alliance");
        // The flag is tested first because initializeUserAllianceArray leaves userInfo empty; a
        // player outside an alliance would otherwise fail on the missing rang. Rang 3 gives true,
        // rang 2 false.
        return isSet(optionalField(alliance, "inAllianceFlag")) &&
               requireNumber(requireField(requireField(alliance, "userInfo"), "rang")) > 2;
    });
}

bool UserClass::checkComrade(const json& options) {
    return guard("UserClass:checkComrade", [&]() -> bool {
        const json& alliance = requireField(fields, "alliance");
        // Needed before the comparison: the record that initializeUserAllianceArray makes has no
        // allianceId to require.
        if (!isSet(optionalField(alliance, "inAllianceFlag"))) return false;
        return requireNumber(requireField(alliance, "allianceId")) == requireNumber(requireField(options, "allianceId"));
    });
}

// Counts the requests the player can still help with. For player 7, a request by 7, one listed in
// myProcessHelp and one at 5 of 5 helps are skipped; another member's at 4 of 5 adds 1.
double UserClass::checkAllianceProcess() {
    return guard("UserClass:checkAllianceProcess", [&]() -> double {
        const json& alliance = requireField(fields, "alliance");
        const json& process = optionalField(alliance, "process");
        if (!process.is_object()) return 0;
        const double me = requireNumber(userId);
        double count = 0;
        for (const auto& [type, requests] : process.items()) {
            // No entry for a type: none of its requests was helped yet.
            const json& helped = optionalField(optionalField(alliance, "myProcessHelp"), type);
            if (!requests.is_object()) continue;
            for (const auto& [id, request] : requests.items()) {
                // In this order, the player's own requests and those already helped need no help
                // counts.
                if (requireNumber(requireField(request, "userId")) == me) continue;
                if (helped.is_object() && helped.contains(id)) continue;
                if (requireNumber(requireField(request, "helpCount")) >= requireNumber(requireField(request, "maxProcessHelpCount")))
                    continue;
                ++count;
            }
        }
        return count;
    });
}

// Dialogs add their unread counts, reports one each. Dialogs with 2 and 3 unread and reports with
// readed 0, 1 and none give 6, as a report without readed counts as read.
double UserClass::getMailCounterValue() {
    return guard("UserClass:getMailCounterValue", [&]() -> double {
        double count = 0;
        const json& dialogs = optionalField(fields, "dialogs");
        if (dialogs.is_structured())
            for (const json& dialog : dialogs) count += engine::records::number(optionalField(dialog, "unreadCount"));
        const json& reports = optionalField(fields, "reports");
        if (reports.is_structured())
            for (const json& report : reports)
                if (engine::records::number(optionalField(report, "readed"), 1) == 0) ++count;
        return count;
    });
}

void UserClass::updateUserCounters(const json& deltas) {
    guard("UserClass:updateUserCounters", [&] {
        json& counters = requireField(fields, "counters");
        // Deltas are added: 5 with a delta of -2 becomes 3. A name the counters do not hold is
        // passed over, not created. A delta that is not a number ends the loop, and the counters
        // before it keep their new values.
        for (const auto& [name, delta] : deltas.items()) {
            if (!counters.contains(name)) continue;
            json& count = counters[name]["count"];
            count = engine::records::number(count) + requireNumber(delta);
        }
    });
}

// Replaces the whole alliance record, so no reference into the old one may be kept. The caller
// gets a copy; changing it leaves fields alone.
json UserClass::initializeUserAllianceArray() {
    return guard("UserClass:initializeUserAllianceArray", [&]() -> json {
        fields["alliance"] = {{"inAllianceFlag", false}, {"allianceWarCount", 0}, {"userInfo", json::object()},
                              {"process", json::object()}, {"shop", json::object()},
                              {"myProcessHelp", json::object()}, {"war", json::object()},
                              {"invites", json::object()}};
        return fields["alliance"];
    });
}

// Handles wars that have a marchId; the war records themselves stay. Erasing under marches does
// not disturb the loop, which runs over alliance.war.
void UserClass::removeAllianceWarsMarchesProgresses() {
    guard("UserClass:removeAllianceWarsMarchesProgresses", [&] {
        const json& wars = optionalField(optionalField(fields, "alliance"), "war");
        if (!wars.is_object()) return;
        for (const auto& [key, war] : wars.items()) {
            if (!war.is_object() || !war.contains("marchId")) continue;
            // Checked before the erase, so without a process panel marches keep their entries too.
            if (!services().installed<ProcessPanel>()) return;
            const std::string marchId = idText(war["marchId"]);
            if (fields.contains("marches")) fields["marches"].erase(marchId);
            services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::march}, {"id", marchId}});
            // The rally is removed under the war's own id, the march above under marchId.
            const std::string type = requireNumber(requireField(war, "warType")) == 2 ? ids::process::allianceDefenceRally : ids::process::allianceAttackRally;
            services().port<ProcessPanel>().removeProgress({{"typeOfProgress", type}, {"id", idText(requireField(war, "id"))}});
        }
    });
}

void UserClass::updateRatings(const json& places) {
    guard("UserClass:updateRatings", [&] {
        if (!places.is_object() || places.empty()) return;
        json& ratings = requireField(fields, "ratings");
        // A place replaces the old one, where updateUserCounters adds.
        for (const auto& [name, place] : places.items())
            if (ratings.contains(name)) ratings[name] = place;
    });
}

// The note is stored before its title and coordinates are read: if one is missing, the note stays
// but no toast appears. A known id replaces the old note. Title "Camp" at 12 and 7 gives "Camp (X:
// 12, Y: 7)".
void UserClass::addMapNotes(const json& note) {
    guard("UserClass:addMapNotes", [&] {
        fields["mapNotes"][idText(requireField(note, "id"))] = note;
        const std::string desc = idText(requireField(note, "title")) + " (X: " +
                                 engine::records::numberText(requireNumber(requireField(note, "x"))) +
                                 ", Y: " + engine::records::numberText(requireNumber(requireField(note, "y"))) + ")";
        services().port<Toasts>().create(
            {{"title", translate("addednote")}, {"desc", desc}, {"icon", "images/notifications/icons/18.png"}});
    });
}

// The scouting popup reads these upper-case keys each frame to work out the march time.
void UserClass::moveCastle(double x, double y) {
    json& castle = engine::records::asMap(fields["castle"]);
    castle["X"] = x;
    castle["Y"] = y;
}

// An unknown id erases nothing, while a missing mapNotes record or options without an id fail into
// the guard.
void UserClass::deleteMapNotes(const json& options) {
    guard("UserClass:deleteMapNotes", [&] { requireField(fields, "mapNotes").erase(idText(requireField(options, "id"))); });
}

}  // namespace client
