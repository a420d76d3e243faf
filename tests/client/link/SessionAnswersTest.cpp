/*
 * Feeds server answers to a logged-in or booting client and checks what the session does with
 * them: building its parts in order, refusing, retrying or reporting. A test boots through the
 * harness, answers the latest auth request and advances the loop, since an answer is handled in a
 * later turn and not inside the call that delivers it. The harness then shows the outcome in its
 * lists of built steps, popups, requests and push connections. Requests and connections pile up
 * over repeated boots, so loops compare counts from before and after.
 */
#include <gmock/gmock.h>

#include "SessionHarness.h"
#include "client/ports/KingTopics.h"
#include "client/uikit/ScreenClass.h"

#include <optional>

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SessionAnswersTest : public SessionHarness {
protected:
    // Sends a request first because an answer needs a request whose listener it can go to. The
    // request's route is simply the handler's name, and the f field of the answer picks the
    // handler. The last millisecond lets the loop run it.
    void deliver(const std::string& handler, json p) {
        network->send({{"route", handler}, {"p", json::object()}});
        answer(last(handler), json{{"f", handler}, {"p", std::move(p)}});
        loop.advance(clock, 1);
    }
    // Parses the stored text afresh on each call, so it shows the latest write. It throws if
    // nothing was stored under auto_config.
    json storedAccount() const { return json::parse(storedCredentials.at("auto_config")); }
};

TEST_F(SessionAnswersTest, AnAcceptedLoginBuildsTheSessionInItsOrder) {
    bootAndLogIn();
    // Fourteen labels, one for each step that boot() replaces with a recorder. Other tests here
    // rely on that number, and on TM:start coming last, as the sign of a complete login.
    EXPECT_THAT(built, ElementsAre("globalGroup", "TM", "musicManager", "NManager", "localNotificationManager",
                                   "progressTimersMenu", "farmManager", "headerManager", "buyGoldButton", "PM",
                                   "bottomMenuManager", "createAllianceHelpProcessButton", "bonusItemsCounter",
                                   "TM:start"));
    EXPECT_TRUE(USER->loggedIn());
    EXPECT_EQ(USER->userId, "57");
    EXPECT_EQ(DATA["resources"].size(), 6u);
    EXPECT_FALSE(startScreenBar) << "the start screen is gone";
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(storedAccount(), (json{{"email", "guest57@brenvale"}, {"password", "pw-71c2e8"}}));
    EXPECT_EQ(USER->password, "pw-71c2e8");
}

TEST_F(SessionAnswersTest, AStepNobodyMakesIsLeftOutAndLoggedOnceWhileTheLoginGoesOn) {
    boot();
    // An empty function stands for a step that nobody provides. Its label, farmManager, is the one
    // absent from the list below, and the steps after it still run.
    services().sessionSteps.set(SessionStep::makeTown, {});
    for (int login = 0; login < 2; ++login) {
        built.clear();
        answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
        loop.advance(clock, 1);
        EXPECT_THAT(built, ElementsAre("globalGroup", "TM", "musicManager", "NManager", "localNotificationManager",
                                       "progressTimersMenu", "headerManager", "buyGoldButton", "PM",
                                       "bottomMenuManager", "createAllianceHelpProcessButton", "bonusItemsCounter",
                                       "TM:start"));
        // A wait of zero lets the next auth request leave within the following millisecond, so the
        // second round finds it with last("auth"). Two rounds are needed to show that the warning
        // is not repeated.
        network->relogin(0);
        loop.advance(clock, 1);
    }
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning), ElementsAre("session step makeTown is missing"));
    EXPECT_THAT(reportedErrors(), IsEmpty());
}

TEST_F(SessionAnswersTest, ARefusedLoginOffersANewGuestOrTheStorePage) {
    struct Case {
        json reply;
        const char* question;
        const char* button;
        std::vector<std::string> opened;
        bool relogin;
    };
    // A refusal has two outcomes. With needNewClientVersion set, the button opens a page: https
    // and market addresses pass unchanged, and anything else, such as http, file or the number 7,
    // becomes the empty text. Without it, the button starts a new guest account by logging in
    // again.
    const Case cases[] = {
        {{{"incorrectFlag", 1}}, "T:popupChangeAccountNotSuccessfulQuestion", "T:newGuestAccount", {}, true},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", "https://store.example/brenvale"}},
         "T:incorrectClientVersion", "T:update", {"https://store.example/brenvale"}, false},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", "market://details?id=brenvale"}},
         "T:incorrectClientVersion", "T:update", {"market://details?id=brenvale"}, false},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", ""}}, "T:incorrectClientVersion", "T:update",
         {""}, false},
        // Neither https nor a store link, or no text at all: the default web site.
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", "file:///etc/passwd"}},
         "T:incorrectClientVersion", "T:update", {""}, false},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", "http://store.example"}},
         "T:incorrectClientVersion", "T:update", {""}, false},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", nullptr}}, "T:incorrectClientVersion",
         "T:update", {""}, false},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", 1}, {"url", 7}}, "T:incorrectClientVersion", "T:update",
         {""}, false},
        // A flag that is false or null is not set.
        {{{"incorrectFlag", 1}, {"needNewClientVersion", false}, {"url", "https://store.example"}},
         "T:popupChangeAccountNotSuccessfulQuestion", "T:newGuestAccount", {}, true},
        {{{"incorrectFlag", 1}, {"needNewClientVersion", nullptr}}, "T:popupChangeAccountNotSuccessfulQuestion",
         "T:newGuestAccount", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        popups.clear();
        openedPages.clear();
        built.clear();
        // Puts a known account in the store before each boot, so the end of the round can tell
        // whether the button wiped it or left it alone.
        storedCredentials["auto_config"] = R"({"email":"old@brenvale","password":"old-pass"})";
        bootAndLogIn(c.reply);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].options["mainTitle"], "T:information");
        EXPECT_EQ(popups[0].options["question"], c.question);
        EXPECT_EQ(popups[0].options["buttons"]["1"]["title"], c.button);
        EXPECT_THAT(built, IsEmpty());

        const size_t logins = sent("auth").size();
        press(0, "1");
        loop.advance(clock, 1000);
        // An expected {""} means one page was opened with an empty address, while {} means none
        // was opened.
        EXPECT_EQ(openedPages, c.opened);
        EXPECT_EQ(sent("auth").size(), logins + (c.relogin ? 1 : 0));
        if (c.relogin) {
            // A new guest is asked for by logging in with an empty email and password. They are
            // stored as well, so the old account does not come back at the next start.
            EXPECT_EQ(storedAccount(), (json{{"email", ""}, {"password", ""}}));
            EXPECT_EQ(last("auth").body["autoConfigData"], (json{{"email", ""}, {"password", ""}}));
        } else {
            EXPECT_EQ(storedAccount()["password"], "old-pass");
        }
    }
}

TEST_F(SessionAnswersTest, EmptyGameDataLogsInAgainBackingOffAndBuildsNothing) {
    json reply = loginReply();
    // With no globalData in the reply, the harness's getGlobalData falls back on what DATA already
    // holds. DATA is still empty in this test, so it returns false and the login counts as having
    // no game data.
    reply.erase("globalData");
    boot();
    std::vector<int64_t> loginTimes;
    for (int attempt = 0; attempt < 4; ++attempt) {
        answer(last("auth"), json{{"f", "authorization"}, {"p", reply}});
        loop.advance(clock, 1);
        const int64_t answeredAt = loop.now();
        const size_t logins = sent("auth").size();
        while (sent("auth").size() == logins) loop.advance(clock, 100);
        loginTimes.push_back(loop.now() - answeredAt);
    }
    EXPECT_THAT(loginTimes, ElementsAre(1000, 2000, 4000, 8000));
    EXPECT_THAT(built, IsEmpty());
    // One tear-down for each of the four failed attempts; the good login that follows needs none.
    EXPECT_EQ(tearDowns, 4);

    answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    EXPECT_TRUE(USER->loggedIn());
    EXPECT_EQ(built.size(), 14u);
}

TEST_F(SessionAnswersTest, AnAnswerToAnEarlierLoginRequestIsDropped) {
    boot();
    const SentRequest& earlier = last("auth");
    // The old request is answered twice, at two different moments: first while no new auth request
    // has left, then while the new one is waiting for its answer. A check that merely compared
    // with the latest request sent would let the first case through.
    network->relogin();
    answer(earlier, json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    EXPECT_THAT(built, IsEmpty()) << "the answer arrived before the new record's own request left";

    loop.advance(clock, 1000);
    ASSERT_EQ(sent("auth").size(), 2u);
    answer(earlier, json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    EXPECT_THAT(built, IsEmpty());

    answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
    loop.advance(clock, 1);
    EXPECT_EQ(built.size(), 14u);
    // Neither dropped answer went as far as opening a push connection.
    EXPECT_EQ(pushes.size(), 1u);
}

TEST_F(SessionAnswersTest, AFalseOrNullRefusalFlagIsANormalLogin) {
    // The server may send a flag as false, null or 0 instead of leaving it out. A test for the
    // mere presence of the key would refuse these logins.
    for (const json& flag : {json(false), json(nullptr), json(0)}) {
        SCOPED_TRACE(flag.dump());
        popups.clear();
        built.clear();
        json reply = loginReply();
        reply["incorrectFlag"] = flag;
        reply["needNewClientVersion"] = flag;
        bootAndLogIn(reply);
        EXPECT_TRUE(popups.empty());
        EXPECT_TRUE(USER->loggedIn());
        EXPECT_EQ(built.size(), 14u);
    }
}

TEST_F(SessionAnswersTest, AnObjectThatCannotBeMadeIsReportedAndTheLoginGoesOnWhileAFailingUseStopsIt) {
    // Without data.queuesRange the user record cannot be filled. That failure is reported under
    // the record's own label, and all fourteen session steps still run.
    json withoutQueues = loginReply();
    withoutQueues["data"].erase("queuesRange");
    struct Case {
        const char* name;
        json reply;
        std::optional<SessionStep> failing;
        const char* label;
        bool loginGoesOn;
    };
    // A step that makes an object may throw and the login still ends with a push connection.
    // setBonusItemsCounter uses what was made before, so its failure stops the login: TM:start is
    // not reached, no connection opens and a reconnect popup appears.
    const Case cases[] = {
        {"record cannot be filled", withoutQueues, std::nullopt, "UserClass:authorization", true},
        {"town cannot be made", loginReply(), SessionStep::makeTown, "NetworkClass.responses[\"authorization\"]",
         true},
        {"bottom bar cannot be made", loginReply(), SessionStep::makeBottomMenu,
         "NetworkClass.responses[\"authorization\"]", true},
        {"bonus counter fails", loginReply(), SessionStep::setBonusItemsCounter,
         "NetworkClass.responses[\"authorization\"]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.clear();
        built.clear();
        boot();
        if (c.failing) services().sessionSteps.set(*c.failing, [] { throw std::runtime_error("cannot"); });
        const size_t pushesBefore = pushes.size();
        answer(last("auth"), json{{"f", "authorization"}, {"p", c.reply}});
        loop.advance(clock, 1);
        EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], c.label);
        EXPECT_EQ(std::count(built.begin(), built.end(), "TM:start"), c.loginGoesOn ? 1 : 0);
        EXPECT_EQ(pushes.size() - pushesBefore, c.loginGoesOn ? 1u : 0u);
        if (c.loginGoesOn) {
            EXPECT_TRUE(popups.empty());
            // A throwing step does not record its label, so 14 steps less the failing one leave
            // 13. In the first case no step fails and all 14 are there.
            EXPECT_EQ(built.size(), c.failing ? 13u : 14u) << "every other step ran";
            continue;
        }
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].options["buttons"]["1"]["title"], "T:reconnect");
        press(0, "1");
        loop.advance(clock, 1000);
        // Puts a working step back before the reconnect is answered; otherwise the second login
        // would stop at the same place.
        services().sessionSteps.set(*c.failing, [this] { built.emplace_back("bonusItemsCounter"); });
        answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
        loop.advance(clock, 1);
        EXPECT_EQ(built.back(), "TM:start") << "reconnect logs in anew";
    }
}

TEST_F(SessionAnswersTest, AccountAnswers) {
    struct Case {
        const char* handler;
        json p;
        int userTypeBefore;
        const char* question;  // nullptr: no popup
        bool relogin;
        // Not looked at in the rows that log in again, where 0 is a filler: the loop moves on
        // before it compares the type.
        int userTypeAfter;
    };
    const json account = {{"email", "new@brenvale"}, {"password", "new-pass"}};
    // An accepted changeProfile turns type 1 into 2 and leaves 2 as it is, within the same
    // session. An accepted changeAccount or newAccount shows no popup and logs in with the account
    // from the answer. A refusal changes neither the type nor the stored account.
    const Case cases[] = {
        {"changeProfile", account, 1, "T:popupChangeProfileSuccessfulQuestion", false, 2},
        {"changeProfile", account, 2, "T:popupChangeProfileSuccessfulQuestion", false, 2},
        {"changeProfile", {{"incorrectFlag", 1}}, 1, "T:popupChangeProfileNotSuccessfulQuestion", false, 1},
        {"changeAccount", account, 1, nullptr, true, 0},
        {"changeAccount", {{"incorrectFlag", 1}}, 1, "T:popupChangeAccountNotSuccessfulQuestion", false, 1},
        {"newAccount", account, 1, nullptr, true, 0},
        {"newAccount", {{"incorrectFlag", 1}}, 1, "T:popupChangeProfileNotSuccessfulQuestion", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + c.p.dump() + " type " + std::to_string(c.userTypeBefore));
        popups.clear();
        bootAndLogIn();
        // Cleared after the login, so that the count below covers just what the answer itself
        // closes.
        doubles.navigation->menusClosed = 0;
        USER->fields["userType"] = c.userTypeBefore;
        const size_t logins = sent("auth").size();
        deliver(c.handler, c.p);

        const bool accepted = !c.p.contains("incorrectFlag");
        EXPECT_EQ(storedAccount()["email"], accepted ? "new@brenvale" : "guest57@brenvale");
        ASSERT_EQ(popups.size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(popups[0].options["question"], c.question);
        }
        loop.advance(clock, 1000);
        EXPECT_EQ(sent("auth").size(), logins + (c.relogin ? 1 : 0));
        if (c.relogin) {
            EXPECT_EQ(last("auth").body["autoConfigData"], account);
            // The relogin tore the session down, and the harness's tearDown resets USER. The
            // record whose userType was set above is gone, so the checks below have nothing to
            // compare.
            continue;
        }
        EXPECT_EQ(USER->fields["userType"], c.userTypeAfter);
        EXPECT_EQ(USER->password, accepted ? "new-pass" : "pw-71c2e8");
        EXPECT_EQ(doubles.navigation->menusClosed, accepted && std::string(c.handler) == "changeProfile" ? 1 : 0);
    }
}

TEST_F(SessionAnswersTest, TheNameCheckGoesToTheTutorialOrTheOpenKingsProfileOnly) {
    bootAndLogIn();
    struct KingsProfile final : ScreenClass, HeroTopic {
        void checkLoginUnique(json& p) override {
            checked.push_back(p);
        }
        std::vector<json> checked;
    } profile;
    // Three answers, two receivers. The one with a tutorialFlag goes to the tutorial; the second
    // has no flag and comes while no menu is open, so it reaches nobody; the third comes with the
    // profile open and goes there.
    deliver("checkLoginUniqueResponse", {{"result", true}, {"tutorialFlag", 3}});
    deliver("checkLoginUniqueResponse", {{"result", true}});
    doubles.navigation->openMenu = &profile;
    deliver("checkLoginUniqueResponse", {{"result", false}});
    EXPECT_THAT(doubles.tutorial->checked, ElementsAre(json{{"result", true}, {"tutorialFlag", 3}}));
    EXPECT_THAT(profile.checked, ElementsAre(json{{"result", false}}));
}

}  // namespace
}  // namespace client::testing
