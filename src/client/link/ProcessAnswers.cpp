/*
 * Applies the server's answers about timed processes and the king's experience to the player's
 * record. Four handlers are entered in the answer table; each gets the AnswerContext and the
 * answer's payload. endProgress accounts for a speed-up and then passes the finished work on to
 * the handler named in the payload, while restartProgress first writes the new time into
 * user.fields, then updates notifications and the progress panel, and accounts for the speed-up
 * afterwards. In both, the accounting runs under its own guard, apart from the main work.
 */
#include "client/link/ProcessAnswers.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/link/AnswerContext.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Toasts.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Bounded.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

using engine::records::idText;
using engine::records::isSet;
using nlohmann::json;

// Gives read access to DATA without copying it; the check turns missing game data into an
// exception that the guard around the bookkeeping can report.
const json& gameData() {
    if (!DATA.is_object()) throw std::runtime_error("there is no game data");
    return DATA;
}

// 0 nothing to account, 1 one owned item spent, 2 its gold price paid.
int speedUpPayment(const json& p) {
    // Both fields must be present for a payment to count. For example, acceleratorId "2" with
    // doAccelerate 1 gives 1, while a doAccelerate of 0 gives 0 even though an item is named.
    if (!p.contains("acceleratorId") || !p.contains("doAccelerate")) return 0;
    return static_cast<int>(engine::records::smallInteger(engine::records::number(p["doAccelerate"])));
}

void usedItemToast(const json& p) {
    const json& item = requireField(requireField(gameData(), "accelerators"), idText(p["acceleratorId"]));
    services().port<Toasts>().create(
        {{"title", translate("usedItemTitle")},
         {"desc", translate("usedItemDesc", {gameName(item)})},
         {"icon", "images/items/accelerators/" + idText(requireField(item, "imageId")) + ".png"}});
}

// The store's count of the item, or the gold of its price.
void speedUpBookkeeping(const AnswerContext& c, const json& p, int payment) {
    UserClass& user = c.user();
    const std::string id = idText(p["acceleratorId"]);
    if (payment == 1) {
        // A reference into user.fields, so the assignment below changes the player's record
        // itself, and the list further down is told the count after the subtraction.
        json& count = requireField(requireField(requireField(user.fields, "accelerators"), id), "count");
        count = requireNumber(count) - 1;
        // The open speed-up list shows the new count; its last one spent, the card sells the item.
        c.deliverUnique<SpeedUpListTopic>([&](SpeedUpListTopic& list) {
            // Stays empty while items are left. A count of 3 becomes 2 and the card gets no price;
            // a count of 1 becomes 0 and the card gets the item's goldPrice.
            std::optional<double> price;
            if (requireNumber(count) <= 0)
                price = requireNumber(requireField(requireField(requireField(gameData(), "accelerators"), id), "goldPrice"));
            list.updateAcceleratorCard(id, requireNumber(count), price);
        });
    } else if (payment == 2) {
        const json& item = requireField(requireField(gameData(), "accelerators"), id);
        // The price comes from the game data and the balance from the player's record: 500 gold
        // and a price of 120 leave 380.
        json& gold = requireField(requireField(requireField(user.fields, "resources"), ids::resource::gold), "value");
        gold = requireNumber(gold) - requireNumber(requireField(item, "goldPrice"));
    }
}

// {"func":"buildUpgradeBuildingResponse","params":{…},"acceleratorId":"2","doAccelerate":1}
void endProgress(const AnswerContext& c, json& p) {
    const int payment = speedUpPayment(p);
    if (payment != 0) {
        // The speed-up's accounting must not cost the finished work: it is guarded on its own.
        guard("NetworkClass.responses[\"endProgress\"]:bookkeeping", [&] {
            if (payment == 1) usedItemToast(p);
            speedUpBookkeeping(c, p, payment);
        });
    }
    // An answer without a text func ends here, with its speed-up already accounted for and no
    // further handler called.
    auto func = p.find("func");
    if (func == p.end() || !func->is_string()) return;
    // A copy, because handlers take their payload as a mutable reference; a missing params becomes
    // an empty object.
    json params = p.value("params", json::object());
    c.call(func->get<std::string>(), params);
}

// The field named endTime receives the seconds as handed in, such as 120; no clock time is added
// here.
void retimeNotification(const std::string& type, const json& id, const json& seconds) {
    services().port<LocalNotifications>().add({{"typeOfProgress", type}, {"id", id}, {"endTime", seconds}});
}

// Finds an existing row and returns it by reference, so callers write straight into the player's
// record. The contains test must come before table[id]: on a mutable json object the index
// operator would insert a null row for an unknown id, where this throws instead.
json& recordOf(json& table, const std::string& id) {
    if (!table.is_object() || !table.contains(id) || !table[id].is_object())
        throw std::runtime_error("no record " + engine::records::quoted(id) + " to re-time");
    return table[id];
}

// {"typeOfProgress":"1","params":{"id":17,"value":120},"acceleratorId":0,"doAccelerate":0}
// {"typeOfProgress":"5","params":{"treatId":"31","remainingTime":120}}
void restartProgress(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    // The process ids are text constants, as retimeNotification takes them; idNumber turns them
    // into the integers the case labels need.
    const int t = static_cast<int>(engine::records::smallInteger(requireNumber(requireField(p, "typeOfProgress"))));
    const json& params = requireField(p, "params");
    // The reference keeps the temporary from value() alive to the end of the function. It is null
    // when the answer has no value field, as in the treatment shape, whose case reads
    // remainingTime instead.
    const json& value = params.value("value", json());
    json& fields = user.fields;
    switch (t) {
        case ids::idNumber(ids::process::construction): {
            json& building = recordOf(requireField(requireField(fields, "farm"), "buildings"), idText(requireField(params, "id")));
            // A building stores its time in endBuiltClient and is marked as being built; the other
            // timed rows keep theirs in remainingTime.
            building["inBuildFlag"] = true;
            building["endBuiltClient"] = value;
            // Indexing a const json object requires the key to exist; requireField has checked id
            // just before.
            retimeNotification(ids::process::construction, params["id"], value);
            break;
        }
        // Units and traps share the farm's units table, so the type number in the notification is
        // what tells the two apart.
        case ids::idNumber(ids::process::unitsTraining):
        case ids::idNumber(ids::process::trapsTraining):
            recordOf(requireField(requireField(fields, "farm"), "units"), idText(requireField(params, "id")))["remainingTime"] = value;
            retimeNotification(std::to_string(t), params["id"], value);
            break;
        case ids::idNumber(ids::process::march): {
            json& march = recordOf(requireField(fields, "marches"), idText(requireField(params, "id")));
            // Written before the maps are told, since both map calls below pass the march's id but
            // not its new time.
            march["remainingTime"] = value;
            // The army on the map is re-timed by the map that shows it (tutorial or world).
            const double marchType = engine::records::number(march.value("marchType", json(0)));
            const std::string marchId = idText(requireField(params, "id"));
            if (marchType == 9)
                services().port<Tutorial>().mapCheckMarchEndResponse({{"marchId", marchId}, {"restartProgressFlag", true}});
            else if (services().port<WorldMap>().shown())
                services().port<WorldMap>().restartMarch(marchId);
            // A notification is set for march types 1, 2 and 7, and not once retrieveMarchFlag is
            // set. Its id is the row's own marchId, with the answer's id as the fallback.
            if ((marchType == 1 || marchType == 2 || marchType == 7) && !isSet(march.value("retrieveMarchFlag", json())))
                retimeNotification(ids::process::march, march.value("marchId", params["id"]), value);
            break;
        }
        case ids::idNumber(ids::process::research): {
            // Research rows are found by typeId, and the notification uses the same key.
            json& research = recordOf(requireField(fields, "researches"), idText(requireField(params, "typeId")));
            research["remainingTime"] = value;
            retimeNotification(ids::process::research, params["typeId"], research["remainingTime"]);
            break;
        }
        case ids::idNumber(ids::process::treatment):
            // No row of the player's record is changed for a treatment; the notification and the
            // progress panel below carry the new time.
            retimeNotification(ids::process::treatment, requireField(params, "treatId"), requireField(params, "remainingTime"));
            break;
        case ids::idNumber(ids::process::clothesCrafting):
            recordOf(requireField(fields, "clothes"), idText(requireField(params, "id")))["remainingTime"] = value;
            retimeNotification(ids::process::clothesCrafting, idText(params["id"]), value);
            break;
        case ids::idNumber(ids::process::allianceAttackRally):
        case ids::idNumber(ids::process::allianceDefenceRally):
            // Rallies are stored under the alliance's war table and set no local notification.
            recordOf(requireField(requireField(fields, "alliance"), "war"), idText(requireField(params, "id")))["remainingTime"] = value;
            break;
        case ids::idNumber(ids::process::bonusItem):
            recordOf(requireField(fields, "bonusesInProgress"), idText(requireField(params, "id")))["remainingTime"] = value;
            retimeNotification(ids::process::bonusItem, idText(params["id"]), value);
            break;
        case ids::idNumber(ids::process::godsHelp):
            // A single record rather than a table of rows, so no id is read from the answer.
            requireField(fields, "godsHelp")["remainingTime"] = value;
            break;
        case ids::idNumber(ids::process::dailyRitual):
        case ids::idNumber(ids::process::allianceRitual):
            recordOf(requireField(fields, "dailyAllianceQuests"), idText(requireField(params, "id")))["remainingTime"] = value;
            retimeNotification(std::to_string(t), idText(params["id"]), value);
            break;
        case ids::idNumber(ids::process::ritualsRenewal):
            fields["dailyAllianceRemaningTime"] = value;
            // There is one renewal time for the whole list, hence the fixed notification id 1.
            retimeNotification(ids::process::ritualsRenewal, 1, value);
            break;
        // An unlisted type changes no row, but the panel update and the bookkeeping below still
        // run.
        default:
            break;
    }
    // A treatment's answer names its row by treatId and its time by remainingTime; the others by id and
    // value.
    json barId = params.value("id", json());
    json seconds = value;
    // With treatId "31" and remainingTime 120, both values start as null and are filled here, so
    // the panel gets id "31" and value 120. Fields that did arrive as id or value are kept.
    if (t == 5) {
        if (barId.is_null()) barId = params.value("treatId", json());
        if (seconds.is_null()) seconds = params.value("remainingTime", json());
    }
    // The panel is optional: the answer's effect on the record stands without one installed.
    if (services().installed<ProcessPanel>()) {
        services().port<ProcessPanel>().updateProgressBarValue(
            {{"typeOfProgress", std::to_string(t)}, {"id", barId}, {"value", seconds}});
    }
    const int payment = speedUpPayment(p);
    if (payment != 0) {
        // As with the end of a process: the re-timing above stands even when the accounting fails.
        guard("NetworkClass.responses[\"restartProgress\"]:bookkeeping", [&] {
            usedItemToast(p);
            speedUpBookkeeping(c, p, payment);
        });
    }
    c.deliverUnique<SpeedUpListTopic>([&](SpeedUpListTopic& list) {
        // The list is told how long remains until the free speed-up applies. With 900 seconds
        // left, a freeAcceleratorTime of 300 and a bonus of 60, it gets 540; the result is
        // negative once the process is inside the free window. Without CONSTANT the window counts
        // as 0.
        const double freeWindow = CONSTANT ? CONSTANT->serverNumber("freeAcceleratorTime") : 0;
        const double bonus = engine::records::number(engine::records::at(fields, "bonuses", "freeAccelerator", "value"));
        list.freeAcceleratorRetimed(requireNumber(seconds) - freeWindow - bonus);
    });
}

// {"id": 3}: the bonus item whose effect ended.
void checkEndOfBonusResponse(const AnswerContext& c, json& p) {
    // The id is needed in two forms: as text to end the bonus in the player's record, and as a
    // number to close the speed-up list open on it.
    const std::string id = idText(requireField(p, "id"));
    c.user().stopBonusItemInProgress(id);
    c.closeSpeedUpListOn(ids::idNumber(ids::process::bonusItem), requireNumber(requireField(p, "id")));
}

// [{"exp": 40, "withBonus": true}, {"exp": 10}]
void updateHeroExp(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    // Checked before the loop, so a payload of another shape changes nothing; the entries of a
    // list are applied in the order they came.
    if (!p.is_array()) throw std::runtime_error("updateHeroExp expects a list");
    for (const json& entry : p) user.updateHeroExp(entry);
}

}  // namespace

void registerProcessAnswers(const AnswerContext& answers) {
    answers.add("endProgress", endProgress);
    answers.add("restartProgress", restartProgress);
    answers.add("checkEndOfBonusResponse", checkEndOfBonusResponse);
    answers.add("updateHeroExp", updateHeroExp);
}

}  // namespace client
