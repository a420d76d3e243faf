/*
 * Runs the client as a whole on the harness, with scripted server answers and a clock that moves
 * only by advance. A test usually scripts its answers, boots, and advances past the one-second
 * delay before the first login; it then reads the global objects, the recorded requests and the
 * stage. USER appears with the login and disappears on suspend, when the overlay and the start
 * screen are made anew, and a resume leads to the next login after the same delay. Input, system
 * events and notifications are injected and take effect at once.
 */
#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/GameRules.h"
#include "client/shell/Lifecycle.h"
#include "client/shell/RootClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/StartScreenClass.h"
#include "client/Services.h"
#include "client/shell/StartUp.h"
#include "client/popups/PopupStencilTable.h"
#include "client/uikit/ScreenMakers.h"
#include "engine/widgets/TextField.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "support/ClientHarness.h"

using namespace client;
using nlohmann::json;

namespace {

struct ShellScenario : ::testing::Test {
    support::ClientHarness client;

    // The caption belongs to the progress bar inside the start screen. Null is returned when
    // either is absent, so a test can check for it instead of reading through an empty pointer.
    engine::Text* startScreenCaption() {
        if (!startScreen || !startScreen->interface.progress) return nullptr;
        return startScreen->interface.progress->interface.timerTitle.get();
    }
};

}  // namespace

TEST_F(ShellScenario, StartUpWritesSettingsAtOnceAndSendsTheFirstLoginOneSecondLater) {
    client.boot();
    // Within the same turn: the settings exist, the shell objects are made, nothing was sent yet.
    ASSERT_TRUE(client.files.documents.count("settings"));
    // The same version number goes out with the login below, telling the server which game data
    // the client holds.
    EXPECT_EQ(json::parse(client.files.documents.at("settings"))["globalDataVersion"], 18);
    ASSERT_TRUE(L && T && startScreen && CONSTANT && networkManager && Root);
    // The user object is made when the login is sent, not at boot; it exists from 1000 ms on.
    EXPECT_FALSE(USER);
    EXPECT_TRUE(client.server.requests().empty());
    EXPECT_FALSE(client.notifications.statusBarVisible());
    EXPECT_FALSE(client.notifications.idleTimerEnabled());
    ASSERT_NE(startScreenCaption(), nullptr);
    EXPECT_EQ(startScreenCaption()->text(), "Загрузка: 0%");

    // 999 ms sends nothing and one more sends the login, which pins the delay at exactly 1000 ms.
    client.advance(999);
    EXPECT_TRUE(client.server.requests().empty());
    client.advance(1);
    const auto* login = client.server.lastRequest("auth");
    ASSERT_NE(login, nullptr);
    // A first start has no earlier session, so neither field may be present in the request.
    EXPECT_FALSE(login->json.contains("userId"));
    EXPECT_FALSE(login->json.contains("verifyHash"));
    EXPECT_EQ(login->json["globalDataVersion"], 18);
    ASSERT_TRUE(USER);
}

TEST_F(ShellScenario, AClientStartedAgainInOneProcessAddsEveryScreenAnswerAndStencilOnceMore) {
    client.boot();
    ASSERT_TRUE(networkManager);
    // Shutting down must take every installed name out of the shared tables, or the second boot
    // would add it twice.
    shutDown();
    EXPECT_FALSE(screenMakers().find("shopMenu"));
    EXPECT_FALSE(popupStencils().has("opm"));
    EXPECT_FALSE(services().sessionSteps.has(SessionStep::makeTown));

    client.boot();  // every install adds its names again; one added twice would stop the start-up here
    EXPECT_TRUE(networkManager);
    EXPECT_TRUE(screenMakers().find("shopMenu"));
    EXPECT_TRUE(screenMakers().find("buildingMenu16"));
    for (const char* stencil : {"opm", "ma", "he", "ci"}) EXPECT_TRUE(popupStencils().has(stencil)) << stencil;
    client.advance(1000);
    EXPECT_NE(client.server.lastRequest("auth"), nullptr);
}

TEST_F(ShellScenario, BusyOverlayHidesFiveSecondsAfterTheLastShowAndSwallowsTouchesOnlyWhileShown) {
    client.boot();
    bool reachedBelow = false;
    // Covers the whole 640 × 1136 stage, centred at 320, 568. The listener's assignment also
    // returns true, so a tap that arrives is both recorded and consumed.
    auto below = client.stage.newRect(nullptr, 640, 1136);
    below->x = 320;
    below->y = 568;
    below->addTouchListener([&](const engine::TouchEvent&) { return reachedBelow = true; });
    // The rectangle was made after the overlay and would lie above it; the overlay must be in
    // front for the test to show that it swallows the tap.
    L->interface.group->toFront();

    L->loading(true);
    client.stage.input().tap(320, 568);
    EXPECT_FALSE(reachedBelow);
    client.advance(4000);
    L->loading(true);  // re-arms the automatic hide
    // The second show came at 4000, so the overlay is still up at 8999 and hides at 9000. Counting
    // from the first show would have hidden it at 5000.
    client.advance(4999);
    EXPECT_TRUE(L->flag);
    EXPECT_TRUE(L->interface.group->isVisible);
    client.advance(1);
    EXPECT_FALSE(L->flag);
    EXPECT_FALSE(L->interface.group->isVisible);
    // The same tap as before now gets through to the rectangle.
    client.stage.input().tap(320, 568);
    EXPECT_TRUE(reachedBelow);

    L->loading(false);  // while hidden: nothing
    EXPECT_FALSE(L->interface.group->isVisible);
}

TEST_F(ShellScenario, StartScreenBarStepsAndCapsAtAHundred) {
    client.boot();
    // A call without an argument adds 3. The next adds 96, giving 99, and the last would reach 102
    // but is cut to 100.
    startScreen->progress();
    EXPECT_EQ(startScreen->currentValue(), 3);
    startScreen->progress(96);
    startScreen->progress();
    EXPECT_EQ(startScreen->currentValue(), 100);
    EXPECT_EQ(startScreenCaption()->text(), "Загрузка: 100%");
}

TEST_F(ShellScenario, LoginSuspendAndResumeTearDownAndLogInAnew) {
    // The answers are scripted before the boot, so the first login already finds them.
    client.answerLoginsAndQueues();
    client.boot();
    // 1000 ms until the login is sent, and 100 more for its answer to be handled.
    client.advance(1100);
    ASSERT_TRUE(USER && USER->isPresent());
    EXPECT_FALSE(startScreen) << "the accepted login removes the start screen";
    EXPECT_EQ(engine::records::idText(USER->userId), "57");

    // Keeping the old overlay alive makes the comparison below sound: a freed object's address
    // could be reused by the new one. It also lets its group be checked after the suspend.
    const auto oldOverlay = L;
    // No time is advanced before the checks, so the teardown and the new start screen must be
    // complete when the event returns.
    client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    EXPECT_FALSE(USER);
    ASSERT_TRUE(startScreen);
    EXPECT_EQ(startScreen->currentValue(), 0);
    EXPECT_NE(L, oldOverlay);
    EXPECT_FALSE(oldOverlay->interface.group.alive());

    // Empties the record, so that a null lastRequest below means no login since the suspend.
    client.server.clearRequests();
    client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
    EXPECT_EQ(client.notifications.badge(), 0);
    client.advance(999);
    EXPECT_EQ(client.server.lastRequest("auth"), nullptr);
    client.advance(2);
    const auto* relogin = client.server.lastRequest("auth");
    ASSERT_NE(relogin, nullptr);
    // The stored guest credentials of the first login are sent again.
    EXPECT_EQ(relogin->json["autoConfigData"]["email"], "guest57@brenvale.test");
    client.advance(200);
    EXPECT_TRUE(USER && USER->isPresent());
}

TEST_F(ShellScenario, SuspendBeforeTheFirstLoginAnswerRemakesTheOverlayAndStartScreen) {
    // No answer is scripted for the login, so the suspend arrives while the request is still open.
    client.boot();
    client.advance(1000);  // the login is sent and never answered
    client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    EXPECT_FALSE(USER);
    EXPECT_TRUE(L && startScreen);
    client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
    client.advance(1000);
    // The record was not cleared: one login from before the suspend and one from after the resume.
    EXPECT_EQ(client.server.requestsTo("auth").size(), 2u);
}

TEST_F(ShellScenario, BackKeyIsConsumedAndRemoteNotificationsShowTheAlert) {
    client.boot();
    // A true result means the client has handled the key itself. Both phases of the back key are
    // taken, while an ordinary key is passed on.
    EXPECT_TRUE(client.stage.input().injectKey("back", engine::KeyPhase::down));
    EXPECT_TRUE(client.stage.input().injectKey("back", engine::KeyPhase::up));
    EXPECT_FALSE(client.stage.input().injectKey("a", engine::KeyPhase::down));

    client.notifications.deliverRemote({"Your town is under attack", json::object()});
    EXPECT_EQ(client.alerts.count(), 1u);
    // The title is looked for by its text among all stage objects, so the check does not depend on
    // where in the alert it sits.
    bool titled = false;
    for (const auto& object : client.stage.allObjects())
        if (auto* text = dynamic_cast<engine::Text*>(object.get())) titled = titled || text->text() == "Brenvale";
    EXPECT_TRUE(titled);

    // The delivered token is kept and can be read back through lifecycle.
    client.notifications.deliverToken("push-token-1");
    EXPECT_EQ(lifecycle::deviceToken(), "push-token-1");
}

TEST(RootClassTest, UnitTypeRelationWalksSortedDefencesUpToTheUnitsOwnType) {
    // Unit 7 is infantry. Its defences in rising order are trap 5, cavalry 10, infantry 30, siege
    // 40, remote 50. Ids and types are given partly as numbers and partly as text, and both must
    // work.
    DATA = {{"unitsTypes", {{"1", "infantry"}, {"2", "remote"}, {"3", "cavalry"}, {"4", "siege"}, {"5", "trap"}}},
            {"units",
             {{"7",
               {{"type", 1},
                {"levels",
                 {{"1",
                   {{"infantryDefence", 30},
                    {"remoteDefence", 50},
                    {"cavalryDefence", 10},
                    {"siegeDefence", 40},
                    {"trapDefence", 5}}}}}}},
              {"8",
               {{"type", "2"},
                {"levels",
                 {{"1",
                   {{"infantryDefence", 1},
                    {"remoteDefence", 90},
                    {"cavalryDefence", 2},
                    {"siegeDefence", 3},
                    {"trapDefence", 4}}}}}}}}}};
    // ">" walks down from the highest defence and stops at the unit's own type: remote, then
    // siege. "<" walks up from the lowest: trap, then cavalry. The order of the result is part of
    // the contract.
    EXPECT_EQ(getUnitsTypesRelation({{"unitId", 7}, {"rule", ">"}}), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(getUnitsTypesRelation({{"unitId", "7"}, {"rule", "<"}}), (std::vector<std::string>{"5", "3"}));
    // Unit 8 is of the remote type, and its remote defence of 90 is the highest, so ">" stops
    // before taking anything and "<" collects the other four.
    EXPECT_TRUE(getUnitsTypesRelation({{"unitId", 8}, {"rule", ">"}}).empty());
    EXPECT_EQ(getUnitsTypesRelation({{"unitId", 8}, {"rule", "<"}}),
              (std::vector<std::string>{"1", "3", "4", "5"}));
    // DATA is global; it is emptied so that later tests do not see these units.
    DATA = json::object();
}

TEST_F(ShellScenario, AnAcceptedLoginMakesTheFiveLayersInOrderAboveTheStage) {
    client.answerLoginsAndQueues();
    client.boot();
    client.advance(1100);
    ASSERT_TRUE(USER && USER->isPresent());
    // Starting below zero lets the first layer sit at index 0; after that each index must exceed
    // the one before, which proves the drawing order.
    long previous = -1;
    for (const auto& layer : globalGroup) {
        ASSERT_TRUE(layer.alive());
        const long index = client.stage.root().indexOf(layer.get());
        EXPECT_GT(index, previous);
        previous = index;
    }
    // The layers belong to the session and go with it.
    client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    for (const auto& layer : globalGroup) EXPECT_FALSE(layer.alive());
}

TEST_F(ShellScenario, AResumeBeforeTheGameClassesAreLoadedIsReportedAndStartsNoLogin) {
    client.answerLoginsAndQueues();
    client.boot();
    // Half way to the first login: the start-up has run, but no user exists yet.
    client.advance(500);
    client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
    EXPECT_FALSE(USER);
    // Reported failures are sent to the server as a request, which carries the name of the failing
    // function.
    const auto* report = client.server.lastRequest("makeClientsErrorLogs");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->json["functionName"], "RootClass.onSystemEvent");
    // Brings the clock to 1000 ms, when the start-up's own login goes out as usual, still without
    // a user id.
    client.advance(500);
    ASSERT_EQ(client.server.requestsTo("auth").size(), 1u);
    EXPECT_FALSE(client.server.lastRequest("auth")->json.contains("userId"));
}

TEST_F(ShellScenario, TheBackKeyTakesTheKeyboardAwayOnRelease) {
    client.boot();
    engine::TextFieldOptions options;
    auto field = client.stage.root().insert(
        std::make_shared<engine::TextField>(client.stage, client.keyboard, std::move(options)));
    // Focus is set directly on the keyboard, without a tap on the field.
    client.keyboard.setFocus(field.get());
    ASSERT_EQ(client.keyboard.focused(), field.get());
    // Pressing the key changes nothing yet; only the release clears the focus.
    client.stage.input().injectKey("back", engine::KeyPhase::down);
    EXPECT_EQ(client.keyboard.focused(), field.get());
    client.stage.input().injectKey("back", engine::KeyPhase::up);
    EXPECT_EQ(client.keyboard.focused(), nullptr);
}

TEST_F(ShellScenario, RequirementChecksReadTheLoggedInRecord) {
    client.answerLoginsAndQueues();
    client.boot();
    client.advance(1100);
    ASSERT_TRUE(USER && USER->isPresent());
    // Calls the given member function on CONSTANT, with the requirement wrapped under "object" as
    // these methods expect it.
    const auto check = [](auto method, json object) { return ((*CONSTANT).*method)({{"object", object}}); };
    // The guest holds 1500 of resources 1 to 5, castle level 2 and research type 1 at level 1.
    EXPECT_TRUE(check(&ConstantClass::checkObjectNeedResources, {{"needResources", {{"1", 1500}, {"6", 1e9}}}}))
        << "gold is the callers' to compare";
    // One more than the 1500 held is refused, while exactly 1500 passed above.
    EXPECT_FALSE(check(&ConstantClass::checkObjectNeedResources, {{"needResources", {{"2", 1501}}}}));
    // An object that names no requirement passes.
    EXPECT_TRUE(check(&ConstantClass::checkObjectNeedResources, json::object()));
    // Id and level may each be a number or text. Level 2 meets a need of 2; the next check asks
    // for 3 and fails.
    EXPECT_TRUE(check(&ConstantClass::checkObjectNeedBuildings,
                      {{"needBuildings", {{{"buildingId", 1}, {"buildingLevel", "2"}}}}}));
    EXPECT_FALSE(check(&ConstantClass::checkObjectNeedBuildings,
                       {{"needBuildings", {{{"buildingId", "1"}, {"buildingLevel", 3}}}}}));
    EXPECT_TRUE(check(&ConstantClass::checkObjectNeedResearches, {{"needResearches", {{{"typeId", 1}, {"level", 1}}}}}));
    EXPECT_FALSE(check(&ConstantClass::checkObjectNeedResearches, {{"needResearches", {{{"typeId", 2}, {"level", 1}}}}}));
    // Fails while the user has none of item 9. Once two are entered under accelerators, a need of
    // two is met.
    EXPECT_FALSE(check(&ConstantClass::checkObjectNeedItems, {{"needItems", {{"3", {{"9", {{"count", 1}}}}}}}}));
    USER->fields["accelerators"] = {{"9", {{"count", 2}}}};
    EXPECT_TRUE(check(&ConstantClass::checkObjectNeedItems, {{"needItems", {{"3", {{"9", {{"count", 2}}}}}}}}));
}

TEST_F(ShellScenario, NewerGameDataIsAnnouncedByTheNextLogin) {
    json answer = support::ClientHarness::loginAnswer();
    answer["p"]["globalDataVersion"] = 19;
    // The new data is a copy of the shipped data plus a marker, so the client can run on it and
    // the test can tell which of the two is in use.
    answer["p"]["globalData"] = json::parse(client.files.resources.at("globalData"));
    answer["p"]["globalData"]["marker"] = "v19";
    client.server.onRoute("auth", answer);
    client.boot();
    client.advance(1100);
    ASSERT_TRUE(USER && USER->isPresent());
    EXPECT_EQ(DATA["marker"], "v19");
    client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
    client.advance(1001);
    // If no second login were sent, this would read the first one, with version 18, and fail.
    EXPECT_EQ(client.server.lastRequest("auth")->json["globalDataVersion"], 19);
}

TEST_F(ShellScenario, ATransportErrorOffersReconnectWhichLogsInAnew) {
    client.server.onRoute("auth", support::ScriptedReply::failure("connection refused"));
    client.server.onRoute("makeClientsErrorLogs", json(404));
    client.boot();
    client.advance(1100);
    // The user object may exist after the failed request; it just must not count as logged in.
    EXPECT_FALSE(USER && USER->loggedIn());
    ASSERT_TRUE(client.stage.root().findByName("popup").alive()) << "the network-error popup is shown";
    const auto* report = client.server.lastRequest("makeClientsErrorLogs");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->json["functionName"], "NetworkClass:networkListener.NetworkError");

    // Replaces the failing answer before the button is tapped, so the new attempt can succeed.
    client.answerLoginsAndQueues();
    ASSERT_TRUE(client.stage.input().tapNamed("button1"));
    EXPECT_FALSE(client.stage.root().findByName("popup").alive());
    // Covers the one-second login delay and the answer after it.
    client.advance(1200);
    EXPECT_TRUE(USER && USER->loggedIn());
    EXPECT_EQ(client.server.requestsTo("auth").size(), 2u);
}
