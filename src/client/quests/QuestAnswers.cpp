/*
 * Handles the server's answers about empire quests, rituals and ratings. registerQuestAnswers
 * binds answer names to the handlers above it, and a handler gets the context and the parsed
 * payload. The quest and ritual handlers change the user's record first and only then refresh the
 * badge or deliver to open windows, because those windows draw from that record. Process rows and
 * local notifications are addressed by process type and id, so the start and the end of a ritual
 * must use the same pair.
 */
#include "client/quests/QuestAnswers.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Toasts.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Tutorial.h"
#include "client/ports/Town.h"
#include "client/link/AnswerContext.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/quests/QuestRecords.h"
#include "client/quests/QuestRules.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

void hideBusy() {
    if (L) L->loading(false);
}

// The icon number becomes a file name: 14 gives "images/notifications/icons/14.png".
void toast(const std::string& title, const std::string& desc, int icon) {
    services().port<Toasts>().create(
        {{"title", title}, {"desc", desc}, {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

// endTime carries the seconds left, not a clock time: a start passes remainingTime, such as 5400,
// and an end passes 0. The title key is left out altogether when no title is given.
void notify(const std::string& type, const json& id, double endTime, const std::string& title = "") {
    json notification = {{"typeOfProgress", type}, {"id", id}, {"endTime", endTime}};
    if (!title.empty()) notification["title"] = title;
    services().port<LocalNotifications>().add(notification);
}

// Type 2 is the alliance ritual; every other value is treated as the daily one.
const char* ritualProcess(double type) { return type == 2 ? ids::process::allianceRitual : ids::process::dailyRitual; }

// Finds the ritual's catalog record by type and then questId, so type 1 with questId 2 reads
// quests, "1", "2". The ritual's own id plays no part in this lookup.
const json& ritualCatalog(const json& ritual) {
    return records::at(DATA, "dailyAllianceQuests", "quests", records::idText(records::at(ritual, "type")),
                       records::idText(records::at(ritual, "questId")));
}

// The quest badge and marquee again: an empty list refreshes no quest block.
void setQuestBadge() { services().port<Navigation>().updateQuestMenu(json::array()); }

// [{"questCategory": 1, "questId": 3, "done": 0}]
void getEmpireQuestsQueue(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    // A range-for over a JSON number or string would visit it as one element, so the type test
    // keeps a stray scalar from being added as a quest record.
    if (p.is_array() || p.is_object())
        for (const json& record : p) quests::addQuestToEmpireQuestsArray(user, record);
    services().port<Navigation>().updateQuestMenu(p);
    if (services().installed<Town>()) services().port<Town>().showBuildingQuestsHelperArrow();
    c.deliver<QuestMenuTopic>([&](QuestMenuTopic& menu) { menu.getEmpireQuestsQueue(p); });
}

// {"questCategory": "1", "questId": "3", "items": {"accelerators": {"2": {"id": 2, "count": 4}}}}
void getEmpireQuestsTrophiesResponse(const AnswerContext& c, json& p) {
    quests::getEmpireQuestsTrophies(c.user(), p);
    services().port<Navigation>().updateQuestMenuAfterGetTrophies(p);
    services().port<Tutorial>().startNewPhase();
}

// {"id": 7, "type": 1, "questId": 2, "quality": 0.5, "done": 0, "endTime": 1700000000, "remainingTime": 5400}
void startDailyAllianceQuestResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    // An empty or non-object answer starts nothing and falls through to hideBusy, so the overlay
    // is released in that case too.
    if (p.is_object() && !p.empty()) {
        const double type = records::number(records::at(p, "type"));
        const std::string id = records::idText(records::at(p, "id"));
        const json& catalog = ritualCatalog(p);
        const double length = quests::ritualDuration(catalog, records::number(records::at(p, "quality")));
        const double left = records::number(records::at(p, "remainingTime"));
        if (services().installed<ProcessPanel>()) {
            const char* process = ritualProcess(type);
            // The row counts up from the seconds already gone. With a length of 7200 and a
            // remainingTime of 5400, it starts at 1800 of 7200.
            services().port<ProcessPanel>().createProgress(
                {{"typeOfProgress", process}, {"id", id},
                 {"mainDesc", translate(std::string("progressTypeMainDesc") + process)},
                 {"secondDesc", gameName(catalog)}, {"maxValue", length}, {"currentValue", length - left}});
            notify(process, id, left, translate(type == 2 ? "lNAllianceQuestEndTitle" : "lNDailyQuestEndTitle"));
        }
        // Keyed by the ritual's id, so a repeated answer replaces its record instead of adding a
        // second one. This comes before the delivery below, so a window that redraws on it reads
        // the running ritual.
        records::asMap(user.fields["dailyAllianceQuests"])[id] = p;
        json started = {{"type", type}, {"id", id}};
        c.deliver<ProcessTopic>([&](ProcessTopic& menu) { menu.startProgressListner(started); });
    }
    hideBusy();
}

// {"id": 7, "type": 1, "questId": 2, "quality": 0.5, "done": 1, "endTime": 1700000000, "remainingTime": 0}
void endDailyAllianceQuestsResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    const double type = records::number(records::at(p, "type"));
    const std::string id = records::requireText(p, "id");
    // The finished record takes the place of the running one under the same id. It has to be
    // stored before setQuestBadge and the delivery, or they would still see the ritual as running.
    records::asMap(user.fields["dailyAllianceQuests"])[id] = p;
    const char* process = ritualProcess(type);
    toast(translate(type == 2 ? "allianceQuestCompleteTitle" : "dailyQuestCompleteTitle"),
          translate("dailyAllianceQuestCompleteDesc"), type == 2 ? 14 : 13);
    // Zero seconds under the same process and id as at the start, and no title.
    notify(process, id, 0);
    if (services().installed<ProcessPanel>()) services().port<ProcessPanel>().removeProgress({{"typeOfProgress", process}, {"id", id}});
    setQuestBadge();
    // The unique menu is closed only if it is a speed-up list showing this very process; a list
    // opened for another process stays open.
    c.deliverUnique<SpeedUpListTopic>([&](SpeedUpListTopic& list) {
        if (list.showsProcess(records::number(process), records::number(id))) services().port<Navigation>().closeUniqueMenu();
    });
    json ended = {{"type", type}};
    c.deliver<ProcessTopic>([&](ProcessTopic& menu) { menu.endProgressListner(ended); });
}

// {"dailyAllianceEndTime": 1700086400, "dailyAllianceRemaningTime": 86000, "quests": {"9": {"id": 9, "type": 1, "questId": 1, "quality": 0.3, "done": 0, "endTime": 0, "remainingTime": 0}}}
void endDailyAllianceEndTimeResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    toast(translate("dailyAllianceTimerCompleteTitle"), translate("dailyAllianceTimerCompleteDesc"), 15);
    // There is one renewal period at a time, so its notification and its row use the fixed id 1.
    // The quest menu looks the row up by the same id.
    notify(ids::process::ritualsRenewal, 1, 0);
    user.fields["dailyAllianceEndTime"] = records::at(p, "dailyAllianceEndTime");
    user.fields["dailyAllianceRemaningTime"] = records::at(p, "dailyAllianceRemaningTime");
    // The whole list is replaced rather than merged, so the rituals of the past period are gone
    // from the record after this.
    user.fields["dailyAllianceQuests"] = records::at(p, "quests");
    if (services().installed<ProcessPanel>()) {
        // Without CONSTANT the period counts as 0. With a period of 86400 and 86000 seconds left,
        // the new row starts at 400.
        const double period = CONSTANT ? CONSTANT->serverNumber("dailyAllianceEndTime") : 0;
        const double left = records::number(records::at(p, "dailyAllianceRemaningTime"));
        // The row restarts for the new period with the seconds already elapsed, as at login; a
        // player who logged in without a period gets the row now, so the countdowns have a value.
        services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::ritualsRenewal},
                                                 {"id", 1},
                                                 {"maxValue", period},
                                                 {"currentValue", period - left}});
        notify(ids::process::ritualsRenewal, 1, left, translate("lNDailyAllianceQuestEndTitle"));
    }
    // The badge counts the finished rituals of the new list, not of the old one.
    setQuestBadge();
    c.deliver<QuestMenuTopic>([](QuestMenuTopic& menu) { menu.dailyAllianceUpdateListner(); });
}

// {"questId": 7, "items": {"chests": {"1": {"id": 1, "count": 1}}}}
void getDailyAllianceQuestsTrophiesResponse(const AnswerContext& c, json& p) {
    quests::getDailyAllianceQuestsTrophies(c.user(), p);
    setQuestBadge();
    c.deliver<QuestMenuTopic>([](QuestMenuTopic& menu) { menu.dailyAllianceUpdateListner(); });
    hideBusy();
}

// {"rating": "power", "usersRating": {"1": {"place": 1, "name": "…", "value": 900, "userId": 12}},
//  "ownRating": {"place": 40, "value": 120, "userId": 7}}

void getRatingsResponse(const AnswerContext& c, json& p) {
    c.user();
    // Set only inside the callback, so it tells whether a ratings window took the answer.
    bool delivered = false;
    c.deliverUnique<RatingsTopic>([&](RatingsTopic& ratings) {
        delivered = true;
        ratings.setRatings(p);
    });
    // An answer the ratings window no longer waits for only lets the busy overlay go.
    if (!delivered) hideBusy();
}

}  // namespace

// The names are the keys an answer is found by, and each equals the name of its handler here.
// Renaming a handler is harmless; changing the string unbinds the answer.
void registerQuestAnswers(const AnswerContext& answers) {
    answers.add("getEmpireQuestsQueue", getEmpireQuestsQueue);
    answers.add("getEmpireQuestsTrophiesResponse", getEmpireQuestsTrophiesResponse);
    answers.add("startDailyAllianceQuestResponse", startDailyAllianceQuestResponse);
    answers.add("endDailyAllianceQuestsResponse", endDailyAllianceQuestsResponse);
    answers.add("endDailyAllianceEndTimeResponse", endDailyAllianceEndTimeResponse);
    answers.add("getDailyAllianceQuestsTrophiesResponse", getDailyAllianceQuestsTrophiesResponse);
    answers.add("getRatingsResponse", getRatingsResponse);
}

}  // namespace client
