/*
 * Settles server answers on research, bonuses, food, counters and resources into the player's
 * record. A research start charges the player, stores the row and opens a progress row with a
 * local notification; its end overwrites the same row, pays experience and closes what the start
 * opened. The two must agree on their keys, because the panel row goes by userTypeId and the
 * notification by typeId. The other handlers only change fields of the player's record.
 */
#include "client/troops/ResearchAnswers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Toasts.h"
#include "client/ports/Topics.h"
#include "client/troops/TroopsRules.h"
#include "client/troops/TroopsTown.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// Walks DATA from researches to category, type and level. Level keys are text in JSON, so the
// number is turned into text first. The result refers into DATA rather than to a copy.
const json& researchLevel(const std::string& categoryId, const std::string& typeId, double level) {
    return records::requireField(records::requireField(records::requireField(records::requireField(DATA, "researches"), categoryId), typeId), records::numberText(level));
}
std::string researchName(const std::string& typeId) {
    return gameName(records::at(DATA, "researchesTypes", typeId));
}

// Plain: every resource but gold is taken (not below 0); gold is not charged. For gold: what is
// short, valued at the held amounts before any charge, is bought at its goldEquivalent and the
// resource emptied; gold pays its own need plus the rounded-up shortfall.
void chargeResearch(UserClass& user, const json& need, bool forGold) {
    // Two passes, because charging lowers the held amounts that the shortfall is measured from.
    // With 100 needed, 60 held and a goldEquivalent of 0.1, the first pass adds 40 * 0.1 = 4 and
    // marks the resource; the second sets it to 0. If 5 gold is also needed, 9 gold is taken in
    // all.
    double shortfall = 0;
    json& resources = records::asMap(user.fields["resources"]);
    std::vector<std::string> emptied;
    for (const auto& [id, amount] : records::asMap(need).items()) {
        // Without forGold every entry is skipped, so emptied stays empty and the second pass takes
        // each amount in full.
        if (id == ids::resource::gold || !forGold) continue;
        const double held = records::number(records::at(resources, id, "value"));
        if (held < records::requireNumber(amount)) {
            shortfall += (records::requireNumber(amount) - held) * records::number(records::at(DATA, "resources", id, "goldEquivalent"));
            emptied.push_back(id);
        }
    }
    for (const auto& [id, amount] : records::asMap(need).items()) {
        // Gold waits until the shortfall is complete, so that it is charged once, in a single sum.
        if (id == ids::resource::gold) continue;
        if (std::find(emptied.begin(), emptied.end(), id) != emptied.end())
            records::asMap(resources[id])["value"] = 0;
        else
            user.addResource(id, -records::requireNumber(amount));
    }
    if (!forGold) return;
    // A need without a gold entry counts as 0 gold. The shortfall is rounded up as one sum, not
    // per resource: 1.2 and 1.3 make 2.5 and cost 3, where rounding each would cost 4.
    const double ownGold = need.is_object() && need.contains(ids::resource::gold) ? records::requireNumber(need[ids::resource::gold]) : 0;
    user.addResource(ids::resource::gold, -(ownGold + std::ceil(shortfall)));
}

// {"categoryId":"2","typeId":"3","level":0,"userTypeId":"17","remainingTime":800,"inBuildFlag":1,"forGoldFlag":1}
void startResearchResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    const std::string categoryId = records::idText(records::requireField(p, "categoryId"));
    const std::string typeId = records::idText(records::requireField(p, "typeId"));
    const double level = records::requireNumber(records::requireField(p, "level"));
    // The answer carries the level the player has now, while price and duration stand in the row
    // of the level being researched: level 0 reads row 1. The row is looked up before anything is
    // charged.
    const json& next = researchLevel(categoryId, typeId, level + 1);
    chargeResearch(user, records::at(next, "needResources"), records::isSet(records::at(p, "forGoldFlag")));
    records::asMap(user.fields["researches"])[typeId] = p;

    const std::string userTypeId = records::idText(records::requireField(p, "userTypeId"));
    const std::string name = researchName(typeId);
    const double createTime = records::requireNumber(records::requireField(next, "createTime"));
    const double left = records::requireNumber(records::requireField(p, "remainingTime"));
    // The panel counts elapsed time, the answer remaining time. With a createTime of 1000 and 800
    // seconds left, the bar opens at 200 of 1000. The id is userTypeId, and endResearchResponse
    // removes the row by that same id.
    services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::research},
                                             {"id", userTypeId},
                                             {"mainDesc", translate("progressTypeMainDesc4")},
                                             {"secondDesc", records::numberText(level + 1) + translate("lv") + " " + name},
                                             {"maxValue", createTime},
                                             {"currentValue", createTime - left}});
    // Filed under typeId, unlike the panel row, and given the seconds left as its endTime. The end
    // answer uses the same pair of type and id.
    services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::research},
                                        {"id", typeId},
                                        {"endTime", left},
                                        {"title", translate("lNResearchEndTitle", {name, level + 1})}});
    troops::placeTownQuestArrow();
}

// {"categoryId":"2","typeId":"3","level":1,"userTypeId":"17"}
void endResearchResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    const std::string categoryId = records::idText(records::requireField(p, "categoryId"));
    const std::string typeId = records::idText(records::requireField(p, "typeId"));
    const double level = records::requireNumber(records::requireField(p, "level"));
    const std::string userTypeId = records::idText(records::requireField(p, "userTypeId"));
    records::asMap(user.fields["researches"])[typeId] = p;
    // Here level is the level just reached, so its own row gives kingExp, without the + 1 of the
    // start. The finished row is stored before this and before any menu hears of the end, so a
    // menu that redraws finds the new level.
    user.updateHeroExp({{"exp", records::number(records::at(researchLevel(categoryId, typeId, level), "kingExp"))},
                        {"withBonus", true}});
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::research}, {"id", userTypeId}});
    c.closeSpeedUpListOn(ids::idNumber(ids::process::research), userTypeId);
    // Sent after the panel row is gone and the speed-up list has been told to close, so a listener
    // that looks at the queue meets the finished state.
    c.deliver<ProcessTopic>([&](ProcessTopic& menu) { menu.endProgressListner(p); });
    services().port<Toasts>().create({{"title", translate("endResearchTitle")},
                               {"desc", researchName(typeId) + " " + records::numberText(level)},
                               {"icon", "images/notifications/icons/12.png"}});
    // Repeats the start's type and id with endTime 0, so it addresses the same notification; a
    // userTypeId here would name a different one.
    services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::research}, {"id", typeId}, {"endTime", 0}});
}

// {"researchSpeed":{"value":15}}: only bonuses the player record already holds, 0 included.
void getBonusQueue(const AnswerContext& c, json& p) {
    json& bonuses = records::asMap(c.user().fields["bonuses"]);
    for (const auto& [key, entry] : records::asMap(p).items()) {
        // A key the player lacks is passed over rather than created, and an entry without a value
        // leaves the old bonus standing.
        if (!bonuses.contains(key) || !bonuses[key].is_object() || !bonuses[key].contains("value")) continue;
        if (!entry.is_object() || !entry.contains("value")) continue;
        bonuses[key]["value"] = entry["value"];
    }
}

// {"expendFoodUnits":{"1":{"count":40}}}: the last entry walked stands.
void expendFoodUnitsResponse(const AnswerContext& c, json& p) {
    json& farm = records::asMap(c.user().fields["farm"]);
    // The entry's key is not looked at. An empty answer leaves the old expendFoodUnits in place.
    for (const auto& [key, eaters] : records::asMap(p).items()) farm["expendFoodUnits"] = eaters;
}

// {"power":15,"attackWin":1}
void updateUserCountersResponse(const AnswerContext& c, json& p) { c.user().updateUserCounters(records::asMap(p)); }

// [{"resources":{"1":{"value":-30},"6":{"value":5}}}]
void updateResourcesValues(const AnswerContext& c, json& p) {
    // An object is accepted as well as a list, and its values are then walked as the records.
    // Null, text or a number throws before any resource changes.
    if (!p.is_array() && !p.is_object()) throw std::runtime_error("updateResourcesValues expects a list");
    UserClass& user = c.user();
    for (const json& record : p) {
        const json& resources = records::at(record, "resources");
        // The value is a change, not a new balance: -30 lowers the holding by 30, and an id found
        // in several records is changed once for each.
        for (const auto& [id, delta] : records::asMap(resources).items()) user.addResource(id, records::requireField(delta, "value"));
    }
}

}  // namespace

// The handlers have internal linkage, so other code reaches them only through these names.
void registerResearchAnswers(const AnswerContext& answers) {
    answers.add("startResearchResponse", startResearchResponse);
    answers.add("endResearchResponse", endResearchResponse);
    answers.add("getBonusQueue", getBonusQueue);
    answers.add("expendFoodUnitsResponse", expendFoodUnitsResponse);
    answers.add("updateUserCountersResponse", updateUserCountersResponse);
    answers.add("updateResourcesValues", updateResourcesValues);
}

}  // namespace client
