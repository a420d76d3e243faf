#include "client/player/GameIds.h"
#include "client/town/ConstructionAnswers.h"

#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/TownTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/Topics.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/RecordValues.h"
#include "client/player/UserClass.h"
#include "client/town/FarmClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

struct Context {
    NetworkClass& link;

    UserClass& user() const {
        UserClass* record = link.user();
        if (!record) throw std::runtime_error("there is no player record");
        return *record;
    }
    // The game data; the construction start clears its quest flag.
    json& data() const { return DATA; }
    json& farm() const { return records::asMap(user().fields["farm"]); }
};

std::string numberText(const json& value) { return records::numberText(numberOf(value)); }

const json& buildingData(const Context& c, const std::string& buildingId) {
    return fieldOf(fieldOf(c.data(), "buildings"), buildingId);
}
const json& buildingLevelData(const Context& c, const std::string& buildingId, double level) {
    return fieldOf(fieldOf(buildingData(c, buildingId), "levels"), records::numberText(level));
}
const json& unitData(const Context& c, const std::string& unitId) {
    return fieldOf(fieldOf(c.data(), "units"), unitId);
}
// Unit type 5 are the wall's defensive units: they train in their own process type.
std::string trainingType(const Context& c, const std::string& unitId) {
    return numberOf(fieldOf(unitData(c, unitId), "type")) == 5 ? ids::process::trapsTraining : ids::process::unitsTraining;
}

std::shared_ptr<FarmClass> town() {
    auto farm = std::dynamic_pointer_cast<FarmClass>(farmManager);
    return farm && !farm->isRemoved() ? farm : nullptr;
}

void toast(const std::string& title, const std::string& desc, int icon) {
    services().toasts->create(
        {{"title", title}, {"desc", desc}, {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

void cancelNotification(const std::string& type, const std::string& id) {
    services().localNotifications->add({{"typeOfProgress", type}, {"id", id}, {"endTime", 0}});
}

// The speed-up list closes when it shows this very process (type and id compared as numbers).
void closeSpeedUpListFor(double type, const std::string& id) {
    auto* list = offered<SpeedUpListTopic>(services().navigation->shownUniqueMenu());
    if (list && list->showsProcess(type, records::number(id))) services().navigation->closeUniqueMenu();
}

// Adds counts to USER.farm.expendFoodUnits[unitId].count, making the entry when missing.
void addFoodEaters(const Context& c, const std::string& unitId, double count) {
    json& eaters = records::asMap(c.farm()["expendFoodUnits"]);
    json& entry = records::asMap(eaters[unitId]);
    entry["count"] = records::number(entry["count"]) + count;
}

void takeResourceValues(const Context& c, const json& resources) {
    json& held = records::asMap(c.user().fields["resources"]);
    for (const auto& [id, resource] : records::asMap(resources).items())
        records::asMap(held[id])["value"] = fieldOf(resource, "value");
}

// Charges the next level's needs. Plain: every resource but gold is taken (not below 0) and gold is
// not touched. For gold: what is short is bought at its goldEquivalent and the resource emptied; gold
// pays its own need plus the rounded-up shortfall.
void chargeConstruction(const Context& c, const json& need, bool forGold) {
    UserClass& user = c.user();
    double shortfall = 0;
    for (const auto& [id, amount] : records::asMap(need).items()) {
        if (id == ids::resource::gold) continue;
        const double needed = numberOf(amount);
        if (forGold) {
            json& resource = fieldOf(fieldOf(user.fields, "resources"), id);
            const double held = numberOf(fieldOf(resource, "value"));
            if (held < needed) {
                const double rate = numberOf(fieldOf(fieldOf(fieldOf(c.data(), "resources"), id), "goldEquivalent"));
                shortfall += (needed - held) * rate;
                resource["value"] = 0;
                continue;
            }
        }
        user.addResource(id, -needed);
    }
    if (!forGold) return;
    const double ownGold = need.is_object() && need.contains(ids::resource::gold) ? numberOf(need[ids::resource::gold]) : 0;
    user.addResource(ids::resource::gold, -(ownGold + std::ceil(shortfall)));
}

// {"buildingId":"3","level":1,"userBuildingId":"77","forGoldFlag":1,"endBuiltClient":40,"inBuildFlag":true}
void startBuildUpgradeBuildingResponse(const Context& c, json& p) {
    const std::string buildingId = records::idText(fieldOf(p, "buildingId"));
    const double level = numberOf(fieldOf(p, "level"));
    const json& next = buildingLevelData(c, buildingId, level + 1);
    chargeConstruction(c, records::at(next, "needResources"), records::isSet(records::at(p, "forGoldFlag")));

    const std::string userBuildingId = records::idText(fieldOf(p, "userBuildingId"));
    p["userBuildingId"] = userBuildingId;
    json& buildings = records::asMap(c.farm()["buildings"]);
    buildings[userBuildingId] = p;
    json& record = buildings[userBuildingId];

    const std::string name = gameName(buildingData(c, buildingId));
    const double createTime = numberOf(fieldOf(next, "createTime"));
    const double left = numberOf(fieldOf(p, "endBuiltClient"));
    json row = {{"typeOfProgress", ids::process::construction},
                {"id", userBuildingId},
                {"mainDesc", translate("progressTypeMainDesc1")},
                {"secondDesc", records::numberText(level + 1) + translate("lv") + " " + name},
                {"maxValue", createTime},
                {"currentValue", createTime - left}};
    services().processPanel->createProgress(row);
    services().localNotifications->add(
        {{"typeOfProgress", ids::process::construction},
         {"id", userBuildingId},
         {"endTime", left},
         {"title", translate("lNBuildingBuildEndTitle", {name, level + 1})}});
    if (auto farm = town()) {
        farm->startBuildUpgradeBuildingResponse(record);
        farm->showBuildingQuestsHelperArrow();
    }
    c.data().erase("comeFromQuest");
    services().tutorial->startNewPhase();
}

// {"buildingId":"3","level":2,"userBuildingId":"77","slotId":"5"}
void buildUpgradeBuildingResponse(const Context& c, json& p) {
    UserClass& user = c.user();
    user.checkGiveResource(p);
    const std::string userBuildingId = records::idText(fieldOf(p, "userBuildingId"));
    const std::string buildingId = records::idText(fieldOf(p, "buildingId"));
    json& record = records::asMap(records::asMap(c.farm()["buildings"])[userBuildingId]);
    record["level"] = fieldOf(p, "level");
    record["buildingId"] = fieldOf(p, "buildingId");
    record["slotId"] = records::at(p, "slotId");
    record["userBuildingId"] = userBuildingId;
    record["inBuildFlag"] = false;
    record["endBuiltClient"] = 0;
    user.checkBuildingFunction({{"buildingId", buildingId}, {"level", fieldOf(p, "level")}});
    const json& level = buildingLevelData(c, buildingId, numberOf(fieldOf(p, "level")));
    user.updateHeroExp({{"exp", records::at(level, "kingExp")}, {"withBonus", true}});

    services().processPanel->removeProgress({{"typeOfProgress", ids::process::construction}, {"id", userBuildingId}});
    closeSpeedUpListFor(ids::idNumber(ids::process::construction), userBuildingId);
    if (auto* menu = offered<ConstructionTopic>(services().navigation->shownMenu()))
        menu->buildUpgradeBuildingResponseListner(p);
    if (auto farm = town()) farm->buildUpgradeBuildingResponse(p);
    // The castle's picture on the map follows its level.
    if (buildingId == ids::building::castle && services().worldMap->shown()) {
        const json& castle = records::at(user.fields, "castle");
        services().worldMap->changeCastleImage(
            {{"level", fieldOf(p, "level")}, {"x", records::at(castle, "X")}, {"y", records::at(castle, "Y")}});
    }
    toast(translate("buildingBuildEndTitle"),
          gameName(buildingData(c, buildingId)) + ", " + numberText(fieldOf(p, "level")), 2);
    cancelNotification(ids::process::construction, userBuildingId);
    services().tutorial->startNewPhase();
}

// {"resources":{"1":{"value":40}},"units":{"9":{"userUnitId":"9","unitId":"1","count":20,"level":1,
//  "enable":-1,"remainingTime":50}},"userUnitId":"9"}
void startCreatingUnitsResponse(const Context& c, json& p) {
    takeResourceValues(c, records::at(p, "resources"));
    c.farm()["units"] = fieldOf(p, "units");
    const json& batch = fieldOf(fieldOf(p, "units"), records::idText(fieldOf(p, "userUnitId")));
    const std::string unitId = records::idText(fieldOf(batch, "unitId"));
    const std::string batchId = records::idText(fieldOf(batch, "userUnitId"));
    const std::string type = trainingType(c, unitId);
    const std::string name = gameName(unitData(c, unitId));
    const double count = numberOf(fieldOf(batch, "count"));
    const double perUnit = numberOf(fieldOf(fieldOf(fieldOf(unitData(c, unitId), "levels"),
                                                    records::idText(fieldOf(batch, "level"))),
                                            "createTime"));
    const double total = perUnit * count;
    const double left = numberOf(fieldOf(batch, "remainingTime"));
    json row = {{"typeOfProgress", type},
                {"id", batchId},
                {"mainDesc", translate("progressTypeMainDesc2")},
                {"secondDesc", records::numberText(count) + " (" + name + ")"},
                {"maxValue", total},
                {"currentValue", total - left}};
    services().processPanel->createProgress(row);
    services().localNotifications->add({{"typeOfProgress", type},
                                        {"id", batchId},
                                        {"endTime", left},
                                        {"title", translate("lNCreateUnitsEndTitle", {name, count})}});
    if (auto farm = town()) farm->showBuildingQuestsHelperArrow();
    services().tutorial->startNewPhase();
}

// {"userUnitId":"4","unitId":"1","count":55,"level":1,"enable":0,"removeUserUnitsId":"9"}
void endCreatingUnitsResponse(const Context& c, json& p) {
    const std::string readyId = records::idText(fieldOf(p, "userUnitId"));
    const std::string unitId = records::idText(fieldOf(p, "unitId"));
    const std::string batchId = records::idText(fieldOf(p, "removeUserUnitsId"));
    p["userUnitId"] = readyId;
    p["unitId"] = unitId;
    p["removeUserUnitsId"] = batchId;
    for (const char* field : {"count", "level", "enable"}) p[field] = numberOf(fieldOf(p, field));
    double shown = numberOf(p["count"]);

    json& units = records::asMap(c.farm()["units"]);
    if (auto batch = units.find(batchId); batch != units.end()) {
        addFoodEaters(c, unitId, numberOf(fieldOf(*batch, "count")));
        units.erase(batch);
    }
    if (auto ready = units.find(readyId); ready != units.end())
        shown = numberOf(p["count"]) - numberOf(fieldOf(*ready, "count"));
    json& ready = records::asMap(units[readyId]);
    for (const auto& [field, value] : p.items())
        if (field != "removeUserUnitsId") ready[field] = value;

    const std::string type = trainingType(c, unitId);
    services().processPanel->removeProgress({{"typeOfProgress", type}, {"id", batchId}});
    closeSpeedUpListFor(records::number(type), batchId);
    if (auto* menu = offered<ProcessTopic>(services().navigation->shownMenu())) menu->endProgressListner(p);
    toast(translate(type == ids::process::trapsTraining ? "endCreatingTrapsTitle" : "endCreatingUnitsTitle"),
          gameName(unitData(c, unitId)) + ", " + records::numberText(shown), 3);
    cancelNotification(type, batchId);
    if (services().tutorial->phase() == 8) services().tutorial->setPhase(9);
    services().tutorial->startNewPhase();
}

// {"resources":{…},"units":{…},"id":"31","unitsCount":12,"maxValue":600,"remainingTime":540}
void startTreatResponse(const Context& c, json& p) {
    takeResourceValues(c, records::at(p, "resources"));
    c.farm()["units"] = fieldOf(p, "units");
    if (auto farm = town()) farm->updateAnchorsForHospital();
    const std::string treatId = records::idText(fieldOf(p, "id"));
    const double total = numberOf(fieldOf(p, "maxValue"));
    const double left = numberOf(fieldOf(p, "remainingTime"));
    const std::string count = numberText(fieldOf(p, "unitsCount"));
    json row = {{"typeOfProgress", ids::process::treatment},
                {"id", treatId},
                {"mainDesc", translate("progressTypeMainDesc5")},
                {"secondDesc", count + " (" + translate("unitsCount") + ")"},
                {"maxValue", total},
                {"currentValue", total - left}};
    services().processPanel->createProgress(row);
    services().localNotifications->add({{"typeOfProgress", ids::process::treatment},
                                        {"id", treatId},
                                        {"endTime", left},
                                        {"title", translate("lNTreatUnitsEndTitle", {fieldOf(p, "unitsCount")})}});
}

// {"expendFoodUnits":{"1":{"count":5}},"units":{…},"treatId":"31","treatUnits":[{"unitId":"1","count":5}]}
void endTreatResponse(const Context& c, json& p) {
    for (const auto& [unitId, eaters] : records::asMap(records::at(p, "expendFoodUnits")).items())
        addFoodEaters(c, unitId, numberOf(fieldOf(eaters, "count")));
    c.farm()["units"] = fieldOf(p, "units");
    const std::string treatId = records::idText(fieldOf(p, "treatId"));
    services().processPanel->removeProgress({{"typeOfProgress", ids::process::treatment}, {"id", treatId}});
    closeSpeedUpListFor(ids::idNumber(ids::process::treatment), treatId);
    if (auto* menu = offered<ProcessTopic>(services().navigation->shownMenu())) menu->endProgressListner(p);
    std::string desc;
    const json& treated = records::at(p, "treatUnits");
    if (treated.is_array() || treated.is_object()) {
        for (const json& entry : treated) {
            if (!desc.empty()) desc += " ,";
            desc += gameName(unitData(c, records::idText(fieldOf(entry, "unitId")))) + " " +
                    numberText(fieldOf(entry, "count"));
        }
    }
    toast(translate("endTreatUnitsTitle"), desc, 4);
    cancelNotification(ids::process::treatment, treatId);
}

}  // namespace

void registerConstructionAnswers(AnswerTable& responses, NetworkClass& link) {
    const auto add = [&](const char* name, void (*handler)(const Context&, json&)) {
        responses.add(name, [&link, handler](json& p) { handler(Context{link}, p); });
    };
    add("startBuildUpgradeBuildingResponse", startBuildUpgradeBuildingResponse);
    add("buildUpgradeBuildingResponse", buildUpgradeBuildingResponse);
    add("startCreatingUnitsResponse", startCreatingUnitsResponse);
    add("endCreatingUnitsResponse", endCreatingUnitsResponse);
    add("startTreatResponse", startTreatResponse);
    add("endTreatResponse", endTreatResponse);
    registerCrystalAnswers(responses, link);
}

}  // namespace client
