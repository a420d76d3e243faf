/*
 * Applies answers about construction, unit training and treatment to the player's data, then
 * brings the screens into line with it. A start answer stores the new state, opens a progress row
 * and schedules a local notification; the matching end answer stores the result, removes the row,
 * closes the speed-up list, informs the open menu, shows a toast and cancels the notification. The
 * two halves share no object: they meet through the process type and the id, so both must derive
 * the same pair. Player data is written before the town or a menu is called, and the town may be
 * absent without stopping the rest.
 */
#include "client/player/GameIds.h"
#include "client/town/ConstructionAnswers.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/TownTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/Topics.h"
#include "client/link/AnswerContext.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Toasts.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMap.h"
#include "client/town/FarmClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// The game data; the construction start clears its quest flag.
json& data() { return DATA; }
// Returns a reference into the live user fields, so whatever a handler writes through it changes
// the player's state at once.
json& farm(const AnswerContext& c) { return records::asMap(c.user().fields["farm"]); }

std::string numberText(const json& value) { return records::numberText(records::requireNumber(value)); }

const json& buildingData(const std::string& buildingId) {
    return records::requireField(records::requireField(data(), "buildings"), buildingId);
}
// Levels are keyed by text, so the numeric level is converted before the lookup. Callers choose
// which level they mean: the start of a construction passes level + 1, its end passes the level
// just reached.
const json& buildingLevelData(const std::string& buildingId, double level) {
    return records::requireField(records::requireField(buildingData(buildingId), "levels"), records::numberText(level));
}
const json& unitData(const std::string& unitId) {
    return records::requireField(records::requireField(data(), "units"), unitId);
}
// Unit type 5 are the wall's defensive units: they train in their own process type.
std::string trainingType(const std::string& unitId) {
    // The result also serves as the key of the progress row and the notification. Both the start
    // and the end of training call this with the batch's unit id, which is what lets the end find
    // what the start created.
    return records::requireNumber(records::requireField(unitData(unitId), "type")) == 5 ? ids::process::trapsTraining : ids::process::unitsTraining;
}

// Gives null when there is no manager, when it is of another class, or when the town has been
// removed. Callers test the result and skip only the town's part of their work.
std::shared_ptr<FarmClass> town() {
    auto farm = std::dynamic_pointer_cast<FarmClass>(farmManager);
    return farm && !farm->isRemoved() ? farm : nullptr;
}

// The icon number becomes a file name: 2 gives images/notifications/icons/2.png.
void toast(const std::string& title, const std::string& desc, int icon) {
    services().port<Toasts>().create(
        {{"title", title}, {"desc", desc}, {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

// Cancelling goes through the same add() call as scheduling, with endTime 0. Type and id must
// equal those used by the start handler, or the entry addressed is a different one.
void cancelNotification(const std::string& type, const std::string& id) {
    services().port<LocalNotifications>().add({{"typeOfProgress", type}, {"id", id}, {"endTime", 0}});
}

// Adds counts to USER.farm.expendFoodUnits[unitId].count, making the entry when missing.
void addFoodEaters(const AnswerContext& c, const std::string& unitId, double count) {
    json& eaters = records::asMap(farm(c)["expendFoodUnits"]);
    json& entry = records::asMap(eaters[unitId]);
    // Counts accumulate: 5 already there plus 20 gives 25. Looking up a missing count inserts a
    // null, which number() then reads before the sum replaces it.
    entry["count"] = records::number(entry["count"]) + count;
}

// The answer carries new balances, not differences: {"1":{"value":40}} leaves resource 1 at 40
// whatever it was before. Costs must therefore not be subtracted again by the caller. Resources
// the answer doesn't name, and other fields of a named one, keep their contents.
void takeResourceValues(const AnswerContext& c, const json& resources) {
    json& held = records::asMap(c.user().fields["resources"]);
    for (const auto& [id, resource] : records::asMap(resources).items())
        records::asMap(held[id])["value"] = records::requireField(resource, "value");
}

// Charges the next level's needs. Plain: every resource but gold is taken (not below 0) and gold is
// not touched. For gold: what is short is bought at its goldEquivalent and the resource emptied; gold
// pays its own need plus the rounded-up shortfall.
void chargeConstruction(const AnswerContext& c, const json& need, bool forGold) {
    // Example for gold: 100 needed, 60 held, goldEquivalent 0.5. The 40 missing add 20 to the
    // shortfall and the resource drops to 0; if the level also needs 10 gold, 30 gold is taken in
    // all.
    UserClass& user = c.user();
    double shortfall = 0;
    for (const auto& [id, amount] : records::asMap(need).items()) {
        // Gold is left out of the loop because it is charged once at the end, when the whole
        // shortfall is known.
        if (id == ids::resource::gold) continue;
        const double needed = records::requireNumber(amount);
        if (forGold) {
            json& resource = records::requireField(records::requireField(user.fields, "resources"), id);
            const double held = records::requireNumber(records::requireField(resource, "value"));
            if (held < needed) {
                const double rate = records::requireNumber(records::requireField(records::requireField(records::requireField(data(), "resources"), id), "goldEquivalent"));
                shortfall += (needed - held) * rate;
                resource["value"] = 0;
                // Skips the ordinary charge below, which would otherwise take the full need from a
                // resource that has just been emptied. A resource held in exactly the needed
                // amount doesn't come here and is charged normally.
                continue;
            }
        }
        user.addResource(id, -needed);
    }
    if (!forGold) return;
    // The need may be missing or hold no gold entry; the price is then the shortfall alone.
    // Rounding is done once on the sum, so two shortfalls of 2.5 cost 5 and not 6.
    const double ownGold = need.is_object() && need.contains(ids::resource::gold) ? records::requireNumber(need[ids::resource::gold]) : 0;
    user.addResource(ids::resource::gold, -(ownGold + std::ceil(shortfall)));
}

// {"buildingId":"3","level":1,"userBuildingId":"77","forGoldFlag":1,"endBuiltClient":40,"inBuildFlag":true}
void startBuildUpgradeBuildingResponse(const AnswerContext& c, json& p) {
    const std::string buildingId = records::idText(records::requireField(p, "buildingId"));
    const double level = records::requireNumber(records::requireField(p, "level"));
    // The answer's level is the one the building has now, so price and duration come from the
    // level above: level 1 reads the entry for level 2.
    const json& next = buildingLevelData(buildingId, level + 1);
    chargeConstruction(c, records::at(next, "needResources"), records::isSet(records::at(p, "forGoldFlag")));

    const std::string userBuildingId = records::idText(records::requireField(p, "userBuildingId"));
    // The id is put back as text so that the stored record holds the same form as its key in the
    // buildings map.
    p["userBuildingId"] = userBuildingId;
    json& buildings = records::asMap(farm(c)["buildings"]);
    // Replaces the building's whole record with a copy of the answer. From here on, record refers
    // to the stored copy, and later changes to p would not reach it.
    buildings[userBuildingId] = p;
    json& record = buildings[userBuildingId];

    const std::string name = gameName(buildingData(buildingId));
    const double createTime = records::requireNumber(records::requireField(next, "createTime"));
    const double left = records::requireNumber(records::requireField(p, "endBuiltClient"));
    json row = {{"typeOfProgress", ids::process::construction},
                {"id", userBuildingId},
                {"mainDesc", translate("progressTypeMainDesc1")},
                {"secondDesc", records::numberText(level + 1) + translate("lv") + " " + name},
                {"maxValue", createTime},
                {"currentValue", createTime - left}};
    services().port<ProcessPanel>().createProgress(row);
    // Here endTime is the remaining time, not a moment on the clock.
    services().port<LocalNotifications>().add(
        {{"typeOfProgress", ids::process::construction},
         {"id", userBuildingId},
         {"endTime", left},
         {"title", translate("lNBuildingBuildEndTitle", {name, level + 1})}});
    if (auto farm = town()) {
        farm->startBuildUpgradeBuildingResponse(record);
        farm->showBuildingQuestsHelperArrow();
    }
    // Erased after the town calls, so a flag that was set is still there while they run. Erasing
    // an absent key does nothing.
    data().erase("comeFromQuest");
    services().port<Tutorial>().startNewPhase();
}

// {"buildingId":"3","level":2,"userBuildingId":"77","slotId":"5"}
void buildUpgradeBuildingResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    user.checkGiveResource(p);
    const std::string userBuildingId = records::idText(records::requireField(p, "userBuildingId"));
    const std::string buildingId = records::idText(records::requireField(p, "buildingId"));
    // Fields are set one by one, unlike at the start, so anything else in the building's record
    // survives. A record that doesn't exist yet is created.
    json& record = records::asMap(records::asMap(farm(c)["buildings"])[userBuildingId]);
    // At the end the answer's level is the level reached, with nothing to add: level 2 means the
    // building is now level 2.
    record["level"] = records::requireField(p, "level");
    record["buildingId"] = records::requireField(p, "buildingId");
    record["slotId"] = records::at(p, "slotId");
    record["userBuildingId"] = userBuildingId;
    // These two lines undo the running state that the start answer put into the record.
    record["inBuildFlag"] = false;
    record["endBuiltClient"] = 0;
    // Runs after the record is updated, so the stored building already has its new level.
    user.checkBuildingFunction({{"buildingId", buildingId}, {"level", records::requireField(p, "level")}});
    // Experience comes from the level reached, the same entry that supplied the price when the
    // construction began.
    const json& level = buildingLevelData(buildingId, records::requireNumber(records::requireField(p, "level")));
    user.updateHeroExp({{"exp", records::at(level, "kingExp")}, {"withBonus", true}});

    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::construction}, {"id", userBuildingId}});
    // The speed-up list takes the process type as a number, whereas the panel and the
    // notifications take it as text.
    c.closeSpeedUpListOn(ids::idNumber(ids::process::construction), userBuildingId);
    c.deliver<ConstructionTopic>([&](ConstructionTopic& menu) { menu.buildUpgradeBuildingResponseListner(p); });
    if (auto farm = town()) farm->buildUpgradeBuildingResponse(p);
    // The castle's picture on the map follows its level.
    if (buildingId == ids::building::castle && services().port<WorldMap>().shown()) {
        // The position is read from the user's own castle entry, whose keys are capital X and Y;
        // the map call expects lowercase ones.
        const json& castle = records::at(user.fields, "castle");
        services().port<WorldMap>().changeCastleImage(
            {{"level", records::requireField(p, "level")}, {"x", records::at(castle, "X")}, {"y", records::at(castle, "Y")}});
    }
    toast(translate("buildingBuildEndTitle"),
          gameName(buildingData(buildingId)) + ", " + numberText(records::requireField(p, "level")), 2);
    cancelNotification(ids::process::construction, userBuildingId);
    services().port<Tutorial>().startNewPhase();
}

// {"resources":{"1":{"value":40}},"units":{"9":{"userUnitId":"9","unitId":"1","count":20,"level":1,
//  "enable":-1,"remainingTime":50}},"userUnitId":"9"}
void startCreatingUnitsResponse(const AnswerContext& c, json& p) {
    takeResourceValues(c, records::at(p, "resources"));
    // Replaces the entire units map, so the answer must list all units and not just the new batch.
    farm(c)["units"] = records::requireField(p, "units");
    // The top-level userUnitId names which entry of units is the batch now in training; every
    // value for the row and the notification is taken from that entry.
    const json& batch = records::requireField(records::requireField(p, "units"), records::idText(records::requireField(p, "userUnitId")));
    const std::string unitId = records::idText(records::requireField(batch, "unitId"));
    const std::string batchId = records::idText(records::requireField(batch, "userUnitId"));
    const std::string type = trainingType(unitId);
    const std::string name = gameName(unitData(unitId));
    const double count = records::requireNumber(records::requireField(batch, "count"));
    const double perUnit = records::requireNumber(records::requireField(records::requireField(records::requireField(unitData(unitId), "levels"),
                                                    records::idText(records::requireField(batch, "level"))),
                                            "createTime"));
    // The row covers the whole batch: 20 units at 5 each make 100, and with 50 remaining it starts
    // at 50.
    const double total = perUnit * count;
    const double left = records::requireNumber(records::requireField(batch, "remainingTime"));
    json row = {{"typeOfProgress", type},
                {"id", batchId},
                {"mainDesc", translate("progressTypeMainDesc2")},
                {"secondDesc", records::numberText(count) + " (" + name + ")"},
                {"maxValue", total},
                {"currentValue", total - left}};
    services().port<ProcessPanel>().createProgress(row);
    services().port<LocalNotifications>().add({{"typeOfProgress", type},
                                        {"id", batchId},
                                        {"endTime", left},
                                        {"title", translate("lNCreateUnitsEndTitle", {name, count})}});
    if (auto farm = town()) farm->showBuildingQuestsHelperArrow();
    services().port<Tutorial>().startNewPhase();
}

// {"userUnitId":"4","unitId":"1","count":55,"level":1,"enable":0,"removeUserUnitsId":"9"}
void endCreatingUnitsResponse(const AnswerContext& c, json& p) {
    // Two entries are involved: readyId is the stack of finished units and batchId the training
    // batch that is dissolved into it.
    const std::string readyId = records::idText(records::requireField(p, "userUnitId"));
    const std::string unitId = records::idText(records::requireField(p, "unitId"));
    const std::string batchId = records::idText(records::requireField(p, "removeUserUnitsId"));
    // The normalized ids and numbers go back into p because p is later copied into the ready stack
    // and handed to the menu.
    p["userUnitId"] = readyId;
    p["unitId"] = unitId;
    p["removeUserUnitsId"] = batchId;
    for (const char* field : {"count", "level", "enable"}) p[field] = records::requireNumber(records::requireField(p, field));
    // The answer's count is the new size of the whole stack. It is the number to show only if
    // there was no stack before.
    double shown = records::requireNumber(p["count"]);

    json& units = records::asMap(farm(c)["units"]);
    // The units start eating now, counted by the batch's own size rather than the stack's total.
    // Since the batch is erased with it, a repeated answer finds no batch and adds no eaters
    // twice.
    if (auto batch = units.find(batchId); batch != units.end()) {
        addFoodEaters(c, unitId, records::requireNumber(records::requireField(*batch, "count")));
        units.erase(batch);
    }
    // Must run before the stack is overwritten below. With 35 units there and a new count of 55,
    // the toast shows 20.
    if (auto ready = units.find(readyId); ready != units.end())
        shown = records::requireNumber(p["count"]) - records::requireNumber(records::requireField(*ready, "count"));
    json& ready = records::asMap(units[readyId]);
    // The batch id is used to tidy up and isn't a property of the stack, so it is not stored with
    // it.
    for (const auto& [field, value] : p.items())
        if (field != "removeUserUnitsId") ready[field] = value;

    const std::string type = trainingType(unitId);
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", type}, {"id", batchId}});
    c.closeSpeedUpListOn(records::number(type), batchId);
    c.deliver<ProcessTopic>([&](ProcessTopic& menu) { menu.endProgressListner(p); });
    toast(translate(type == ids::process::trapsTraining ? "endCreatingTrapsTitle" : "endCreatingUnitsTitle"),
          gameName(unitData(unitId)) + ", " + records::numberText(shown), 3);
    cancelNotification(type, batchId);
    // Phase 8 is moved on to 9 first, so that startNewPhase() starts from the new phase.
    if (services().port<Tutorial>().phase() == 8) services().port<Tutorial>().setPhase(9);
    services().port<Tutorial>().startNewPhase();
}

// {"resources":{…},"units":{…},"id":"31","unitsCount":12,"maxValue":600,"remainingTime":540}
void startTreatResponse(const AnswerContext& c, json& p) {
    takeResourceValues(c, records::at(p, "resources"));
    farm(c)["units"] = records::requireField(p, "units");
    // Comes after the units are stored, so the town updates its anchors against the new state.
    if (auto farm = town()) farm->updateAnchorsForHospital();
    const std::string treatId = records::idText(records::requireField(p, "id"));
    // The total duration arrives ready in the answer instead of being worked out from unit data as
    // in training. With maxValue 600 and remainingTime 540 the row starts at 60.
    const double total = records::requireNumber(records::requireField(p, "maxValue"));
    const double left = records::requireNumber(records::requireField(p, "remainingTime"));
    const std::string count = numberText(records::requireField(p, "unitsCount"));
    json row = {{"typeOfProgress", ids::process::treatment},
                {"id", treatId},
                {"mainDesc", translate("progressTypeMainDesc5")},
                {"secondDesc", count + " (" + translate("unitsCount") + ")"},
                {"maxValue", total},
                {"currentValue", total - left}};
    services().port<ProcessPanel>().createProgress(row);
    services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::treatment},
                                        {"id", treatId},
                                        {"endTime", left},
                                        {"title", translate("lNTreatUnitsEndTitle", {records::requireField(p, "unitsCount")})}});
}

// {"expendFoodUnits":{"1":{"count":5}},"units":{…},"treatId":"31","treatUnits":[{"unitId":"1","count":5}]}
void endTreatResponse(const AnswerContext& c, json& p) {
    // These counts are added to the eaters already recorded, while the units map below is replaced
    // as a whole. Applying the same answer twice would count the eaters twice.
    for (const auto& [unitId, eaters] : records::asMap(records::at(p, "expendFoodUnits")).items())
        addFoodEaters(c, unitId, records::requireNumber(records::requireField(eaters, "count")));
    farm(c)["units"] = records::requireField(p, "units");
    const std::string treatId = records::idText(records::requireField(p, "treatId"));
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::treatment}, {"id", treatId}});
    c.closeSpeedUpListOn(ids::idNumber(ids::process::treatment), treatId);
    c.deliver<ProcessTopic>([&](ProcessTopic& menu) { menu.endProgressListner(p); });
    std::string desc;
    const json& treated = records::at(p, "treatUnits");
    // Iterating an object visits its values, so a list and a keyed map both work here. Anything
    // else leaves the description empty, and the toast is still shown.
    if (treated.is_array() || treated.is_object()) {
        for (const json& entry : treated) {
            // The separator goes in front of every entry but the first, giving text such as "name
            // 5 ,name 3".
            if (!desc.empty()) desc += " ,";
            desc += gameName(unitData(records::idText(records::requireField(entry, "unitId")))) + " " +
                    numberText(records::requireField(entry, "count"));
        }
    }
    toast(translate("endTreatUnitsTitle"), desc, 4);
    cancelNotification(ids::process::treatment, treatId);
}

}  // namespace

// Each name is the key under which an answer finds its handler and must match it exactly. The
// crystal answers are registered from here too, so one call sets up both groups.
void registerConstructionAnswers(const AnswerContext& answers) {
    answers.add("startBuildUpgradeBuildingResponse", startBuildUpgradeBuildingResponse);
    answers.add("buildUpgradeBuildingResponse", buildUpgradeBuildingResponse);
    answers.add("startCreatingUnitsResponse", startCreatingUnitsResponse);
    answers.add("endCreatingUnitsResponse", endCreatingUnitsResponse);
    answers.add("startTreatResponse", startTreatResponse);
    answers.add("endTreatResponse", endTreatResponse);
    registerCrystalAnswers(answers);
}

}  // namespace client
