/*
 * Checks the panel of running timers. createProgress() makes a row for a type and id, chooses its
 * button and for some types takes a queue slot; updateValues() counts the rows on and sends
 * checkProgress when one ends. The tests prepare a login reply, from which the panel builds its
 * first rows, and then move time with tick(). Panel and player record share state: free slots, the
 * marches' remaining time and the help already asked all live in USER. Results are read through
 * row(), the requests found by sent() and the fixture's failures.
 */
#include <gmock/gmock.h>

#include "client/hud/LocalNotificationManagerClass.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/ScreenClass.h"
#include "HudFixture.h"
#include "engine/input/Input.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Button = ProgressTimersMenuClass::Button;

struct RecordingSound final : Sound {
    int alarms = 0;
    void playSound(const std::string&) override {}
    void startMarchAlarm() override { ++alarms; }
};

// `panel` stays null until logInWith() has run, so each test calls that first.
class ProcessPanelTest : public HudFixture {
protected:
    // Both ports have to be there before the panel is made: building rows from the record can
    // already start the alarm and schedule notifications.
    ProcessPanelTest() {
        services().install<Sound>(sound);
        services().install<LocalNotifications>(notices);
    }
    // logInWith() fills the shared DATA, so it is emptied again for the next test.
    ~ProcessPanelTest() override { client::DATA = json::object(); }

    // A player with free slots in every queue, in no alliance, and a free speed-up window of 300 s.
    json reply() {
        json r = loginReply();
        json& data = r["globalData"];
        // The game data gives each type a queue name, and the player's record holds the free slots
        // under that name: type 3 leads to "q3", which has 5.
        for (int type = 1; type <= 15; ++type)
            data["queuesRange"][std::to_string(type)] = {{"queueName", "q" + std::to_string(type)}};
        for (int type = 1; type <= 15; ++type) r["data"]["queuesRange"]["q" + std::to_string(type)] = 5;
        r["data"]["alliance"] = {{"inAllianceFlag", false}, {"allianceWarCount", 0}, {"process", json::object()}};
        return r;
    }
    // The order counts. The constants are in DATA before updateFromServer(), and the panel comes
    // after the login because its constructor turns the player's record into rows.
    void logInWith(json r) {
        client::DATA = {{"constants", {{"freeAcceleratorTime", 300}, {"dailyAllianceEndTime", 86400}}}};
        CONSTANT->updateFromServer();
        logIn(std::move(r));
        panel = std::make_shared<ProgressTimersMenuClass>(*network, DATA);
        services().install<ProcessPanel>(panel);
    }
    double freeSlots(int type) { return USER->fields["queuesRange"]["q" + std::to_string(type)].get<double>(); }
    // The game clock's tick, once `seconds` whole seconds of wall-clock time have passed.
    void tick(int64_t seconds = 1) {
        // The two clocks are moved together: the manual clock by the real time, and
        // globalTimerCorrectiveValue by the whole seconds since the last tick. However many
        // seconds are given, updateValues() runs once; tick(0) is a pass in which no time has gone
        // by.
        clock.advance(seconds * 1000);
        USER->globalTimerCorrectiveValue = seconds;
        panel->updateValues();
    }
    // Throws with the key when the row is missing, so a test fails with a readable reason instead
    // of following a null pointer. Where a missing row is the expected result, the tests call
    // panel->row() themselves.
    const ProgressTimersMenuClass::Row& row(const std::string& type, const std::string& id) {
        const auto* found = panel->row(type, id);
        if (!found) throw std::runtime_error("no row " + type + "/" + id);
        return *found;
    }

    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
    std::shared_ptr<LocalNotificationManagerClass> notices = LocalNotificationManagerClass::create();
    std::shared_ptr<ProgressTimersMenuClass> panel;
};

TEST_F(ProcessPanelTest, EachTypeGetsItsButtonVisibilityAndQueueSlot) {
    json r = reply();
    // The player is 57. "m1" and "m2" are own marches, the second one gathering; "m3" and "m4"
    // belong to someone else, the second one returning.
    r["data"]["marches"] = {{"m1", {{"marchId", "m1"}, {"userId", 57}}},
                            {"m2", {{"marchId", "m2"}, {"userId", 57}, {"marchGatherResourceFlag", 1}}},
                            {"m3", {{"marchId", "m3"}, {"userId", 8}}},
                            {"m4", {{"marchId", "m4"}, {"userId", 8}, {"retrieveMarchFlag", 1}}}};
    logInWith(r);
    struct Case {
        const char* type;
        const char* id;
        Button shown;
        bool hidden;
        double slotsAfter;  // of that type's queue
    };
    // A type that takes a slot goes from 5 to 4 free. Creating a row of type 3, 8, 9, 10 or 11
    // takes none. A hidden row may still hold a slot, as types 14 and 15 do, and a visible row may
    // have no button, as types 8 and 9 do.
    const Case cases[] = {
        {"1", "b", Button::accelerator, false, 4}, {"2", "u", Button::accelerator, false, 4},
        {"3", "m1", Button::accelerator, false, 5}, {"3", "m2", Button::gotoMap, false, 5},
        {"3", "m3", Button::info, false, 5},       {"3", "m4", Button::none, true, 5},
        {"4", "r", Button::accelerator, false, 4}, {"6", "t", Button::accelerator, false, 4},
        {"8", "w", Button::none, false, 5},        {"9", "w", Button::none, false, 5},
        {"10", "x", Button::none, true, 5},        {"11", "x", Button::none, true, 5},
        {"12", "q", Button::accelerator, false, 4}, {"14", "1", Button::none, true, 4},
        {"15", "c", Button::none, true, 4},
    };
    int shownRows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.id);
        panel->createProgress({{"typeOfProgress", c.type}, {"id", c.id}, {"maxValue", 5000}, {"currentValue", 0}});
        EXPECT_EQ(row(c.type, c.id).shown, c.shown);
        EXPECT_EQ(row(c.type, c.id).hidden, c.hidden);
        EXPECT_EQ(freeSlots(std::stoi(c.type)), c.slotsAfter);
        // progressCount counts the visible rows, so a hidden one leaves it as it was.
        shownRows += !c.hidden;
        EXPECT_EQ(panel->progressCount, shownRows);
    }
    EXPECT_EQ(USER->fields["alliance"]["allianceWarCount"], 0) << "no bottom bar yet: the count stays";

    // With the bottom bar too, a rally row leaves the war count alone: it counts the blocks the client
    // knows of (created less ended), which the alliance's war answers keep.
    struct WarIcon final : Navigation {
        std::vector<json> asked;
        void updateAllianceMenu(const json& options) override { asked.push_back(options); }
    };
    auto bar = std::make_shared<WarIcon>();
    services().install<Navigation>(bar);
    USER->fields["alliance"]["allianceWarCount"] = 2;
    panel->createProgress({{"typeOfProgress", "8"}, {"id", "w2"}, {"maxValue", 500}});
    panel->removeProgress({{"typeOfProgress", "8"}, {"id", "w2"}});
    EXPECT_EQ(USER->fields["alliance"]["allianceWarCount"], 2);
    EXPECT_THAT(bar->asked, IsEmpty());
    services().uninstall<Navigation>();
}

TEST_F(ProcessPanelTest, TheFreeSpeedUpAndAllianceHelpFollowTheThreshold) {
    json r = reply();
    // The entry under type 4 says that help was already asked for the row "asked". That is the one
    // difference from row "r", which still offers it.
    r["data"]["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 3}, {"process", {{"4", {{"asked", {{"userId", 57}}}}}}}};
    // Widens the free window from 300 to 360 s.
    r["data"]["bonuses"]["freeAccelerator"] = {{"value", 60}};
    logInWith(r);
    panel->createProgress({{"typeOfProgress", 1}, {"id", 1}, {"maxValue", 400}, {"currentValue", 40}});
    EXPECT_EQ(row("1", "1").shown, Button::free) << "40 + 300 + 60 reaches 400: free, and no help";
    panel->createProgress({{"typeOfProgress", 4}, {"id", "r"}, {"maxValue", 1000}, {"currentValue", 0}});
    EXPECT_EQ(row("4", "r").shown, Button::help);
    panel->createProgress({{"typeOfProgress", 4}, {"id", "asked"}, {"maxValue", 1000}, {"currentValue", 0}});
    EXPECT_EQ(row("4", "asked").shown, Button::accelerator) << "help was asked already";
    // With 10 s left this row is well inside the 360 s window, so it is the type that decides.
    panel->createProgress({{"typeOfProgress", 12}, {"id", "q"}, {"maxValue", 10}, {"currentValue", 0}});
    EXPECT_EQ(row("12", "q").shown, Button::accelerator) << "rituals are never free";

    // Of 1000 s, 361 are left after this tick, one too many for the free speed-up; the next tick
    // brings 360.
    tick(639);
    EXPECT_EQ(row("4", "r").shown, Button::help);
    tick(1);
    EXPECT_EQ(row("4", "r").shown, Button::free) << "on the tick that brings 360 s left";
    // `value` is the time left, not the time gone. 900 s is far outside the window again, yet the
    // button does not go back.
    panel->updateProgressBarValue({{"typeOfProgress", "4"}, {"id", "r"}, {"value", 900}});
    EXPECT_EQ(row("4", "r").shown, Button::free) << "the free button stays after a re-timing";

    // The free speed-up stops the row, lets go of the touch and asks once.
    USER->fields["farm"]["buildings"]["2"] = {{"userBuildingId", 2}};
    panel->createProgress({{"typeOfProgress", 1}, {"id", 2}, {"maxValue", 100}, {"currentValue", 90}});
    // Stands for a button still held by the player's finger, so that the release of the touch can
    // be seen.
    auto pressed = stage->newRect(&stage->root(), 10, 10);
    stage->input().setFocus(pressed.get(), 0);
    panel->accelerateFree({{"typeOfProgress", "1"}, {"id", "2"}});
    EXPECT_FALSE(stage->input().focus(0));
    EXPECT_NE(row("1", "2").speedUpUntilMs, 0) << "marked while its answer is awaited";
    // The second call comes before the answer to the first and must not send another request.
    panel->accelerateFree({{"typeOfProgress", "1"}, {"id", "2"}});
    ASSERT_THAT(sent("accelerate"), SizeIs(1));
    EXPECT_EQ(sent("accelerate")[0]->body["userBuildingId"], 2);
}

// What the server link's handlers change on a row: help asked, a march gathering or under way, a
// returning march hidden, new descriptions.
TEST_F(ProcessPanelTest, HandlersSwapARowsButtonsHideItAndChangeItsDescriptions) {
    json r = reply();
    r["data"]["alliance"] = {{"inAllianceFlag", true}, {"allianceId", 3}, {"process", json::object()}};
    r["data"]["marches"] = {{"m", {{"marchId", "m"}, {"marchType", 1}, {"userId", 57}, {"startTime", 0},
                                   {"arrivalTime", 1000}, {"remainingTime", 1000}}}};
    logInWith(r);
    // The player is in an alliance, the process list is empty and 1000 s are far over the free
    // window, so the row starts with the help button.
    panel->createProgress({{"typeOfProgress", "1"}, {"id", "b"}, {"maxValue", 1000}});
    panel->createProgress({{"typeOfProgress", "3"}, {"id", "m"}, {"maxValue", 1000}, {"mainDesc", "Attack"}});
    ASSERT_EQ(row("1", "b").shown, Button::help);
    ASSERT_EQ(row("3", "m").shown, Button::accelerator);

    // The button and the row's own help mark have to change together.
    panel->showAcceleratorInsteadOfHelp({{"typeOfProgress", "1"}, {"id", "b"}});
    EXPECT_EQ(row("1", "b").shown, Button::accelerator);
    EXPECT_FALSE(row("1", "b").help);

    panel->switchMarchButton("m", true);
    EXPECT_EQ(row("3", "m").shown, Button::gotoMap);
    panel->switchMarchButton("m", false);
    EXPECT_EQ(row("3", "m").shown, Button::accelerator);

    // Both texts are replaced at once, so a caller who wants to keep the second one has to pass it
    // again.
    panel->changeDescription({{"typeOfProgress", "3"}, {"id", "m"}, {"mainDesc", "Back home"}});
    EXPECT_EQ(row("3", "m").mainDesc, "Back home");
    EXPECT_EQ(row("3", "m").secondDesc, "") << "an absent text becomes empty";

    // Taken before the two calls below: the second must find the row already hidden and leave the
    // count alone.
    const int before = panel->progressCount;
    panel->hideProgress({{"typeOfProgress", "3"}, {"id", "m"}});
    panel->hideProgress({{"typeOfProgress", "3"}, {"id", "m"}});
    EXPECT_TRUE(row("3", "m").hidden);
    EXPECT_EQ(panel->progressCount, before - 1) << "hidden once";
    panel->switchMarchButton("m", true);
    EXPECT_EQ(row("3", "m").shown, Button::none) << "a hidden row shows no button";
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(ProcessPanelTest, EachEndedRowAsksTheServerOnceWithItsTypesFields) {
    json r = reply();
    // The row's id and the id sent to the server differ: row "b" is looked up in the player's
    // record and asks with userBuildingId 21. Units work the same way with userUnitId.
    r["data"]["farm"]["buildings"] = {{"b", {{"userBuildingId", 21}}}};
    r["data"]["farm"]["units"] = {{"u", {{"userUnitId", 31}}}};
    // The flags choose the function asked for: a gathering march checks its resources, a returning
    // one its end, and one with neither flag its result.
    r["data"]["marches"] = {{"g", {{"marchId", "g"}, {"userId", 57}, {"marchGatherResourceFlag", 1}, {"remainingTime", 3}}},
                            {"a", {{"marchId", "a"}, {"userId", 57}, {"remainingTime", 3}}},
                            {"h", {{"marchId", "h"}, {"userId", 57}, {"retrieveMarchFlag", 1}, {"remainingTime", 3}}}};
    // A research row is keyed by userTypeId, but the server is asked by the type under which the
    // record is stored: row 60 gives "6". Row 61 matches no record and asks with 0.
    r["data"]["researches"] = {{"6", {{"userTypeId", 60}}}};
    logInWith(r);
    struct Case {
        const char* type;
        const char* id;
        json p;
    };
    // JSON comparison tells 12 from "12", so the table keeps the kind of each value:
    // typeOfProgress is a number for types 12 and 14 and text for the others. Types 10, 11 and 14
    // make hidden rows, which ask for their end like visible ones.
    const Case cases[] = {
        {"1", "b", {{"typeOfProgress", "1"}, {"userBuildingId", 21}}},
        {"2", "u", {{"typeOfProgress", "2"}, {"userUnitId", 31}}},
        {"3", "g", {{"typeOfProgress", "3"}, {"func", "checkMarchResourceResult"}, {"marchId", "g"}}},
        {"3", "a", {{"typeOfProgress", "3"}, {"func", "checkMarchResult"}, {"marchId", "a"}}},
        {"3", "h", {{"typeOfProgress", "3"}, {"func", "checkMarchEnd"}, {"marchId", "h"}}},
        {"4", "60", {{"typeOfProgress", "4"}, {"typeId", "6"}}},
        {"4", "61", {{"typeOfProgress", "4"}, {"typeId", 0}}},
        {"5", "9", {{"typeOfProgress", "5"}, {"treatId", "9"}}},
        {"7", "4", {{"typeOfProgress", "7"}, {"clothId", "4"}}},
        {"8", "w", {{"typeOfProgress", "8"}, {"func", "checkEndOfWarRecruitment"}, {"warId", "w"}}},
        {"10", "3", {{"typeOfProgress", "10"}, {"func", "checkEndOfBonus"}, {"bonusId", "3"}}},
        {"11", "2", {{"typeOfProgress", "11"}, {"godsHelpLevel", "2"}}},
        {"12", "q", {{"typeOfProgress", 12}, {"questId", "q"}}},
        {"14", "1", {{"typeOfProgress", 14}}},
    };
    for (const Case& c : cases)
        panel->createProgress({{"typeOfProgress", c.type}, {"id", c.id}, {"maxValue", 3}, {"currentValue", 0}});
    // Kept out of the table because its end sends nothing; the row just goes.
    panel->createProgress({{"typeOfProgress", "15"}, {"id", "c"}, {"maxValue", 3}, {"currentValue", 0}});
    tick(2);
    EXPECT_THAT(sent("checkProgress"), IsEmpty());
    // The panel also counts down the march's own record, here from 3 to 1, and not just its row.
    EXPECT_EQ(USER->fields["marches"]["a"]["remainingTime"], 1);
    tick(1);
    std::vector<json> asked;
    for (const auto* request : sent("checkProgress")) asked.push_back(request->body);
    ASSERT_THAT(asked, SizeIs(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.id);
        json p = c.p;
        // Each check also carries the player's id, as text, and the verifyHash.
        p["userId"] = "57";
        p["verifyHash"] = "hash-5f3a9c";
        // Searched for rather than compared by position, so the order in which the rows ask does
        // not matter.
        EXPECT_NE(std::find(asked.begin(), asked.end(), p), asked.end()) << p.dump() << " in " << json(asked).dump();
    }
    EXPECT_EQ(panel->row("15", "c"), nullptr) << "an execution countdown goes without a request";
    // The requests are still unanswered, so neither a pass without time nor four more seconds may
    // send one again.
    tick(0);
    tick(4);
    EXPECT_THAT(sent("checkProgress"), SizeIs(std::size(cases))) << "an end is reported once";
    // Zero time left puts the row at its end anew, which makes it ask one more time.
    panel->updateProgressBarValue({{"typeOfProgress", "12"}, {"id", "q"}, {"value", 0}});
    tick(0);
    EXPECT_THAT(sent("checkProgress"), SizeIs(std::size(cases) + 1)) << "re-timed to 0, it ends again";
}

// The game clock counts whole seconds: a row made 0.4 s after a tick once got a whole second at its
// first tick and asked for its end 0.4 s early; the server refused, and nothing asked again.
TEST_F(ProcessPanelTest, ARowEndsAtItsOwnEndAndARefusedCheckIsAskedAgainABoundedNumberOfTimes) {
    json r = reply();
    r["data"]["farm"]["buildings"] = {{"b", {{"userBuildingId", 21}}}};
    logInWith(r);
    panel->createProgress({{"typeOfProgress", "1"}, {"id", "b"}, {"maxValue", 10}, {"currentValue", 0}});
    // The first tick comes 0.6 s after the row was made, and counts one whole second.
    clock.advance(600);
    // The game clock counts a whole second although just 0.6 s have passed since the row was made.
    USER->globalTimerCorrectiveValue = 1;
    panel->updateValues();
    // Nine more ticks bring the game clock to 10 s but the real time to 9.6 s, so the row must
    // still be running.
    for (int second = 2; second <= 10; ++second) tick();
    EXPECT_THAT(sent("checkProgress"), IsEmpty()) << "0.4 s are left at the tenth tick";
    EXPECT_NEAR(row("1", "b").timeLeft(), 0.4, 1e-9) << "the fraction is kept";
    tick();
    EXPECT_THAT(sent("checkProgress"), SizeIs(1));

    // Slow answers: one check is in flight per row, however long its answer takes.
    for (int second = 1; second <= 30; ++second) tick();
    EXPECT_THAT(sent("checkProgress"), SizeIs(1));
    // Refused ("not yet", or the request failed): the row stays at its end and asks again 5 s after
    // the answer.
    const auto refuse = [&] {
        // Answers the latest check, and does so once; calling it again before a new check goes out
        // changes nothing.
        const SentRequest& check = *sent("checkProgress").back();
        if (!check.answered) answer(check, json{{"f", "notYetEnded"}, {"p", json::object()}});
    };
    refuse();
    // Four seconds after the refusal are too few; the fifth tick asks again.
    for (int second = 1; second <= 4; ++second) tick();
    EXPECT_THAT(sent("checkProgress"), SizeIs(1));
    tick();
    EXPECT_THAT(sent("checkProgress"), SizeIs(2));
    // At one check every 5 s a minute has room for about twelve more, so it is the limit that
    // holds the total at kMostChecks.
    for (int second = 0; second < 60; ++second) {
        refuse();
        tick();
    }
    EXPECT_THAT(sent("checkProgress"), SizeIs(ProgressTimersMenuClass::kMostChecks))
        << "a row the server never ends stops asking";

    // A re-timing counts the row down again, with fresh checks at its new end.
    panel->updateProgressBarValue({{"typeOfProgress", "1"}, {"id", "b"}, {"value", 2}});
    // The two seconds given by the re-timing are over, and the row asks although it had used up
    // its checks before.
    tick(2);
    EXPECT_THAT(sent("checkProgress"), SizeIs(ProgressTimersMenuClass::kMostChecks + 1));
    refuse();
    tick(5);
    EXPECT_THAT(sent("checkProgress"), SizeIs(ProgressTimersMenuClass::kMostChecks + 2));
    // An answer that never comes: the link's own time-out counts as one, and 5 s after it the row asks again.
    tick(ProgressTimersMenuClass::kCheckAnswerMs / 1000);
    EXPECT_THAT(sent("checkProgress"), SizeIs(ProgressTimersMenuClass::kMostChecks + 2));
    tick(5);
    EXPECT_THAT(sent("checkProgress"), SizeIs(ProgressTimersMenuClass::kMostChecks + 3));

    // While a speed-up's answer is awaited the row counts on but asks for no end: the answer settles
    // it. An answer that never comes (a lost request, an error answer) lets go of the row after a
    // few seconds, and the row, on time, asks for its end.
    panel->createProgress({{"typeOfProgress", "1"}, {"id", "b"}, {"maxValue", 100}, {"currentValue", 97}});
    panel->accelerateFree({{"typeOfProgress", "1"}, {"id", "b"}});
    const size_t checks = sent("checkProgress").size();
    // Goes 1 s past the row's end: the time left stops at 0, and the awaited speed-up holds the
    // check back.
    tick(4);
    EXPECT_EQ(sent("checkProgress").size(), checks);
    EXPECT_NEAR(row("1", "b").timeLeft(), 0, 1e-9) << "the elapsed time kept counting";
    // The fifth second ends the wait. The same tick lets go of the row and sends the check that
    // was held back.
    tick(1);
    EXPECT_EQ(row("1", "b").speedUpUntilMs, 0);
    EXPECT_EQ(sent("checkProgress").size(), checks + 1);
    // The count stays at the one request from before, since a row with no time left has nothing to
    // speed up.
    panel->accelerateFree({{"typeOfProgress", "1"}, {"id", "b"}});
    EXPECT_EQ(sent("accelerate").size(), 1u) << "a row at its end is not sped up";
}

TEST_F(ProcessPanelTest, ASecondRowForOneKeyReplacesTheFirstWithoutLeakingItsSlot) {
    logInWith(reply());
    // Each new row for the key has to give back the slot of the one it replaces; otherwise three
    // rounds would leave 2 free instead of 4.
    for (int i = 0; i < 3; ++i)
        panel->createProgress({{"typeOfProgress", "1"}, {"id", 5}, {"maxValue", 100 + i}, {"currentValue", 0}});
    EXPECT_EQ(panel->progressCount, 1);
    EXPECT_EQ(freeSlots(1), 4);
    EXPECT_EQ(row("1", "5").maxValue, 102);
    // The type was text and the id a number when the row was made, and here it is the other way
    // round. The panel takes both forms for one key, unlike the notification manager, which keeps
    // the ids 5 and "5" apart.
    panel->removeProgress({{"typeOfProgress", 1}, {"id", "5"}});
    EXPECT_EQ(panel->progressCount, 0);
    EXPECT_EQ(freeSlots(1), 5);
    // With its last visible row gone the panel hides itself.
    EXPECT_FALSE(panel->shown);

    // The same holds for a hidden row: it is not counted, but it takes one slot however often it
    // is replaced.
    panel->createProgress({{"typeOfProgress", "15"}, {"id", 57}, {"maxValue", 100}});
    panel->createProgress({{"typeOfProgress", "15"}, {"id", 57}, {"maxValue", 90}});
    EXPECT_EQ(panel->progressCount, 0);
    EXPECT_EQ(freeSlots(15), 4);
}

TEST_F(ProcessPanelTest, TheStripExpandsOnlyOverTwoRowsAndIgnoresTapsDuringItsMove) {
    logInWith(reply());
    panel->createProgress({{"typeOfProgress", "1"}, {"id", 1}, {"maxValue", 900}});
    panel->createProgress({{"typeOfProgress", "2"}, {"id", 1}, {"maxValue", 800}});
    // The faint arrow shows that there is nothing to expand yet.
    EXPECT_DOUBLE_EQ(panel->arrowAlpha, 0.1);
    panel->progressMenuOpenButtonListener();
    loop.advance(clock, 300);
    EXPECT_TRUE(panel->close) << "two rows: the tap does nothing";

    panel->createProgress({{"typeOfProgress", "4"}, {"id", 1}, {"maxValue", 700}});
    // A closed strip shows two rows at most, so the third waits for the tap.
    EXPECT_EQ(panel->rowsShown, 2);
    EXPECT_DOUBLE_EQ(panel->arrowAlpha, 1.0);
    panel->progressMenuOpenButtonListener();
    loop.advance(clock, 100);
    // Comes 100 ms into the opening move. Had it counted, the strip would close again, which the
    // further 500 ms below give it time to do.
    panel->progressMenuOpenButtonListener();
    loop.advance(clock, 100);
    EXPECT_FALSE(panel->close);
    EXPECT_EQ(panel->rowsShown, 3);
    loop.advance(clock, 500);
    EXPECT_FALSE(panel->close) << "the tap during the move was ignored";
    // Type 4 was made last but has 700 s left against 800 and 900, so it stands on top.
    EXPECT_DOUBLE_EQ(row("4", "1").y, CONSTANT->firstProgressY) << "the shortest time left comes first";

    panel->removeProgress({{"typeOfProgress", "4"}, {"id", 1}});
    // Checked without advancing the loop, so the collapse may not wait for a move to finish.
    EXPECT_TRUE(panel->close) << "down to two rows it collapses at once";
}

TEST_F(ProcessPanelTest, MirrorsCountWithTheirRowAndGoWhenTheirScreenCloses) {
    logInWith(reply());
    panel->createProgress({{"typeOfProgress", "1"}, {"id", 1}, {"maxValue", 100}});
    auto mirror = ProgressBarClass::create({.maxValue = 100});
    ASSERT_TRUE(mirror);
    // The answer is the number of mirrors now kept for the row, as text. The same bar may be
    // registered twice, and a null one gives an empty string.
    EXPECT_EQ(panel->addToMinorProgresses("1", "1", mirror), "1");
    EXPECT_EQ(panel->addToMinorProgresses("1", "1", mirror), "2");
    EXPECT_EQ(panel->addToMinorProgresses("1", "1", nullptr), "");
    tick(30);
    EXPECT_DOUBLE_EQ(mirror->currentValue, 60) << "registered twice, advanced twice";
    // A re-timing sets the value instead of adding to it, so the double registration does not
    // show: 200 - 120 = 80 on the mirror and on the row.
    panel->updateProgressBarValue({{"typeOfProgress", "1"}, {"id", 1}, {"value", 120}, {"maxValue", 200}});
    EXPECT_DOUBLE_EQ(mirror->currentValue, 80);
    EXPECT_DOUBLE_EQ(row("1", "1").currentValue, 80);
    mirror->remove();
    // The panel is not told about the removal; it drops both entries of the removed bar on its
    // next tick.
    tick(1);
    EXPECT_TRUE(panel->minorProgresses["1"].empty());
    EXPECT_EQ(panel->addToMinorProgresses("1", "1", mirror), "1");
}

TEST_F(ProcessPanelTest, TheRebuildAtLoginTurnsTheRecordIntoRowsAndNotifications) {
    json r = reply();
    json& data = r["globalData"];
    // Building 17 is at level 2 and under construction, so its row is named and timed by level 3:
    // 600 s in all with 200 left puts it at 400.
    data["buildings"]["2"] = {{"ru_name", "Казарма"}, {"levels", {{"3", {{"createTime", 600}}}}}};
    data["units"]["1"]["type"] = 1;
    // The time is for one unit: 6 units x 10 s make the row's 60 s.
    data["units"]["1"]["levels"]["1"]["createTime"] = 10;
    json& user = r["data"];
    // Building 18 points at type 99, which the game data does not have. Its failure is recorded
    // once and must not stop the rows that come after it.
    user["farm"]["buildings"] = {{"17", {{"buildingId", 2}, {"level", 2}, {"userBuildingId", 17}, {"inBuildFlag", true},
                                         {"endBuiltClient", 200}}},
                                 {"18", {{"buildingId", 99}, {"level", 1}, {"userBuildingId", 18}, {"inBuildFlag", true},
                                         {"endBuiltClient", 200}}}};
    // The first record, with enable -1, becomes a row of type 2. The other two have -2 and share
    // treatId 4, so they merge into one row of type 5 with 3 + 5 = 8 units.
    user["farm"]["units"] = {
        {"1", {{"unitId", 1}, {"userUnitId", 1}, {"level", 1}, {"count", 6}, {"enable", -1}, {"remainingTime", 20}}},
        {"2", {{"unitId", 1}, {"count", 3}, {"enable", -2}, {"endTime", 50}, {"treatId", 4}, {"treatTime", 90}, {"remainingTime", 30}}},
        {"3", {{"unitId", 1}, {"count", 5}, {"enable", -2}, {"endTime", 50}, {"treatId", 4}, {"treatTime", 90}, {"remainingTime", 30}}}};
    // "in" is another player's attack on 57 and the one march here that sets off the alarm.
    user["marches"] = {{"in", {{"marchId", "in"}, {"marchType", 1}, {"userId", 8}, {"oponentId", 57}, {"userName", "Orm"},
                               {"startTime", 0}, {"arrivalTime", 100}, {"remainingTime", 60}}},
                       {"back", {{"marchId", "back"}, {"marchType", 1}, {"userId", 57}, {"retrieveMarchFlag", 1},
                                 {"startTime", 0}, {"arrivalTime", 100}, {"remainingTime", 60}}},
                       // An own attack in an alliance war (target type 5): a march slot and a war slot.
                       {"war", {{"marchId", "war"}, {"marchType", 1}, {"userId", 57}, {"targetType", 5},
                                {"startTime", 0}, {"arrivalTime", 100}, {"remainingTime", 60}}}};
    // The bonus runs from 100 to 500, which is 400 s, and 150 are left, so the row starts at 250.
    user["bonusesInProgress"] = {{"3", {{"endTime", 500}, {"bonusStartTime", 100}, {"remainingTime", 150}}}};
    // War 5 was created by the player, so it takes slots as an own rally. It lasts 300 s with 100
    // left, which gives 200.
    user["alliance"]["war"] = {
        {"5", {{"id", 5}, {"warType", 1}, {"creatorId", "57"}, {"targetInfo", {{"login", "Orm"}, {"tag", "NOR"}}},
               {"startTime", 0}, {"endTime", 300}, {"remainingTime", 100}}},
        {"6", {{"id", 6}, {"warType", 2}, {"remainingTime", -1}}}};
    // A prisoner with status 1 gets a countdown row; one with status 2 gets none, although it has
    // the same time left.
    user["prison"] = {{"9", {{"status", 1}, {"remainingTime", 700}}}, {"10", {{"status", 2}, {"remainingTime", 700}}}};
    logInWith(r);

    EXPECT_EQ(row("1", "17").secondDesc, "3lv Казарма");
    EXPECT_DOUBLE_EQ(row("1", "17").currentValue, 400);
    EXPECT_EQ(panel->row("1", "18"), nullptr) << "a building the game data lacks gets no row";
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("ProgressTimersMenuClass:__construct")));
    EXPECT_DOUBLE_EQ(row("2", "1").maxValue, 60);
    EXPECT_EQ(row("5", "4").secondDesc, "8 (unitsCount)") << "one row for the two records of one treatment";
    EXPECT_EQ(row("3", "in").shown, Button::info);
    EXPECT_EQ(row("3", "in").secondDesc, "Orm");
    EXPECT_EQ(row("3", "back").mainDesc, "progressTypeMainDesc3Retrieve");
    EXPECT_EQ(sound->alarms, 1);
    EXPECT_TRUE(row("10", "3").hidden);
    EXPECT_DOUBLE_EQ(row("10", "3").currentValue, 250);
    EXPECT_TRUE(panel->row("15", "9"));
    EXPECT_EQ(panel->row("15", "10"), nullptr);
    EXPECT_EQ(row("8", "5").secondDesc, "[NOR]Orm");
    EXPECT_DOUBLE_EQ(row("8", "5").currentValue, 200);
    EXPECT_EQ(panel->row("9", "6"), nullptr) << "a war whose time ran out gets no row";
    EXPECT_EQ(freeSlots(3), 2) << "the own returning march, the war attack and the own rally take their slots";
    EXPECT_EQ(freeSlots(8), 3) << "the war attack and the own rally";
    // The visible rows are the building, the unit training, the treatment, the three marches and
    // the rally. The bonus and the prisoner have hidden rows.
    EXPECT_EQ(panel->progressCount, 7);

    // Only the keys matter, so each value is 1. An id keeps its JSON form here: text ids print in
    // quotes and numbers bare. The returning march, the rally and the prisoner have rows but no
    // notification.
    std::map<std::string, int64_t> scheduled;
    for (const auto& [type, ids] : notices->notifications.items())
        for (const auto& [id, kept] : ids.items()) scheduled[type + " " + id] = 1;
    EXPECT_THAT(scheduled, ElementsAre(std::pair<const std::string, int64_t>("1 17", 1),
                                       std::pair<const std::string, int64_t>("10 \"3\"", 1),
                                       std::pair<const std::string, int64_t>("2 1", 1),
                                       std::pair<const std::string, int64_t>("3 \"in\"", 1),
                                       std::pair<const std::string, int64_t>("3 \"war\"", 1),
                                       std::pair<const std::string, int64_t>("5 4", 1)));
}

TEST_F(ProcessPanelTest, TheRebuildAlsoTurnsResearchesClothesGodsHelpRitualsAndTheOwnKingIntoRows) {
    json r = reply();
    json& data = r["globalData"];
    data["researchesTypes"]["7"] = {{"ru_name", "Разведка"}};
    // Looked up by category 2, type 7 and level 4, the level after the player's 3. Of 900 s, 100
    // are left, which gives 800.
    data["researches"]["2"]["7"]["4"] = {{"createTime", 900}};
    data["clothesInfo"]["clothes"]["3"] = {{"ru_name", "Шлем"}, {"createTime", 400}};
    data["clothesInfo"]["levelsTypes"]["2"] = {{"ru_name", "Обычный"}};
    data["dailyAllianceQuests"]["quests"]["1"]["11"] = {{"ru_name", "Жертва"}, {"startTime", 100}, {"completeTime", 200}};
    json& user = r["data"];
    user["researches"]["7"] = {{"typeId", 7}, {"categoryId", 2}, {"level", 3}, {"userTypeId", 70}, {"inBuildFlag", 1},
                               {"remainingTime", 100}};
    // Unlike a building or a research, a garment is named by its own clothLevel and not the next:
    // it reads 2lv. 400 - 40 = 360 s have gone by.
    user["clothes"]["c"] = {{"id", 31}, {"clothId", 3}, {"clothLevel", 2}, {"inBuildFlag", 1}, {"remainingTime", 40}};
    user["godsHelp"] = {{"godsHelpFlag", true}, {"godsHelpLevel", 2}, {"startTime", 0}, {"endTime", 600}, {"remainingTime", 60}};
    // The first ritual, of type 1, becomes a row of type 12 keyed by its id 5. The second has type
    // 3 and is left out.
    user["dailyAllianceQuests"] = {{"d", {{"id", 5}, {"type", 1}, {"questId", 11}, {"quality", 1.5}, {"inBuildFlag", 1},
                                          {"remainingTime", 50}}},
                                   {"x", {{"id", 6}, {"type", 3}, {"questId", 11}, {"inBuildFlag", 1}}}};
    user["dailyAllianceEndTime"] = 1;
    // The constant dailyAllianceEndTime is 86400 s and 86000 are left, so the type 14 row starts
    // at 400.
    user["dailyAllianceRemaningTime"] = 86000;
    // The player's own king gets a type 15 row under the player's id, 57.
    user["hero"]["status"] = 1;
    user["hero"]["executionTime"] = 3600;
    logInWith(r);

    EXPECT_EQ(row("4", "70").secondDesc, "4lv Разведка");
    EXPECT_DOUBLE_EQ(row("4", "70").currentValue, 800);
    EXPECT_EQ(row("7", "31").secondDesc, "2lv Шлем");
    EXPECT_DOUBLE_EQ(row("7", "31").currentValue, 360);
    EXPECT_TRUE(row("11", "2").hidden);
    EXPECT_DOUBLE_EQ(row("11", "2").currentValue, 540);
    EXPECT_EQ(row("12", "5").secondDesc, "Жертва");
    EXPECT_DOUBLE_EQ(row("12", "5").maxValue, 250) << "100 + (200 - 100) x 1.5";
    EXPECT_EQ(panel->row("13", "6"), nullptr) << "a ritual of another kind gets no row";
    EXPECT_DOUBLE_EQ(row("14", "1").currentValue, 400);
    EXPECT_DOUBLE_EQ(row("15", "57").maxValue, 3600);
    // The research, the garment and the ritual are visible; types 11, 14 and 15 are hidden and not
    // counted.
    EXPECT_EQ(panel->progressCount, 3);

    // The types are object keys and come out sorted as text, which puts "14" before "4".
    std::vector<std::string> scheduled;
    for (const auto& [type, ids] : notices->notifications.items())
        for (const auto& [id, kept] : ids.items()) scheduled.push_back(type + " " + id);
    EXPECT_THAT(scheduled, ElementsAre("11 2", "12 \"5\"", "14 1", "4 7", "7 \"31\""))
        << "a research's notice is keyed by its type, the panel's row by the player's research";
}

TEST_F(ProcessPanelTest, TheDescriptionsSwapEveryFiveSecondsUntilThePanelIsRemoved) {
    logInWith(reply());
    panel->createProgress({{"typeOfProgress", "1"}, {"id", 1}, {"maxValue", 900}});
    EXPECT_EQ(row("1", "1").shownDesc, 2) << "a row made between swaps shows the next description at once";
    // The first swap lands on the description this row already shows, so the change can first be
    // seen at 10 s, made up here of 5000 + 4999 + 1 ms.
    loop.advance(clock, 5000);
    EXPECT_EQ(row("1", "1").shownDesc, 2);
    loop.advance(clock, 4999);
    EXPECT_EQ(row("1", "1").shownDesc, 2) << "no swap before the full 5 s (a 4 s period swaps at 8 s)";
    loop.advance(clock, 1);
    EXPECT_EQ(row("1", "1").shownDesc, 1);
    const int before = panel->descId;
    panel->remove();
    // Four swap periods long, so a timer that outlived remove() would change descId.
    loop.advance(clock, 20000);
    EXPECT_EQ(panel->descId, before);
}

}  // namespace
}  // namespace client::testing
