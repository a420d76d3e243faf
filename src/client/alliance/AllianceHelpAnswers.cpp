#include "client/alliance/AllianceAnswers.h"
#include "client/alliance/AllianceAnswerHelpers.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/AnswerContext.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/ports/TownTopics.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using alliance::entriesOf;
using alliance::registeredScreen;
using alliance::shownScreen;
const auto user = alliance::answerUser;
using alliance::allianceRecord;



// USER.alliance.<map>[type][id]; the map of a type the record lacks is made on demand.
json& typeMap(const char* map, const json& type) {
    json& maps = records::asMap(allianceRecord()[map]);
    return records::asMap(maps[records::idText(type)]);
}

void forget(const char* map, const json& type, const json& id) {
    json& maps = records::asMap(allianceRecord()[map]);
    const std::string key = records::idText(type);
    if (!maps.contains(key)) return;
    records::asMap(maps[key]).erase(records::idText(id));
}

// The help window's rows follow USER.alliance.process while it is open.
void refreshHelpList() {
    if (auto* screen = shownScreen()) screen->refreshHelpProcessList();
}

const char* kHelpIcon = "images/notifications/icons/16.png";

// [{"id": "77", "processType": "1", "userId": 57, "login": "Гость", "rang": 1, "helpCount": 0, "maxProcessHelpCount": 5}]
void allianceAskForHelpProcessResponse(json& p) {
    const std::string me = alliance::ownUserId();
    for (const json& record : entriesOf(p)) {
        const json& type = records::at(record, "processType");
        typeMap("process", type)[records::idText(records::at(record, "id"))] = record;
        if (records::idText(records::at(record, "userId")) == me)
            services().port<ProcessPanel>().showAcceleratorInsteadOfHelp(
                {{"typeOfProgress", records::idText(type)}, {"id", records::idText(records::at(record, "id"))}});
        else
            refreshHelpList();
    }
    alliance::refreshHelpCounts();
}

// [{"processType": "1", "id": "77", "helpCount": 2, "userId": 57, "login": "Ольга"}]
void allianceHelpProcessUpdateResponse(json& p) {
    const std::string me = alliance::ownUserId();
    for (const json& entry : entriesOf(p)) {
        json& held = typeMap("process", records::at(entry, "processType"));
        if (auto found = held.find(records::idText(records::at(entry, "id"))); found != held.end() && found->is_object())
            (*found)["helpCount"] = records::at(entry, "helpCount");
        refreshHelpList();
        if (alliance::sameId(records::at(entry, "userId"), me))
            alliance::toast(translate("getHelpProcessTitle"),
                            alliance::tagged(records::at(allianceRecord(), "tag"), records::at(entry, "login")), kHelpIcon);
    }
    alliance::refreshHelpCounts();
}

// [{"processType": "1", "processId": "77"}]
void allianceHelpProcessRemoveResponse(json& p) {
    for (const json& entry : entriesOf(p)) {
        if (alliance::inAlliance()) {
            forget("process", records::at(entry, "processType"), records::at(entry, "processId"));
            forget("myProcessHelp", records::at(entry, "processType"), records::at(entry, "processId"));
        }
        refreshHelpList();
    }
    alliance::refreshHelpCounts();
}

// [{"processType": "1", "id": "901", "helpCount": 2}, {"processType": "4", "id": "903", "endProccessFlag": 1}]
void allianceGiveHelpProcessResponse(json& p) {
    double helped = 0, ended = 0;
    std::string suffix;
    for (const json& entry : entriesOf(p)) {
        const json& type = records::at(entry, "processType");
        const std::string id = records::idText(records::at(entry, "id"));
        if (records::isSet(records::at(entry, "endProccessFlag"))) {
            json removed = json::array({{{"processType", type}, {"processId", id}}});
            allianceHelpProcessRemoveResponse(removed);
            ++ended;
            suffix = ". " + translate("allianceHelpEndProccess", {ended});
            continue;
        }
        json& held = typeMap("process", type);
        if (auto found = held.find(id); found != held.end() && found->is_object())
            (*found)["helpCount"] = records::at(entry, "helpCount");
        typeMap("myProcessHelp", type)[id] = true;
        refreshHelpList();
        ++helped;
    }
    const double bonus = (CONSTANT ? CONSTANT->serverNumber("allianceHelpProccesBonus") : 0) * helped;
    alliance::toast(translate("giveHelpProcessTitle"),
                    translate("loyaltyPrice") + ": " + records::numberText(bonus) + ", " + translate("talantsPrice") +
                        ": " + records::numberText(bonus) + suffix,
                    kHelpIcon);
    alliance::refreshHelpCounts();
    alliance::busyOverlay(false);
}

// {"helpType": 3, "helpUserId": 12, "buildingExistFlag": 1, "values": {…}, "castle": {"X": 13, "Y": 14}, …}
void getAllianceMemberAllianceHouseValuesResponse(json& p) {
    const double type = records::number(records::at(p, "helpType"));
    if (type == 4 || type == 5) {
        // The send-march window (or its note that the member has no alliance house) takes over; the
        // overlay an "open a slot and join" showed goes with this answer.
        services().port<Navigation>().openUniqueMenu("marchMenu", p);
        alliance::busyOverlay(false);
        return;
    }
    if (type == 3)
        if (auto* screen = shownScreen()) screen->fillAllianceHelpResourceInterface(p);
}

// {"userUnitsIds": ["41", "42"]}: the allied units sent home leave the units table whether or not the
// alliance house is open, so a closed menu neither keeps them nor sends them home a second time.
void returnDefenceUnitsResponse(NetworkClass& link, json& p) {
    const json& ids = records::at(p, "userUnitsIds");
    if (!ids.is_array() && !ids.is_object()) return;
    json& units = records::asMap(records::asMap(user(link).fields["farm"])["units"]);
    for (const json& id : ids) units.erase(records::idText(id));
    if (auto* menu = offered<AllianceHouseTopic>(services().port<Navigation>().shownMenu())) menu->removeHelpUnits(p);
}

// [{"talants": 120, "power": 52000, "usersAmount": 12}]
void allianceUpdateStatisticResponse(json& p) {
    json& record = allianceRecord();
    for (const json& entry : entriesOf(p))
        for (const auto& [field, value] : entry.items()) record[field] = value;
    if (auto* shop = offered<AllianceItemCountTopic>(services().port<Navigation>().shownMenu())) {
        json talants = {{"talants", records::at(record, "talants")}};
        shop->allianceUpdateItemCount(talants);
    }
}

// [{"helpLoyaltyTalants": 300, "rang": 2}]
void allianceMemberUpdateStatisticResponse(json& p) {
    json& info = records::asMap(allianceRecord()["userInfo"]);
    for (const json& entry : entriesOf(p))
        for (const auto& [field, value] : entry.items()) info[field] = value;
}

}  // namespace

void registerAllianceHelpAnswers(const AnswerContext& answers) {
    const auto add = [&](const char* name, void (*handler)(json&)) {
        answers.add(name, [handler](const AnswerContext& c, json& p) {
            c.user();
            handler(p);
        });
    };
    add("allianceAskForHelpProcessResponse", allianceAskForHelpProcessResponse);
    add("allianceHelpProcessUpdateResponse", allianceHelpProcessUpdateResponse);
    add("allianceGiveHelpProcessResponse", allianceGiveHelpProcessResponse);
    add("allianceHelpProcessRemoveResponse", allianceHelpProcessRemoveResponse);
    add("getAllianceMemberAllianceHouseValuesResponse", getAllianceMemberAllianceHouseValuesResponse);
    add("allianceUpdateStatisticResponse", allianceUpdateStatisticResponse);
    add("allianceMemberUpdateStatisticResponse", allianceMemberUpdateStatisticResponse);
    answers.add("returnDefenceUnitsResponse", [](const AnswerContext& c, json& p) { returnDefenceUnitsResponse(c.link(), p); });
}

}  // namespace client
