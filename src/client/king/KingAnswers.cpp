/*
 * Applies answers on clothes, materials, the gods' help and captivity to the player's records,
 * then tells the windows about the change. registerKingAnswers binds each handler to an answer
 * name, and a handler gets the context and the answer's JSON. Clothes, material stacks and
 * captives are tables inside the user's fields, edited in place through table(), while some
 * changes to the king and his captives are left to UserClass. A table is changed before the window
 * showing it is told, so that the window reads the new state.
 */
#include "client/king/KingAnswers.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/KingTopics.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Toasts.h"
#include "client/ports/Topics.h"
#include "client/ports/Town.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// The reference leads into the user's fields, so erasing or assigning through it changes the
// player's state with no write back. A name not there yet is added by the lookup.
json& table(const AnswerContext& c, const char* name) { return records::asMap(c.user().fields[name]); }

const json& clothKind(const json& clothId) {
    return records::at(DATA, "clothesInfo", "clothes", records::idText(clothId));
}
std::string clothName(const json& clothId) { return gameName(clothKind(clothId)); }

// Uses an endTime of 0 in place of a time left. For a cloth, the type and id must equal those
// startCloth gave when it scheduled the notification.
void cancelNotification(const std::string& type, const std::string& id) {
    services().port<LocalNotifications>().add({{"typeOfProgress", type}, {"id", id}, {"endTime", 0}});
}

// {"newCloth":{"id":41,"clothId":"3","clothLevel":2,"inBuildFlag":true,"remainingTime":30},
//  "usedMaterials":{"7":{"count":2}},"forGoldFlag":true,"goldPrice":12}
void startCloth(const AnswerContext& c, json& p) {
    const json& cloth = records::at(p, "newCloth");
    // Must stay ahead of the first addResource: without a cloth record nothing is charged and no
    // row is made.
    if (!cloth.is_object() || cloth.empty()) return;
    UserClass& player = c.user();
    const json& kind = clothKind(records::at(cloth, "clothId"));
    // Silver is charged in both cases; gold comes on top only when the flag is set and a price was
    // sent.
    player.addResource(ids::resource::silver, -records::number(records::at(kind, "silverPrice")));
    if (records::isSet(records::at(p, "forGoldFlag")) && p.contains("goldPrice"))
        player.addResource(ids::resource::gold, -records::number(p["goldPrice"]));
    const std::string id = records::idText(records::at(cloth, "id"));
    const std::string name = gameName(kind);
    const double total = records::number(records::at(kind, "createTime"));
    const double remaining = records::number(records::at(cloth, "remainingTime"));
    const json level = records::at(cloth, "clothLevel");
    // The row starts as far along as the time already gone: a createTime of 100 with a
    // remainingTime of 30 gives 70 out of 100.
    services().port<ProcessPanel>().createProgress(
        {{"typeOfProgress", ids::process::clothesCrafting},
         {"id", id},
         {"mainDesc", translate("progressTypeMainDesc6")},
         {"secondDesc", records::numberText(records::number(level)) + translate("lv") + " " + name},
         {"currentValue", total - remaining},
         {"maxValue", total}});
    services().port<LocalNotifications>().add(
        {{"typeOfProgress", ids::process::clothesCrafting},
         {"id", id},
         {"endTime", remaining},
         {"title", translate("lNClothEndTitle",
                             {name, gameName(records::at(DATA, "clothesInfo", "levelsTypes", records::idText(level)))})}});
    json& stacks = table(c, "clothesMaterials");
    // The answer gives units used, not units left: 5 held and 2 used leaves 3, while 2 held and 2
    // used removes the stack. The loop walks the answer's map, so erasing from the stacks does not
    // disturb it.
    for (const auto& [stackId, used] : records::asMap(records::at(p, "usedMaterials")).items()) {
        if (!stacks.contains(stackId)) continue;
        const double left = records::number(records::at(stacks[stackId], "count")) - records::number(records::at(used, "count"));
        if (left <= 0) stacks.erase(stackId);
        else stacks[stackId]["count"] = left;
    }
    table(c, "clothes")[id] = cloth;
    if (services().installed<Town>()) services().port<Town>().showBuildingQuestsHelperArrow();
}

// {"id":41,"clothId":"3","clothLevel":2,"wear":0,"slotId":0,"endTime":1700000000}
void endClothResponse(const AnswerContext& c, json& p) {
    const std::string id = records::idText(records::at(p, "id"));
    // Replaces the record from startCloth instead of merging, so a field this answer does not
    // carry, such as inBuildFlag in the sample above, is gone and wearOnCloth accepts the cloth.
    table(c, "clothes")[id] = p;
    const std::string level = records::numberText(records::number(records::at(p, "clothLevel")));
    services().port<Toasts>().create({{"title", translate("endClothProgress")},
                               {"desc", clothName(records::at(p, "clothId")) + " (" +
                                            translate("itemsLevelName" + level) + ")"},
                               {"icon", "images/notifications/icons/1.png"}});
    cancelNotification(ids::process::clothesCrafting, id);
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::clothesCrafting}, {"id", id}});
    c.closeSpeedUpListOn(ids::idNumber(ids::process::clothesCrafting), id);
    c.deliver<ProcessTopic>([&](ProcessTopic& workshop) { workshop.endProgressListner(p); });
}

// {"currentGodsHelpLevel":2,"godsHelpLevel":2,"godsHelpFlag":false,"startTime":0,"endTime":0,"remainingTime":0}
void checkGodsHelpResponse(const AnswerContext& c, json& p) {
    json& fields = c.user().fields;
    const json& held = records::at(fields, "godsHelp", "godsHelpLevel");
    // The old level is copied into a string because held refers into the record that is
    // overwritten below.
    std::string heldLevel;
    if (!held.is_null()) {
        heldLevel = records::idText(held);
        cancelNotification(ids::process::godsHelp, heldLevel);
    }
    fields["godsHelp"] = p;
    const std::string level = records::idText(records::at(p, "godsHelpLevel"));
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::godsHelp}, {"id", level}});
    // The row of the level held goes too: an old hidden row would keep asking "checkProgress".
    if (!heldLevel.empty() && heldLevel != level)
        services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::godsHelp}, {"id", heldLevel}});
    if (services().installed<Header>()) services().port<Header>().updateGodsHelpButton();
    c.deliver<GodsHelpTopic>([&](GodsHelpTopic& window) { window.updateGodsHelpInterface(p); });
}

// {"slotId":"2","clothId":"41"}; without clothId the slot is emptied.
void wearOnCloth(const AnswerContext& c, json& p) {
    json& clothes = table(c, "clothes");
    const double slot = records::number(records::at(p, "slotId"));
    json takenOff, putOn;
    // The slot is cleared first, so it ends up empty when the wanted cloth is unknown or still
    // being made. Slot ids are compared as numbers: "2" in the answer matches 2 in a record. The
    // search stops at the first match, relying on one worn cloth per slot.
    for (auto& [id, cloth] : clothes.items()) {
        if (records::number(records::at(cloth, "wear")) == 1 && records::number(records::at(cloth, "slotId")) == slot) {
            cloth["wear"] = 0;
            cloth["slotId"] = 0;
            takenOff = {{"slotId", p["slotId"]}};
            break;
        }
    }
    const json& wanted = records::at(p, "clothId");
    if (!wanted.is_null()) {
        const std::string key = records::idText(wanted);
        if (clothes.contains(key) && !records::isSet(records::at(clothes[key], "inBuildFlag"))) {
            json& cloth = clothes[key];
            cloth["wear"] = 1;
            cloth["slotId"] = p["slotId"];
            putOn = {{"slotId", p["slotId"]}, {"clothId", records::at(cloth, "clothId")}, {"clothLevel", records::at(cloth, "clothLevel")}};
        }
    }
    // takenOff and putOn stay null unless their step happened; a swap fills both, and the old
    // picture goes before the new one comes.
    c.deliver<HeroTopic>([&](HeroTopic& profile) {
        if (!takenOff.is_null()) profile.removeHeroMenuClothImage(takenOff);
        if (!putOn.is_null()) profile.createHeroMenuClothImage(putOn);
        profile.closeClothCategoryWindow();
    });
}

// {"clothId":"41","material":{"id":"7","materialId":"2","materialLevel":3}}
void disassembleCloth(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    table(c, "clothes").erase(records::idText(records::at(p, "clothId")));
    // Delivered before the material is looked at, so the inventory is refreshed even when the
    // answer brings none and the function returns early.
    c.deliver<WorkshopTopic>([](WorkshopTopic& workshop) { workshop.inventoryChanged(); });
    const json& material = records::at(p, "material");
    if (!material.is_object()) return;
    json& stacks = table(c, "clothesMaterials");
    const std::string id = records::idText(records::at(material, "id"));
    // One unit is gained per answer: a stack of 2 becomes 3, and a material not held yet starts a
    // stack with a count of 1.
    if (stacks.contains(id)) {
        stacks[id]["count"] = records::number(records::at(stacks[id], "count")) + 1;
    } else {
        stacks[id] = {{"count", 1},
                      {"id", id},
                      {"userId", records::idText(player.userId)},
                      {"materialId", records::idText(records::at(material, "materialId"))},
                      {"materialLevel", records::idText(records::at(material, "materialLevel"))}};
    }
    services().port<Popups>().showPopup({{"mainTitle", translate("gotMaterials")}, {"stencil", "gm"}, {"data", material}}, {});
}

// {"oldMaterial":{"id":"7","count":0},"newMaterial":{"id":"8","materialId":"2","materialLevel":4,"count":1}}
void exchangeMaterials(const AnswerContext& c, json& p) {
    json& stacks = table(c, "clothesMaterials");
    json keep;
    const json& old = records::at(p, "oldMaterial");
    const std::string oldId = records::idText(records::at(old, "id"));
    if (stacks.contains(oldId)) {
        // Unlike in startCloth, the count sent is what is left, so it is stored as it is, and 0 or
        // less removes the stack. keep gets the id only if the old stack survives and is null
        // otherwise.
        if (records::number(records::at(old, "count")) <= 0) {
            stacks.erase(oldId);
        } else {
            stacks[oldId]["count"] = old["count"];
            keep = oldId;
        }
    }
    const json& added = records::at(p, "newMaterial");
    if (!added.is_object()) throw std::runtime_error("exchangeMaterials without newMaterial");
    const std::string newId = records::idText(records::at(added, "id"));
    // A stack already held has its count replaced, not added to; a new one takes the whole record.
    if (stacks.contains(newId)) stacks[newId]["count"] = records::at(added, "count");
    else stacks[newId] = added;
    c.deliver<WorkshopTopic>([&](WorkshopTopic& workshop) { workshop.materialsChanged(keep); });
}

// {"id":"5","cloth":{"id":"44","clothId":"3","clothLevel":1,"wear":0,"slotId":0}}
void addCltothesToInventoryResponse(const AnswerContext& c, json& p) {
    // Checked before either table is touched, so a failing answer leaves the trophy where it was.
    // The tables use different ids: in the sample, 5 leaves executeClothes and 44 enters clothes.
    const json& cloth = records::at(p, "cloth");
    if (!cloth.is_object()) throw std::runtime_error("addCltothesToInventoryResponse without cloth");
    table(c, "executeClothes").erase(records::idText(records::at(p, "id")));
    table(c, "clothes")[records::idText(records::at(cloth, "id"))] = cloth;
    c.deliver<HeroTopic>([](HeroTopic& profile) { profile.updateTrophyClothes(); });
}

// {"captiveId":"77","heroId":"3","clothes":{...},"loadInfoFlag":true}
void getCaptiveInfoResponse(const AnswerContext& c, json& p) {
    json& prison = table(c, "prison");
    const std::string id = records::idText(records::at(p, "captiveId"));
    // Tested first because prison[id] would otherwise create a captive holding nothing but this
    // answer's fields.
    if (!prison.contains(id)) throw std::runtime_error("getCaptiveInfoResponse for a captive not held: " + id);
    // Merged field by field, so whatever the record holds and the answer leaves out is kept.
    for (const auto& [field, value] : p.items()) prison[id][field] = value;
    c.deliver<PrisonTopic>([&](PrisonTopic& prisonMenu) { prisonMenu.createHeroCellInterface(id); });
}

// {"123":{"status":1,"executionTime":3600,...}}: only the player's own entry counts.
void updateHeroInfoResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    const std::string own = records::idText(player.userId);
    // The key is the user id as text. Without this test p[own] would add an empty entry and pass
    // it on as the king's data.
    if (!p.is_object() || !p.contains(own)) throw std::runtime_error("updateHeroInfoResponse without the player's own king");
    player.updateHeroInfo(p[own]);
}

// [{"captiveId":"77","status":1,...}, ...]
void updateHeroInPrisonResponse(const AnswerContext& c, json& p) {
    if (!p.is_array()) throw std::runtime_error("updateHeroInPrisonResponse without a list");
    for (const json& captive : p) c.user().updateHeroInPrison(captive);
}

// {"captiveId":"77","reward":500}
void freeCapturedHeroResponse(const AnswerContext& c, json& p) { c.user().freeCapturedHero(p); }

// {"reward":300}
void setRewardResponse(const AnswerContext& c, json& p) { c.user().updateHeroInfo(p); }

}  // namespace

// The names are plain text that the compiler does not check against the functions, so renaming a
// handler must leave its name here as it is, spelling included.
void registerKingAnswers(const AnswerContext& answers) {
    answers.add("startCloth", startCloth);
    answers.add("endClothResponse", endClothResponse);
    answers.add("checkGodsHelpResponse", checkGodsHelpResponse);
    answers.add("wearOnCloth", wearOnCloth);
    answers.add("disassembleCloth", disassembleCloth);
    answers.add("exchangeMaterials", exchangeMaterials);
    answers.add("addCltothesToInventoryResponse", addCltothesToInventoryResponse);
    answers.add("updateHeroInPrisonResponse", updateHeroInPrisonResponse);
    answers.add("getCaptiveInfoResponse", getCaptiveInfoResponse);
    answers.add("freeCapturedHeroResponse", freeCapturedHeroResponse);
    answers.add("updateHeroInfoResponse", updateHeroInfoResponse);
    answers.add("setRewardResponse", setRewardResponse);
}

}  // namespace client
