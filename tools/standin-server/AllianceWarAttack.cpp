/*
 * Turns one attack request into the event that announces a new war block. It sums the units sent,
 * derives the waiting time, then builds the creator, target and army records and wraps the block
 * in a one-element list. It keeps no state: the id, the clock and the target record all come in
 * with `start`.
 */
#include "AllianceWarAttack.h"

#include "JsonValues.h"

#include <algorithm>

namespace standin {

using nlohmann::json;

// {"f": "allianceWarCreateResponse", "p": [{"id": "950", "warType": 1, "creatorId": "57", "targetId": "412",
//   "creatorInfo": {…}, "targetInfo": {…}, "startTime": …, "endTime": …, "armyInfo": {"57": {…}, "armyCount": 30,
//   "helpMarches": {}}, "unitsMaxCount": 100, "slotsMaxCount": 5, "emptySlotsCount": 2, "busySlotsCount": 0}]}
json allianceWarAttack(const WarAttackStart& start) {
    const json& request = start.request;
    json army = json::object();
    double count = 0;
    if (at(request, "sendUnits").is_object())
        for (const auto& [unitId, sent] : request["sendUnits"].items()) {
            // A negative count is raised to zero and then skipped, so it neither lists a unit nor
            // lowers the total.
            const double units = std::max(0.0, number(at(sent, "count")));
            if (units <= 0) continue;
            army[unitId] = {{"count", units}};
            count += units;
        }
    // Minutes to whole seconds, at least 60: a wTime of 5 gives 300, while 0.5 gives 30 and is
    // raised to 60.
    const long long waiting = std::max<long long>(60, static_cast<long long>(number(at(request, "wTime")) * 60));
    json creator = {{"login", start.login}, {"rang", 4}};
    if (!start.tag.empty()) creator["tag"] = start.tag;
    json target = {{"login", at(start.target, "objectName").is_string() ? start.target["objectName"] : json("?")}};
    if (at(start.target, "tag").is_string()) target["tag"] = start.target["tag"];
    json mine = creator;
    mine.erase("rang");
    mine["army"] = army;
    // Room is counted on top of the creator's own units: 30 sent with a requested unitsMaxCount of
    // 70 gives 100.
    json block = {{"id", start.warId},
                  {"warType", 1},
                  {"creatorId", start.userId},
                  {"targetId", at(request, "targetId")},
                  {"targetCellId", at(request, "targetCellId")},
                  {"creatorInfo", creator},
                  {"targetInfo", target},
                  {"startTime", start.wallNow},
                  {"endTime", start.wallNow + waiting},
                  {"currentTime", start.wallNow},
                  {"remainingTime", waiting},
                  {"armyInfo", {{start.userId, mine}, {"armyCount", count}, {"helpMarches", json::object()}}},
                  {"unitsMaxCount", count + std::max(0.0, number(at(request, "unitsMaxCount")))},
                  {"slotsMaxCount", 5},
                  {"emptySlotsCount", 2},
                  {"busySlotsCount", 0}};
    return json{{"f", "allianceWarCreateResponse"}, {"p", json::array({block})}};
}

}  // namespace standin
