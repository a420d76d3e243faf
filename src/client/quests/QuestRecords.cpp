/*
 * Applies the server's quest answers to the player's record and tells the player with a toast. A
 * finished empire quest is stored under its category and counted as waiting; the later trophy
 * answer marks it done, lowers that count and pays the reward. A ritual is removed from the record
 * when its trophies arrive. Both payouts share one crediting routine, and both change the quest's
 * state before paying, which is how a repeated answer is recognised.
 */
#include "client/quests/QuestRecords.h"

#include <array>
#include <string_view>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/Toasts.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestRules.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client::quests {

namespace records = engine::records;
using nlohmann::json;

namespace {

// {"accelerators": {"3": {"id": 3, "count": 2}}}: each owned item record as the server now has it.
void replaceOwnedItems(UserClass& user, const json& items) {
    // Records are overwritten whole, not added up: if the player holds 5 and the answer says count
    // 2, the result is 2. Items the answer leaves out keep their records, and a store the player's
    // record lacks is skipped, not created.
    for (const auto& [store, held] : records::asMap(items).items()) {
        auto found = user.fields.find(store);
        if (!isItemStore(store) || found == user.fields.end() || !found->is_object()) continue;
        for (const auto& [itemId, record] : records::asMap(held).items()) (*found)[itemId] = record;
    }
}

// Credits a trophies table to the record: resources past their caps, the first king-experience
// entry through the king's bonus; power, loyalty and talants are the server's to keep.
void credit(UserClass& user, const json& trophies, RewardStyle style, double quality, double koef, const json& items) {
    // Item rewards come only from these server records; the loop below adds just resources and
    // king experience, so adding items there too would count them twice.
    replaceOwnedItems(user, items);
    bool experienceGiven = false;
    for (const TrophyLine& line : trophyLines(trophies, style, quality, koef)) {
        if (line.kind == trophy::resources) {
            json& resource = records::asMap(records::asMap(user.fields["resources"])[records::idText(line.entry["resourceId"])]);
            // There is no clamp here: 900 plus a reward of 200 is stored as 1100, whatever the
            // cap.
            resource["value"] = records::number(records::at(resource, "value")) + line.amount;
        } else if (line.kind == trophy::kingExperience && !experienceGiven) {
            experienceGiven = true;
            user.updateHeroExp({{"exp", line.amount}, {"withBonus", true}});
        }
    }
}

void toast(const std::string& title, const std::string& desc, int icon) {
    services().port<Toasts>().create(
        {{"title", title}, {"desc", desc}, {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

}  // namespace

void addQuestToEmpireQuestsArray(UserClass& user, const json& record) {
    guard("UserClass:addQuestToEmpireQuestsArray", [&] {
        const std::string categoryId = records::requireText(record, "questCategory");
        const std::string questId = records::requireText(record, "questId");
        json& quests = records::asMap(user.fields["empireQuests"]);
        json& category = records::asMap(quests[categoryId]);
        // A quest whose trophies were taken stays collected when the server sends it again: it is
        // neither waiting in "Done" nor counted by the badge, and cannot be claimed twice.
        if (auto held = category.find(questId); held != category.end() && records::number(records::at(*held, "done")) != 0) {
            engine::Log::debug("empire quest {}/{} sent again after its trophies were taken; kept collected", categoryId, questId);
            return;
        }
        // This test must run before the record is stored below. A quest sent twice before its
        // trophies are taken then raises the count once, while its record is still refreshed.
        if (!category.contains(questId))
            user.fields["noCompletedEmpireQuestsCount"] =
                records::number(records::at(user.fields, "noCompletedEmpireQuestsCount")) + 1;
        category[questId] = record;
        const json& quest = records::at(DATA, "empireQuests", "quests", categoryId, questId);
        toast(translate("empireQuestCompleteTitle"), gameName(quest) + ". " + translate("empireQuestCompleteDesc"), 17);
    });
}

// Returns true only when this answer moved the quest from waiting to done; an unknown quest or a
// repeat gives false and leaves the count alone.
bool getEmpireQuestsTrophies(UserClass& user, const json& answer) {
    bool credited = false;
    guard("UserClass:getEmpireQuestsTrophies", [&] {
        const std::string categoryId = records::idText(records::at(answer, "questCategory"));
        const std::string questId = records::idText(records::at(answer, "questId"));
        json& record = records::asMap(user.fields["empireQuests"])[categoryId];
        if (!record.is_object() || !record.contains(questId)) return;
        json& quest = record[questId];
        // A repeated answer finds the quest collected already and credits nothing again.
        if (records::number(records::at(quest, "done")) != 0) return;
        quest["done"] = 1;
        // The floor keeps a count that is already 0 from becoming -1.
        user.fields["noCompletedEmpireQuestsCount"] =
            std::max(0.0, records::number(records::at(user.fields, "noCompletedEmpireQuestsCount")) - 1);
        credited = true;
        const json& trophies = records::at(DATA, "empireQuests", "quests", categoryId, questId, "trophies");
        credit(user, trophies, RewardStyle::asStored, 1, 0, records::at(answer, "items"));
        toast(translate("getTrophyDone"), "", 7);
    });
    return credited;
}

// Returns true if the ritual was still in the record. Since it is erased here, a second answer for
// the same id finds nothing and returns false.
bool getDailyAllianceQuestsTrophies(UserClass& user, const json& answer) {
    bool held = false;
    guard("UserClass:getDailyAllianceQuestsTrophies", [&] {
        json& rituals = records::asMap(user.fields["dailyAllianceQuests"]);
        const std::string id = records::idText(records::at(answer, "questId"));
        auto found = rituals.find(id);
        if (found == rituals.end() || !found->is_object()) return;
        held = true;
        // A copy, because the erase destroys the stored entry while its type, questId and quality
        // are still needed below.
        const json ritual = *found;
        rituals.erase(found);
        // Two ids are in play: the answer's questId is the key of the held ritual, while the
        // ritual's own questId, under its type, finds the catalog entry.
        const json& catalog = records::at(DATA, "dailyAllianceQuests", "quests", records::idText(records::at(ritual, "type")),
                                          records::idText(records::at(ritual, "questId")));
        credit(user, records::at(catalog, "trophies"), RewardStyle::ritualScaled,
               records::number(records::at(ritual, "quality")), ritualRewardShare(catalog), records::at(answer, "items"));
        toast(translate("getTrophyDone"), "", 7);
    });
    return held;
}

// Adds both kinds of waiting reward: 2 unclaimed empire quests and 1 finished ritual give 3.
double questBadgeCount(const UserClass& user) {
    return records::number(records::at(user.fields, "noCompletedEmpireQuestsCount")) +
           finishedRituals(records::at(user.fields, "dailyAllianceQuests"));
}

}  // namespace client::quests
