/*
 * Tests the statistics window of a player, opened directly, through its header button and through
 * a profile answer. The sample records in DATA and USER are small enough to work out each expected
 * number by hand. The own window follows USER while it is open; another player's window keeps the
 * record it was opened with. Tests that change a record let a frame pass before they read the
 * texts again. Controls are looked up on the stage by name, so a window has to be removed before
 * the next one is examined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenDoubles.h"
#include "StencilFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/hud/HeaderClass.h"
#include "client/popups/UserPowerMenuClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/KitConstants.h"

namespace client::testing {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every counter the window shows, each at `count`.
json counters(double count) {
    json all = json::object();
    // Of the resources, only wood, stone and food have a counter here, the same three that get a
    // row in the resource help block.
    for (const char* name : {"power", "killedUnitsCount", "loyalty", "help", "attackWin", "attackLose", "defenceWin",
                             "defenceLose", "warWin", "warLose", "warDefenceWin", "warDefenceLose", "woodMyHelp",
                             "stoneMyHelp", "foodMyHelp"})
        all[name] = {{"count", count}};
    return all;
}

// Holds one sample player and the game data that goes with it. Together they give army 32,
// buildings 30, quests 50 and researches 12; a change to either side shifts the numbers expected
// throughout the tests.
class UserPowerMenuTest : public StencilFixture {
protected:
    UserPowerMenuTest() {
        L = LoadingClass::create();
        services().install<Navigation>(navigation);
        // The powers of the levels reached are added up: level 2 gives 10 + 20 = 30 and level 3
        // gives 10 + 20 + 40 = 70.
        DATA["buildings"]["1"] = {{"ru_name", "Замок"},
                                  {"levels", {{"1", {{"power", 10}}}, {"2", {{"power", 20}}}, {"3", {{"power", 40}}}}}};
        // With the sample army, 10 ready units of kind 1 at power 2 and 4 of kind 5 at power 3
        // make 20 + 12 = 32.
        DATA["units"]["1"]["levels"]["1"]["power"] = 2;
        DATA["units"]["5"]["levels"]["1"]["power"] = 3;
        // Level 2 adds 5 + 7 = 12. The 100 of level 3 is there to stand out should one level too
        // many be counted.
        DATA["researches"]["1"]["1"] = {{"1", {{"power", 5}}}, {"2", {{"power", 7}}}, {"3", {{"power", 100}}}};
        // Only the trophies under "4" count as power. The 900 under "2" would show at once if they
        // were added too.
        DATA["empireQuests"]["quests"]["1"]["4"]["trophies"] = {{"4", {{"1", {{"count", 50}}}}},
                                                                {"2", {{"1", {{"count", 900}}}}}};
        // Belongs to the quest that is not done in the sample, so the 25 are missing from the sum
        // until a test marks it done.
        DATA["empireQuests"]["quests"]["1"]["5"]["trophies"]["4"]["1"]["count"] = 25;
        // Out of id order, to see the rows sorted; gold has no row.
        DATA["resources"]["4"] = {{"variable", "food"}, {"ru_name", "Еда"}};
        DATA["resources"]["6"] = {{"variable", "gold"}, {"ru_name", "Золото"}};
        DATA["resources"]["1"] = {{"variable", "wood"}, {"ru_name", "Дерево"}};
        DATA["resources"]["2"] = {{"variable", "stone"}, {"ru_name", "Камень"}};
        // Replaces all the fields, so nothing is left of an earlier record. The player's id is a
        // member of USER and keeps its 7.
        USER->fields = player();
    }
    ~UserPowerMenuTest() override { L.reset(); }

    // A player record: castle level 2, an army of ready units, training, wounded and allied ones and
    // traps, research "1" at level 2, one quest done and one not.
    static json player() {
        // Building 2 is at level 0 and has no game data, so it must add nothing. The units differ
        // in `enable`: 0 and 1 count, while -1, -2 and -3 do not. The power place is 12.4, to see
        // it rounded.
        return {{"login", "Король"},
                {"hero", {{"heroId", "2"}}},
                {"castle", {{"X", 13}, {"Y", 14}}},
                {"alliance", {{"inAllianceFlag", 0}}},
                {"farm",
                 {{"buildings", {{"1", {{"buildingId", "1"}, {"level", 2}}}, {"2", {{"buildingId", "2"}, {"level", 0}}}}},
                  {"units",
                   {{"1", {{"unitId", "1"}, {"count", 10}, {"enable", 0}}},
                    {"2", {{"unitId", "1"}, {"count", 5}, {"enable", -1}}},
                    {"3", {{"unitId", "1"}, {"count", 7}, {"enable", -2}}},
                    {"4", {{"unitId", "1"}, {"count", 9}, {"enable", -3}}},
                    {"5", {{"unitId", "5"}, {"count", 4}, {"enable", 1}}}}}}},
                {"researches", {{"1", {{"categoryId", "1"}, {"typeId", "1"}, {"level", 2}}}}},
                {"empireQuests",
                 {{"1",
                   {{"4", {{"questCategory", "1"}, {"questId", "4"}, {"done", 1}}},
                    {"5", {{"questCategory", "1"}, {"questId", "5"}, {"done", 0}}}}}}},
                {"ratings", {{"power", {{"place", 12.4}}}, {"help", {{"place", 3}}}}},
                {"counters", counters(7)}};
    }
    // Another player's profile, in an alliance.
    static json profile() {
        // Same numbers as the player's own, so only the id, the name and the alliance can make the
        // two windows differ.
        json p = player();
        p["userId"] = 8;
        p["login"] = "Соседка";
        p["alliance"] = {{"inAllianceFlag", 1}, {"tag", "ЛЕС"}, {"talants", 40}};
        return p;
    }
    std::string value(const std::string& name) {
        auto* text = named(name + "Value");
        return text ? text->text() : "<none>";
    }
    // The names come in the order of this list, whatever their places on the screen.
    std::vector<std::string> buttonsShown() {
        std::vector<std::string> shown;
        for (const char* name : {"allianceButton", "mailButton", "CoordinatsButton"})
            if (named<KitButton>(name)) shown.push_back(name);
        return shown;
    }
    // The row titles of a block, top to bottom.
    static std::vector<std::string> rowsOf(const engine::Group& block) {
        // Keeps y beside the text, because the order of a block's children need not be their order
        // on the screen.
        std::vector<std::pair<double, std::string>> rows;
        // Rows are told by their names: longer than the five letters of "Title", ending in it, and
        // not the block's own heading, which ends in "BlockTitle".
        for (const auto& child : block.children()) {
            auto* text = dynamic_cast<engine::Text*>(child.get());
            const std::string name = child->name;
            if (text && name.size() > 5 && name.ends_with("Title") && !name.ends_with("BlockTitle"))
                rows.emplace_back(text->y, text->text());
        }
        // Pairs sort by y first; two titles at the same height would fall back to the order of
        // their texts.
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> titles;
        for (const auto& row : rows) titles.push_back(row.second);
        return titles;
    }
    // Lets enough time pass for an open window to take over changes in the record it follows.
    void nextFrame() { advance(34); }
    // The shown control named `name`. A missing one throws, which fails the test that asked and no other.
    template <class T = engine::Text>
    T& control(const std::string& name) {
        if (T* found = named<T>(name)) return *found;
        throw std::runtime_error("no shown control named \"" + name + "\"");
    }
    // The object behind a handle; a gone one fails the asking test the same way.
    template <class Handle>
    static auto& live(const Handle& handle, const std::string& what) {
        // Tests the handle before following it, and names the thing looked for in the exception.
        // The result is a reference to the object itself, so it must not be used after the window
        // is removed.
        if (!handle) throw std::runtime_error("no " + what);
        return *handle.get();
    }

    std::shared_ptr<NavigationLog> navigation = std::make_shared<NavigationLog>();
};

// Changes the record under an open window and tells apart the values that follow it from those
// fixed when the window was built.
TEST_F(UserPowerMenuTest, TheOwnWindowFollowsThePlayerRecordWhileItIsOpen) {
    auto window = UserPowerMenuClass::create();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->interface);
    EXPECT_EQ(live(window->interface->group, "window group").parent(), &stage->root()) << "no layers: on the stage";
    EXPECT_EQ(value("castleLevel"), " 2" + translate("lv"));
    // The total power is the record's own counter, not the sum of the four parts, which would be
    // 124.
    EXPECT_EQ(value("power"), " 7");
    EXPECT_EQ(value("ratingspower"), " 12");
    // Ready units and traps count, units in training, wounded and allied ones do not.
    EXPECT_EQ(value("army"), " 32");
    EXPECT_EQ(value("buildings"), " 30");
    EXPECT_EQ(value("quests"), " 50");
    EXPECT_EQ(value("researches"), " 12");
    EXPECT_THAT(rowsOf(live(window->blocks.at("allianceHelpResource"), "resource help block")), ElementsAre("Дерево:", "Камень:", "Еда:"));

    // Each change moves one value: level 3 adds 40 to the buildings, quest 5 adds its 25, and five
    // units becoming ready add 5 * 2 to the army. 2000.5 is shown rounded up, as 2001.
    auto& record = USER->fields;
    record["farm"]["buildings"]["1"]["level"] = 3;
    record["empireQuests"]["1"]["5"]["done"] = 1;
    record["farm"]["units"]["2"]["enable"] = 0;
    record["counters"]["power"]["count"] = 2000.5;
    record["counters"]["attackWin"]["count"] = 4;
    // This counter and the wood one below change as well, so that the old 7 still on the screen
    // proves these texts are not refreshed.
    record["counters"]["killedUnitsCount"]["count"] = 99;
    record["counters"]["woodMyHelp"]["count"] = 99;
    record["ratings"]["power"]["place"] = 3;
    loop.noteChange();  // as an applied answer does
    nextFrame();
    EXPECT_EQ(value("buildings"), " 70");
    EXPECT_EQ(value("quests"), " 75");
    EXPECT_EQ(value("army"), " 42");
    EXPECT_EQ(value("power"), " 2001");
    EXPECT_EQ(value("attackWin"), " 4");
    EXPECT_EQ(value("ratingspower"), " 3");
    // Built once: the castle level, kills and the resource help.
    EXPECT_EQ(value("castleLevel"), " 2" + translate("lv"));
    EXPECT_EQ(value("kill"), " 7");
    EXPECT_EQ(value("wood"), " 7");
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(UserPowerMenuTest, AnotherPlayersWindowShowsTheProfileAsItCame) {
    json p = profile();
    auto window = UserPowerMenuClass::create(&p);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->ownPlayer);
    // The caller's record changes after the window was opened from it, and none of this may reach
    // the screen.
    p["counters"]["power"]["count"] = 5000;
    p["farm"]["buildings"]["1"]["level"] = 3;
    // The player's own record changes too, to catch a window that follows USER even though it
    // shows somebody else.
    USER->fields["counters"]["power"]["count"] = 6000;
    nextFrame();
    EXPECT_EQ(value("power"), " 7");
    EXPECT_EQ(value("buildings"), " 30");
    EXPECT_EQ(live(control<KitButton>("CoordinatsButton")._label, "coordinates label").text(), "X: 13, Y: 14");
    EXPECT_THAT(errors, IsEmpty());
}

// Goes through whose window it is and whether that player has an alliance. The tag in the title
// needs only the alliance; the talants and the alliance button need the player's own window as
// well; mail and coordinates belong to others.
TEST_F(UserPowerMenuTest, TitleTalantsAndButtonsFollowWhoseWindowItIsAndTheAlliance) {
    struct Case {
        const char* what;
        bool withProfile;
        json changes;  // merged into the shown record
        std::string title;
        bool talants;
        std::vector<std::string> buttons;
    };
    const std::string statistics = translate("statistics") + " ";
    const json inAlliance = {{"alliance", {{"inAllianceFlag", 1}, {"tag", "ST"}, {"talants", 40}}}};
    // A profile with the player's own id counts as the own window, even when the id arrives as the
    // text "7" and not as a number.
    const std::vector<Case> cases = {
        {"own, no alliance", false, json::object(), statistics + "Король", false, {}},
        {"own, in an alliance", false, inAlliance, statistics + "[ST]Король", true, {"allianceButton"}},
        {"own profile, id as text", true, {{"userId", "7"}, {"alliance", inAlliance["alliance"]}},
         statistics + "[ST]Король", true, {"allianceButton"}},
        {"other, in an alliance", true, {{"userId", 8}, {"alliance", inAlliance["alliance"]}},
         statistics + "[ST]Король", false, {"mailButton", "CoordinatsButton"}},
        {"other, no alliance", true, {{"userId", 8}}, statistics + "Король", false, {"mailButton", "CoordinatsButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json record = player();
        // A merge patch goes down into nested objects and leaves the keys it does not name, so a
        // case lists only its differences from the sample.
        record.merge_patch(c.changes);
        // The cases without a profile read USER, so it gets the same record as the one passed in
        // for the others.
        USER->fields = record;
        auto window = UserPowerMenuClass::create(c.withProfile ? &record : nullptr);
        ASSERT_TRUE(window);
        EXPECT_EQ(control("mainTitle").text(), c.title);
        EXPECT_EQ(named("talantsValue") != nullptr, c.talants);
        if (c.talants) {
            EXPECT_EQ(value("talants"), " 40");
        }
        EXPECT_EQ(buttonsShown(), c.buttons);
        EXPECT_GE(live(window->scroll, "list").contentBounds().yMin, live(window->avatarBg, "picture frame").contentBounds().yMax)
            << "the list starts below the picture";
        EXPECT_TRUE(window->scroll->showsScrollBar()) << "the list shows its scroll bar when it scrolls";
        // Two windows would share the same control names, and the next case could read the texts
        // of this one.
        window->remove();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(UserPowerMenuTest, ThePowerPartsCountOnlyWhatTheRulesCount) {
    struct Case {
        const char* what;
        json changes;
        double army, buildings, quests, researches;
    };
    // The order of the numbers is army, buildings, quests, researches. Building 1 at level 1e12
    // stops at the three levels known, 10 + 20 + 40 = 70, and must not loop on to the level given.
    // Two units of kind 5 in a plain list give 2 * 3 = 6. A quest done as the text "1" counts like
    // the number and brings 50 + 25 = 75.
    const std::vector<Case> cases = {
        {"the sample player", json::object(), 32, 30, 50, 12},
        {"no castle record, no units", {{"farm", {{"buildings", nullptr}, {"units", json::array()}}}}, 0, 0, 50, 12},
        {"a level beyond the game data counts the levels there are",
         {{"farm", {{"buildings", {{"1", {{"buildingId", 1}, {"level", 1e12}}}}}}}}, 32, 70, 50, 12},
        {"research at level 0, quest done as text",
         {{"researches", {{"1", {{"level", 0}}}}}, {"empireQuests", {{"1", {{"5", {{"done", "1"}}}}}}}}, 32, 30, 75, 0},
        {"units as a list", {{"farm", {{"units", json::array({{{"unitId", "5"}, {"count", 2}, {"enable", 0}}})}}}},
         6, 30, 50, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json record = player();
        // In a merge patch null deletes the key, so the case without a castle has no buildings
        // entry at all. An array replaces the whole object of units and is not merged with it.
        record.merge_patch(c.changes);
        // Set after the patch, so that each case opens as another player's window and reads the
        // record given here, not USER.
        record["userId"] = 8;
        auto window = UserPowerMenuClass::create(&record);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->getPowerBlockValues("army"), c.army);
        EXPECT_EQ(window->getPowerBlockValues("buildings"), c.buildings);
        EXPECT_EQ(window->getPowerBlockValues("quests"), c.quests);
        EXPECT_EQ(window->getPowerBlockValues("researches"), c.researches);
        // A name that is not one of the four parts gives 0 and does not throw.
        EXPECT_EQ(window->getPowerBlockValues("total"), 0);
        window->remove();
    }
}

// Opens a window for each of the four buttons, since each of them also takes its window away. The
// navigation double logs its calls as text, and the log is emptied between the parts.
TEST_F(UserPowerMenuTest, EachButtonLeadsOnAndRemovesTheWindow) {
    USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"tag", "ST"}, {"talants", 1}};
    auto own = UserPowerMenuClass::create();
    ASSERT_TRUE(tapNamed("allianceButton"));
    EXPECT_FALSE(own->isOpen());
    EXPECT_THAT(navigation->calls, ElementsAre("openMenu allianceMenu {}"));
    EXPECT_EQ(clicks, 1);

    json p = profile();
    navigation->calls.clear();
    auto other = UserPowerMenuClass::create(&p);
    ASSERT_TRUE(tapNamed("mailButton"));
    EXPECT_FALSE(other->isOpen());
    // The addressee is the userId of the profile shown, so the letter goes to that player.
    EXPECT_THAT(navigation->calls, ElementsAre("openUniqueMenu mailMenu {\"addresseeId\":8}"));

    navigation->calls.clear();
    other = UserPowerMenuClass::create(&p);
    ASSERT_TRUE(tapNamed("CoordinatsButton"));
    // The loading screen goes up at once, while the window and the navigation wait until 500 have
    // passed. Stepping 499 and then 1 pins down that limit from both sides.
    EXPECT_TRUE(L->flag);
    advance(499);
    EXPECT_TRUE(other->isOpen());
    EXPECT_THAT(navigation->calls, IsEmpty());
    advance(1);
    EXPECT_FALSE(other->isOpen());
    // The map is brought up before the menus are closed, and the log keeps that order.
    EXPECT_THAT(navigation->calls, ElementsAre("toMapFromCastle", "closeUniqueMenu", "closeMenu"));
    // The cell is the castle's X and Y from the profile. The map double records it apart from the
    // navigation calls.
    EXPECT_EQ(map->cells, (std::vector<std::pair<std::optional<double>, std::optional<double>>>{{13, 14}}));

    auto last = UserPowerMenuClass::create();
    ASSERT_TRUE(tapNamed("closeButton"));
    EXPECT_FALSE(last->isOpen());
    EXPECT_EQ(named("userPowerMenu"), nullptr);
    EXPECT_THAT(errors, IsEmpty());
}

// Breaks several parts of one profile at once. A part that fails reports an error and ends there,
// while the parts after it are still built.
TEST_F(UserPowerMenuTest, AProfileMissingPartsShowsTheRestAndStillCloses) {
    json p = profile();
    // The losses come after the wins in the combat block, so the row for "attackWin" is still made
    // and the one for "attackLose" is not.
    p["counters"].erase("attackLose");
    p["counters"].erase("loyalty");
    p.erase("ratings");
    // A text that is no hero id. No picture is made from it, and a plain rectangle takes its
    // place.
    p["hero"]["heroId"] = "../../secret";
    auto window = UserPowerMenuClass::create(&p);
    ASSERT_TRUE(window);
    EXPECT_EQ(value("attackWin"), " 7");
    EXPECT_EQ(named("attackLoseValue"), nullptr);
    EXPECT_EQ(named("loyaltyValue"), nullptr);
    EXPECT_EQ(value("wood"), " 7") << "the blocks after the broken one are there";
    // Without ratings the block is there but has no rows.
    EXPECT_THAT(rowsOf(live(window->blocks.at("ratings"), "ratings block")), IsEmpty());
    // Different heights show that a block that broke off does not leave the others stacked in the
    // same place.
    EXPECT_NE(live(window->blocks.at("allianceHelpResource"), "resource help block").y,
              live(window->blocks.at("combatStats"), "combat block").y);
    EXPECT_NE(dynamic_cast<engine::Rect*>(window->avatar.get()), nullptr) << "a grey box for the refused picture";
    EXPECT_NE(named<KitButton>("mailButton"), nullptr);
    // One entry for each part that failed, in the order in which they were built. The missing
    // ratings are not among them.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("PopupClass:picture"), HasSubstr("createHeader"),
                                    HasSubstr("createCombatStatsBlock")));
    ASSERT_TRUE(tapNamed("closeButton"));
    EXPECT_FALSE(window->isOpen());
}

TEST_F(UserPowerMenuTest, TheHeadersPowerButtonAsksForTheRatingsAndOpensTheOwnWindow) {
    auto header = HeaderClass::create();
    ASSERT_TRUE(header);
    ASSERT_TRUE(header->userPowerButton);
    ASSERT_FALSE(header->userPowerButton->children().empty());
    // The tap goes to the button's first child, which is why the line above makes sure there is
    // one.
    tapObject(header->userPowerButton->children().front());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["route"], "getUserRating");
    // The window is already open although no answer has come: the recording client keeps the
    // request and never answers it.
    auto* root = named<UserPowerMenuRootGroup>("userPowerMenu");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->window->ownPlayer);
    // The ratings answer replaces the places the record holds; the window shows them on its next frame.
    json answer = {{"power", {{"place", 2}}}, {"kills", {{"place", 9}}}};
    // Hands over the answer by calling the listener for that response directly, in place of the
    // network.
    network->responses.call("getUserRatingResponse", answer);
    nextFrame();
    EXPECT_EQ(value("ratingspower"), " 2");
    // The answer brings a kind of rating the open window had no row for, and it gets none.
    EXPECT_EQ(named("ratingskillsValue"), nullptr);
    header->remove();
    EXPECT_THAT(errors, IsEmpty());
}

// Unlike a window that is opened only once, a second answer for the same player adds a second
// window and leaves the first in place.
TEST_F(UserPowerMenuTest, EveryProfileAnswerOpensAWindowOfItsOwn) {
    json p = profile();
    network->responses.call("getUserProfileResponse", p);
    network->responses.call("getUserProfileResponse", p);
    int windows = 0;
    // Each comparison adds 1 or 0, so this counts the root groups of that name.
    for (const auto& object : stage->allObjects()) windows += object->name == "userPowerMenu";
    EXPECT_EQ(windows, 2);
    // A JSON text where an object is expected. It is reported as an error, and as the only one, so
    // the two good answers before it went through without any.
    json notARecord = "8";
    network->responses.call("getUserProfileResponse", notARecord);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("not a record")));
}

}  // namespace
}  // namespace client::testing
