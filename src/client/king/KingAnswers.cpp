#include "client/king/KingAnswers.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/RecordValues.h"
#include "client/player/UserClass.h"
#include "client/ports/KingTopics.h"
#include "client/ports/ProcessTopics.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

UserClass& user(NetworkClass& link) {
    UserClass* record = link.user();
    if (!record) throw std::runtime_error("there is no player record");
    return *record;
}
json& table(NetworkClass& link, const char* name) { return records::asMap(user(link).fields[name]); }

const json& clothKind(const json& clothId) {
    return records::at(DATA, "clothesInfo", "clothes", records::idText(clothId));
}
std::string clothName(const json& clothId) { return gameName(clothKind(clothId)); }

template <class Topic>
Topic* shown() {
    ScreenClass* menu = services().navigation->shownMenu();
    Topic* topic = offered<Topic>(menu);
    return topic && menu->showFlag ? topic : nullptr;
}

void cancelNotification(const std::string& type, const std::string& id) {
    services().localNotifications->add({{"typeOfProgress", type}, {"id", id}, {"endTime", 0}});
}

// The speed-up list closes when it shows this very process (type and id compared as numbers).
void closeSpeedUpListFor(double type, const std::string& id) {
    auto* list = offered<SpeedUpListTopic>(services().navigation->shownUniqueMenu());
    if (list && list->showsProcess(type, records::number(id))) services().navigation->closeUniqueMenu();
}

// {"newCloth":{"id":41,"clothId":"3","clothLevel":2,"inBuildFlag":true,"remainingTime":30},
//  "usedMaterials":{"7":{"count":2}},"forGoldFlag":true,"goldPrice":12}
void startCloth(NetworkClass& link, json& p) {
    const json& cloth = records::at(p, "newCloth");
    if (!cloth.is_object() || cloth.empty()) return;
    UserClass& player = user(link);
    const json& kind = clothKind(records::at(cloth, "clothId"));
    player.addResource(ids::resource::silver, -records::number(records::at(kind, "silverPrice")));
    if (records::isSet(records::at(p, "forGoldFlag")) && p.contains("goldPrice"))
        player.addResource(ids::resource::gold, -records::number(p["goldPrice"]));
    const std::string id = records::idText(records::at(cloth, "id"));
    const std::string name = gameName(kind);
    const double total = records::number(records::at(kind, "createTime"));
    const double remaining = records::number(records::at(cloth, "remainingTime"));
    const json level = records::at(cloth, "clothLevel");
    services().processPanel->createProgress(
        {{"typeOfProgress", ids::process::clothesCrafting},
         {"id", id},
         {"mainDesc", translate("progressTypeMainDesc6")},
         {"secondDesc", records::numberText(records::number(level)) + translate("lv") + " " + name},
         {"currentValue", total - remaining},
         {"maxValue", total}});
    services().localNotifications->add(
        {{"typeOfProgress", ids::process::clothesCrafting},
         {"id", id},
         {"endTime", remaining},
         {"title", translate("lNClothEndTitle",
                             {name, gameName(records::at(DATA, "clothesInfo", "levelsTypes", records::idText(level)))})}});
    json& stacks = table(link, "clothesMaterials");
    for (const auto& [stackId, used] : records::asMap(records::at(p, "usedMaterials")).items()) {
        if (!stacks.contains(stackId)) continue;
        const double left = records::number(records::at(stacks[stackId], "count")) - records::number(records::at(used, "count"));
        if (left <= 0) stacks.erase(stackId);
        else stacks[stackId]["count"] = left;
    }
    table(link, "clothes")[id] = cloth;
    if (services().town.installed()) services().town->showBuildingQuestsHelperArrow();
}

// {"id":41,"clothId":"3","clothLevel":2,"wear":0,"slotId":0,"endTime":1700000000}
void endClothResponse(NetworkClass& link, json& p) {
    const std::string id = records::idText(records::at(p, "id"));
    table(link, "clothes")[id] = p;
    const std::string level = records::numberText(records::number(records::at(p, "clothLevel")));
    services().toasts->create({{"title", translate("endClothProgress")},
                               {"desc", clothName(records::at(p, "clothId")) + " (" +
                                            translate("itemsLevelName" + level) + ")"},
                               {"icon", "images/notifications/icons/1.png"}});
    cancelNotification(ids::process::clothesCrafting, id);
    services().processPanel->removeProgress({{"typeOfProgress", ids::process::clothesCrafting}, {"id", id}});
    closeSpeedUpListFor(ids::idNumber(ids::process::clothesCrafting), id);
    if (auto* workshop = shown<ProcessTopic>()) workshop->endProgressListner(p);
}

// {"currentGodsHelpLevel":2,"godsHelpLevel":2,"godsHelpFlag":false,"startTime":0,"endTime":0,"remainingTime":0}
void checkGodsHelpResponse(NetworkClass& link, json& p) {
    json& fields = user(link).fields;
    const json& held = records::at(fields, "godsHelp", "godsHelpLevel");
    std::string heldLevel;
    if (!held.is_null()) {
        heldLevel = records::idText(held);
        cancelNotification(ids::process::godsHelp, heldLevel);
    }
    fields["godsHelp"] = p;
    const std::string level = records::idText(records::at(p, "godsHelpLevel"));
    services().processPanel->removeProgress({{"typeOfProgress", ids::process::godsHelp}, {"id", level}});
    // The row of the level held goes too: an old hidden row would keep asking "checkProgress".
    if (!heldLevel.empty() && heldLevel != level)
        services().processPanel->removeProgress({{"typeOfProgress", ids::process::godsHelp}, {"id", heldLevel}});
    if (services().header.installed()) services().header->updateGodsHelpButton();
    if (auto* window = shown<GodsHelpTopic>()) window->updateGodsHelpInterface(p);
}

// {"slotId":"2","clothId":"41"}; without clothId the slot is emptied.
void wearOnCloth(NetworkClass& link, json& p) {
    json& clothes = table(link, "clothes");
    const double slot = records::number(records::at(p, "slotId"));
    HeroTopic* profile = shown<HeroTopic>();
    for (auto& [id, cloth] : clothes.items()) {
        if (records::number(records::at(cloth, "wear")) == 1 && records::number(records::at(cloth, "slotId")) == slot) {
            cloth["wear"] = 0;
            cloth["slotId"] = 0;
            if (profile) profile->removeHeroMenuClothImage({{"slotId", p["slotId"]}});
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
            if (profile)
                profile->createHeroMenuClothImage(
                    {{"slotId", p["slotId"]}, {"clothId", records::at(cloth, "clothId")}, {"clothLevel", records::at(cloth, "clothLevel")}});
        }
    }
    if (profile) profile->closeClothCategoryWindow();
}

// {"clothId":"41","material":{"id":"7","materialId":"2","materialLevel":3}}
void disassembleCloth(NetworkClass& link, json& p) {
    UserClass& player = user(link);
    table(link, "clothes").erase(records::idText(records::at(p, "clothId")));
    if (auto* workshop = shown<WorkshopTopic>()) workshop->inventoryChanged();
    const json& material = records::at(p, "material");
    if (!material.is_object()) return;
    json& stacks = table(link, "clothesMaterials");
    const std::string id = records::idText(records::at(material, "id"));
    if (stacks.contains(id)) {
        stacks[id]["count"] = records::number(records::at(stacks[id], "count")) + 1;
    } else {
        stacks[id] = {{"count", 1},
                      {"id", id},
                      {"userId", records::idText(player.userId)},
                      {"materialId", records::idText(records::at(material, "materialId"))},
                      {"materialLevel", records::idText(records::at(material, "materialLevel"))}};
    }
    services().popups->showPopup({{"mainTitle", translate("gotMaterials")}, {"stencil", "gm"}, {"data", material}}, {});
}

// {"oldMaterial":{"id":"7","count":0},"newMaterial":{"id":"8","materialId":"2","materialLevel":4,"count":1}}
void exchangeMaterials(NetworkClass& link, json& p) {
    json& stacks = table(link, "clothesMaterials");
    json keep;
    const json& old = records::at(p, "oldMaterial");
    const std::string oldId = records::idText(records::at(old, "id"));
    if (stacks.contains(oldId)) {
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
    if (stacks.contains(newId)) stacks[newId]["count"] = records::at(added, "count");
    else stacks[newId] = added;
    if (auto* workshop = shown<WorkshopTopic>()) workshop->materialsChanged(keep);
}

// {"id":"5","cloth":{"id":"44","clothId":"3","clothLevel":1,"wear":0,"slotId":0}}
void addCltothesToInventoryResponse(NetworkClass& link, json& p) {
    const json& cloth = records::at(p, "cloth");
    if (!cloth.is_object()) throw std::runtime_error("addCltothesToInventoryResponse without cloth");
    table(link, "executeClothes").erase(records::idText(records::at(p, "id")));
    table(link, "clothes")[records::idText(records::at(cloth, "id"))] = cloth;
    if (auto* profile = shown<HeroTopic>()) profile->updateTrophyClothes();
}

// {"captiveId":"77","heroId":"3","clothes":{...},"loadInfoFlag":true}
void getCaptiveInfoResponse(NetworkClass& link, json& p) {
    json& prison = table(link, "prison");
    const std::string id = records::idText(records::at(p, "captiveId"));
    if (!prison.contains(id)) throw std::runtime_error("getCaptiveInfoResponse for a captive not held: " + id);
    for (const auto& [field, value] : p.items()) prison[id][field] = value;
    if (auto* prisonMenu = shown<PrisonTopic>()) prisonMenu->createHeroCellInterface(id);
}

// {"123":{"status":1,"executionTime":3600,...}}: only the player's own entry counts.
void updateHeroInfoResponse(NetworkClass& link, json& p) {
    UserClass& player = user(link);
    const std::string own = records::idText(player.userId);
    if (!p.is_object() || !p.contains(own)) throw std::runtime_error("updateHeroInfoResponse without the player's own king");
    player.updateHeroInfo(p[own]);
}

}  // namespace

void registerKingAnswers(AnswerTable& responses, NetworkClass& link) {
    responses.add("startCloth", [&link](json& p) { startCloth(link, p); });
    responses.add("endClothResponse", [&link](json& p) { endClothResponse(link, p); });
    responses.add("checkGodsHelpResponse", [&link](json& p) { checkGodsHelpResponse(link, p); });
    responses.add("wearOnCloth", [&link](json& p) { wearOnCloth(link, p); });
    responses.add("disassembleCloth", [&link](json& p) { disassembleCloth(link, p); });
    responses.add("exchangeMaterials", [&link](json& p) { exchangeMaterials(link, p); });
    responses.add("addCltothesToInventoryResponse", [&link](json& p) { addCltothesToInventoryResponse(link, p); });
    // [{"captiveId":"77","status":1,...}, ...]
    responses.add("updateHeroInPrisonResponse", [&link](json& p) {
        if (!p.is_array()) throw std::runtime_error("updateHeroInPrisonResponse without a list");
        for (const json& captive : p) user(link).updateHeroInPrison(captive);
    });
    responses.add("getCaptiveInfoResponse", [&link](json& p) { getCaptiveInfoResponse(link, p); });
    // {"captiveId":"77","reward":500}
    responses.add("freeCapturedHeroResponse", [&link](json& p) { user(link).freeCapturedHero(p); });
    responses.add("updateHeroInfoResponse", [&link](json& p) { updateHeroInfoResponse(link, p); });
    // {"reward":300}
    responses.add("setRewardResponse", [&link](json& p) { user(link).updateHeroInfo(p); });
}

}  // namespace client
