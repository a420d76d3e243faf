/*
 * Turns the server's alliance war answers into changes of the player's alliance record, rows in
 * the process panel, toasts and calls on the war screen. A block comes in with a create answer,
 * may be updated or joined, and leaves with an end answer. Blocks the player made or joined are
 * kept in record["war"] under their id as text, while allianceWarCount counts other members'
 * blocks too. Create raises that count and end lowers it, so the two must stay paired for the war
 * icon to be right. The handlers are reached by the names registered at the bottom.
 */
#include "client/alliance/AllianceAnswers.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/alliance/AllianceRules.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/AnswerContext.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client::alliance {

namespace {

namespace records = engine::records;
using nlohmann::json;

using Screen = AllianceWarTopic;

const char* kWarIcon = "images/notifications/icons/8.png";

// The process type a block's row is filed under. Making and removing a row both go through here,
// so the two agree on the key; a warType other than 2 counts as an attack.
std::string rowType(const json& block) {
    return records::number(records::at(block, "warType")) == 2 ? ids::process::allianceDefenceRally
                                                               : ids::process::allianceAttackRally;
}

// "[tag]login" of one side; a side without alliance has no tag.
std::string side(const json& info) { return tagged(records::at(info, "tag"), records::at(info, "login")); }

void createWarRow(const json& block) {
    const std::string type = rowType(block);
    const double start = records::number(records::at(block, "startTime"));
    // The bar runs on time since the start, not on clock time: start 1000, end 1600 and current
    // 1150 give maxValue 600 and currentValue 150.
    services().port<ProcessPanel>().createProgress({{"typeOfProgress", type},
                                             {"mainDesc", translate("progressTypeMainDesc" + type)},
                                             {"secondDesc", side(records::at(block, "targetInfo"))},
                                             {"id", records::idText(records::at(block, "id"))},
                                             {"maxValue", records::number(records::at(block, "endTime")) - start},
                                             {"currentValue", records::number(records::at(block, "currentTime")) - start}});
}

// The count of running blocks the client knows: created less ended, never below 0. It alone shows
// and hides the war icons.
void changeWarCount(json& record, double delta) {
    // The floor at 0 absorbs end answers for blocks that were not counted: a count of 1 and a
    // delta of -2 give 0, and the menu entry is hidden.
    const double count = std::max(0.0, records::number(records::at(record, "allianceWarCount")) + delta);
    record["allianceWarCount"] = count;
    services().port<Navigation>().updateAllianceMenu({{"name", "war"}, {"visible", count > 0}});
}

// The player's army put into his own block leaves his ready units.
void takeArmy(UserClass& player, const json& army) {
    // A block without an army for this player gives no object here, and the units stay as they
    // are.
    if (!army.is_object()) return;
    json& units = records::asMap(records::asMap(player.fields["farm"])["units"]);
    // Keys of used-up units are gathered first and erased after the loop, since erasing from the
    // map while walking it would invalidate the iterator.
    std::vector<std::string> emptied;
    for (auto& [key, unit] : units.items()) {
        // Units with a non-zero "enable" are not touched. The army is keyed by unitId, not by the
        // key of the farm record, so the match goes through unitId.
        if (records::number(records::at(unit, "enable")) != 0) continue;
        const std::string unitId = records::idText(records::at(unit, "unitId"));
        if (!army.contains(unitId)) continue;
        // With 120 units ready and 50 sent, 70 stay; with 50 ready and 50 sent nothing is left and
        // the whole entry goes.
        const double left = records::number(records::at(unit, "count")) - records::number(records::at(army[unitId], "count"));
        if (left <= 0)
            emptied.push_back(key);
        else
            unit["count"] = left;
    }
    for (const auto& key : emptied) units.erase(key);
}

// [{"id": 31, "warType": 1, "creatorId": 57, "targetId": 90, "creatorInfo": {…}, "targetInfo": {…},
//   "armyInfo": {"armyCount": 50, "helpMarches": {}, "57": {"army": {"1": {"count": 50}}}}, "startTime": 1000, …}]
void allianceWarCreateResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    json& record = allianceRecord(player);
    const std::string me = ownUserId();
    for (json& block : entriesOf(p)) {
        // Counted before the split below, so the player's own blocks and those of other members
        // raise the count alike.
        changeWarCount(record, 1);
        const json& creator = records::at(block, "creatorInfo");
        const json& target = records::at(block, "targetInfo");
        const bool defence = records::number(records::at(block, "warType")) == 2;
        if (sameId(records::at(block, "creatorId"), me)) {
            const std::string id = records::idText(records::at(block, "id"));
            // The bonus item is stopped once, here, and its id is taken out of the block before
            // the copy goes into the record.
            if (block.contains("removeBonusItemId")) {
                player.stopBonusItemInProgress(records::idText(block["removeBonusItemId"]));
                block.erase("removeBonusItemId");
            }
            records::asMap(record["war"])[id] = block;
            // An attack block takes one march and one attack rally from the player's queues, and a
            // defence block takes neither. allianceWarEndResponse() gives the same pair back when
            // the block is broken up before marching.
            if (!defence) {
                player.updateQueuesRange(ids::queue::marches, -1);
                player.updateQueuesRange(ids::queue::attackRallies, -1);
            }
            takeArmy(player, records::at(records::at(block, "armyInfo"), me, "army"));
            createWarRow(block);
            if (defence) toast(translate("attackMeForeignWar"), side(target), kWarIcon);
            continue;
        }
        // Reached for blocks made by others; the player's own have left the loop turn above, with
        // a record entry and a panel row instead.
        c.deliver<Screen>([&](Screen& screen) { screen.createAllianceWarObject(block); });
        if (defence)
            toast(translate("attackAllyForeignWar"), side(target) + " -> " + side(creator), kWarIcon);
        else
            toast(translate("createMyWar"), side(creator) + " -> " + side(target), kWarIcon);
    }
}

// [{"id": 31, "emptySlotsCount": 3, "busySlotsCount": 1, "armyInfo": {"armyCount": 80}, "unitsMaxCount": 500, …}]
void allianceWarUpdateResponse(const AnswerContext& c, json& p) {
    c.user();
    // Passes the changed blocks to the screen alone. The copies in record["war"], the war count
    // and the panel rows stay as they were.
    c.deliver<Screen>([&](Screen& screen) {
        for (const json& block : entriesOf(p)) screen.updateAllianceWarObject(block);
    });
}

// [{"id": 31, "joinedMemberId": 57, …the whole block}]
void allianceWarJoinMemberResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    for (const json& block : entriesOf(p)) {
        // When the joined member is the player, the block becomes one of his: it is recorded and
        // gets a panel row. The war count does not move, as the create answer has already counted
        // the block.
        if (sameId(records::at(block, "joinedMemberId"), ownUserId())) {
            records::asMap(record["war"])[records::idText(records::at(block, "id"))] = block;
            createWarRow(block);
            toast(translate("addMyWar"), "", kWarIcon);
        }
        // Sent for whoever joined, since the slots shown change for the other members as well.
        c.deliver<Screen>([&](Screen& screen) { screen.redrawAllianceWarInfoInterface(block); });
    }
}

// [{"id": 31, "warType": 1, "creatorId": 57, "userRemoveFromAllianceFlag": 1, "units": {…}}]
void allianceWarEndResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    json& record = allianceRecord(player);
    const std::string me = ownUserId();
    const auto ended = entriesOf(p);
    for (const json& block : ended) {
        const std::string id = records::idText(records::at(block, "id"));
        services().port<ProcessPanel>().removeProgress({{"typeOfProgress", rowType(block)}, {"id", id}});
        const bool brokenUp = records::isSet(records::at(block, "userRemoveFromAllianceFlag"));
        const bool march = records::isSet(records::at(block, "marchId"));
        const bool creator = sameId(records::at(block, "creatorId"), me);
        // The player's own attack block was broken up with no march under way: both queue places
        // taken at creation come back, and the server's "units" replace the farm's whole set,
        // which undoes takeArmy().
        if (records::number(records::at(block, "warType")) == 1 && brokenUp && !march && creator) {
            player.updateQueuesRange(ids::queue::attackRallies, 1);
            player.updateQueuesRange(ids::queue::marches, 1);
            if (block.contains("units")) records::asMap(player.fields["farm"])["units"] = block["units"];
        }
        // Once a broken-up block has a march, its row is hidden for a player who is neither the
        // creator nor the target.
        if (brokenUp && march && !creator && !sameId(records::at(block, "targetId"), me))
            services().port<ProcessPanel>().hideProgress(
                {{"typeOfProgress", ids::process::march}, {"id", records::idText(records::at(block, "marchId"))}});
    }
    // The whole batch is taken off in one step, so the menu is updated once: a count of 3 with two
    // ended blocks becomes 1.
    changeWarCount(record, -static_cast<double>(ended.size()));
    c.deliver<Screen>([&](Screen& screen) {
        for (const json& block : ended) screen.removeAllianceWarObject(block);
    });
    // The record entries go last, after the screen has been told, so they can still be read while
    // it removes its objects. Erasing an id that was not stored does nothing.
    for (const json& block : ended) records::asMap(record["war"]).erase(records::idText(records::at(block, "id")));
}

// {"id": 31, "warType": 1, …}: the end of a block's recruitment the process panel asked about.
void checkEndOfWarRecruitmentResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    if (!p.is_object()) return;
    // Stored under its id first, then run as a list of one through the ordinary end handling,
    // which erases the entry again as its last step.
    records::asMap(record["war"])[records::idText(records::at(p, "id"))] = p;
    json list = json::array({p});
    allianceWarEndResponse(c, list);
}

// {"canOpenSlotFlag": 1, "itemId": "13", "itemType": "bonusesItems", "warId": 31}
void allianceWarOpenSlotResponse(const AnswerContext& c, json& p) {
    c.user();
    // The overlay is lifted before the flag is read, so a refusal does not leave the screen
    // blocked behind the popup.
    busyOverlay(false);
    if (!records::isSet(records::at(p, "canOpenSlotFlag"))) {
        okPopup(translate("information"), translate("error"));
        return;
    }
    // The answer is reshaped into the form the "useItem" handler is called with: the item under
    // "itemData", the block it was spent on under "result".
    json use = {{"itemData", {{"itemId", records::at(p, "itemId")}, {"itemType", records::at(p, "itemType")}}},
                {"result", {{"warId", records::at(p, "warId")}, {"itemId", records::at(p, "itemId")}}}};
    c.call("useItem", use);
}

// {"warAttack": {"31": {…}}, "warDefence": {}}
void getAllianceWarResponse(const AnswerContext& c, json& p) {
    c.user();
    c.deliver<Screen>([&](Screen& screen) { screen.createAllianceWarInterface(p); });
}

// {"result": true}: the new texts stand as sent.
void allinceChangeSloganDescriptionResponse(const AnswerContext& c, json& p) {
    c.user();
    engine::Log::debug("allinceChangeSloganDescriptionResponse {}", p.dump());
}

}  // namespace
}  // namespace client::alliance

namespace client {

// Lies in client, outside alliance, and reaches the handlers of the unnamed namespace through the
// using directive, which works only in this source file. The strings are the lookup names, so
// their spelling, "allince" included, has to match the sender's.
void registerAllianceWarAnswers(const AnswerContext& answers) {
    using namespace alliance;
    answers.add("getAllianceWarResponse", getAllianceWarResponse);
    answers.add("allianceWarCreateResponse", allianceWarCreateResponse);
    answers.add("allianceWarUpdateResponse", allianceWarUpdateResponse);
    answers.add("allianceWarJoinMemberResponse", allianceWarJoinMemberResponse);
    answers.add("checkEndOfWarRecruitmentResponse", checkEndOfWarRecruitmentResponse);
    answers.add("allianceWarEndResponse", allianceWarEndResponse);
    answers.add("allianceWarOpenSlotResponse", allianceWarOpenSlotResponse);
    answers.add("allinceChangeSloganDescriptionResponse", allinceChangeSloganDescriptionResponse);
}

}  // namespace client
