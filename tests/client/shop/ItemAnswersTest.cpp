/*
 * Feeds server answers about items to their handlers through handle() and checks what they leave
 * in the player's record, and which screens, toasts, popups, panel rows and header calls follow.
 * SetUp fills small catalogs in DATA and the matching stores in USER; the tests then change both
 * in place. use() builds a useItem answer, and a bonus test first calls bonusItem() to put the
 * catalog entry "b" in place that the answer refers to.
 */
#include <gmock/gmock.h>

#include "ShopDoubles.h"
#include "client/link/SessionHarness.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/link/AnswerContext.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ItemAnswers.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A logged-in player with one item of each category in the catalogs and a few in the stores.
class ItemAnswersTest : public SessionHarness {
protected:
    ShopDoubles shop;
    ItemScreen menu, list;

    void SetUp() override {
        bootAndLogIn();
        // Registers the handlers only if the login has not already put useItem among the
        // responses, so they are not added twice.
        if (!network->responses.has("useItem")) registerItemAnswers(AnswerContext(network->responses, *network));
        // Records what arrives under this name. The bonus of type 9 passes its result's
        // responseInfo on to it, which the table test checks at its end.
        network->responses.add("wearOffCrystalResponse", [this](json& p) { wornOff.push_back(p); });
        DATA["resourcesPacks"] = {{"1", {{"id", "1"}, {"ru_name", "Дерево"}, {"imageId", "1"}, {"goldPrice", 10},
                                         {"resourceId", "1"}, {"value", 50}}}};
        DATA["accelerators"] = {{"1", {{"id", "1"}, {"ru_name", "5 минут"}, {"imageId", "1"}, {"goldPrice", 5}}}};
        DATA["chests"] = {{"1", {{"id", "1"}, {"ru_name", "Сундук"}, {"imageId", "1"}, {"goldPrice", 25}}}};
        DATA["bonusesItems"] = json::object();
        // With 90 of 100 held, the catalog's pack of 50 has to cross the cap: 90 + 50 = 140.
        user()["resources"]["1"] = {{"value", 90}, {"maxValue", 100}};
        user()["resources"]["6"] = {{"value", 100}};
        user()["resourcesPacks"] = json::object();
        user()["accelerators"] = {{"1", {{"count", 2}}}};
        user()["chests"] = json::object();
        user()["bonusesItems"] = json::object();
        user()["clothesMaterials"] = {{"7", {{"id", "7"}, {"count", 1}}}};
        user()["crystals"] = json::object();
        shop.navigation->menu = &menu;
        shop.navigation->uniqueMenu = &list;
        setErrorReporter([this](std::string_view label, std::string_view text) {
            errors.push_back(std::string(label) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        // The reporter's lambda captures this fixture, so it is replaced before the fixture is
        // destroyed. CONSTANT is global and would otherwise carry one test's values into the next.
        setErrorReporter({});
        CONSTANT.reset();
    }
    std::vector<std::string> errors;
    json& user() { return USER->fields; }
    // Takes the result by value, so adding the itemId leaves the caller's json as it was. A null
    // result, which is what an empty `{}` in the bonus table gives, becomes an object on that
    // first write.
    json use(const std::string& type, const std::string& id, json result = json::object()) {
        result["itemId"] = id;
        return {{"itemData", {{"itemId", id}, {"itemType", type}}}, {"result", result}};
    }
    // A bonus item of `bonusType` with its data, as catalog entry "b".
    void bonusItem(int bonusType, json data = json::object()) {
        DATA["bonusesItems"]["b"] = {{"id", "b"}, {"ru_name", "Бонус"}, {"imageId", "4"}, {"goldPrice", 30},
                                     {"bonusType", bonusType}, {"data", data}};
    }
    std::vector<json> wornOff;
};

TEST_F(ItemAnswersTest, AUseTakesOnePieceOrItsGoldPriceThenAppliesTellsAndCallsBothScreens) {
    struct Case {
        const char* name;
        json packs;        // USER.resourcesPacks before
        json packsAfter;
        double goldAfter;
    };
    // With none held, the piece costs its catalog price, 100 - 10 = 90 gold, and leaves no record
    // because it is used at once. The effect is the same in all three rows.
    const std::vector<Case> cases = {
        {"two held: one left", {{"1", {{"count", 2}}}}, {{"1", {{"count", 1}}}}, 100},
        {"the last one: its record goes", {{"1", {{"count", 1}}}}, json::object(), 100},
        {"none held: bought and used at its price, once", json::object(), json::object(), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()["resourcesPacks"] = c.packs;
        // The row before left 140 here and may have spent gold, so both start values are set
        // again.
        user()["resources"]["1"]["value"] = 90;
        user()["resources"]["6"]["value"] = 100;
        menu.calls.clear();
        list.calls.clear();
        shop.toasts->shown.clear();
        handle("useItem", use("resourcesPacks", "1"));

        EXPECT_EQ(user()["resourcesPacks"], c.packsAfter);
        EXPECT_EQ(user()["resources"]["6"]["value"], c.goldAfter);
        EXPECT_EQ(user()["resources"]["1"]["value"], 140);  // a pack goes past the store's cap
        ASSERT_EQ(shop.toasts->shown.size(), 1u);
        EXPECT_EQ(shop.toasts->shown[0]["icon"], "images/items/resourcesPacks/1.png");
        EXPECT_EQ(shop.toasts->shown[0]["desc"], "usedItemDesc");
        EXPECT_THAT(menu.calls, ElementsAre("useItemListner"));
        EXPECT_THAT(list.calls, ElementsAre("useItemListner"));
    }
}

TEST_F(ItemAnswersTest, AUseOfAnItemNeitherHeldNorListedOrOfAnUnknownTypeChangesNothing) {
    // Id 99 is in no catalog and "farm" is no item type. Material 7 is held by the player, and a
    // prize may carry the type "materials", yet a use of it is refused as well.
    for (const json& answer : {use("resourcesPacks", "99"), use("farm", "1"), use("materials", "7")}) {
        SCOPED_TRACE(answer.dump());
        const json before = user();
        handle("useItem", answer);
        EXPECT_EQ(user(), before);
    }
    EXPECT_THAT(shop.toasts->shown, IsEmpty());
    EXPECT_THAT(menu.calls, IsEmpty());
}

TEST_F(ItemAnswersTest, PurchasesAndGrantsReplaceTheOwnedRecordAndTellTheShop) {
    // The outer count is the number bought and sets the price; the count inside item is the new
    // total, stored as it comes. So two are paid for while the record reads 3.
    handle("buyItem", {{"itemType", "chests"}, {"itemId", "1"}, {"count", 2}, {"item", {{"count", 3}}}});
    EXPECT_EQ(user()["resources"]["6"]["value"], 50);  // 25 x 2
    EXPECT_EQ(user()["chests"]["1"], (json{{"count", 3}}));

    // Counts replace what is held: the 2 accelerators become 5, not 7. The unknown "farm" entry is
    // skipped without a screen call, and the entry after it is still handled. A numeric itemId is
    // stored under the text key "1" but handed to the screen as the number it was.
    handle("addItem", json::array({{{"itemType", "accelerators"}, {"itemId", "1"}, {"item", {{"count", 5}}}},
                                   {{"itemType", "farm"}, {"itemId", "1"}, {"item", {{"count", 1}}}},
                                   {{"itemType", "resourcesPacks"}, {"itemId", 1}, {"item", {{"count", 1}}}}}));
    EXPECT_EQ(user()["accelerators"]["1"]["count"], 5);
    EXPECT_EQ(user()["resourcesPacks"]["1"]["count"], 1);
    EXPECT_FALSE(user().contains("farm") && user()["farm"].contains("1"));
    EXPECT_THAT(menu.calls, ElementsAre(R"(updateItemCount {"count":3,"itemId":"1","itemType":"chests"})",
                                        R"(updateItemCount {"count":5,"itemId":"1","itemType":"accelerators"})",
                                        R"(updateItemCount {"count":1,"itemId":1,"itemType":"resourcesPacks"})"));
}

TEST_F(ItemAnswersTest, TheAllianceStockTakesEntriesOnlyForCategoriesItAlreadyHas) {
    user()["counters"]["loyalty"]["count"] = 700;
    user()["alliance"] = {{"inAllianceFlag", 1}, {"talants", 100}, {"shop", {{"chests", {{"1", {{"count", 3}}}}}}}};
    // One answer changes two stores: the player's own chests get the record in item, and the
    // alliance's stock goes from 3 to the count in updateAlianceItem, 2.
    handle("buyItemByLoyalty", {{"itemType", "chests"}, {"itemId", "1"}, {"item", {{"count", 1}}},
                                {"updateAlianceItem", {{"categoryName", "chests"}, {"itemId", "1"}, {"count", 2}}}});
    EXPECT_EQ(user()["alliance"]["shop"]["chests"]["1"]["count"], 2);
    EXPECT_EQ(user()["chests"]["1"]["count"], 1);

    handle("allianceUpdateItemCountResponse",
           json::array({{{"updateAlianceItem", {{"categoryName", "accelerators"}, {"itemId", "1"}, {"count", 9}}},
                         {"talants", 900}}}));
    EXPECT_FALSE(user()["alliance"]["shop"].contains("accelerators"));  // never sent: not made
    EXPECT_EQ(user()["alliance"]["talants"], 900);
    // A count without the alliance's talants (or with none) leaves the talants shown as they are.
    handle("allianceUpdateItemCountResponse",
           json::array({{{"updateAlianceItem", {{"categoryName", "accelerators"}, {"itemId", "1"}, {"count", 8}}},
                         {"talants", nullptr}}}));
    EXPECT_EQ(user()["alliance"]["talants"], 900);

    user()["alliance"]["shop"] = json::object();  // out of the alliance: nothing is stored
    handle("buyItemByLoyalty", {{"itemType", "chests"}, {"itemId", "1"}, {"item", {{"count", 2}}},
                                {"updateAlianceItem", {{"categoryName", "chests"}, {"itemId", "1"}, {"count", 1}}}});
    EXPECT_EQ(user()["alliance"]["shop"], json::object());
    // The menu is told of each alliance count, even where the stock took no entry, as with the
    // accelerators' 9 and 8. The fourth call carries no talants because that answer held null.
    // Keys stand in alphabetical order because json sorts them.
    EXPECT_THAT(menu.calls,
                ElementsAre(R"(updateItemCount {"count":1,"itemId":"1","itemType":"chests"})",
                            R"(allianceUpdateItemCount {"count":2,"itemId":"1","itemType":"chests","loyalty":700})",
                            R"(allianceUpdateItemCount {"count":9,"itemId":"1","itemType":"accelerators","talants":900})",
                            R"(allianceUpdateItemCount {"count":8,"itemId":"1","itemType":"accelerators"})",
                            R"(updateItemCount {"count":2,"itemId":"1","itemType":"chests"})",
                            R"(allianceUpdateItemCount {"count":1,"itemId":"1","itemType":"chests","loyalty":700})"));
}

TEST_F(ItemAnswersTest, EveryBonusTypeChangesTheRecordAsItsUseFunctionSays) {
    // This is the ceiling for the first two rows below: 12 + 5 = 17 is kept, while 18 + 5 = 23 is
    // cut to 20.
    DATA["constants"]["clothesSlotsCount"] = 20;
    DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 1000}}}, {"2", {{"maxExp", 2000}}}};
    user()["bonuses"]["kingExp"]["value"] = 50;
    CONSTANT = std::make_shared<ConstantClass>(640, 1136);
    CONSTANT->updateFromServer();
    struct Case {
        int bonusType;
        json data;      // the catalog item's data
        json before;    // fields of USER set first
        json result;    // the answer's result
        json after;     // fields of USER checked after (a JSON pointer each)
    };
    const json quests = json::array({{{"questId", 4}}});
    // The whole time is 1600 - 1000 = 600; with 500 left, 100 have passed. These are the row's
    // maxValue and currentValue checked further down.
    const json help = {{"godsHelpLevel", 2}, {"currentGodsHelpLevel", 2}, {"startTime", 1000}, {"endTime", 1600},
                       {"remainingTime", 500}};
    // Rows whose bonus leaves the record alone set `gold` to 1 and expect it unchanged. Type 4
    // stores nothing in bonusesInProgress, though it gets a panel row and a header count just as
    // type 3 does. Type 11 moves the captive's clothes to executeClothes and takes the captive out
    // of the prison. For type 14 the data's key picks the effect: "avatar" stores the numeric
    // heroId 7 as the text "7", "login" stores the new name, and a result without a name keeps the
    // old one.
    const std::vector<Case> cases = {
        {1, {{"clothesSlotsCount", 5}}, {{"clothesSlotsCount", 12}}, {}, {{"/clothesSlotsCount", 17}}},
        {1, {{"clothesSlotsCount", 5}}, {{"clothesSlotsCount", 18}}, {}, {{"/clothesSlotsCount", 20}}},
        {2, {{"value", 40}}, {{"hero", {{"heroId", "1"}, {"heroLevel", 1}, {"exp", 0}}}}, {}, {{"/hero/exp", 40}}},
        // Without the king's experience bonus: the book's 40 are 40.
        {3, {{"endTime", 3600}}, {{"bonusesInProgress", json::object()}},
         {{"bonusInProgress", {{"giveBonusObjectId", "b"}, {"endTime", 3600}}}},
         {{"/bonusesInProgress/b/endTime", 3600}}},
        {4, {{"endTime", 60}}, {{"bonusesInProgress", json::object()}}, {}, {{"/bonusesInProgress", json::object()}}},
        {5, {}, {{"gold", 1}}, {{"warId", 3}}, {{"/gold", 1}}},
        {6, {}, {{"godsHelp", {{"currentGodsHelpLevel", 1}}}, {"counters", {{"godsHelpPoints", {{"count", 1}}}}}},
         {{"godsHelp", {{"currentGodsHelpLevel", 2}}}, {"godsHelpPoints", 30}},
         {{"/godsHelp/currentGodsHelpLevel", 2}, {"/counters/godsHelpPoints/count", 30}}},
        // Points without the gods' help record keep the record held.
        {6, {}, {{"godsHelp", {{"currentGodsHelpLevel", 1}}}, {"counters", {{"godsHelpPoints", {{"count", 1}}}}}},
         {{"godsHelp", nullptr}, {"godsHelpPoints", 30}},
         {{"/godsHelp/currentGodsHelpLevel", 1}, {"/counters/godsHelpPoints/count", 30}}},
        {7, {}, {{"godsHelp", {{"godsHelpLevel", 1}}}}, {{"godsHelp", help}, {"quests", quests}},
         {{"/godsHelp/godsHelpLevel", 2}, {"/dailyAllianceQuests", quests}}},
        {8, {}, {{"dailyAllianceQuests", json::array()}}, {{"quests", quests}}, {{"/dailyAllianceQuests", quests}}},
        {9, {}, {{"gold", 1}}, {{"responseInfo", {{"slotId", "2"}}}}, {{"/gold", 1}}},
        {10, {}, {{"gold", 1}}, {{"x", 3}, {"y", 4}}, {{"/gold", 1}}},
        {11, {}, {{"executeClothes", json::object()}, {"prison", {{"9", {{"captiveId", "9"}}}}}},
         {{"captiveId", "9"}, {"clothes", {{"5", {{"clothId", "2"}}}}}},
         {{"/executeClothes/5/clothId", "2"}, {"/prison", json::object()}}},
        {12, {{"t", 1}}, {{"gold", 1}}, {}, {{"/gold", 1}}},
        {13, {}, {{"gold", 1}}, {{"marchId", "5"}}, {{"/gold", 1}}},
        {14, {{"avatar", 1}}, {{"hero", {{"heroId", "1"}}}}, {{"heroId", 7}}, {{"/hero/heroId", "7"}}},
        {14, {{"login", 1}}, {{"login", "Old"}}, {{"login", "New"}}, {{"/login", "New"}}},
        {14, {{"login", 1}}, {{"login", "Old"}}, {}, {{"/login", "Old"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bonusType " + std::to_string(c.bonusType) + " " + c.data.dump());
        bonusItem(c.bonusType, c.data);
        // Two are held, so each row's use takes a piece and must leave exactly 1.
        user()["bonusesItems"] = {{"b", {{"count", 2}}}};
        // Each named field is replaced whole. Fields a row doesn't name keep what earlier rows
        // left, so a row has to set whatever its check depends on.
        for (const auto& [field, value] : c.before.items()) user()[field] = value;
        shop.panel->created.clear();
        shop.header->calls.clear();
        errors.clear();
        handle("useItem", use("bonusesItems", "b", c.result));
        // On a non-const json, a pointer to a missing field creates it as null, so a field that
        // was never written fails the comparison instead of throwing.
        for (const auto& [pointer, value] : c.after.items()) EXPECT_EQ(user()[json::json_pointer(pointer)], value) << pointer;
        EXPECT_EQ(user()["bonusesItems"]["b"]["count"], 1);
        EXPECT_THAT(errors, IsEmpty());
        if (c.bonusType == 3 || c.bonusType == 4) {
            ASSERT_EQ(shop.panel->created.size(), 1u);
            EXPECT_EQ(shop.panel->created[0]["typeOfProgress"], "10");
            EXPECT_EQ(shop.panel->created[0]["maxValue"], c.data["endTime"]);
            EXPECT_THAT(shop.header->calls, ElementsAre("bonuses 1"));
        }
        // The activation shows at once on the header's gods' help button.
        if (c.bonusType == 7) {
            EXPECT_THAT(shop.header->calls, ElementsAre("godsHelp"));
            // Its row counts the whole time from what is left, and the phone reminds of its end.
            ASSERT_EQ(shop.panel->created.size(), 1u);
            EXPECT_EQ(shop.panel->created[0]["typeOfProgress"], "11");
            EXPECT_EQ(shop.panel->created[0]["maxValue"], 600);
            EXPECT_EQ(shop.panel->created[0]["currentValue"], 100);
            // The reminder's endTime is the 500 still to run, not the row's whole 600.
            EXPECT_EQ(shop.notifications->added.back(), (json{{"typeOfProgress", "11"}, {"id", "2"}, {"endTime", 500},
                                                               {"title", translate("lNGodsHelpEndTitle")}}));
        }
    }
    // wornOff is not cleared between rows, so this also proves that no row but type 9's reached
    // the crystal response.
    EXPECT_THAT(wornOff, ElementsAre(json{{"slotId", "2"}}));
}

TEST_F(ItemAnswersTest, ATimedBonusStartedAgainWhileItRunsEndsTheRunningOneFirst) {
    bonusItem(3, {{"endTime", 600}});
    user()["bonusesItems"] = {{"b", {{"count", 2}}}};
    user()["bonusesInProgress"] = {{"b", {{"giveBonusObjectId", "b"}, {"endTime", 100}}}};
    // Old and new bonus share the key "b", so the order matters: ending the old one after storing
    // the new would delete the fresh record. The toasts and header calls must therefore show the
    // end first, and endTime goes from 100 to 600.
    handle("useItem", use("bonusesItems", "b",
                          {{"removeBonusItemId", "b"}, {"bonusInProgress", {{"giveBonusObjectId", "b"}, {"endTime", 600}}}}));
    ASSERT_EQ(shop.toasts->shown.size(), 2u);
    EXPECT_EQ(shop.toasts->shown[0]["title"], "endBonusrogress");
    EXPECT_EQ(shop.toasts->shown[1]["title"], "usedItemTitle");
    EXPECT_EQ(shop.header->calls, (std::vector<std::string>{"bonuses -1", "bonuses 1"})) << "the counter ends where it was";
    ASSERT_EQ(shop.panel->created.size(), 1u);
    EXPECT_EQ(shop.panel->created[0]["id"], "b");
    EXPECT_EQ(shop.panel->created[0]["maxValue"], 600);
    EXPECT_EQ(user()["bonusesInProgress"]["b"]["endTime"], 600);
}

TEST_F(ItemAnswersTest, ARefusedNewNameAsksAndStillTellsTheProfileWithNothing) {
    bonusItem(14, {{"login", 1}});
    user()["login"] = "Old";
    // The result carries no login, which is how a refusal of the name looks here: the old name
    // stays and a question popup opens.
    handle("useItem", use("bonusesItems", "b"));
    EXPECT_THAT(shop.popups->shown, ElementsAre("information popupChangeAccountNotSuccessfulQuestion"));
    EXPECT_EQ(user()["login"], "Old");
}

TEST_F(ItemAnswersTest, ChestsFillEveryStoreBeforeTheirPopupWhichTheLastKindTitles) {
    // Material counts are totals too: the 1 held of id 7 becomes 4, and the unheld id 8 gets a new
    // record. "farm" is skipped again, and the numeric crystal id 31 becomes the key "31".
    // Materials, items and crystals are all present, and the crystals, coming last, give the popup
    // its title.
    handle("useItem", use("chests", "1",
                          {{"chestId", "1"},
                           {"material", json::array({{{"id", "7"}, {"count", 4}}, {{"id", "8"}, {"count", 1}}})},
                           {"items", json::array({{{"itemType", "accelerators"}, {"itemId", "1"}, {"item", {{"count", 9}}}},
                                                  {{"itemType", "farm"}, {"itemId", "1"}, {"item", {{"count", 1}}}}})},
                           {"crystals", json::array({{{"id", 31}, {"level", 1}}})}}));
    EXPECT_EQ(user()["clothesMaterials"]["7"]["count"], 4);
    EXPECT_EQ(user()["clothesMaterials"]["8"], (json{{"id", "8"}, {"count", 1}}));
    EXPECT_EQ(user()["accelerators"]["1"]["count"], 9);
    EXPECT_EQ(user()["crystals"]["31"]["level"], 1);
    EXPECT_THAT(shop.popups->shown, ElementsAre("openCrystalChest oc"));
    EXPECT_EQ(user()["resources"]["6"]["value"], 75);  // none was held
}

TEST_F(ItemAnswersTest, AMaterialChestWithAnEmptyItemListKeepsTheMaterialsTitle) {
    // An empty items array does not count as a kind of content, so the title stays with the
    // materials before it.
    handle("useItem", use("chests", "1",
                          {{"chestId", "1"}, {"material", json::array({{{"id", "7"}, {"count", 2}}})},
                           {"items", json::array()}}));
    EXPECT_EQ(user()["clothesMaterials"]["7"]["count"], 2);
    ASSERT_EQ(shop.popups->shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the entry open.
    EXPECT_EQ(shop.popups->shown[0].rfind("openMaterialChest", 0), 0u) << shop.popups->shown[0];
}

TEST_F(ItemAnswersTest, TheFreeChestsPrizeOpensOnePopupWithAllItsItems) {
    // The count comes in two shapes: directly on the entry for a material, inside item for the
    // others. The type "materials" lands in clothesMaterials.
    const json prize = {{"items", json::array({{{"itemType", "materials"}, {"itemId", "7"}, {"count", 3}},
                                               {{"itemType", "chests"}, {"itemId", "1"}, {"item", {{"count", 1}}}},
                                               {{"itemType", "accelerators"}, {"itemId", "1"}, {"item", {{"count", 4}}}}})}};
    // The function is called by name with a null context, so it has to manage without one.
    EXPECT_TRUE(callItemUseFunction("temporaryChestsUseFunction", prize, nullptr));
    EXPECT_THAT(shop.popups->shown, ElementsAre("getPrizeText tcp"));
    EXPECT_EQ(user()["clothesMaterials"]["7"]["count"], 3);
    EXPECT_EQ(user()["chests"]["1"]["count"], 1);
    EXPECT_EQ(user()["accelerators"]["1"]["count"], 4);
}

TEST_F(ItemAnswersTest, AnUnknownUseFunctionNameIsReportedAndReachesNothing) {
    const json before = user();
    // The context is a real one here, so the refusal can come only from the name. Even the name of
    // an item category's accelerators is not accepted, and each name adds one report, 4 in all.
    for (const char* name : {"acceleratorsUseFunction", "updateHeroExp", "remove", ""}) {
        SCOPED_TRACE(name);
        const AnswerContext answers(network->responses, *network);
        EXPECT_FALSE(callItemUseFunction(name, json::object(), &answers));
    }
    EXPECT_EQ(user(), before);
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
}  // namespace client::testing
