/*
 * Applies the server's item answers to the player record and tells the open screens. Buying and
 * adding replace stock entries and then deliver the new counts; the alliance answers do the same
 * for the alliance's stock. useItem() takes one piece from the stock or charges its price, then
 * runs the category's use function from a fixed table through callItemUseFunction(). Those
 * functions write the effect into the record and pass it to the header, the process panel,
 * notifications or popups. registerItemAnswers() ties the handlers to their answer names.
 */
#include "client/shop/ItemAnswers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Header.h"
#include "client/ports/KingTopics.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Toasts.h"
#include "client/ports/Topics.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ShopRules.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Bounded.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using shop::Category;

// The store of a category the server names, when the player record has it; nothing for a name that
// is no item category (reported) or a store the record lacks.
json* storeOf(const json& itemType, const char* label) {
    const std::string name = records::idText(itemType);
    // The name is checked before it serves as a key, so an answer cannot reach other fields of the
    // player record through it.
    if (!shop::categoryNamed(name)) {
        reportError(label, "an item of the unknown item type " + records::quoted(name));
        return nullptr;
    }
    // The pointer returned leads into the record itself: writing through it changes the player's
    // stock.
    json& fields = playerRecord().fields;
    auto found = fields.find(name);
    if (found == fields.end() || !found->is_object()) return nullptr;
    return &*found;
}

// Callers deal with an unlisted id themselves: useItem() tests for an object, and buyItem()
// requires the price field.
const json& catalogItem(Category category, const std::string& id) {
    return records::at(DATA, std::string(shop::categoryName(category)), id);
}

// The message is built inside the callback, so each screen called gets its own copy and cannot
// alter what another one sees.
void updateItemCount(const json& itemType, const json& itemId, const json& count) {
    AnswerContext::deliver<ItemCountTopic>([&](ItemCountTopic& screen) {
        json p = {{"itemType", itemType}, {"itemId", itemId}, {"count", count}};
        screen.updateItemCount(p);
    });
}
void allianceUpdateItemCount(json p) {
    AnswerContext::deliver<AllianceItemCountTopic>([&](AllianceItemCountTopic& screen) { screen.allianceUpdateItemCount(p); });
}

// The alliance stock takes an entry only for a category the alliance record already has.
void storeAllianceEntry(const std::string& category, const json& entry) {
    // Without an alliance, or with a shop that is missing or empty, nothing is stored.
    json& alliance = playerRecord().fields["alliance"];
    if (!alliance.is_object()) return;
    auto shopRecord = alliance.find("shop");
    if (shopRecord == alliance.end() || !shopRecord->is_object() || shopRecord->empty()) return;
    auto stock = shopRecord->find(category);
    // An array is accepted as well as an object, because asMap() gives the keyed form the entry is
    // written into. The entry replaces the earlier one for that item.
    if (stock == shopRecord->end() || !(stock->is_object() || stock->is_array())) return;
    records::asMap(*stock)[records::idText(records::at(entry, "itemId"))] = entry;
}

// {"itemType":"chests","itemId":"1","count":1,"item":{"count":3}}
void buyItem(const AnswerContext&, json& p) {
    const auto category = shop::categoryNamed(records::idText(records::at(p, "itemType")));
    json* store = storeOf(records::at(p, "itemType"), "NetworkClass.responses[\"buyItem\"]");
    // storeOf() has already reported the unknown type; leaving here means no gold is taken for it.
    if (!category) return;
    const std::string id = records::idText(records::at(p, "itemId"));
    const double price = records::requireNumber(records::requireField(catalogItem(*category, id), "goldPrice"));
    // The charge is the catalog price times the count bought: 3 pieces at 50 take 150 gold.
    playerRecord().addResource(ids::resource::gold, -price * records::requireNumber(records::requireField(p, "count")));
    const json& item = records::requireField(p, "item");
    // The server sends the resulting entry, not a difference: with 2 held and 1 bought, the entry
    // arrives with count 3 and is stored as it is. A missing store skips this step, but the
    // screens are still told.
    if (store) (*store)[id] = item;
    updateItemCount(p["itemType"], p["itemId"], records::at(item, "count"));
}

// [{"itemType":"accelerators","itemId":"2","item":{"count":1}}]
void addItem(const AnswerContext&, json& p) {
    // The answer must be a list, even for a single item.
    if (!p.is_array()) throw std::runtime_error("addItem expects a list");
    for (const json& entry : p) {
        json* store = storeOf(records::at(entry, "itemType"), "NetworkClass.responses[\"addItem\"]");
        // An unknown type skips just this entry, so the rest of the list is still applied. A known
        // type whose store is missing goes on and reaches the screens.
        if (!shop::categoryNamed(records::idText(records::at(entry, "itemType")))) continue;
        const json& item = records::requireField(entry, "item");
        if (store) (*store)[records::idText(records::at(entry, "itemId"))] = item;
        updateItemCount(entry["itemType"], entry["itemId"], records::at(item, "count"));
    }
}

// {"itemType":"bonusesItems","itemId":"2","item":{"count":1},
//  "updateAlianceItem":{"categoryName":"bonusesItems","itemId":"2","count":4}}
void buyItemByLoyalty(const AnswerContext&, json& p) {
    // No price is worked out here, unlike in buyItem(): neither gold nor loyalty is changed by
    // this handler.
    json* store = storeOf(records::at(p, "itemType"), "NetworkClass.responses[\"buyItemByLoyalty\"]");
    if (!shop::categoryNamed(records::idText(records::at(p, "itemType")))) return;
    const std::string id = records::idText(records::at(p, "itemId"));
    const json& item = records::requireField(p, "item");
    if (store) (*store)[id] = item;
    // The answer carries two stocks: "item" is the player's entry, "updateAlianceItem" the
    // alliance's.
    const json& stock = records::requireField(p, "updateAlianceItem");
    storeAllianceEntry(records::idText(p["itemType"]), stock);
    updateItemCount(p["itemType"], p["itemId"], records::at(item, "count"));
    // The alliance screens get the alliance's count, not the player's: 4 and 1 in the sample
    // above. The loyalty figure is read from the player record, since the answer does not bring
    // it.
    allianceUpdateItemCount({{"itemType", p["itemType"]},
                             {"itemId", p["itemId"]},
                             {"count", records::at(stock, "count")},
                             {"loyalty", records::at(playerRecord().fields, "counters", "loyalty", "count")}});
}

// [{"updateAlianceItem":{"categoryName":"chests","itemId":"1","count":2},"talants":900}]
void allianceUpdateItemCountResponse(const AnswerContext&, json& p) {
    if (!p.is_array()) throw std::runtime_error("allianceUpdateItemCountResponse expects a list");
    for (const json& entry : p) {
        const json& stock = records::requireField(entry, "updateAlianceItem");
        // The alliance entry names its category "categoryName", while the message built for the
        // screens calls it "itemType".
        const std::string category = records::idText(records::at(stock, "categoryName"));
        if (!shop::categoryNamed(category)) {
            reportError("NetworkClass.responses[\"allianceUpdateItemCountResponse\"]",
                        "an item of the unknown item type " + records::quoted(category));
            continue;
        }
        storeAllianceEntry(category, stock);
        json change = {{"itemType", category}, {"itemId", records::at(stock, "itemId")}, {"count", records::at(stock, "count")}};
        // The value is the new balance, so 900 replaces what was there. It is passed to the
        // screens even when there is no alliance record to hold it; entries without it leave the
        // balance alone.
        if (entry.contains("talants") && !entry["talants"].is_null()) {
            json& alliance = playerRecord().fields["alliance"];
            if (alliance.is_object()) alliance["talants"] = entry["talants"];
            change["talants"] = entry["talants"];
        }
        allianceUpdateItemCount(change);
    }
}

// {"itemData":{"itemId":"1","itemType":"resourcesPacks"},"result":{"itemId":"1"}}
void useItem(const AnswerContext& c, json& p) {
    const json& data = records::requireField(p, "itemData");
    const std::string id = records::idText(records::at(data, "itemId"));
    const std::string type = records::idText(records::at(data, "itemType"));
    // Checked before the type is used as a key below, where an unknown name would create a new
    // field in the player record.
    const auto category = shop::categoryNamed(type);
    if (!category) {
        reportError("NetworkClass.responses[\"useItem\"]", "an item of the unknown item type " + records::quoted(type));
        return;
    }
    UserClass& user = c.user();
    json& store = user.fields[type];
    const json& item = catalogItem(*category, id);
    // Whether the item is held decides how it is paid for: a held item loses one piece, and any
    // other costs its gold price.
    if (store.is_object() && store.contains(id)) {
        json& owned = store[id];
        // A count of 3 becomes 2. A count of 1 becomes 0 and the entry is erased, so the next use
        // of the same id takes the gold branch. A missing count is treated as 0 and erased as
        // well.
        const double left = records::number(records::at(owned, "count"), 0) - 1;
        if (left <= 0)
            store.erase(id);
        else
            owned["count"] = left;
    } else {
        // Bought and used at once: an item the catalog does not list cannot have been.
        if (!item.is_object()) throw std::runtime_error("the used item " + records::quoted(id) + " is neither held nor listed");
        // One piece is charged, as a use answer stands for a single item.
        user.addResource(ids::resource::gold, -records::requireNumber(records::requireField(item, "goldPrice")));
    }
    // The use function reports its own failure; the toast and the screens follow all the same.
    if (*category != Category::accelerators)
        callItemUseFunction(type + "UseFunction", records::at(p, "result"), &c);
    json toast = {{"title", translate("usedItemTitle")}, {"desc", translate("usedItemDesc", {gameName(item)})}};
    // An item without a picture gets a toast without an icon.
    if (auto picture = shop::itemPicture(*category, records::at(item, "imageId"))) toast["icon"] = *picture;
    services().port<Toasts>().create(toast);
    json none;
    // Screens listening for item use are reached by two routes, ordinary and unique, and both have
    // to be told. The message is null: it signals that something was used, not what.
    c.deliver<UseItemTopic>([&](UseItemTopic& menu) { menu.useItemListner(none); });
    c.deliverUnique<UseItemTopic>([&](UseItemTopic& list) { list.useItemListner(none); });
}

// --- the item-use functions ---

// A material stack sets the count of the stack held, or is stored as it came.
void storeMaterial(const std::string& id, const json& stack) {
    // The count that arrives is the new total: 5 held and a stack of 3 leave 3, not 8. A stack
    // already held keeps its other fields.
    json& stacks = records::asMap(playerRecord().fields["clothesMaterials"]);
    if (stacks.contains(id) && stacks[id].is_object())
        stacks[id]["count"] = records::at(stack, "count");
    else
        stacks[id] = stack;
}

// {"itemId":"1"}
void resourcesPacksUseFunction(const json& result) {
    const json& pack = records::requireField(records::requireField(DATA, "resourcesPacks"), records::idText(records::at(result, "itemId")));
    // Both the pack and the resource it names must exist before anything is added. A resource at
    // 900 with a pack of 500 ends at 1400; a resource without a value starts from 0.
    json& resource = records::requireField(records::requireField(playerRecord().fields, "resources"), records::idText(records::requireField(pack, "resourceId")));
    // Without the cap of the clock's growth: a pack may fill a resource beyond its store.
    resource["value"] = records::number(records::at(resource, "value"), 0) + records::requireNumber(records::requireField(pack, "value"));
}

// {"chestId":"1","material":[{"id":"7","count":3}],"items":[{"itemType":"accelerators","itemId":"1","item":{"count":2}}],
//  "crystals":[{"id":"31","crystalId":"2","level":1}]}
void chestsUseFunction(const json& result) {
    std::string title;
    // The three kinds of content are handled independently, and the title comes from the last one
    // present. A chest with materials and crystals is therefore headed "openCrystalChest".
    const json& materials = records::at(result, "material");
    if (materials.is_array() && !materials.empty()) {
        title = "openMaterialChest";
        for (const json& stack : materials) storeMaterial(records::idText(records::at(stack, "id")), stack);
    }
    const json& items = records::at(result, "items");
    // Entries replace the stock of their id. An unknown type is reported by storeOf() and passed
    // over, and the others are still stored.
    if (items.is_array() && !items.empty()) {
        title = "openChest";
        for (const json& entry : items)
            if (json* store = storeOf(records::at(entry, "itemType"), "UserClass.chestsUseFunction"))
                (*store)[records::idText(records::at(entry, "itemId"))] = records::at(entry, "item");
    }
    const json& crystals = records::at(result, "crystals");
    if (crystals.is_array() && !crystals.empty()) {
        title = "openCrystalChest";
        // Crystals are keyed by their own "id", not by "crystalId", so two crystals of one kind
        // stay apart.
        json& held = records::asMap(playerRecord().fields["crystals"]);
        for (const json& crystal : crystals) held[records::idText(records::at(crystal, "id"))] = crystal;
    }
    // Opens even when the chest held nothing, then with an empty title. The whole result goes
    // along for the popup to draw.
    services().port<Popups>().openPopup(title.empty() ? std::string() : translate(title), "oc", result, nullptr);
}

// {"items":[{"itemType":"materials","itemId":"7","count":2},{"itemType":"chests","itemId":"1","item":{"count":1}}]}
void temporaryChestsUseFunction(const json& result) {
    const json& items = records::at(result, "items");
    // An empty prize ends here, before the popup.
    if (!items.is_array() || items.empty()) return;
    for (const json& prize : items) {
        const std::string type = records::idText(records::at(prize, "itemType"));
        const std::string id = records::idText(records::at(prize, "itemId"));
        // Materials are kept in clothesMaterials and have no item category, so they must be caught
        // before storeOf(), which would report them as unknown.
        if (type == "materials") {
            storeMaterial(id, prize);
        } else if (json* store = storeOf(records::at(prize, "itemType"), "UserClass.temporaryChestsUseFunction")) {
            (*store)[id] = records::at(prize, "item");
        }
    }
    // One popup for the whole prize.
    services().port<Popups>().openPopup(translate("getPrizeText"), "tcp", result, nullptr);
}

// Some callers first send a note with time 0 for a process and then one with the real time. The
// title is left out when empty, not sent as empty text.
void notify(const std::string& type, const std::string& id, double seconds, const std::string& title = {}) {
    json note = {{"typeOfProgress", type}, {"id", id}, {"endTime", seconds}};
    if (!title.empty()) note["title"] = title;
    services().port<LocalNotifications>().add(note);
}

// Bonus items 3 and 4: a timed bonus, process 10 of the item.
void startTimedBonus(const json& item, const std::string& id, const json& result) {
    UserClass& user = playerRecord();
    // The server may name a running bonus that this one displaces; it is stopped before the new
    // one begins.
    if (result.contains("removeBonusItemId") && !result["removeBonusItemId"].is_null())
        user.stopBonusItemInProgress(records::idText(result["removeBonusItemId"]));
    // The length is required from the catalog item before the panel is touched, so a bonus without
    // one never gets a row.
    const double seconds = records::requireNumber(records::requireField(records::requireField(item, "data"), "endTime"));
    // Any row of the same item goes first, so using it again starts a fresh run at 0 instead of
    // adding a second row.
    services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::bonusItem}, {"id", id}});
    notify(ids::process::bonusItem, id, 0);
    services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::bonusItem},
                                             {"id", id},
                                             {"maxValue", seconds},
                                             {"currentValue", 0}});
    notify(ids::process::bonusItem, id, seconds, translate("lNBonusEndTitle", {gameName(item)}));
    services().port<Header>().changeBonusesItemsCounter(1);
    // Running bonuses are stored under giveBonusObjectId, not under the item id the panel row
    // uses.
    const json& running = records::at(result, "bonusInProgress");
    if (running.is_object() && !running.empty())
        records::asMap(user.fields["bonusesInProgress"])[records::idText(records::at(running, "giveBonusObjectId"))] = running;
}

// Bonus item 6: gods'-help points, and the level they may raise.
void addGodsHelpPoints(const json& result) {
    json& fields = playerRecord().fields;
    // Read before the record is overwritten; afterwards the rise checked at the end could no
    // longer be seen.
    const double levelBefore = records::number(records::at(fields, "godsHelp", "currentGodsHelpLevel"), 0);
    if (result.contains("godsHelp") && !result["godsHelp"].is_null()) fields["godsHelp"] = result["godsHelp"];
    if (result.contains("godsHelpPoints") && !result["godsHelpPoints"].is_null())
        fields["counters"]["godsHelpPoints"]["count"] = result["godsHelpPoints"];
    const json& item = records::at(result, "item");
    if (item.is_object() && !item.empty()) {
        // Just these four fields are copied, and whatever else the held entry has stays. This
        // differs from buyItem(), which replaces the whole entry. A missing entry is created as an
        // object first.
        if (json* store = storeOf(records::at(item, "itemType"), "UserClass.bonusesItemsUseFunction")) {
            json& owned = (*store)[records::idText(records::at(item, "itemId"))];
            if (!owned.is_object()) owned = json::object();
            for (const char* field : {"id", "userId", "bonusId", "count"})
                if (item.contains(field)) owned[field] = item[field];
        }
    }
    // Going from level 2 to 3 refreshes the header button; points that leave the level unchanged
    // do not.
    if (records::number(records::at(fields, "godsHelp", "currentGodsHelpLevel"), 0) > levelBefore)
        services().port<Header>().updateGodsHelpButton();
}

// Shared by bonus types 7 and 8. The quests are replaced as a whole before the quest menu is told,
// so the menu reads the new ones.
void replaceRituals(const json& result) {
    playerRecord().fields["dailyAllianceQuests"] = records::at(result, "quests");
    AnswerContext::deliver<QuestMenuTopic>([](QuestMenuTopic& menu) { menu.dailyAllianceUpdateListner(); });
}

// Bonus item 7: the gods' help starts or is extended.
void activateGodsHelp(const json& result) {
    json& fields = playerRecord().fields;
    // Copied by value, because the record it comes from is replaced two lines further on. The old
    // level is the id under which the earlier notification was made.
    const json before = records::at(fields, "godsHelp", "godsHelpLevel");
    if (records::isSet(before)) notify(ids::process::godsHelp, records::idText(before), 0);
    fields["godsHelp"] = records::requireField(result, "godsHelp");
    const json& help = fields["godsHelp"];
    const std::string level = records::idText(records::at(help, "godsHelpLevel"));
    // A start of 1000 and an end of 4600 give a total of 3600. With 3000 remaining, a new row
    // starts at 600, the time already gone.
    const double total = records::number(records::at(help, "endTime")) - records::number(records::at(help, "startTime"));
    const double left = records::number(records::at(help, "remainingTime"));
    // The two panel calls count in opposite directions: an extension passes the time left as
    // "value", while a new row passes the time elapsed as "currentValue".
    if (records::isSet(records::at(help, "extendFlag")))
        services().port<ProcessPanel>().updateProgressBarValue(
            {{"typeOfProgress", ids::process::godsHelp}, {"id", level}, {"maxValue", total}, {"value", left}});
    else
        services().port<ProcessPanel>().createProgress(
            {{"typeOfProgress", ids::process::godsHelp}, {"id", level}, {"maxValue", total}, {"currentValue", total - left}});
    notify(ids::process::godsHelp, level, left, translate("lNGodsHelpEndTitle"));
    services().port<Header>().updateGodsHelpButton();
    // Starting the help also brings a new set of alliance quests in the same result.
    replaceRituals(result);
}

// Bonus item 14: the king's picture or name.
void changeKing(const json& item, const json& result) {
    json& fields = playerRecord().fields;
    // Collects what changed for the hero screens. It stays an empty object when the name was
    // refused, and the screens are called all the same.
    json told = json::object();
    const json& data = records::at(item, "data");
    // The catalog item's data says whether it changes the picture or the name; the picture is
    // tested first, so one use changes one of the two.
    if (records::isSet(records::at(data, "avatar"))) {
        const std::string heroId = records::idText(records::at(result, "heroId"));
        fields["hero"]["heroId"] = heroId;
        services().port<Header>().changeHeroAvatar(heroId);
        told = {{"heroId", heroId}};
    } else if (records::isSet(records::at(data, "login"))) {
        // A result without a login means the name was not accepted: the record keeps the old one
        // and a popup says so.
        if (result.contains("login") && !result["login"].is_null()) {
            fields["login"] = result["login"];
            told = {{"login", result["login"]}};
        } else {
            services().port<Popups>().showPopup({{"mainTitle", translate("information")},
                                          {"question", translate("popupChangeAccountNotSuccessfulQuestion")}},
                                         {});
        }
    }
    AnswerContext::deliver<HeroTopic>([&](HeroTopic& menu) { menu.updateHeroLoginAvatar(told); });
}

void bonusesItemsUseFunction(const json& result, const AnswerContext* answers) {
    const std::string id = records::idText(records::at(result, "itemId"));
    // The effect is chosen by the catalog's bonusType, not by the item id, so several items can
    // share one effect.
    const json& item = records::requireField(records::requireField(DATA, "bonusesItems"), id);
    switch (static_cast<int>(records::requireNumber(records::requireField(item, "bonusType")))) {
        case 1: {
            json& fields = playerRecord().fields;
            // With 20 slots and an item worth 5 the sum is 25; a server limit of 24 cuts it to 24.
            // When the server has no limit, the sum serves as its own fallback and stands.
            double slots = records::number(records::at(fields, "clothesSlotsCount"), 0) +
                           records::requireNumber(records::requireField(records::requireField(item, "data"), "clothesSlotsCount"));
            if (CONSTANT) slots = std::min(slots, CONSTANT->serverNumber("clothesSlotsCount", slots));
            fields["clothesSlotsCount"] = slots;
            break;
        }
        case 2: playerRecord().updateHeroExp({{"exp", records::requireNumber(records::requireField(records::requireField(item, "data"), "value"))}}); break;
        case 3:
        case 4: startTimedBonus(item, id, result); break;
        case 6: addGodsHelpPoints(result); break;
        case 7: activateGodsHelp(result); break;
        case 8: replaceRituals(result); break;
        case 9: {
            // The crystal answers belong to the town; their handler takes the slot's record.
            json slot = records::at(result, "responseInfo");
            // The context is needed to reach another handler. A caller may pass none, as the Shop
            // port does, and that is reported just like a handler that is not registered.
            if (!answers || !answers->call("wearOffCrystalResponse", slot))
                reportMissing("answer handler \"wearOffCrystalResponse\"");
            break;
        }
        case 11: playerRecord().executeHeroResponse(result); break;
        case 14: changeKing(item, result); break;
        // 5 (a war block's slot, shown by the alliance's war view), 10, 12 and 13 change nothing here.
        default: break;
    }
}

using UseFunction = std::function<void(const json& result, const AnswerContext* answers)>;

// The fixed table of the item-use functions: a name from the server reaches nothing else.
const std::map<std::string, std::pair<const char*, UseFunction>, std::less<>>& useFunctions() {
    // Built once, at the first call. Each entry pairs the function with the label under which
    // guard() reports its failures; the small lambdas drop the answer context their functions do
    // not take.
    static const std::map<std::string, std::pair<const char*, UseFunction>, std::less<>> table = {
        {"chestsUseFunction", {"UserClass.chestsUseFunction", [](const json& r, const AnswerContext*) { chestsUseFunction(r); }}},
        {"resourcesPacksUseFunction",
         {"UserClass.resourcesPacksUseFunction", [](const json& r, const AnswerContext*) { resourcesPacksUseFunction(r); }}},
        {"bonusesItemsUseFunction", {"UserClass.bonusesItemsUseFunction", bonusesItemsUseFunction}},
        {"temporaryChestsUseFunction",
         {"UserClass.temporaryChestsUseFunction", [](const json& r, const AnswerContext*) { temporaryChestsUseFunction(r); }}},
    };
    return table;
}

}  // namespace

// True means the name was found and the function was run, not that it succeeded: a failure inside
// it is held by guard(). useItem() relies on this to show its toast and tell the screens even
// then.
bool callItemUseFunction(const std::string& name, const json& result, const AnswerContext* answers) {
    auto found = useFunctions().find(name);
    if (found == useFunctions().end()) {
        reportError("UserClass.itemUseFunction", "no item-use function " + records::quoted(name));
        return false;
    }
    guard(found->second.first, [&] { found->second.second(result, answers); });
    return true;
}

// The handlers are local to this unit, so this is how answers reach them. The names have to match
// those the server sends; a new handler needs its own line here.
void registerItemAnswers(const AnswerContext& answers) {
    answers.add("buyItem", buyItem);
    answers.add("addItem", addItem);
    answers.add("buyItemByLoyalty", buyItemByLoyalty);
    answers.add("allianceUpdateItemCountResponse", allianceUpdateItemCountResponse);
    answers.add("useItem", useItem);
}

}  // namespace client
