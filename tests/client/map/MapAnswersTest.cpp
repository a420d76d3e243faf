/*
 * Feeds server answers about marches to the client through the fixture's call() and checks what
 * they leave behind: the player's record in user(), the armies and cells in view, and the doubles
 * that log toasts, sounds, progress rows and menu calls. A march normally enters by
 * createMarchResponse and is then moved on by checkMarchEndResponse, accelerateMarchResponse or
 * restartProgress, which name it by the same id. Other tests open the send window and the scouting
 * report directly and check the units chosen, the lines shown and the requests sent. Game settings
 * are written into DATA before a window or an answer reads them. Where one test runs several
 * cases, the logs and records they share are cleared, counted from a remembered value, or kept
 * apart by new march ids.
 */
#include <algorithm>

#include "MapFixture.h"
#include "client/map/InstallMap.h"
#include "client/map/MarchClass.h"
#include "client/ports/TownTopics.h"
#include "client/ports/TroopsTopics.h"
#include "client/uikit/ScrollView.h"
#include "client/map/MarchScoutingFullWindowPopupClass.h"
#include "client/player/GameIds.h"
#include "client/ports/Town.h"
#include "client/ports/Tutorial.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/RootClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::testing {
namespace {

// Holds the base records the tests build on. A test takes one of them, overrides a few fields with
// update() or by key, and sends the result, so a change to a default here reaches many tests at
// once.
class MapAnswersTest : public MapFixture {
protected:
    // An own gathering march from the castle to the field at 1003, 1004.
    json ownMarch(const std::string& id = "77") {
        // The numbers belong together: user 57 sends, startTime 0 and arrivalTime 40 match the
        // remainingTime of 40, and sendUnits is keyed by unit id, so "1" with count 5 takes five
        // units from the ready record whose unitId is 1. The resource place's level 2 shows up
        // later as "(2)" in the field's name.
        return {{"marchId", id}, {"marchType", 2}, {"targetType", 2}, {"userId", 57}, {"userName", "Me"},
                {"oponentId", 0}, {"userCellId", world::cellId(1000, 1000)}, {"targetCellId", world::cellId(1003, 1004)},
                {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 2}, {"startTime", 0}, {"arrivalTime", 40},
                {"remainingTime", 40}, {"sendUnits", {{"1", {{"count", 5}}}}}};
    }
    // Free slots, not marches out: the tests see 2 before a march leaves, 1 while it is held and 2
    // again once it is over.
    double marchSlots() { return engine::records::number(user()["queuesRange"]["marchesQueue"]); }
    // A hostile attack on the player's castle, stored.
    json attackOnMe(const std::string& id) {
        // Only builds the record; a test has to send it with createMarchResponse, or write it into
        // user()["marches"], before the player holds it. The name "Me" and both cells stay as in
        // ownMarch, so a test that checks the sender's name or cell has to override them.
        json attack = ownMarch(id);
        attack["userId"] = 8;
        attack["oponentId"] = 57;
        attack["marchType"] = 1;
        attack["targetType"] = 1;
        return attack;
    }
};

// The open hospital, as the march answers reach it.
struct HospitalScreen : ScreenClass, WoundedUnitsTopic {
    // Goes up once per call, so a test can tell one refresh from two and also prove that an answer
    // caused none.
    int updates = 0;
    void updateWoundedUnitsCount() override { ++updates; }
};

// The tutorial with its own map, recording what reaches that map.
struct TutorialWithMap : RecordingTutorial {
    // Holds the calls in the order they came. A start is kept as "create " and the id, a change as
    // "change " and its whole JSON, so a reader gets the JSON back by cutting the first seven
    // characters.
    std::vector<std::string> mapCalls;
    void mapCreateMarchResponse(const json& march) override { mapCalls.push_back("create " + idText(march["marchId"])); }
    void mapCheckMarchEndResponse(const json& change) override { mapCalls.push_back("change " + change.dump()); }
    // Takes the id as text or as a number: "9" and 9 both give 9, without the quotes dump() would
    // put around a text.
    static std::string idText(const json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }
};

// The colour is picked by the sender's side: the same three-part drawing takes the "mine" pictures
// for a march of user 57 and the "enemy" picture for one sent by user 8 against him.
TEST_F(MapAnswersTest, TheOwnMarchIsDrawnInItsOwnColourAndAnAttackInTheEnemys) {
    USER->userId = 57;
    openMap();
    call("createMarchResponse", json::array({ownMarch("77")}));
    call("createMarchResponse", json::array({attackOnMe("78")}));
    // Stops the test if either army is absent, because the lines below look it up by key and
    // follow its picture handles, which an entry that was never drawn would not have.
    ASSERT_TRUE(view->marches.count("77") && view->marches.count("78"));
    EXPECT_EQ(view->marches["77"].middle->source().path, "images/map/mine.png");
    EXPECT_EQ(view->marches["77"].startCap->source().path, "images/map/mineEdge1.png");
    EXPECT_EQ(view->marches["78"].middle->source().path, "images/map/enemy.png");
}

// What the start of a march tells the player, by his side and the march's kind: the alarm only for an
// attack, a war or a scouting coming at him, a reminder of the arrival for an attack, a gathering or a
// camp attack on its way out, and a toast for what comes at him or a war he joins.
TEST_F(MapAnswersTest, AMarchsStartWarnsRemindsAndToastsByTheSideAndTheKind) {
    USER->userId = 57;
    // One row is one start of a march with the side effects expected from it. The icon is compared
    // only when a toast is expected, so rows without one leave it at 0.
    struct Case {
        const char* name;
        int marchType, targetType;
        int userId, oponentId;
        bool returning;
        int alarms, reminders;
        const char* toastTitle;  // "" for none
        int icon = 0;
    };
    // The rows differ by one thing at a time where they can. The attack on the player and the same
    // attack going home share all but the returning flag: the toast stays, while the alarm and the
    // reminder drop from 1 to 0. The war and the scouting against him raise the alarm but set no
    // reminder.
    const std::vector<Case> cases = {
        {"own attack", 1, 1, 57, 8, false, 0, 1, ""},
        {"own gathering", 2, 2, 57, 0, false, 0, 1, ""},
        {"own camp attack", 7, 3, 57, 0, false, 0, 1, ""},
        {"own war", 5, 5, 57, 8, false, 0, 0, "startMyWar", 8},
        {"an attack on me", 1, 1, 8, 57, false, 1, 1, "foreignMarchStart", 5},
        {"an attack on me going home", 1, 1, 8, 57, true, 0, 0, "foreignMarchStart", 5},
        {"a war on me", 5, 5, 8, 57, false, 1, 0, "foreignMarchStart", 5},
        {"a scouting of me", 6, 6, 8, 57, false, 1, 0, "scoutingMarchStart", 7},
        {"resources for me", 3, 3, 8, 57, false, 0, 0, "helpResourcesMarchStart", 9},
        {"units for me", 4, 4, 8, 57, false, 0, 0, "helpUnitsMarchStart", 10},
    };
    // Counted up before use, so the cases run as marches 101, 102 and so on. A repeated id would
    // be taken as a change of the march already held and would bring no start toast.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three logs live as long as the test, so they are emptied here to make the counts
        // below belong to this case alone.
        doubles.sound->alarms = 0;
        doubles.notifications->added.clear();
        doubles.toasts->shown.clear();
        json march = ownMarch(std::to_string(++id));
        // update() replaces the keys it names and keeps the rest of the base march. The sender is
        // called Rok and the target Me in each case, even where the player himself is the sender,
        // which is why his own war reads "Rok -> Me" below.
        march.update({{"marchType", c.marchType}, {"targetType", c.targetType}, {"userId", c.userId},
                      {"oponentId", c.oponentId}, {"userName", "Rok"}, {"oponentName", "Me"}});
        // Going out is told by the flag being absent, not by a 0, so the key is added only for the
        // march on its way home.
        if (c.returning) march["retrieveMarchFlag"] = 1;
        call("createMarchResponse", json::array({march}));
        EXPECT_EQ(doubles.sound->alarms, c.alarms);
        EXPECT_EQ(doubles.notifications->added.size(), static_cast<size_t>(c.reminders));
        // The first entry may be read only when one is expected, as the log is empty otherwise.
        // Its end time is the 40 of the base march's arrival.
        if (c.reminders) {
            EXPECT_EQ(doubles.notifications->added[0]["endTime"], 40);
        }
        if (std::string(c.toastTitle).empty()) {
            // The text after << is built only when the check fails, so front() is not called on an
            // empty log. The checks on errors.front() further down rest on the same behaviour of
            // the macro.
            EXPECT_TRUE(doubles.toasts->shown.empty()) << doubles.toasts->shown.front().dump();
        } else {
            ASSERT_EQ(doubles.toasts->shown.size(), 1u);
            EXPECT_EQ(doubles.toasts->shown[0]["title"], translate(c.toastTitle));
            EXPECT_EQ(doubles.toasts->shown[0]["icon"], "images/notifications/icons/" + std::to_string(c.icon) + ".png");
            // His own war names both sides, while something coming at him names only the sender:
            // "Rok -> Me" against plain "Rok".
            EXPECT_EQ(doubles.toasts->shown[0]["desc"], c.userId == 57 ? "Rok -> Me" : "Rok");
        }
    }
}

// A scouting costs its silver when it leaves, by the level of the research that allows it; a march
// that ends a timed bonus (an attack leaving the dome) stops that bonus.
TEST_F(MapAnswersTest, AScoutingPaysItsSilverAndAMarchEndsTheBonusItNames) {
    USER->userId = 57;
    // The player's level here and the level key in the next line have to agree, as the price is
    // found under the level he has reached. With level 2 the price is 150, so 1000 falls to 850.
    user()["researches"]["1"] = {{"typeId", "1"}, {"categoryId", "1"}, {"level", 2}};
    DATA["researches"]["1"]["1"]["2"]["needResourcesToUse"]["5"] = 150;
    user()["resources"]["5"] = {{"value", 1000}, {"maxValue", 5000}};
    json scout = ownMarch("60");
    scout.update({{"marchType", 6}, {"targetType", 6}, {"oponentId", 8}});
    call("createMarchResponse", json::array({scout}));
    EXPECT_EQ(engine::records::number(user()["resources"]["5"]["value"]), 850);

    // The bonus is keyed by the text "4" while the march names it with the number 4, so the
    // handler has to match the two forms.
    user()["bonusesInProgress"]["4"] = {{"endTime", 99}};
    json attack = ownMarch("61");
    attack.update({{"marchType", 1}, {"targetType", 1}, {"oponentId", 8}, {"removeBonusItemId", 4}});
    call("createMarchResponse", json::array({attack}));
    EXPECT_FALSE(user()["bonusesInProgress"].contains("4"));
    // The order to drop the bonus is used up at the start. It must not stay on the held march,
    // where a later reader could act on it again.
    EXPECT_FALSE(user()["marches"]["61"].contains("removeBonusItemId"));
}

// A march that opened a new place in a war block used up one slot item; other marches use none.
TEST_F(MapAnswersTest, AMarchThatOpensAPlaceInAWarBlockUsesUpTheSlotItem) {
    USER->userId = 57;
    std::vector<json> used;
    // The listener keeps a reference to the local vector, so answers named "useItem" may come in
    // only while this test body is running.
    network->responses.add("useItem", [&](json& p) { used.push_back(p); });
    json join = ownMarch("40");
    join.update({{"marchType", 4}, {"targetType", 4}, {"oponentId", 8}, {"warId", 12}, {"openSlotFlag", 1}});
    call("createMarchResponse", json::array({join}));
    // The same kind of march to the same war, but without openSlotFlag. The size of 1 checked
    // after both starts proves that the flag, and not the war or the march type, uses up the item.
    json plain = ownMarch("41");
    plain.update({{"marchType", 4}, {"targetType", 4}, {"oponentId", 8}, {"warId", 12}});
    call("createMarchResponse", json::array({plain}));
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0], (json{{"itemData", {{"itemId", "13"}, {"itemType", "bonusesItems"}}},
                             {"result", {{"itemId", "13"}, {"warId", 12}}}}));
}

// Help sent from the town (resources or units to an ally) shows it leave: the open menu closes and
// the map opens; other marches leave the player where he is.
TEST_F(MapAnswersTest, HelpSentFromTheTownJumpsToTheMap) {
    USER->userId = 57;
    // Set for the length of the loop and reset after it, so the menu manager does not stay behind
    // once the cases are done.
    bottomMenuManager = std::make_shared<RootClass>();
    for (int targetType : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(targetType);
        doubles.navigation->calls.clear();
        // Ids 201 to 207 keep the cases apart: with one shared id the later starts would count as
        // changes of the first march.
        json march = ownMarch(std::to_string(200 + targetType));
        march.update({{"marchType", targetType == 7 ? 7 : targetType}, {"targetType", targetType}, {"oponentId", 8}});
        call("createMarchResponse", json::array({march}));
        const bool jumps = targetType == 3 || targetType == 4;
        // Counting, rather than searching, also catches a jump made twice for one answer. The
        // other calls in the log are ignored.
        EXPECT_EQ(std::count(doubles.navigation->calls.begin(), doubles.navigation->calls.end(), "toMapFromCastle"), jumps ? 1 : 0);
        EXPECT_EQ(std::count(doubles.navigation->calls.begin(), doubles.navigation->calls.end(), "closeMenu"), jumps ? 1 : 0);
    }
    bottomMenuManager.reset();
}

// Walks one army through both legs by moving the clock by hand. The outward leg takes the 40
// seconds of the base march, the way home the 20 seconds of the change.
TEST_F(MapAnswersTest, AnArmyTurnedHomeWalksBackToTheCastleInTheTimeLeft) {
    USER->userId = 57;
    openMap();
    json attack = ownMarch("77");
    attack.update({{"marchType", 1}, {"targetType", 1}, {"oponentId", 8}});
    call("createMarchResponse", json::array({attack}));
    ASSERT_TRUE(view->marches.count("77"));
    // A reference into the map's entry, not a copy, so the later checks see the turn and the new
    // positions. It stays good only while march 77 is on the map, and nothing here ends that
    // march.
    const auto& army = view->marches["77"].army;
    ASSERT_TRUE(army.sprite);
    // 80 steps of 500 ms make 40 s, the whole outward leg. Small steps let the movement run as it
    // would frame by frame instead of in one jump.
    for (int i = 0; i < 80; ++i) loop.advance(clock, 500);
    EXPECT_NEAR(army.sprite->x, army.endX, 2) << "at the target when the leg is over";
    call("checkMarchEndResponse", {{"marchId", "77"}, {"retrieveMarchFlag", 1}, {"remainingTime", 20}, {"marchType", 1}});
    EXPECT_TRUE(army.retrieveMarchFlag);
    // 20 steps are 10 s of the 20 s home leg, so the army must have clearly left the target; the
    // sum of both distances is used so that a move along either axis counts.
    for (int i = 0; i < 20; ++i) loop.advance(clock, 500);
    EXPECT_GT(std::abs(army.sprite->x - army.endX) + std::abs(army.sprite->y - army.endY), 5) << "half way home";
    // 21 steps, 10.5 s, bring the home leg to 20.5 s, just past its end. The army must then stand
    // at the point where it began and not walk beyond it.
    for (int i = 0; i < 21; ++i) loop.advance(clock, 500);
    EXPECT_NEAR(army.sprite->x, army.beginX, 2);
    EXPECT_NEAR(army.sprite->y, army.beginY, 2);
}

// Follows one gathering march through its whole life and checks the record, the progress row and
// the drawn army after each answer. The order of the answers is the order of the game: out,
// gathering, home, over.
TEST_F(MapAnswersTest, AnOwnMarchTakesASlotGoesOutGathersComesHomeAndGivesItBack) {
    // Unit 1 has exactly the five that the base march sends, so its record runs empty. Unit 2 is
    // not sent and only keeps the town from being without units.
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 5}, {"enable", 0}, {"level", 1}}},
                               {"12", {{"unitId", 2}, {"count", 9}, {"enable", 0}, {"level", 1}}}};
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    EXPECT_TRUE(user()["marches"].contains("77"));
    EXPECT_EQ(marchSlots(), 1);
    EXPECT_FALSE(user()["farm"]["units"].contains("11"));  // all five sent: the record goes
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "3");
    // The row runs over the march's 40 seconds. It is found again later by its type "3" and the
    // march id.
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 40);
    ASSERT_TRUE(view->marches.count("77"));
    // The army is visible on its way out; the alpha of its group is what the later steps switch
    // between 1 and 0.
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 1);

    // Case B: gathering starts; the row restarts for the gathering time and the army hides.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"marchGatherResourceFlag", 1}, {"startTime", 40},
                                   {"arrivalTime", 140}, {"remainingTime", 100}, {"marchType", 2}});
    // Times 40 to 140 give a gathering of 100 seconds, so the newest row carries 100 and no longer
    // the 40 of the way out.
    EXPECT_EQ(doubles.panel->created.back()["maxValue"], 100);
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 0);
    // Case A: home with the loot.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"retrieveMarchFlag", 1}, {"marchGatherResourceFlag", 0}, {"startTime", 140},
                                   {"arrivalTime", 180}, {"remainingTime", 40}, {"marchType", 2}});
    // get<bool>() throws on a JSON number, so this also checks that the flag, sent as 1, is held
    // as a real boolean.
    EXPECT_TRUE(user()["marches"]["77"]["retrieveMarchFlag"].get<bool>());
    // A flag sent as 0 takes the key off the record instead of being stored as 0. Code that only
    // asks whether the key is there would otherwise still see a gathering army.
    EXPECT_FALSE(user()["marches"]["77"].contains("marchGatherResourceFlag"));
    EXPECT_FLOAT_EQ(view->marches["77"].marchGroup->alpha, 1);
    EXPECT_TRUE(view->marches["77"].army.retrieveMarchFlag);
    EXPECT_EQ(doubles.panel->created.back()["mainDesc"], translate("progressTypeMainDesc3Retrieve"));
    // Case C: over; the record, the row and the army go and the slot comes back.
    call("checkMarchEndResponse", {{"marchId", "77"}, {"removeMarchFlag", 1}, {"marchType", 2}});
    EXPECT_FALSE(user()["marches"].contains("77"));
    ASSERT_EQ(doubles.panel->removed.size(), 1u);
    // One row is removed, named by the same type and id it was made under. The earlier restarts
    // must not have logged removals of their own, as the size is checked to be 1.
    EXPECT_EQ(doubles.panel->removed[0], (std::pair<std::string, std::string>{"3", "77"}));
    EXPECT_EQ(marchSlots(), 2);
    EXPECT_FALSE(view->marches.count("77"));
}

// Two cases that must not cost the player a slot: the same start received twice, and a march in
// which he is neither sender nor target.
TEST_F(MapAnswersTest, AMarchAlreadyHeldIsAChangeAndOtherPlayersMarchesOnlyShowOnTheMap) {
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    // The repeated start carries no flag that would move the march on, so it changes nothing: one
    // slot is taken, not two, and no second row is made.
    call("createMarchResponse", json::array({ownMarch()}));  // the same march again
    EXPECT_EQ(marchSlots(), 1);
    EXPECT_EQ(doubles.panel->created.size(), 1u);
    json stranger = ownMarch("88");
    stranger["userId"] = 5;
    stranger["marchType"] = 1;
    // The answer is an object keyed by march id here and an array elsewhere; the handler has to
    // take both shapes.
    call("createMarchResponse", {{"88", stranger}});
    EXPECT_FALSE(user()["marches"].contains("88"));
    EXPECT_EQ(marchSlots(), 1);
    ASSERT_TRUE(view->marches.count("88"));
    // The army must be on the map although the player's record does not hold it. The map's marches
    // and user()["marches"] are therefore two separate sets.
    EXPECT_FLOAT_EQ(view->marches["88"].middle->alpha, 0);  // a stranger's hostile march shows only its caps
    EXPECT_TRUE(doubles.toasts->shown.empty());
}

// A "createMarch" answer for a march already held is that march's change: it turns home, starts
// gathering or ends as the change says, and takes no second slot, row or toast.
TEST_F(MapAnswersTest, AStartOfAMarchAlreadyHeldMovesItOnAsAChange) {
    USER->userId = 57;
    // The change is laid over the base march, so fields it leaves out keep their values from
    // ownMarch. That matters for the row's length, checked further down.
    struct Case {
        const char* name;
        json change;
        bool held;
        const char* flag;  // set on the held record afterwards, "" for none
        double slots;
    };
    const std::vector<Case> cases = {
        {"turned home", {{"retrieveMarchFlag", 1}, {"remainingTime", 20}}, true, "retrieveMarchFlag", 1},
        {"gathering", {{"marchGatherResourceFlag", 1}, {"startTime", 40}, {"arrivalTime", 140}, {"remainingTime", 100}},
         true, "marchGatherResourceFlag", 1},
        {"over", {{"removeMarchFlag", 1}}, false, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // March 77 is used in each case, so the slots go back to 2 and the held marches are
        // emptied. Without that, the first start of the next case would already be a change.
        user()["queuesRange"]["marchesQueue"] = 2;
        user()["marches"] = json::object();
        call("createMarchResponse", json::array({ownMarch("77")}));
        ASSERT_EQ(marchSlots(), 1);
        // Drops the row made by the first start, so that what is counted below comes from the
        // second answer only.
        doubles.panel->created.clear();
        doubles.panel->removed.clear();
        json again = ownMarch("77");
        again.update(c.change);
        call("createMarchResponse", json::array({again}));
        EXPECT_EQ(user()["marches"].contains("77"), c.held);
        // Tests for an empty text by its first character; the finished march has no record left on
        // which a flag could be looked up.
        if (*c.flag) {
            EXPECT_TRUE(engine::records::isSet(user()["marches"]["77"][c.flag]));
        }
        EXPECT_EQ(marchSlots(), c.slots);
        if (c.held) {
            ASSERT_EQ(doubles.panel->created.size(), 1u);
            // The row's length is the whole leg and not the time left. The march turned home has
            // 20 seconds remaining but keeps the base times 0 to 40, which gives 40; the gathering
            // brings 40 to 140, which gives 100.
            EXPECT_EQ(doubles.panel->created[0]["maxValue"], c.change.contains("arrivalTime") ? 100 : 40);
            // The first letter of the flag tells the two held cases apart: 'r' for the turn home,
            // 'm' for gathering.
            EXPECT_EQ(doubles.panel->created[0]["mainDesc"],
                      translate(*c.flag == 'r' ? "progressTypeMainDesc3Retrieve" : "progressTypeMainDesc3.2"));
        } else {
            EXPECT_TRUE(doubles.panel->created.empty());
            // The finished march takes its row away and makes no new one, and its slot comes back,
            // which is why this case expects 2 slots above.
            EXPECT_EQ(doubles.panel->removed, (std::vector<std::pair<std::string, std::string>>{{"3", "77"}}));
        }
    }
}

// What a march's turn home (case A), gathering (B) or end (C) tells the player, by his side and the
// march's kind: the result with who won, a help's or a scouting's arrival, the return and the end.
TEST_F(MapAnswersTest, AMarchsResultToastsNameTheSidesTheWinnerAndTheKind) {
    USER->userId = 57;
    // "Won" and "lost" are meant from the player's side. An attack on him that its sender wins
    // ends in the lost text, and a war he helps to defend ends in the won text when the defender
    // is the winner.
    const std::string won = ". " + translate("reportsResult1"), lost = ". " + translate("reportsResult0");
    const std::string npc = gameName(DATA["mapNpc"]["1"]);
    // The "(2)" is the resourcePlaceLevel that ownMarch gives, so changing that default breaks the
    // gathering case.
    const std::string field = gameName(DATA["mapBuildingsResources"]["1"]) + "(2)";
    const json home = {{"retrieveMarchFlag", 1}, {"remainingTime", 20}};
    const json gathering = {{"marchGatherResourceFlag", 1}, {"remainingTime", 100}};
    // The extra flag makes an end tell the battle's result. An end without it, as in the next
    // constant, brings only the plain "march over" toast.
    const json shownEnd = {{"removeMarchFlag", 1}, {"checkMarchResultFlag", 1}};
    const json end = {{"removeMarchFlag", 1}};
    // The march part is merged over ownMarch, so a row lists only what differs from an own
    // gathering march. The list of toasts may be empty, which demands silence.
    struct Case {
        const char* name;
        json march;   // over an own gathering march from "Me" (57)
        json change;
        std::vector<std::string> toasts;  // "title|desc|icon"
    };
    // The toast of the army's return has no description, hence the two bars in a row. In the table
    // it follows the result for an own attack, a resource help and a war he attacks in, and stands
    // alone for a march turned back; the camp attack, the scouting and the units help go home
    // without it.
    const std::string ret = translate("myMarchReturn") + "||6";
    // Some pairs show when a result is told. A scouting tells it on the turn home and is silent at
    // the end; a units help does the reverse. The player's part in a war is found by his id among
    // the keys of army or oponentArmy, as neither userId nor oponentId is his there. Without a
    // name or a known camp the text is the canceled report whose number ends in the march type,
    // 3.1 or 3.7.
    const std::vector<Case> cases = {
        {"own attack won", {{"marchType", 1}, {"oponentId", 8}, {"oponentName", "Rok"}, {"winner", 57}}, home,
         {translate("myMarchResult") + "|Me -> Rok" + won + "|5", ret}},
        {"own attack on a castle without its owner's name", {{"marchType", 1}, {"oponentId", 8}}, home,
         {translate("myMarchResult") + "|" + translate("canceledReport3.1") + "|5", ret}},
        {"own camp attack lost", {{"marchType", 7}, {"npcId", 1}, {"winner", 0}}, shownEnd,
         {translate("myMarchResult") + "|Me -> " + npc + lost + "|5"}},
        {"own attack on an unknown camp", {{"marchType", 7}, {"npcId", 99}}, home,
         {translate("myMarchResult") + "|" + translate("canceledReport3.7") + "|5"}},
        {"own scouting home", {{"marchType", 6}, {"oponentId", 8}, {"oponentName", "Rok"}}, home,
         {translate("scoutingMarchUserResult") + "|Rok|7"}},
        {"own scouting over", {{"marchType", 6}, {"oponentId", 8}, {"oponentName", "Rok"}}, shownEnd, {}},
        {"own units help home", {{"marchType", 4}, {"oponentId", 8}, {"oponentName", "Rok"}}, home, {}},
        {"own units help over", {{"marchType", 4}, {"oponentId", 8}, {"oponentName", "Rok"}}, shownEnd,
         {translate("helpUnitsMarchResult") + "|Me -> Rok|10"}},
        {"own resource help home", {{"marchType", 3}, {"oponentId", 8}, {"oponentName", "Rok"}}, home,
         {translate("helpResourcesMarchResult") + "|Me -> Rok|9", ret}},
        {"own gathering starts", {{"marchType", 2}}, gathering, {translate("myResourceMarchGathering") + "|" + field + "|5"}},
        {"own march turned back", {{"marchType", 1}, {"oponentId", 8}, {"returnMarchFlag", 1}}, home, {ret}},
        {"own march over", {{"marchType", 1}, {"oponentId", 8}}, end, {translate("myMarchEnd") + "||6"}},
        {"an attack on me won by him", {{"marchType", 1}, {"userId", 8}, {"userName", "Rok"}, {"oponentId", 57},
                                         {"oponentName", "Me"}, {"winner", 8}}, home,
         {translate("foreignMarchResult") + "|Rok -> Me" + lost + "|5"}},
        {"a scouting of me", {{"marchType", 6}, {"userId", 8}, {"userName", "Rok"}, {"oponentId", 57}}, home,
         {translate("scoutingMarchOponentResult") + "|Rok|7"}},
        {"a war I attack in, won", {{"marchType", 5}, {"userId", 8}, {"userName", "Rok"}, {"oponentId", 9},
                                    {"oponentName", "Ivo"}, {"army", {{"57", {{"1", 3}}}}}, {"winner", 8}}, home,
         {translate("resultMyWar") + "|Rok -> Ivo" + won + "|8", ret}},
        {"a war I defend in, held", {{"marchType", 5}, {"userId", 8}, {"userName", "Rok"}, {"oponentId", 9},
                                     {"oponentName", "Ivo"}, {"oponentArmy", {{"57", {{"1", 3}}}}}, {"winner", 9}}, shownEnd,
         {translate("resultAllyForeignWar") + "|Rok -> Ivo" + won + "|8"}},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json march = ownMarch(std::to_string(++id));
        march.erase("sendUnits");
        march.update(c.march);
        call("createMarchResponse", json::array({march}));
        // The start has toasts of its own, and they are dropped here so that only the change's
        // remain.
        doubles.toasts->shown.clear();
        json change = c.change;
        change["marchId"] = std::to_string(id);
        call("checkMarchEndResponse", change);
        std::vector<std::string> shown;
        // Flattens each toast to one text, so a failed comparison prints readable lines. An icon
        // path such as images/notifications/icons/5.png loses its folder here and its last four
        // characters in the next loop, which leaves 5.
        for (const json& toast : doubles.toasts->shown)
            shown.push_back(toast.value("title", "") + "|" + toast.value("desc", "") + "|" +
                            toast.value("icon", "").substr(std::string("images/notifications/icons/").size()));
        for (auto& toast : shown) toast = toast.substr(0, toast.size() - 4);  // without ".png"
        EXPECT_EQ(shown, c.toasts);
    }
}

// A king taken at the end of a battle waits in his cell: status 0, no execution counting down until
// the captor orders one, on both sides.
TEST_F(MapAnswersTest, AKingCapturedByAMarchWaitsWithoutAnExecution) {
    USER->userId = 57;
    user()["prison"] = json::object();
    json attack = ownMarch("70");
    attack.update({{"marchType", 1}, {"targetType", 1}, {"oponentId", 8}, {"oponentName", "Rok"}});
    call("createMarchResponse", json::array({attack}));
    // Removes the row of the march's start. The log is not cleared again, so the check at the end
    // covers the rows from both captures.
    doubles.panel->created.clear();
    // heroCapturedFlag is more than a yes or no: its 4 comes back below as the captive's id,
    // turned into text. The winner has to be the player's side for the captive to be his.
    call("checkMarchEndResponse", {{"marchId", "70"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30},
                                   {"winner", "57"}, {"heroCapturedFlag", 4}});
    // The prison is keyed by the beaten player's id, 8, not by the captured king's id or by the
    // march.
    ASSERT_TRUE(user()["prison"].contains("8"));
    const json& captive = user()["prison"]["8"];
    EXPECT_EQ(captive["id"], "4");
    EXPECT_EQ(captive["captiveId"], "8");
    EXPECT_EQ(captive["name"], "Rok");
    // The time is taken from the 30 seconds of the army's way home, while the status of 0 keeps it
    // from counting as an execution under way.
    EXPECT_EQ(captive["executionTime"], 30);
    EXPECT_EQ(engine::records::number(captive["status"], -1), 0);
    EXPECT_EQ(engine::records::number(captive["reward"], -1), 0);

    json onMe = attackOnMe("71");
    // attackOnMe leaves the sender's name and cell as the player's own, so both are set here. The
    // cell 1010, 1020 must come back as the captor's coordinates, read out of the one packed cell
    // id.
    onMe.update({{"userName", "Rok"}, {"userCellId", world::cellId(1010, 1020)}});
    call("createMarchResponse", json::array({onMe}));
    call("checkMarchEndResponse", {{"marchId", "71"}, {"retrieveMarchFlag", 1}, {"remainingTime", 25},
                                   {"winner", "8"}, {"heroCapturedFlag", 1}});
    const json& hero = user()["hero"];
    EXPECT_EQ(hero["captorId"], "8");
    EXPECT_EQ(hero["captorName"], "Rok");
    EXPECT_EQ(hero["executionTime"], 25);
    EXPECT_EQ(hero["captorX"], 1010);
    EXPECT_EQ(hero["captorY"], 1020);
    EXPECT_EQ(engine::records::number(hero["status"], -1), 0);
    EXPECT_EQ(engine::records::number(hero["reward"], -1), 0);
    // The armies' own rows are allowed in the log, so each row is checked by its type instead of
    // asking for an empty log.
    for (const json& row : doubles.panel->created) EXPECT_NE(row["typeOfProgress"], ids::process::execution) << row.dump();
}

// The free slots must be 2 before and after: if the end gave one back without the start having
// taken one, the player would have 3 and could send more marches than he may.
TEST_F(MapAnswersTest, TheTutorialMarchGivesBackNoSlotItNeverTook) {
    json tutorial = ownMarch("9");
    // Type 9 on both fields is what marks the tutorial's march, here and in the later test with
    // the tutorial's own map.
    tutorial["marchType"] = 9;
    tutorial["targetType"] = 9;
    call("createMarchResponse", json::array({tutorial}));
    EXPECT_EQ(marchSlots(), 2);
    call("checkMarchEndResponse", {{"marchId", "9"}, {"removeMarchFlag", 1}});
    EXPECT_EQ(marchSlots(), 2);
    EXPECT_EQ(doubles.tutorial->phases, 1);  // its end goes to the tutorial's map, which moves on itself
}

// Covers a theft larger than the stock and one smaller than it in the same answer, so both the
// floor and the plain subtraction are checked.
TEST_F(MapAnswersTest, StolenResourcesNeverTakeTheTownBelowZero) {
    json attack = ownMarch("5");
    attack["userId"] = 8;
    attack["oponentId"] = 57;
    attack["marchType"] = 1;
    attack["targetType"] = 1;
    call("createMarchResponse", json::array({attack}));
    // Read before the theft, because the amount stolen is built from it: 500 more than the town
    // has, whatever stock the fixture gives.
    const double wood = engine::records::number(user()["resources"]["1"]["value"]);
    call("checkMarchEndResponse", {{"marchId", "5"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30},
                                   {"stoleResources", {{"1", {{"value", wood + 500}}}, {"2", {{"value", 10}}}}}});
    // The first resource stops at 0 instead of going to -500. The second loses its 10 as usual and
    // ends at 90.
    EXPECT_EQ(engine::records::number(user()["resources"]["1"]["value"]), 0);
    EXPECT_EQ(engine::records::number(user()["resources"]["2"]["value"]), 90);
}

// The answer is keyed by march id and carries only the new time left, so the target, the units and
// the rest of the held record have to survive it.
TEST_F(MapAnswersTest, AnAccelerationRetimesTheRecordTheRowAndTheArmy) {
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    call("accelerateMarchResponse", {{"77", {{"marchId", "77"}, {"userId", 57}, {"remainingTime", 4}}}});
    EXPECT_EQ(user()["marches"]["77"]["remainingTime"], 4);
    // 4.1 s is just past the new 4 s. With the old 40 s the army would still be near the start, so
    // standing at the end proves that the walk itself was retimed, not only the record.
    loop.advance(clock, 4100);
    const auto& army = view->marches["77"].army;
    EXPECT_NEAR(army.sprite->x, army.endX, 1e-6);
    EXPECT_NEAR(army.sprite->y, army.endY, 1e-6);
}

// The same result as a speed-up, but reached through the general restart of a progress row, sent
// while the army is already under way.
TEST_F(MapAnswersTest, AMarchTheServerRetimesWalksOnFromItsNewTime) {
    installMap();
    openMap();
    call("createMarchResponse", json::array({ownMarch()}));
    loop.advance(clock, 10000);
    const auto& army = view->marches["77"].army;
    // A copy of the number, unlike the army reference above it, so it keeps the old position while
    // the army moves on.
    const double before = army.sprite->x;
    // 30 s were left; the speed-up leaves 4.
    call("restartProgress", {{"typeOfProgress", 3}, {"params", {{"id", 77}, {"value", 4}}}});
    EXPECT_EQ(user()["marches"]["77"]["remainingTime"], 4);
    loop.advance(clock, 4100);
    // The army must move on from where it stood and also arrive. Being at the end alone would not
    // show that it had still been on its way before the restart.
    EXPECT_NE(army.sprite->x, before);
    EXPECT_NEAR(army.sprite->x, army.endX, 1e-6);
    EXPECT_NEAR(army.sprite->y, army.endY, 1e-6);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A castle's dome goes up and down as the server says, on a cell the map shows; a cell it never
// cached is left alone.
TEST_F(MapAnswersTest, ACastlesDomeFollowsTheServersChangeOfItsCell) {
    // The dome is read from the alpha of the cell's shield picture: 0 is down, 1 is up. The same
    // cell is switched both ways to show that the change is not one-way.
    installMap();
    openMap();
    const std::string area = world::areaId(1000, 1000);
    // Puts one cell into the area's record, which makes 1000.1000 a cell the map knows. Its
    // neighbour 1001.1000 is left out on purpose for the check below.
    call("updateAreaWithInfo",
         {{"areaId", area}, {"cells", {{"1000.1000", {{"objectType", 1}, {"objectName", "Me"}, {"objectLevel", 4}, {"userId", 57}}}}}});
    CellClass* cell = view->cellAt("1000.1000");
    ASSERT_TRUE(cell);
    EXPECT_FLOAT_EQ(cell->parts.cellObjectShield->alpha, 0);
    // One answer holds a known and an unknown cell of the same area. The unknown one must be
    // skipped without stopping the other and without gaining a record made of nothing but a shield
    // flag.
    call("updateCellObject", json::array({{{"areaId", area}, {"x", 1000}, {"y", 1000}, {"shieldFlag", 1}},
                                          {{"areaId", area}, {"x", 1001}, {"y", 1000}, {"shieldFlag", 1}}}));
    EXPECT_FLOAT_EQ(cell->parts.cellObjectShield->alpha, 1);
    EXPECT_FALSE(view->areasInfo[area].contains("1001.1000"));
    call("updateCellObject", json::array({{{"areaId", area}, {"x", 1000}, {"y", 1000}, {"shieldFlag", 0}}}));
    EXPECT_FLOAT_EQ(cell->parts.cellObjectShield->alpha, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// An answer about a town building has to reach the map: the cached cell and its caption both take
// the new level, since the map would otherwise show the old one until the area is sent again.
TEST_F(MapAnswersTest, TheCastlePictureOnTheMapFollowsItsUpgrade) {
    installMap();
    openMap();
    const std::string area = world::areaId(1000, 1000);
    call("updateAreaWithInfo",
         {{"areaId", area}, {"cells", {{"1000.1000", {{"objectType", 1}, {"objectName", "Me"}, {"objectLevel", 4}, {"userId", 57}}}}}});
    // The upgrade answer names the building by text ids while this record holds numbers. The
    // building with id 1 is the castle, as the check with building 3 below confirms.
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 4}, {"userBuildingId", 1}, {"inBuildFlag", true}};
    call("buildUpgradeBuildingResponse", {{"buildingId", "1"}, {"level", 5}, {"userBuildingId", "1"}});
    EXPECT_EQ(view->areasInfo[area]["1000.1000"]["objectLevel"], 5);
    // The caption is the owner's name with the level in brackets, so "Me" at level 5 reads
    // "Me(5)".
    EXPECT_EQ(view->cellAt("1000.1000")->objectName, "Me(5)");
    // Another building's level leaves the castle as it is.
    user()["farm"]["buildings"]["40"] = {{"buildingId", 3}, {"level", 1}, {"userBuildingId", 40}, {"inBuildFlag", true}};
    call("buildUpgradeBuildingResponse", {{"buildingId", "3"}, {"level", 2}, {"userBuildingId", "40"}});
    EXPECT_EQ(view->areasInfo[area]["1000.1000"]["objectLevel"], 5);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The player's castle placed anew moves the record; the map, while it is the view, draws the other
// castle into its area and goes to the player's new cell.
TEST_F(MapAnswersTest, ACastlePlacedAnewMovesTheRecordAndTheMapRedraws) {
    installMap();
    // The answer lists two castles, and the player's is the second. It has to be found by its
    // userId, which is text here and a number for the other one, and not by its place in the list.
    const json places = json::array(
        {{{"type", "a"}, {"x", 1201}, {"y", 1300}, {"areaId", world::areaId(1201, 1300)}, {"userId", 8}, {"objectType", 1}},
         {{"type", "a"}, {"x", 1200}, {"y", 1300}, {"areaId", world::areaId(1200, 1300)}, {"userId", "57"}, {"objectType", 1}}});
    call("castlePlaceChange", places);
    EXPECT_EQ(user()["castle"], (json{{"X", 1200}, {"Y", 1300}}));

    // Puts the castle back to the old place; otherwise the second answer would name the place he
    // already has and the move would prove nothing.
    user()["castle"] = {{"X", 1000}, {"Y", 1000}};
    openMap();
    const std::string area = world::areaId(1201, 1300);
    // An empty record makes the area one that the map holds, so the other castle's cell has
    // somewhere to be written.
    view->areasInfo[area] = json::object();
    // Makes sure the target cell is not on show yet. Only then does finding it after the answer
    // mean that the view went there.
    ASSERT_EQ(view->cellAt("1200.1300"), nullptr);
    call("castlePlaceChange", places);
    EXPECT_EQ(user()["castle"], (json{{"X", 1200}, {"Y", 1300}}));
    EXPECT_EQ(view->areasInfo[area]["1201.1300"]["userId"], 8);
    EXPECT_NE(view->cellAt("1200.1300"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The open alliance house, as the march answers reach it.
struct AllianceHouseScreen : ScreenClass, AllianceHouseTopic {
    int redraws = 0;
    // Has to be defined because the topic demands it, but does nothing: the test follows the
    // removal in the town's units, not through this call.
    void removeHelpUnits(const json&) override {}
    // Despite the name it adds nothing here; it counts how often the house is asked to draw its
    // units again.
    void addHelpUnits() override { ++redraws; }
};

// Follows help units from another player through arrival, return and end. The town's unit records
// are checked at each step that should change them.
TEST_F(MapAnswersTest, HelpForThePlayerLeavesTheTownAndTheOpenAllianceHouseRedrawsItsUnits) {
    AllianceHouseScreen house;
    // The double keeps a bare pointer to a local object, so it is set back to nullptr at the end,
    // before the house is destroyed.
    doubles.navigation->shown = &house;
    json help = attackOnMe("5");
    help["marchType"] = 4;
    help["targetType"] = 4;
    // userUnitsId "31" ties these units to the town's record 31. Record 11 holds the same unitId
    // with another count, so a removal that went by unit kind would take the wrong one.
    help["sendUnits"] = {{"1", {{"count", 5}, {"userUnitsId", "31"}, {"unitId", "1"}}}};
    user()["farm"]["units"] = {{"31", {{"unitId", 1}, {"count", 5}, {"enable", -3}, {"warId", 0}}},
                               {"11", {{"unitId", 1}, {"count", 3}, {"enable", 0}}}};
    call("createMarchResponse", json::array({help}));
    // Sent home: the march home is new, and the stationed record leaves the town at once.
    json home = help;
    home["marchId"] = "6";
    home["returnHelpUnitsFlag"] = 1;
    home["retrieveMarchFlag"] = 1;
    call("createMarchResponse", json::array({home}));
    EXPECT_FALSE(user()["farm"]["units"].contains("31"));
    EXPECT_TRUE(user()["farm"]["units"].contains("11"));
    // The town's units as the server gives them. The answer's list replaces what the player holds,
    // so afterwards the two must be equal and not merged.
    const json units = {{"11", {{"unitId", 1}, {"count", 3}, {"enable", 0}}}};
    call("checkMarchEndResponse", {{"marchId", "5"}, {"removeMarchFlag", 1}, {"oponentsUnits", units}});
    EXPECT_EQ(house.redraws, 1);
    EXPECT_EQ(user()["farm"]["units"], units);
    // An own march ending is none of the house's business.
    call("createMarchResponse", json::array({ownMarch("77")}));
    call("checkMarchEndResponse", {{"marchId", "77"}, {"removeMarchFlag", 1}});
    EXPECT_EQ(house.redraws, 1);
    doubles.navigation->shown = nullptr;
}

// The town's hospital place, whose hint counts the wounded.
struct HospitalTown : Town {
    // Counted apart from the hospital screen's updates, since the place in the town and the open
    // window are told by different calls and either one could be forgotten.
    int hints = 0;
    void updateAnchorsForHospital() override { ++hints; }
};

// Checks both moments at which a battle at the castle can bring wounded: attack 5 turns home and
// attack 6 ends. Each must tell the open window and the town's hint exactly once.
TEST_F(MapAnswersTest, TheOpenHospitalHearsOfNewWoundedWhenAnAttackOnTheCastleTurnsOrEnds) {
    HospitalScreen hospital;
    // A bare pointer to the local screen; it is cleared on the last line so that navigation does
    // not keep it beyond this test.
    doubles.navigation->shown = &hospital;
    auto town = std::make_shared<HospitalTown>();
    services().install<Town>(town);
    // Both attacks arrive in one answer, so the handler has to go through the whole array and not
    // stop at its first march.
    call("createMarchResponse", json::array({attackOnMe("5"), attackOnMe("6")}));
    // The wounded count comes inside the unit records. They have to be stored by the time the
    // screen is told, or it would count from the old ones.
    const json units = {{"11", {{"unitId", 1}, {"count", 3}, {"enable", 0}, {"level", 1}, {"wounded", 4}}}};
    call("checkMarchEndResponse", {{"marchId", "5"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}, {"oponentsUnits", units}});
    EXPECT_EQ(hospital.updates, 1);
    EXPECT_EQ(town->hints, 1);
    EXPECT_EQ(user()["farm"]["units"], units);
    call("checkMarchEndResponse", {{"marchId", "6"}, {"removeMarchFlag", 1}, {"oponentsUnits", units}});
    EXPECT_EQ(hospital.updates, 2);
    EXPECT_EQ(town->hints, 2);
    // The player's own march coming home is no news for the hospital.
    call("createMarchResponse", json::array({ownMarch("77")}));
    call("checkMarchEndResponse", {{"marchId", "77"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}});
    EXPECT_EQ(hospital.updates, 2);
    EXPECT_EQ(town->hints, 2);
    doubles.navigation->shown = nullptr;
}

// Sends a start, a restart of its time, a turn home and an end for march 9. The tutorial must get
// all four, and the open world map must not draw the army.
TEST_F(MapAnswersTest, TheTutorialMarchGoesToTheTutorialsMapAndNeverToTheWorldMap) {
    auto tutorial = std::make_shared<TutorialWithMap>();
    // Takes the place of the fixture's tutorial, which is installed again on the last line.
    services().install<Tutorial>(tutorial);
    installMap();
    openMap();
    json march = ownMarch("9");
    march["marchType"] = 9;
    march["targetType"] = 9;
    call("createMarchResponse", json::array({march}));
    call("restartProgress", {{"typeOfProgress", "3"}, {"params", {{"id", 9}, {"value", 5}}}});
    call("checkMarchEndResponse", {{"marchId", "9"}, {"retrieveMarchFlag", 1}, {"remainingTime", 5}});
    call("checkMarchEndResponse", {{"marchId", "9"}, {"removeMarchFlag", 1}});
    ASSERT_EQ(tutorial->mapCalls.size(), 4u);
    EXPECT_EQ(tutorial->mapCalls[0], "create 9");
    // The restart reaches the tutorial as a change that holds only the march id and a flag. The
    // new time of 5 seconds is not in it, so a reader has to take that from elsewhere. substr(7)
    // cuts off the "change " put in front.
    EXPECT_EQ(json::parse(tutorial->mapCalls[1].substr(7)), (json{{"marchId", "9"}, {"restartProgressFlag", true}}));
    EXPECT_EQ(json::parse(tutorial->mapCalls[3].substr(7))["removeMarchFlag"], 1);
    EXPECT_FALSE(view->marches.count("9"));
    services().install<Tutorial>(doubles.tutorial);
}

// A report can be asked for after its march has gone, for example from an older list. show() then
// gives up, leaves showFlag false and gives back the menu place it was opened in.
TEST_F(MapAnswersTest, AScoutingReportOfAMarchNoLongerHeldDoesNotOpen) {
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "404"}});
    EXPECT_FALSE(report.showFlag);
    ASSERT_FALSE(doubles.navigation->calls.empty());
    EXPECT_EQ(doubles.navigation->calls.back(), "closeUniqueMenu");
}

// The report of a march stays open only while the march is out: its end closes it, another's does not.
TEST_F(MapAnswersTest, AMarchsEndClosesTheScoutingReportItShowsAndNoOther) {
    call("createMarchResponse", json::array({attackOnMe("6"), attackOnMe("7")}));
    MarchScoutingFullWindowPopupClass report;
    // The id is given as a number here and as text in the answers, and the report must still
    // recognise its own march.
    report.show({{"marchId", 6}});
    ASSERT_TRUE(report.showFlag);
    doubles.navigation->shownUnique = &report;
    // The navigation log is not cleared in this test, so closings are compared with the number
    // noted before: unchanged after march 7, one more after march 6.
    const auto closes = [&] { return std::count(doubles.navigation->calls.begin(), doubles.navigation->calls.end(), "closeUniqueMenu"); };
    const auto before = closes();
    call("checkMarchEndResponse", {{"marchId", "7"}, {"removeMarchFlag", 1}});
    EXPECT_EQ(closes(), before) << "another march's end";
    call("checkMarchEndResponse", {{"marchId", "6"}, {"removeMarchFlag", 1}});
    EXPECT_EQ(closes(), before + 1) << "its own march's end";
    doubles.navigation->shownUnique = nullptr;
    report.hide();
}

// What a report may show is set by the bell tower's level: building 14 in DATA says which facts
// are open, and the town must have that building at that level for them to count.
TEST_F(MapAnswersTest, TheScoutingReportBlursCountsAsTheBellAllows) {
    json& bell = DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"];
    // A plain 1 opens a fact as it is; an object with a coefficient opens it blurred. That is why
    // the total below is not the true one.
    bell = {{"unitsTotal", {{"koef", 1.2}}}, {"unitsTypes", 1}, {"unitsName", 1}};
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    json attack = ownMarch("6");
    attack["userId"] = 8;
    attack["oponentId"] = 57;
    attack["marchType"] = 1;
    attack["sendUnits"] = {{"1", {{"count", 12}}}, {"2", {{"count", 19}}}};
    // Written straight into the held marches, without a start answer, because the report reads the
    // march from there by its id.
    user()["marches"]["6"] = attack;
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "6"}});
    EXPECT_TRUE(report.showFlag);
    EXPECT_EQ(report.mainTitle, translate("foreignMarchStart"));
    const auto& lines = report.lines;
    // The army has 12 + 19 = 31 units, but the line says 30. The exact sum must not appear while
    // the bell's coefficient is in force.
    EXPECT_NE(std::find(lines.begin(), lines.end(), translate("scroutingPopupTotalUnitsCount") + ": 30"), lines.end());
    report.hide();
}

// The title depends on the march type and, for a war, also on whom it is against: type 5 against
// the player reads like an attack on him, against user 99 like a war on an ally.
TEST_F(MapAnswersTest, TheScoutingReportsTitlesFollowTheMarchType) {
    json& bell = DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"];
    // The three facts stay open in each case, so the blocks that differ between the cases come
    // from the march type and not from the bell.
    bell = {{"unitsTotal", 1}, {"unitsReinforcementTotal", 1}, {"resourcesHelp", 1}};
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    USER->userId = 57;
    struct Case {
        int marchType;
        int oponentId;
        std::string title;
        std::vector<std::string> blocks;
    };
    const std::vector<Case> cases = {
        // An attack on a castle has no reinforcement content: no title, no rule, only its spacing.
        {1, 57, "foreignMarchStart", {"[unitsBlockTitle]"}},
        {5, 57, "foreignMarchStart", {"[unitsBlockTitle]", "[unitsReinforcementBlockTitle]"}},
        {5, 99, "startAllyForeignWar2", {"[unitsBlockTitle]", "[unitsReinforcementBlockTitle]"}},
        {3, 57, "helpResourcesMarchStart", {"[resourcesHelpBlockTitle]"}},
        {4, 57, "helpUnitsMarchStart", {"[unitsHelpBlockTitle]"}},
        {6, 57, "scoutingMarchStart", {}},
    };
    for (const Case& c : cases) {
        json march = attackOnMe("6");
        march["marchType"] = c.marchType;
        march["oponentId"] = c.oponentId;
        // A member's reinforcement is given to each case, including the plain attack, to show that
        // only the wars make a block of it.
        march["army"] = {{"100", json::array({{{"unitId", "1"}, {"count", 3}}})}};
        user()["marches"]["6"] = march;
        MarchScoutingFullWindowPopupClass report;
        report.show({{"marchId", "6"}});
        ASSERT_TRUE(report.showFlag) << c.marchType;
        EXPECT_EQ(report.mainTitle, translate(c.title)) << c.marchType;
        std::vector<std::string> blocks;
        // Block titles are the lines that begin with '['. Counts and the other lines are passed
        // over, and empty ones are tested first because front() needs at least one character.
        for (const auto& line : report.lines)
            if (!line.empty() && line.front() == '[') blocks.push_back(line);
        EXPECT_EQ(blocks, c.blocks) << c.marchType;
        report.hide();
    }
}

// Fills the report until it overflows, then checks where the scrolled part sits and that its last
// lines can be reached.
TEST_F(MapAnswersTest, TheScoutingReportScrollsWhenItsBlocksAreTallerThanTheScreen) {
    json& bell = DATA["buildings"]["14"]["levels"]["1"]["scoutingTypes"];
    bell = {{"userInfo", 1}, {"unitsReinforcementTotal", 1}, {"unitsReinforcementTypes", 1}, {"unitsReinforcementName", 1}};
    user()["farm"]["buildings"]["30"] = {{"buildingId", 14}, {"level", 1}, {"userBuildingId", 30}};
    json war = attackOnMe("6");
    war["marchType"] = 5;
    // 30 members with two kinds of units each. Too few of them would fit the screen, and the test
    // would no longer say anything about scrolling. The first index into the missing "army" key
    // creates the object.
    for (int member = 100; member < 130; ++member)
        war["army"][std::to_string(member)] = json::array({{{"unitId", "1"}, {"count", 3}}, {{"unitId", "3"}, {"count", 4}}});
    user()["marches"]["6"] = war;
    MarchScoutingFullWindowPopupClass report;
    report.show({{"marchId", "6"}, {"userInfo", {{"userName", "Ivo"}, {"userLevel", 3}}}});
    ASSERT_TRUE(report.showFlag);
    ASSERT_TRUE(report.scroll);
    auto& scroll = *report.scroll;
    // Under the sender's block and down to the frame's border.
    const auto box = scroll.contentBounds();
    // The scrolled part begins below the sender's block, which stays in place, and ends 1.7
    // percent of the screen's width above the bottom edge. Both distances follow the width, so
    // they hold for other screen sizes.
    EXPECT_GT(box.yMin, config_data._W * 0.129);
    EXPECT_NEAR(box.yMax, config_data._H - config_data._W * 0.017, 1);
    const double content = scroll.inner()->contentBounds().height();
    EXPECT_GT(content, box.height()) << ::testing::PrintToString(report.lines);
    // Moving the content up is a negative y. The overflow, content height less box height, is the
    // furthest useful position, and with time 0 it is reached at once, so it can be read back in
    // the next line.
    scroll.scrollToPosition({.y = -(content - box.height()), .time = 0});
    EXPECT_NEAR(scroll.getContentPosition().y, -(content - box.height()), 1);
    report.hide();
}

// The cap is 100 while the town has 300 units, so raising one row has to lower the others. The
// test checks both the chosen numbers and the sliders, which are separate values and can drift
// apart.
TEST_F(MapAnswersTest, AManualChangePastTheCapMovesTheChangedRowsSliderBackToWhatItKeeps) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    DATA["buildings"]["1"]["levels"]["1"]["values"]["maxUnitsOnOneMarch"] = 100;
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 100}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}},
                               {"12", {{"unitId", 2}, {"count", 100}, {"enable", 0}, {"level", 1}, {"userUnitId", 12}}},
                               {"13", {{"unitId", 3}, {"count", 100}, {"enable", 0}, {"level", 1}, {"userUnitId", 13}}}};
    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Field"}, {"objectType", 2}});
    ASSERT_EQ(window.rows.size(), 3u);
    // Does what a drag does in two steps: the slider moves first, then the window is told the
    // choice. The 100 is the number of units in the row, which the slider's value is measured
    // against.
    const auto drag = [&](size_t row, int value) {
        window.rows[row].slider->setValue(value);
        window.selectUnitsToMarch(row, world::choiceForSlider(100, value));
    };
    drag(0, 5);
    // 5 + 95 fills the cap of 100 exactly, so the next change has no free room and must take from
    // these two.
    drag(1, 95);
    // 50 more: the others give 25 each, but the first has only 5, so the third keeps 30 of its 50.
    drag(2, 50);
    // The first row can give only its 5, the second gives 25 and goes to 70, and the third gets
    // the 30 that are left: 0 + 70 + 30 is again 100.
    EXPECT_EQ(window.choice.rows[0].chosen, 0);
    EXPECT_EQ(window.choice.rows[1].chosen, 70);
    EXPECT_EQ(window.choice.rows[2].chosen, 30);
    EXPECT_EQ(window.rows[0].slider->value(), 0);
    EXPECT_EQ(window.rows[1].slider->value(), 70);
    // The dragged slider was set to 50 and has to come back to 30. Otherwise the window would show
    // more units than it sends.
    EXPECT_EQ(window.rows[2].slider->value(), 30);
    window.hide();
}

// The domes: the player's own asks before an attack breaks it, a target's refuses the attack; a field
// or a camp cares for neither.
TEST_F(MapAnswersTest, TheSendWindowAsksOrRefusesUnderADomeOnlyForAnAttackOnACastle) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    DATA["buildings"]["1"]["levels"]["1"]["values"]["maxUnitsOnOneMarch"] = 100;
    struct Case {
        const char* name;
        int objectType;
        bool ownDome, targetDome;
        const char* question;  // "" when the march goes at once
    };
    const std::vector<Case> cases = {
        {"a castle", 1, false, false, ""},
        {"from under the own dome", 1, true, false, "sendMarchShieldOnPopupQuestion"},
        {"a castle under its dome", 1, false, true, "sendMarchShieldOnOponentPopupQuestion"},
        {"a field under the own dome", 2, true, true, ""},
        {"a camp under the own dome", 7, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A march sent in one case may use up units and a slot, so both are restored before the
        // next window opens.
        user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 10}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}}};
        user()["bonuses"]["shield"]["value"] = c.ownDome ? 1 : 0;
        user()["queuesRange"]["marchesQueue"] = 2;
        popups->shown.clear();
        popups->actions.clear();
        // The list of sent requests grows over the cases, so only the difference from this number
        // belongs to the current one.
        const size_t before = sent("createMarch").size();
        MarchClass window;
        window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Target"}, {"objectType", c.objectType},
                     {"info", {{"shieldFlag", c.targetDome ? 1 : 0}}}});
        window.autoFillMarch();
        window.pressSend();
        if (std::string(c.question).empty()) {
            EXPECT_TRUE(popups->shown.empty());
            EXPECT_EQ(sent("createMarch").size(), before + 1);
        } else {
            ASSERT_EQ(popups->shown.size(), 1u);
            // Both questions carry the same title, also where the target's dome refuses the
            // attack; only the second part tells them apart.
            EXPECT_EQ(popups->shown[0], translate("sendMarchShieldOnPopupTitle") + " " + translate(c.question));
            EXPECT_EQ(sent("createMarch").size(), before) << "nothing goes before an answer";
            // Only the player's own dome can be answered with a yes. at() throws if the popup has
            // no such button, so a missing one is not passed over silently.
            if (c.ownDome) {
                popups->actions[0].buttons.at("1")();  // "yes": the dome breaks, the march goes
                EXPECT_EQ(sent("createMarch").size(), before + 1);
            }
        }
        window.hide();
    }
}

// A war rally against a castle: the block's room is the king's attack-block bonus (the server's
// constant without one), the waiting time what the slider says, and the request names the target.
TEST_F(MapAnswersTest, AWarRallyOffersTheBlocksRoomAndNamesItsTargetAndWaitingTime) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    DATA["buildings"]["1"]["levels"]["1"]["values"]["maxUnitsOnOneMarch"] = 1000;
    // The war needs a free place in a queue of its own. The name given here in DATA is the key
    // under which the next line sets the player's count to 1.
    DATA["queuesRange"]["8"] = {{"queueName", "allianceWarQueue"}};
    user()["queuesRange"]["allianceWarQueue"] = 1;
    user()["alliance"]["allianceId"] = 44;
    user()["bonuses"]["attackBlockCount"]["value"] = 300;
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 500}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}}};
    MarchClass window;
    window.show({{"enableAllianceWarFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Ivo"},
                 {"info", {{"userId", 8}, {"allianceId", 45}, {"shieldFlag", 0}}}});
    ASSERT_TRUE(window.showFlag);
    // The caller gives no objectType. The window sets 5 itself because the war flag is on, and the
    // request repeats it as targetType.
    EXPECT_EQ(window.target.objectType, 5);
    window.autoFillMarch();
    EXPECT_EQ(window.choice.currentCount, 300) << "the block's room caps the march";
    window.selectUnitsToMarch(0, 120);
    window.sendMarch();
    ASSERT_EQ(sent("createAllianceWarAttack").size(), 1u);
    const json p = last("createAllianceWarAttack").body;
    EXPECT_EQ(p["targetType"], 5);
    EXPECT_EQ(p["targetCellId"], world::cellId(1003, 1004));
    EXPECT_EQ(p["targetId"], 8);
    EXPECT_EQ(p["targetAllianceId"], 45);
    EXPECT_EQ(p["allianceId"], 44);
    // Counted from the final choice and not from the automatic one: 300 for the block less the 120
    // sent leaves 180 for the allies.
    EXPECT_EQ(p["unitsMaxCount"], 180) << "the room left in the block";
    EXPECT_EQ(p["wTime"], window.allianceWarAttackWaitingTime);
    EXPECT_EQ(p["sendUnits"]["1"]["count"], 120);
    // A rally must go out as a war request only; a plain march beside it would send the units
    // twice.
    EXPECT_TRUE(sent("createMarch").empty());
}

// Checks the way from the data that opens the window to the request it sends: what is copied, how
// the automatic choice fills the rows, and what goes out.
TEST_F(MapAnswersTest, TheSendWindowKeepsOnlyTheFieldsItReadsAndSendsTheChoice) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    DATA["buildings"]["1"]["levels"]["1"]["values"]["maxUnitsOnOneMarch"] = 1000;  // the castle's cap per march
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 700}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}},
                               {"12", {{"unitId", 2}, {"count", 600}, {"enable", 0}, {"level", 1}, {"userUnitId", 12}}}};
    MarchClass window;
    // The names "ownerName", "secret" and "evil" stand for fields the window does not read. Of the
    // info only shieldFlag may be kept, and nothing unknown may reach the request.
    window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Field"}, {"objectType", 2},
                 {"info", {{"shieldFlag", 0}, {"ownerName", "x"}, {"secret", "y"}}}, {"evil", "z"}});
    EXPECT_TRUE(window.showFlag);
    EXPECT_EQ(window.target.info, (json{{"shieldFlag", 0}}));
    EXPECT_EQ(window.cellId, world::cellId(1003, 1004));
    EXPECT_EQ(window.choice.cap, 1000);
    window.autoFillMarch();
    // The town has 700 + 600 = 1300 units against a cap of 1000. The rows are filled in order, so
    // the first gives its 700 and the second only the remaining 300.
    EXPECT_EQ(window.choice.currentCount, 1000);
    window.sendMarch();
    const json p = last("createMarch").body;
    EXPECT_EQ(p["targetType"], 2);
    EXPECT_EQ(p["sendUnits"]["1"]["count"], 700);
    EXPECT_EQ(p["sendUnits"]["2"]["count"], 300);
    EXPECT_TRUE(p["sendUnits"]["2"]["count"].is_number_integer()) << "a count, not 300.0";
    EXPECT_FALSE(p.contains("evil"));
    window.hide();
}

// The types are compared by the unit's defence values against its own type's 10: 20 and 15 lie
// above it and 5 and 1 below, which gives two icons in each list.
TEST_F(MapAnswersTest, ASendRowShowsTheUnitsTypeAndTheTypesItBeatsAndLosesTo) {
    user()["farm"]["buildings"]["1"] = {{"buildingId", 1}, {"level", 1}, {"userBuildingId", 1}};
    // Infantry defending 10 stands between siege and cavalry above it and remote and traps below.
    DATA["units"]["1"]["levels"]["1"].update(
        {{"infantryDefence", 10}, {"remoteDefence", 5}, {"cavalryDefence", 15}, {"siegeDefence", 20}, {"trapDefence", 1}});
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 7}, {"enable", 0}, {"level", 1}, {"userUnitId", 11}}}};
    MarchClass window;
    window.show({{"commonMarchFlag", true}, {"x", 1003}, {"y", 1004}, {"name", "Field"}, {"objectType", 2}});
    ASSERT_EQ(window.rows.size(), 1u);
    // Collects the picture paths and checks the tint of each icon on the way: yellow for the
    // unit's own type, green and red for the two lists. An empty list checks no colour, but the
    // comparison of paths then fails.
    const auto pictures = [](const std::vector<engine::Handle<engine::Image>>& icons, float r, float g, float b) {
        std::vector<std::string> paths;
        for (const auto& icon : icons) {
            EXPECT_EQ(icon->fill.r, r);
            EXPECT_EQ(icon->fill.g, g);
            EXPECT_EQ(icon->fill.b, b);
            paths.push_back(icon->source().path);
        }
        return paths;
    };
    const std::string dir = "images/farm/unitsTypesIcones/";
    EXPECT_EQ(pictures(window.rows[0].typeIcons, 1, 1, 0), std::vector<std::string>{dir + "1.png"});
    // The vectors are compared place by place, so the order of the icons counts as well as which
    // ones are there.
    EXPECT_EQ(pictures(window.rows[0].strongerIcons, 0, 1, 0), (std::vector<std::string>{dir + "4.png", dir + "3.png"}));
    EXPECT_EQ(pictures(window.rows[0].weakerIcons, 1, 0, 0), (std::vector<std::string>{dir + "5.png", dir + "2.png"}));
    window.hide();
}

// An opening may stop before the window appears. The menu place taken for it must still be given
// back, or the next window could not be opened there.
TEST_F(MapAnswersTest, AnOpeningThatEndsInAPopupReleasesTheRegistry) {
    struct Case {
        const char* name;
        json data;
    };
    // The first row lacks buildingExistFlag, so there is no house to send help from. The second
    // has 3 of 10 places taken and ends in a question. The third has 10 of 10 taken, which leaves
    // no room at all.
    const std::vector<Case> cases = {
        {"no alliance house", {{"helpType", 4}}},
        {"reinforcement question", {{"buildingExistFlag", 1}, {"helpType", 4}, {"values", {{"allianceUnitsDefenceHelpCount", 10}}}, {"unitsCount", 3}, {"castle", {{"X", 5}, {"Y", 6}}}}},
        {"war block without room", {{"buildingExistFlag", 1}, {"helpType", 5}, {"unitsMaxCount", 10}, {"unitsCount", 10}, {"castle", {{"X", 5}, {"Y", 6}}}}},
    };
    for (const Case& c : cases) {
        doubles.navigation->calls.clear();
        MarchClass window;
        window.show(c.data);
        EXPECT_FALSE(window.showFlag) << c.name;
        ASSERT_FALSE(doubles.navigation->calls.empty()) << c.name;
        // The release has to be the last call in the log, after whatever the opening did before it
        // gave up.
        EXPECT_EQ(doubles.navigation->calls.back(), "closeUniqueMenu") << c.name;
    }
}

// Units sent on a march leave their ready records: what is left stays, a record left with none goes,
// and units not ready (wounded, in training) are not touched.
TEST_F(MapAnswersTest, SentUnitsLeaveTheirReadyRecordsAndARecordLeftWithoutUnitsGoes) {
    user()["farm"]["units"] = {{"11", {{"unitId", 1}, {"count", 5}, {"enable", 0}, {"level", 1}}},
                               {"12", {{"unitId", 2}, {"count", 6}, {"enable", 0}, {"level", 1}}},
                               {"13", {{"unitId", 3}, {"count", 9}, {"enable", 0}, {"level", 1}}},
                               {"14", {{"unitId", 1}, {"count", 4}, {"enable", 1}, {"level", 1}}}};
    json march = ownMarch();
    // Five of unit 1 empty record 11 and leave record 14 at 4, five of unit 2 leave 6 - 5 = 1, and
    // one of unit 3 leaves 9 - 1 = 8.
    march["sendUnits"] = {{"1", {{"count", 5}}}, {"2", {{"count", 5}}}, {"3", {{"count", 1}}}};
    call("createMarchResponse", json::array({march}));
    const json& units = user()["farm"]["units"];
    EXPECT_FALSE(units.contains("11"));
    const struct {
        const char* record;
        int left;
    } kept[] = {{"12", 1}, {"13", 8}, {"14", 4}};
    for (const auto& row : kept) {
        // Asserted before the read, because looking up a missing key through a const json
        // reference is undefined.
        ASSERT_TRUE(units.contains(row.record)) << row.record;
        EXPECT_EQ(units[row.record]["count"], row.left) << row.record;
    }
}

// A field's popup open when an army starts gathering there shows the gatherer at once.
TEST_F(MapAnswersTest, AnOpenFieldPopupShowsTheGathererWhenHisArmyStartsGathering) {
    USER->userId = 57;
    openMap();
    // Gives the map the field to which the base march goes. Without this cell the march's target
    // could not be found and there would be no popup to renew.
    call("updateAreaWithInfo", {{"areaId", world::areaId(1003, 1004)},
                                {"cells", {{"1003.1004", {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 2}, {"userId", 0}}}}}});
    CellClass* field = view->cellAt("1003.1004");
    ASSERT_TRUE(field);
    field->showInfo(std::make_shared<json>(json{{"info", {{"id", "1"}, {"level", 2}, {"userId", 0}}}}));
    ASSERT_EQ(popups->kept.size(), 1u);
    call("createMarchResponse", json::array({ownMarch()}));
    call("checkMarchEndResponse", {{"marchId", "77"}, {"marchGatherResourceFlag", 1}, {"startTime", 40},
                                   {"arrivalTime", 140}, {"remainingTime", 100}, {"marchType", 2}});
    // One rebuild after two answers: the start of the march leaves the popup alone, and only the
    // gathering renews it.
    EXPECT_EQ(popups->kept[0]->rebuilt, 1);
    ASSERT_TRUE(field->infoRecord);
    EXPECT_EQ((*field->infoRecord)["info"]["ownerName"], "Me");
    EXPECT_EQ((*field->infoRecord)["info"]["marchId"], "77");
}

// The loading veil the send window raised goes when the server answers the march or its speed-up.
TEST_F(MapAnswersTest, TheLoadingVeilGoesWithTheMarchAnswers) {
    L = LoadingClass::create();
    struct DropLoading {
        // Drops the shared veil when the test is left, also by an exception, so that it does not
        // stay behind in L for the tests after this one.
        ~DropLoading() { L.reset(); }
    } dropLoading;
    openMap();
    const struct {
        const char* handler;
        // The order of the rows matters: the speed-up names march 77, which is held only after the
        // first answer.
        json answer;
    } answers[] = {{"createMarchResponse", json::array({ownMarch("77")})},
                   {"accelerateMarchResponse", {{"77", {{"marchId", "77"}, {"remainingTime", 12}, {"userId", 57}, {"retrieveMarchFlag", 0}}}}}};
    for (const auto& row : answers) {
        SCOPED_TRACE(row.handler);
        L->loading(true);
        call(row.handler, row.answer);
        EXPECT_FALSE(L->flag);
    }
}

// A speed-up list open on a march closes with every change of that march, and only of that one.
TEST_F(MapAnswersTest, TheSpeedUpListOfAMarchClosesWhenThatMarchChanges) {
    openMap();
    call("createMarchResponse", json::array({ownMarch("77"), ownMarch("78")}));
    auto list = std::make_shared<RecordingScreen>();
    // The list is recognised by the progress type 3 together with the id, here the number 77
    // against the text "77" in the answers.
    list->listType = 3;
    list->listId = 77;
    doubles.navigation->uniqueMenu = list;
    // Counts from the start of the log, so the expected numbers add up: 0, then 1, then 2. The
    // double goes on offering the list after a closing, which lets the second change be checked
    // with the same one.
    const auto closes = [&] {
        return std::count(doubles.navigation->calls.begin(), doubles.navigation->calls.end(), "closeUniqueMenu");
    };
    call("checkMarchEndResponse", {{"marchId", "78"}, {"marchGatherResourceFlag", 1}, {"remainingTime", 100}, {"marchType", 2}});
    EXPECT_EQ(closes(), 0) << "another march";
    call("checkMarchEndResponse", {{"marchId", "77"}, {"marchGatherResourceFlag", 1}, {"remainingTime", 100}, {"marchType", 2}});
    EXPECT_EQ(closes(), 1) << "gathering starts";
    call("checkMarchEndResponse", {{"marchId", "77"}, {"removeMarchFlag", 1}, {"marchType", 2}});
    EXPECT_EQ(closes(), 2) << "the march is over";
}

}  // namespace
}  // namespace client::testing
