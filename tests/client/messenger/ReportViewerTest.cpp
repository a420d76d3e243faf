// The report viewer: fetched once, merged, marked read, stepped along the list, deleted by the list's
// own deletion; and each report body from a record of its type.
#include <algorithm>

#include <gmock/gmock.h>

#include "MessengerFixture.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/ports/Messenger.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// Drives the report viewer through the mail window and reads back what it left on the stage, in
// the user's store and among the sent requests. A test writes records under `user()["reports"]`,
// calls `openMail` and taps a row. A record with `loaded` set opens at once, while one without it
// sends "getReportInfo" and waits until `answer` plays the server's part. Tests that go through
// several records close the menu before they replace the store, so the next `openMail` starts from
// the new record. The player's own id is 57, and which side of a report counts as his follows from
// where that id stands in the params.
class ReportViewerTest : public MessengerFixture {
protected:
    // The full report of `id` as "getReportInfo" answers it.
    json full(const std::string& id) {
        // A copy, so the `userInfo` added below goes only into the answer. If it reached the store
        // here, the merge check of the first test would pass without any merge.
        json r = user()["reports"][id];
        r["params"]["userInfo"] = {{"name", "Guest"}, {"ava", 1}, {"xp", 4}, {"power", 2}};
        return r;
    }
    // The answer is built from the record as it stands in the store at this moment, so the id must
    // already be stored.
    void answer(const std::string& id) { handle("getReportInfoResponse", full(id)); }
    // An empty string stands for "no viewer open", which lets a test compare ids without checking
    // the optional first.
    std::string shown() const { return mail->report.value_or(""); }
    engine::Text* text(const char* name) { return named<engine::Text>(name); }
};

// Follows one unread report through its first opening, closing and second opening. The first tap
// may only send a request; the viewer, the read mark and the counters change when the answer
// arrives.
TEST_F(ReportViewerTest, AReportIsFetchedOnceMergedAndMarkedRead) {
    storeReports(3);
    // Set before the list is built, so that there is an unread report to count down from.
    user()["reports"]["3"]["readed"] = 0;
    openMail();
    // Taken as a baseline, so the checks below need only the difference of one and not the number
    // of unread reports that the fixture stores.
    const double unread = mail->tab("reports")->counter->getValue().value_or(0);
    tapRow("reports", "3");
    EXPECT_THAT(payloads("getReportInfo"), ElementsAre(json{{"id", "3"}}));
    EXPECT_FALSE(mail->reportMainWindow);
    answer("3");
    ASSERT_TRUE(mail->reportMainWindow);
    // The value 1 exists only in the answer made by `full`, so finding it in the store shows that
    // the answer was merged there.
    EXPECT_EQ(user()["reports"]["3"]["params"]["userInfo"]["ava"], 1);  // merged
    EXPECT_EQ(user()["reports"]["3"]["readed"], 1);
    EXPECT_TRUE(user()["reports"]["3"]["loaded"]);
    // The read mark has to reach the stored record, the row, the tab's counter and the
    // navigation's mail counter. Missing one of them would leave the screens disagreeing.
    EXPECT_TRUE(rows("reports").rows.at("3").readed);
    EXPECT_EQ(mail->tab("reports")->counter->getValue(), unread - 1);
    EXPECT_EQ(navigation->mailCounter.back(), unread - 1);
    EXPECT_EQ(tutorial->phases, 1);
    press(*mail->reportMainWindow->backButton);
    EXPECT_FALSE(mail->report);
    tapRow("reports", "3");
    // Still the one request from the first tap: the answer set `loaded`, and that flag decides
    // whether a tap has to fetch.
    EXPECT_EQ(sentCount("getReportInfo"), 1);  // opened from the store
    EXPECT_EQ(shown(), "3");
    // The tutorial is told at each opening, from the store as well as from an answer.
    EXPECT_EQ(tutorial->phases, 2);
}

// Only the report asked for last may open. The taps ask for 3 and then 2, so the answer for 3
// builds nothing and the answer for 2 opens the viewer.
TEST_F(ReportViewerTest, ALateAnswerForAnotherReportIsDroppedAndOneViewerIsShown) {
    storeReports(3);
    openMail();
    tapRow("reports", "3");
    tapRow("reports", "2");  // the player asked again before the first answer came
    answer("3");
    EXPECT_FALSE(mail->reportMainWindow);
    answer("2");
    ASSERT_TRUE(mail->reportMainWindow);
    EXPECT_EQ(shown(), "2");
    answer("2");  // a repeated answer builds no second viewer
    int viewers = 0;
    // A viewer is recognised by its "headerGroup". Removed objects are skipped, because a closed
    // viewer must not count as a second one.
    for (const auto& object : stage->allObjects())
        if (object->name == "headerGroup" && !object->isRemoved()) ++viewers;
    EXPECT_EQ(viewers, 1);
    // The tutorial's own request counts as asked.
    press(*mail->reportMainWindow->backButton);
    // Goes through the port instead of a row, the way code outside the mail window asks for a
    // report.
    services().port<Messenger>().getReportInfo("1");
    EXPECT_EQ(payloads("getReportInfo").back(), (json{{"id", "1"}}));
}

// Ids run from 15, the newest, down to 1. `switchReport(1)` goes to the older neighbour and
// `switchReport(-1)` to the newer one. The list starts with ten rows, 15 to 6, so stepping past 6
// has to bring in the remaining rows first.
TEST_F(ReportViewerTest, SteppingAcrossFifteenReports) {
    storeReports(15);
    // With every record loaded, each step opens from the store, which is why the test can end by
    // expecting no request.
    for (auto& [id, r] : user()["reports"].items()) r["loaded"] = true;
    openMail();
    ASSERT_EQ(rows("reports").count, 10);
    tapRow("reports", "15");
    EXPECT_FALSE(mail->nextButton->_isEnabled);  // the newest
    EXPECT_TRUE(mail->previousButton->_isEnabled);
    tapRow("reports", "6");  // the tenth row, while the newest is shown
    int viewers = 0;
    for (const auto& object : stage->allObjects())
        if (object->name == "headerGroup" && !object->isRemoved()) ++viewers;
    EXPECT_EQ(viewers, 1);  // the shown viewer went first
    EXPECT_TRUE(mail->previousButton->_isEnabled);  // more are stored than shown
    // From 6, the last row, to 5, which has no row yet: the list grows from 10 to 15 rows and then
    // the step is made.
    mail->switchReport(1);
    EXPECT_EQ(rows("reports").count, 15);
    EXPECT_EQ(shown(), "5");
    // Four steps: 5 to 4, 3, 2 and 1.
    for (int i = 0; i < 4; ++i) mail->switchReport(1);
    EXPECT_EQ(shown(), "1");
    EXPECT_FALSE(mail->previousButton->_isEnabled);
    EXPECT_TRUE(mail->nextButton->_isEnabled);
    mail->switchReport(-1);
    EXPECT_EQ(shown(), "2");
    mail->switchReport(1);
    mail->switchReport(1);  // nothing older: the viewer stays
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(sentCount("getReportInfo"), 0);
}

// The viewer's remove button deletes the shown report together with the rows ticked on the list.
// Of 5, 4, 3, 2, 1 the ticks take 5 and 4 and the viewer adds 2, which leaves 3 and 1.
TEST_F(ReportViewerTest, DeletingFromTheViewerUsesTheReportListWithTheRowsTicked) {
    storeReports(5);
    for (auto& [id, r] : user()["reports"].items()) r["loaded"] = true;
    openMail();
    mail->markAllObjects("reports", true, "5");
    mail->markAllObjects("reports", true, "4");
    tapRow("reports", "2");
    // The deletion must name the reports list itself. If it followed the current tab, it would
    // send "dialogsDelete" instead.
    mail->switchTabs("dialogs");  // another tab current meanwhile
    tap(mail->removeButton);
    EXPECT_THAT(payloads("reportsDelete"), ElementsAre(json{{"reportsToDelete", {"5", "4", "2"}}}));
    EXPECT_EQ(sentCount("dialogsDelete"), 0);
    EXPECT_EQ(shown(), "1");  // the older one opened
    EXPECT_THAT(mail->reportsSequence, ElementsAre("3", "1"));
    // The oldest deleted: nothing else opens, the list shows without it.
    tap(mail->removeButton);
    // Report 3 is still there but it is newer than 1, and after a deletion only an older report is
    // opened.
    EXPECT_FALSE(mail->report);
    EXPECT_THAT(mail->reportsSequence, ElementsAre("3"));
}

// The record holds two pairs of coordinates and two possible targets, so the test shows which ones
// the header picks: `userX` and `userY` over `x` and `y`, and the npc over the resource place.
TEST_F(ReportViewerTest, TheHeaderJumpsToTheCellAtOnce) {
    user()["reports"] = {{"1", reportRecord(1, 1, 5)}};
    user()["reports"]["1"]["params"].update({{"userId", 8}, {"x", 3}, {"y", 4}, {"userX", 70}, {"userY", 80},
                                             {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 2}, {"npcId", "1"}, {"npcLevel", 3}});
    user()["reports"]["1"]["loaded"] = true;
    openMail();
    tapRow("reports", "1");
    ASSERT_TRUE(mail->gotoUserCastleButton);
    EXPECT_EQ(mail->gotoUserCastleButton->getLabel(), "X: 70, Y: 80");
    // Level 3 comes from `npcLevel`; the resource place would have given 2.
    EXPECT_EQ(text("target")->text(), gameName(DATA["mapNpc"]["1"]) + " (3 " + translate("lv") + ")");  // the camp wins
    tap(mail->gotoUserCastleButton);
    EXPECT_THAT(worldMap->cells, ElementsAre(std::pair<double, double>{70, 80}));
    // The order counts: first the change to the map, then the closing of the menu.
    EXPECT_THAT(navigation->calls, ElementsAre("toMapFromCastle", "closeUniqueMenu"));
}

// Each body from a record of its type: what it must show.
TEST_F(ReportViewerTest, EachBodyFromARecordOfItsType) {
    const json side = {{"name", "Rok"}, {"ava", 2}, {"rang", 4}, {"xp", 5}, {"power", 7}};
    // Per unit id, `a` is the number that took part, `d` the losses and `w` the part of the losses
    // that is not dead. Unit 2 therefore has 100 - 30 + 10 = 80 alive and 30 - 10 = 20 dead.
    const json army = {{"2", {{"a", 100}, {"d", 30}, {"w", 10}}}, {"10", {{"a", 1}, {"d", 0}, {"w", 0}}}};
    // One record with what its body must show. `banner` is the part after the colon in the result
    // group's name.
    struct Case {
        int type;
        json params;
        std::vector<std::string> names;  // display objects the body must hold
        std::string banner;
    };
    // The banner follows `result` as it is stored and is not turned round for the defender: in the
    // first case the player is the opponent, and 1 still means "win". Only types 1, 2 and 9 show a
    // win or a loss here; the others show "report". Type 8 has two bodies, chosen by "8.1" and
    // "8.2". Some cases leave `resources` out or empty and still expect "resourcesDiv".
    const std::vector<Case> cases = {
        {1, {{"result", 1}, {"userId", 8}, {"oponentId", 57}, {"userInfo", side}, {"oponentInfo", side}, {"userArmy", army},
             {"oponentArmy", army}, {"resources", {{"1", {{"value", 1500}}}}}, {"heroCaptured", 0}},
         {"capturedHero", "resourcesDiv", "ownSide", "otherSide", "ownArmy", "enemyArmy", "moreArmyInfo"}, "win"},
        {2, {{"result", 0}, {"userId", 8}, {"oponentId", 9}, {"userHelpOponent", 57}, {"userInfo", side}, {"oponentInfo", side},
             {"userArmy", army}, {"oponentArmy", army}, {"privateInfo", side}, {"privateArmy", army}},
         {"resourcesDiv", "ownSide", "otherSide", "moreArmyInfo", "privateReport"}, "lose"},
        {3, {{"result", 2}, {"userId", 57}, {"resources", {{"2", {{"value", 40}}}}}}, {"resourcesDiv"}, "report"},
        {4, {{"result", 3}, {"units", {{"1", {{"count", 5}}}}}}, {"helpUnitsDiv"}, "report"},
        {5, {{"result", 4}, {"resources", json::object()}}, {"resourcesDiv"}, "report"},
        {6, {{"result", 4}, {"units", {{"10", {{"count", 1}}}, {"9", {{"count", 2}}}}}}, {"helpUnitsDiv"}, "report"},
        {7, {{"result", 8}, {"marchType", 2}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 3}}, {"reason"}, "report"},
        {8, {{"result", "8.1"}, {"userId", 57}, {"resources", {{"1", 5}}}, {"buildings", {{"1", 5}}}}, {"scoutingBlock"}, "report"},
        {8, {{"result", "8.2"}, {"userId", 8}, {"target", "Rok"}, {"resources", {{"1", 5}}}}, {"userScoutYou"}, "report"},
        {9, {{"result", 1}, {"npcId", "1"}, {"npcLevel", 5}, {"userInfo", side}, {"oponentInfo", {{"ava", 1}, {"npcHealth", 29}}},
             {"userArmy", army}, {"itemsData", json::array({{{"itemType", "chests"}, {"itemId", "1"}, {"count", 1}}})}},
         {"resourcesDiv", "itemsDataDiv", "ownSide", "monsterSide", "ownArmy", "moreArmyInfo"}, "win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        navigation->closeUniqueMenu();
        // The type is stored as a string here and as a number in other tests, so the viewer has to
        // accept both.
        user()["reports"] = {{"1", {{"reportId", 1}, {"type", std::to_string(c.type)}, {"sendTime", 5}, {"readed", 1},
                                    {"loaded", true}, {"params", c.params}}}};
        // Emptied for each case, so that an error is reported under the record that caused it.
        errors.clear();
        openMail();
        tapRow("reports", "1");
        ASSERT_TRUE(mail->resultGroup);
        EXPECT_EQ(mail->resultGroup->name, "resultGroup:" + c.banner);
        for (const std::string& name : c.names) EXPECT_TRUE(named<engine::DisplayObject>(name)) << name;
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }
}

// Checks exact texts where the previous test checks only that the objects exist: sides, amounts,
// army sums, the details window and the reason of a canceled march.
TEST_F(ReportViewerTest, BodyDetails) {
    const json side = {{"name", "Rok"}, {"ava", 2}, {"xp", 5}, {"power", 7}};
    const auto open = [&](int type, json params) {
        navigation->closeUniqueMenu();
        user()["reports"] = {{"1", {{"reportId", 1}, {"type", type}, {"sendTime", 5}, {"readed", 1}, {"loaded", true}, {"params", params}}}};
        openMail();
        tapRow("reports", "1");
    };
    // The attacked player sees his own side on the left; the resources were robbed from him.
    open(1, {{"result", 1}, {"userId", 8}, {"oponentId", 57}, {"userInfo", {{"name", "Rok"}, {"ava", 2}, {"xp", 1}, {"power", 1}}},
             {"oponentInfo", {{"name", "Guest"}, {"ava", 1}, {"xp", 1}, {"power", 1}}}, {"userArmy", json::object()},
             {"oponentArmy", {{"2", {{"a", 100}, {"d", 30}, {"w", 10}}}}}, {"resources", {{"1", {{"value", 1500}}}}}});
    // The player's id 57 is the `oponentId`, so `oponentInfo` becomes the left side although the
    // record lists it second.
    EXPECT_EQ(named<engine::Group>("ownSide")->findByName<engine::Text>("sideName")->text(), "Guest");
    EXPECT_EQ(text("resourcesTitle")->text(), translate("reportsResource2"));
    // 1500 is shortened to thousands with two decimals.
    EXPECT_EQ(text("resource1")->text(), "1.50K");
    // The record has no resource 2; its place is still drawn, with a zero.
    EXPECT_EQ(text("resource2")->text(), "0");
    // From a 100, d 30, w 10: 100 - 30 + 10 = 80 alive, and 30 - 10 = 20 dead on the next line.
    EXPECT_EQ(named<engine::Group>("ownArmy")->findByName<engine::Text>("aliveArmyValue")->text(), "80");
    EXPECT_EQ(named<engine::Group>("ownArmy")->findByName<engine::Text>("deadArmyValue")->text(), "20");
    // The side records learnt their ids, in the stored report.
    EXPECT_EQ(user()["reports"]["1"]["params"]["oponentInfo"]["userId"], 57);
    EXPECT_EQ(user()["reports"]["1"]["params"]["userInfo"]["userId"], 8);
    tap(mail->gotoUserCastleButton);  // leaves; reopen for the details window
    open(9, {{"result", 1}, {"npcId", "1"}, {"npcLevel", 5}, {"userInfo", side}, {"oponentInfo", {{"ava", 1}, {"npcHealth", 57}}},
             {"userArmy", {{"2", {{"a", 1}, {"d", 0}, {"w", 0}}}}}});
    EXPECT_EQ(text("healthLost")->text(), "-57%");
    // Without `itemsData` the block is left out, unlike the resources, which are drawn even when
    // nothing was gained.
    EXPECT_FALSE(named<engine::DisplayObject>("itemsDataDiv"));
    // The record has a `userArmy` and no `oponentArmy`, so the details window gets the player's
    // section alone.
    tap(named<KitButton>("moreArmyInfo")->handle().as<KitButton>());
    EXPECT_TRUE(named<engine::DisplayObject>("ownSection"));
    EXPECT_FALSE(named<engine::DisplayObject>("enemySection"));
    // The reason of a canceled march names the field; scouting has no text.
    open(7, {{"result", 8}, {"marchType", 2}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 3}});
    EXPECT_EQ(text("reason")->text(),
              translate("canceledReport3.2", {gameName(DATA["mapBuildingsResources"]["1"]) + " (3 " + translate("lv") + ")"}));
    open(7, {{"result", 8}, {"marchType", 6}});
    ASSERT_TRUE(text("reason"));
    // The text object is still built for this march type; only its content is empty.
    EXPECT_EQ(text("reason")->text(), "");
}

// Picture names are made from record fields, so this record puts path parts into four of them: two
// `ava`, `rang` and `itemType`. No image may end up with ".." in its path, and the body must still
// be drawn.
TEST_F(ReportViewerTest, PicturesFromTheServerStayInsideTheResourcesAndRefusedCatalogsDrawAPlaceholder) {
    const json side = {{"name", "Rok"}, {"ava", "../../etc/passwd"}, {"rang", "1/../2"}, {"xp", 5}, {"power", 7}};
    user()["reports"] = {{"1", {{"reportId", 1}, {"type", 9}, {"sendTime", 5}, {"readed", 1}, {"loaded", true},
                                {"params", {{"result", 1}, {"npcId", "1"}, {"npcLevel", 5}, {"userInfo", side},
                                            {"oponentInfo", {{"ava", "/abs"}, {"npcHealth", 1}}}, {"userArmy", json::object()},
                                            {"itemsData", json::array({{{"itemType", "../units"}, {"itemId", "1"}, {"count", 1}}})}}}}}};
    openMail();
    tapRow("reports", "1");
    for (const auto& object : stage->allObjects())
        if (auto* image = dynamic_cast<engine::Image*>(object.get())) {
            EXPECT_EQ(image->source().path.find(".."), std::string::npos);
        }
    // Counted as a lower bound, so the test does not fix how often a refused name is reported.
    int refused = 0;
    for (const std::string& e : errors) refused += e.find("refused") != std::string::npos;
    EXPECT_GE(refused, 3);
    // The item's line stays even though its picture was refused.
    EXPECT_TRUE(named<engine::DisplayObject>("itemLine"));
}

// A report the list has no row for (the tutorial asks for it itself) counts read and is deleted all
// the same: the request names it and the store forgets it.
TEST_F(ReportViewerTest, AReportWithoutARowCountsReadAndIsDeletedAllTheSame) {
    storeReports(12);  // rows for 12 … 3, none for 2 and 1
    // Made unread so that the check for 1 below proves a change.
    user()["reports"]["1"]["readed"] = 0;
    openMail();
    ASSERT_FALSE(mail->hasRow("reports", "1"));
    // With no row to tap, the request has to come through the port.
    services().port<Messenger>().getReportInfo("1");
    answer("1");
    ASSERT_EQ(shown(), "1");
    // Counted from the store after the answer, so both counters are compared with what the records
    // say at that point.
    const double unread = messenger::reportsUnreadCount(user()["reports"]);
    EXPECT_EQ(user()["reports"]["1"]["readed"], 1);
    EXPECT_EQ(mail->tab("reports")->counter->getValue().value_or(0), unread);
    EXPECT_EQ(navigation->mailCounter.back(), unread);
    mail->markAllObjects("reports", true, "12");  // ticked on the list before
    tap(mail->removeButton);
    // The ticked 12 and the shown 1 go into one request, though only 12 has a row.
    EXPECT_THAT(payloads("reportsDelete"), ElementsAre(json{{"reportsToDelete", {"12", "1"}}}));
    EXPECT_FALSE(user()["reports"].contains("1"));
    EXPECT_FALSE(user()["reports"].contains("12"));
    EXPECT_FALSE(mail->report);
    // Ten rows, 12 to 3, lose only the one for 12. Report 1 had none to lose.
    EXPECT_EQ(rows("reports").count, 9);
}

// The header names the report's type; the resources of a help name the side that reads them.
TEST_F(ReportViewerTest, TheTitleNamesTheTypeAndAHelpsResourcesTheirSide) {
    // Closing the menu first lets each call start with a new mail window over a store of one
    // report.
    const auto open = [&](int type, json params) {
        navigation->closeUniqueMenu();
        user()["reports"] = {{"1", {{"reportId", 1}, {"type", type}, {"sendTime", 5}, {"readed", 1}, {"loaded", true}, {"params", params}}}};
        openMail();
        tapRow("reports", "1");
    };
    for (int type = 1; type <= 9; ++type) {
        SCOPED_TRACE(type);
        // `result` is the only param, so this also shows that the header is built for each type
        // from a nearly empty record.
        open(type, {{"result", 1}});
        ASSERT_TRUE(text("title"));
        EXPECT_EQ(text("title")->text(), translate("reportsTile" + std::to_string(type)));
    }
    open(3, {{"result", 2}, {"userId", 57}, {"resources", {{"2", {{"value", 40}}}}}});
    EXPECT_EQ(text("resourcesTitle")->text(), translate("reportsResource3"));  // sent by the player
    open(3, {{"result", 3}, {"userId", 8}, {"resources", {{"2", {{"value", 40}}}}}});
    EXPECT_EQ(text("resourcesTitle")->text(), translate("reportsResource4"));  // sent to him
    // Below a thousand the amount is written out in full.
    EXPECT_EQ(text("resource2")->text(), "40");
}

// A supporting attacker reads his own part of an alliance attack in the personal results.
TEST_F(ReportViewerTest, ASupportingAttackersPersonalResults) {
    // Each side gets its own name, so a mixed-up side shows in the text.
    const auto side = [](const char* name) { return json{{"name", name}, {"ava", 2}, {"xp", 5}, {"power", 7}}; };
    // The player is `userHelpUser`, neither `userId` nor `oponentId`. The body therefore shows the
    // main attacker's side as his, while the private fields hold his own share. Army and resource
    // numbers differ between the two, 900 against 300 for instance, so a value taken from the
    // wrong one is noticed.
    user()["reports"] = {{"1", {{"reportId", 1}, {"type", 2}, {"sendTime", 5}, {"readed", 1}, {"loaded", true},
                                {"params", {{"result", 1}, {"userId", 8}, {"oponentId", 9}, {"userHelpUser", 57},
                                            {"userInfo", side("Rok")}, {"oponentInfo", side("Ivo")}, {"privateInfo", side("Guest")},
                                            {"userArmy", {{"1", {{"a", 500}, {"d", 0}, {"w", 0}}}}},
                                            {"oponentArmy", {{"1", {{"a", 90}, {"d", 90}, {"w", 30}}}}},
                                            {"privateArmy", {{"1", {{"a", 40}, {"d", 10}, {"w", 4}}}}},
                                            {"resources", {{"1", {{"value", 900}}}}}, {"privateResources", {{"1", {{"value", 300}}}}}}}}}};
    openMail();
    tapRow("reports", "1");
    // The body: the attackers' side as his own.
    EXPECT_EQ(named<engine::Group>("ownSide")->findByName<engine::Text>("sideName")->text(), "Rok");
    tap(named<KitButton>("privateReport")->handle().as<KitButton>());
    auto* window = named<engine::Group>("privateReportWindow");
    ASSERT_TRUE(window);
    // Searches inside the window, because the body behind it uses the same block names. A missing
    // block or text gives "(none)", so the check fails with a readable value instead of using an
    // empty handle.
    const auto in = [&](const char* block, const char* name) -> std::string {
        auto group = window->findByName<engine::Group>(block);
        auto text = group ? group->findByName<engine::Text>(name) : engine::Handle<engine::Text>();
        return text ? std::string(text->text()) : "(none)";
    };
    EXPECT_EQ(in("ownSide", "sideName"), "Guest");
    EXPECT_EQ(in("otherSide", "sideName"), "Ivo");
    // From his own army: 40 - 10 + 4 = 34.
    EXPECT_EQ(in("ownArmy", "aliveArmyValue"), "34");
    // From `oponentArmy`, since the enemy has no private part: 90 - 30 = 60.
    EXPECT_EQ(in("enemyArmy", "deadArmyValue"), "60");
    ASSERT_TRUE(window->findByName<engine::Text>("resource1"));
    EXPECT_EQ(window->findByName<engine::Text>("resourcesTitle")->text(), translate("reportsResource1"));
    // Taken from `privateResources`; the 900 belongs to the whole attack.
    EXPECT_EQ(window->findByName<engine::Text>("resource1")->text(), "300");
}

// What the scout saw: blocks in their order, finer lines under white ones, units of the type only,
// reinforcing players without a name numbered, levels with the level text; one block that cannot be
// drawn leaves the whole body out.
TEST_F(ReportViewerTest, TheScoutingBody) {
    // Sets the result and the player as the sender for every call, so the cases differ only in
    // what was scouted.
    const auto open = [&](json params) {
        navigation->closeUniqueMenu();
        params["result"] = "8.1";
        params["userId"] = 57;
        user()["reports"] = {{"1", {{"reportId", 1}, {"type", 8}, {"sendTime", 5}, {"readed", 1}, {"loaded", true}, {"params", params}}}};
        errors.clear();
        openMail();
        tapRow("reports", "1");
    };
    struct Shown {
        std::string label, value;
        bool white;
    };
    // Reads the body back as rows of label, value and colour. A value is found as the next child
    // after its label in the same parent, so the two must stay neighbours when the body is built.
    const auto lines = [&] {
        std::vector<Shown> shown;
        auto body = mail->reportScroll->findByName<engine::Group>("reportBody");
        for (const auto& label : body->findAllByName("scoutingLabel")) {
            auto* text = dynamic_cast<engine::Text*>(label.get());
            auto* value = dynamic_cast<engine::Text*>(text->parent()->child(text->parent()->indexOf(text) + 1).get());
            shown.push_back(Shown{std::string(text->text()), std::string(value->text()), text->fill == messenger::look::white.color()});
        }
        return shown;
    };
    const std::string total = translate("scroutingPopupTotalUnitsCount") + ":";
    // Gives seven lines: a total, one unit type and one unit of it, then the reinforcement's total
    // with two players, then one building.
    open({{"unitsInfo", {{"unitsTotalCount", 140}, {"unitsTypesCount", {{"1", 100}}}, {"unitsNamesCount", {{"1", 60}, {"5", 3}}}}},
          {"unitsReinforcement", {{"unitsReinforcementTotalCount", 30}, {"unitsReinforcementUsersCount", {{"8", 10}, {"9", 20}}}}},
          {"buildings", {{"1", 5}}}});
    const auto shown = lines();
    // Stops the test on a wrong count, because `is` indexes the list without checking.
    ASSERT_EQ(shown.size(), 7u);
    const auto is = [&](std::size_t i, const std::string& label, const std::string& value, bool white) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].label, label);
        EXPECT_EQ(shown[i].value, value);
        EXPECT_EQ(shown[i].white, white);
    };
    // Values begin with a space that separates them from the label's colon.
    is(0, total, " 140", true);
    is(1, translate("infantry") + ":", " 100", true);
    is(2, gameName(DATA["units"]["1"]) + ":", " 60", false);  // the cavalry unit "5" is not of the type
    is(3, total, " 30", true);
    // The number is the player's place in the list, 1 and 2, not his id, 8 and 9.
    is(4, translate("army") + "1:", " 10", false);
    is(5, translate("army") + "2:", " 20", false);
    is(6, gameName(DATA["buildings"]["1"]) + ":", " 5" + translate("lv"), false);
    for (const auto& line : shown)  // the label's own text ends with no colon of its own ("…: :")
        EXPECT_EQ(std::count(line.label.begin(), line.label.end(), ':'), 1) << line.label;
    EXPECT_TRUE(errors.empty());
    // Without the unit names the type lines stay light blue.
    open({{"unitsInfo", {{"unitsTotalCount", 140}, {"unitsTypesCount", {{"1", 100}}}}}});
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_TRUE(lines()[0].white);
    // A type line is white only as a heading over unit lines; with none below it, it is a finer
    // line itself.
    EXPECT_FALSE(lines()[1].white);
    // A building the game data lacks: no body at all, and the failure reported.
    open({{"resources", {{"1", 5200}}}, {"buildings", {{"1", 5}, {"999", 1}}}});
    // The resources and building 1 could be drawn, but the unknown building 999 takes the whole
    // block with it, so no half-filled body is shown.
    EXPECT_FALSE(mail->reportScroll->findByName("scoutingBlock"));
    EXPECT_FALSE(errors.empty());
    ASSERT_TRUE(mail->resultGroup);  // header, banner and panel stay
}

}  // namespace
}  // namespace client::testing
