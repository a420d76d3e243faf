/*
 * Applies the server's alliance answers to the player's record and passes the news on to the
 * screens. registerAllianceHelpAnswers binds answer names to handlers, and a handler receives the
 * context and the parsed payload. Help requests live in two maps of the alliance record, "process"
 * and "myProcessHelp", both keyed by type and then by id and shared by the help handlers. Where a
 * handler both changes the record and refreshes a screen, the record comes first, because the help
 * window draws its rows from the record and not from the payload.
 */
#include "client/alliance/AllianceAnswers.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/alliance/AllianceRules.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/TownTopics.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::alliance {

namespace {

namespace records = engine::records;
using nlohmann::json;

// USER.alliance.<map>[type][id]; the map of a type the record lacks is made on demand.
json& typeMap(json& record, const char* map, const json& type) {
    // Both levels are references into the record, so what a caller writes through the result lands
    // in the record itself. The type goes through idText because a JSON object is keyed by text.
    json& maps = records::asMap(record[map]);
    return records::asMap(maps[records::idText(type)]);
}

// Takes one request out of a type's map. The contains test comes first because operator[] would
// add an entry for a type the record does not hold; erasing an id that is not there changes
// nothing.
void forget(json& record, const char* map, const json& type, const json& id) {
    json& maps = records::asMap(record[map]);
    const std::string key = records::idText(type);
    if (!maps.contains(key)) return;
    records::asMap(maps[key]).erase(records::idText(id));
}

// The help window's rows follow USER.alliance.process while it is open.
void refreshHelpList(const AnswerContext& c) {
    c.deliver<AllianceHelpTopic>([](AllianceHelpTopic& screen) { screen.refreshHelpProcessList(); });
}

const char* kHelpIcon = "images/notifications/icons/16.png";

// [{"id": "77", "processType": "1", "userId": 57, "login": "Гость", "rang": 1, "helpCount": 0, "maxProcessHelpCount": 5}]
void allianceAskForHelpProcessResponse(const AnswerContext& c, json& p) {
    json& alliance = allianceRecord(c.user());
    const std::string me = ownUserId();
    for (const json& record : entriesOf(p)) {
        const json& type = records::at(record, "processType");
        // The whole entry is stored under its type and id, so the same request sent twice replaces
        // itself instead of showing up as two rows.
        typeMap(alliance, "process", type)[records::idText(records::at(record, "id"))] = record;
        // The player's own request goes to the process panel, which is told which progress it
        // concerns; another member's request goes to the help window's list.
        if (records::idText(records::at(record, "userId")) == me)
            services().port<ProcessPanel>().showAcceleratorInsteadOfHelp(
                {{"typeOfProgress", records::idText(type)}, {"id", records::idText(records::at(record, "id"))}});
        else
            refreshHelpList(c);
    }
    // Called once after the loop, so a batch of entries costs one recount.
    refreshHelpCounts();
}

// [{"processType": "1", "id": "77", "helpCount": 2, "userId": 57, "login": "Ольга"}]
void allianceHelpProcessUpdateResponse(const AnswerContext& c, json& p) {
    json& alliance = allianceRecord(c.user());
    const std::string me = ownUserId();
    for (const json& entry : entriesOf(p)) {
        json& held = typeMap(alliance, "process", records::at(entry, "processType"));
        // A count for a request that is not held is dropped. Writing it anyway would leave a
        // record with a helpCount but no login, rank or maximum for the window to draw.
        if (auto found = held.find(records::idText(records::at(entry, "id"))); found != held.end() && found->is_object())
            (*found)["helpCount"] = records::at(entry, "helpCount");
        refreshHelpList(c);
        // The toast appears only when the entry's userId is the player's own; the name on it is
        // the entry's login, joined with the alliance's tag.
        if (sameId(records::at(entry, "userId"), me))
            toast(translate("getHelpProcessTitle"), tagged(records::at(alliance, "tag"), records::at(entry, "login")),
                  kHelpIcon);
    }
    refreshHelpCounts();
}

// [{"processType": "1", "processId": "77"}]
void allianceHelpProcessRemoveResponse(const AnswerContext& c, json& p) {
    json& alliance = allianceRecord(c.user());
    for (const json& entry : entriesOf(p)) {
        // The request and the mark that the player helped it are dropped together, so the two maps
        // stay in step. The list is refreshed whether or not the player is in an alliance.
        if (inAlliance()) {
            forget(alliance, "process", records::at(entry, "processType"), records::at(entry, "processId"));
            forget(alliance, "myProcessHelp", records::at(entry, "processType"), records::at(entry, "processId"));
        }
        refreshHelpList(c);
    }
    refreshHelpCounts();
}

// [{"processType": "1", "id": "901", "helpCount": 2}, {"processType": "4", "id": "903", "endProccessFlag": 1}]
void allianceGiveHelpProcessResponse(const AnswerContext& c, json& p) {
    // One answer can mix requests that were helped with requests that have ended. With the two
    // entries above, 901 gets its new count and a mark, while 903 is removed, leaving helped at 1
    // and ended at 1.
    json& alliance = allianceRecord(c.user());
    double helped = 0, ended = 0;
    std::string suffix;
    for (const json& entry : entriesOf(p)) {
        const json& type = records::at(entry, "processType");
        const std::string id = records::idText(records::at(entry, "id"));
        if (records::isSet(records::at(entry, "endProccessFlag"))) {
            // The remove handler expects an array and reads "processId" where this entry has "id",
            // so the entry is rewritten to that shape. Going through that handler clears both maps
            // in the same way as a removal sent by the server.
            json removed = json::array({{{"processType", type}, {"processId", id}}});
            allianceHelpProcessRemoveResponse(c, removed);
            ++ended;
            // The suffix is rebuilt with the running total and not appended to, so after three
            // ended requests the toast carries one sentence with the number 3.
            suffix = ". " + translate("allianceHelpEndProccess", {ended});
            continue;
        }
        json& held = typeMap(alliance, "process", type);
        if (auto found = held.find(id); found != held.end() && found->is_object())
            (*found)["helpCount"] = records::at(entry, "helpCount");
        // The mark is set even when the request itself is not held, since it records what the
        // player did and not the state of the request.
        typeMap(alliance, "myProcessHelp", type)[id] = true;
        refreshHelpList(c);
        ++helped;
    }
    // Ended requests earn nothing here: with a server constant of 50, two helped and one ended
    // give 50 * 2 = 100, shown for both loyalty and talants. Without CONSTANT the bonus reads 0.
    const double bonus = (CONSTANT ? CONSTANT->serverNumber("allianceHelpProccesBonus") : 0) * helped;
    toast(translate("giveHelpProcessTitle"),
          translate("loyaltyPrice") + ": " + records::numberText(bonus) + ", " + translate("talantsPrice") + ": " +
              records::numberText(bonus) + suffix,
          kHelpIcon);
    refreshHelpCounts();
    // Takes down the overlay the help window raised before it sent allianceGiveHelpProcess.
    busyOverlay(false);
}

// {"helpType": 3, "helpUserId": 12, "buildingExistFlag": 1, "values": {…}, "castle": {"X": 13, "Y": 14}, …}
void getAllianceMemberAllianceHouseValuesResponse(const AnswerContext& c, json& p) {
    c.user();
    const double type = records::number(records::at(p, "helpType"));
    if (type == 4 || type == 5) {
        // The send-march window (or its note that the member has no alliance house) takes over; the
        // overlay an "open a slot and join" showed goes with this answer.
        services().port<Navigation>().openUniqueMenu("marchMenu", p);
        busyOverlay(false);
        return;
    }
    // Type 3 hands the payload to the help screen. Types other than 3, 4 and 5 end here with
    // nothing done.
    if (type == 3)
        c.deliver<AllianceHelpTopic>([&](AllianceHelpTopic& screen) { screen.fillAllianceHelpResourceInterface(p); });
}

// {"userUnitsIds": ["41", "42"]}: the allied units sent home leave the units table whether or not the
// alliance house is open, so a closed menu neither keeps them nor sends them home a second time.
void returnDefenceUnitsResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    const json& ids = records::at(p, "userUnitsIds");
    // An object is accepted as well as an array because iterating either one visits its values. A
    // payload with neither stops before the table or the menu is touched.
    if (!ids.is_array() && !ids.is_object()) return;
    json& units = records::asMap(records::asMap(player.fields["farm"])["units"]);
    for (const json& id : ids) units.erase(records::idText(id));
    c.deliver<AllianceHouseTopic>([&](AllianceHouseTopic& menu) { menu.removeHelpUnits(p); });
}

// [{"talants": 120, "power": 52000, "usersAmount": 12}]
void allianceUpdateStatisticResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    // Fields are merged one by one, so those the server did not name keep their old value; if two
    // entries name the same field, the later one stays.
    for (const json& entry : entriesOf(p))
        for (const auto& [field, value] : entry.items()) record[field] = value;
    // The shop is given talants from the merged record, so it gets the current amount even when
    // this update named only other fields, such as power.
    c.deliver<AllianceItemCountTopic>([&](AllianceItemCountTopic& shop) {
        json talants = {{"talants", records::at(record, "talants")}};
        shop.allianceUpdateItemCount(talants);
    });
}

// [{"helpLoyaltyTalants": 300, "rang": 2}]
void allianceMemberUpdateStatisticResponse(const AnswerContext& c, json& p) {
    // userInfo holds the helpLoyaltyTalants that the help window's points bar reads. No screen is
    // told here, so an open window takes the new points at its next list refresh.
    json& info = records::asMap(allianceRecord(c.user())["userInfo"]);
    for (const json& entry : entriesOf(p))
        for (const auto& [field, value] : entry.items()) info[field] = value;
}

}  // namespace
}  // namespace client::alliance

namespace client {

// The handlers sit in an unnamed namespace inside alliance and are reached through the using
// directive. A new handler has to be added here to be bound to its answer name.
void registerAllianceHelpAnswers(const AnswerContext& answers) {
    using namespace alliance;
    answers.add("allianceAskForHelpProcessResponse", allianceAskForHelpProcessResponse);
    answers.add("allianceHelpProcessUpdateResponse", allianceHelpProcessUpdateResponse);
    answers.add("allianceGiveHelpProcessResponse", allianceGiveHelpProcessResponse);
    answers.add("allianceHelpProcessRemoveResponse", allianceHelpProcessRemoveResponse);
    answers.add("getAllianceMemberAllianceHouseValuesResponse", getAllianceMemberAllianceHouseValuesResponse);
    answers.add("allianceUpdateStatisticResponse", allianceUpdateStatisticResponse);
    answers.add("allianceMemberUpdateStatisticResponse", allianceMemberUpdateStatisticResponse);
    answers.add("returnDefenceUnitsResponse", returnDefenceUnitsResponse);
}

}  // namespace client
