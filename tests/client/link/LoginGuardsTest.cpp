// What the link refuses to build a session from, and what it writes to the log while logging in.
#include <gmock/gmock.h>

#include "SessionHarness.h"
#include "client/link/PushFrame.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class LoginGuardsTest : public SessionHarness {
protected:
    // Sends a request to the route and answers it with an envelope that names its handler itself,
    // so the two can differ. The one millisecond is needed because an answer is handled a
    // millisecond after it arrives.
    void deliver(const std::string& route, const json& envelope) {
        network->send({{"route", route}, {"p", json::object()}});
        answer(last(route), envelope);
        loop.advance(clock, 1);
    }
};

TEST_F(LoginGuardsTest, OnlyTheAnswerToTheCurrentLoginRequestLogsIn) {
    const json login = {{"f", "authorization"}, {"p", loginReply()}};
    boot();
    deliver("getProfile", login);
    EXPECT_THAT(built, IsEmpty()) << "an authorization answer to another route, before the login";

    answer(last("auth"), login);
    loop.advance(clock, 1);
    // One login leaves 14 entries in built; the same count after the further authorization answers
    // shows that none of them built a second session.
    ASSERT_EQ(built.size(), 14u);
    deliver("getProfile", login);
    // Here the authorization comes as an entry of the update queue, a second way to reach a
    // handler by name.
    deliver("checkUpdatesQueueOnServer",
            {{"f", "checkUpdatesQueueOnServerResponse"},
             {"p", json::array({{{"functionName", "authorization"}, {"data", loginReply()}}})}});
    answer(*sent("auth").front(), login);  // the same request answered twice
    loop.advance(clock, 1);
    EXPECT_EQ(built.size(), 14u);
    EXPECT_EQ(pushes.size(), 1u) << "no second session, no second push connection";
    // One warning for each refused authorization: before the login, after it, from the queue, and
    // from the repeated answer.
    EXPECT_EQ(doubles.lines(engine::Log::Level::warning).size(), 4u);
}

TEST_F(LoginGuardsTest, CredentialsThatAreNotTextStopTheLoginBeforeAnythingIsStoredOrStarted) {
    // The three accounts cover an email that is a number, a password that is null and a password
    // that is missing.
    for (const json& account : {json{{"email", 5}, {"password", "pw"}}, json{{"email", "e@b.c"}, {"password", nullptr}},
                                json{{"email", "e@b.c"}}}) {
        SCOPED_TRACE(account.dump());
        popups.clear();
        built.clear();
        storedCredentials["auto_config"] = R"({"email":"old@brenvale","password":"old-pass"})";
        json reply = loginReply();
        reply["autoConfigData"] = account;
        // Unlike popups and built, pushes is not cleared between the accounts, so its size is
        // compared with the one before the login.
        const size_t pushesBefore = pushes.size();
        bootAndLogIn(reply);
        EXPECT_EQ(storedCredentials["auto_config"], R"({"email":"old@brenvale","password":"old-pass"})");
        // The player record exists even though the login stopped, so it is the logged-in state
        // that tells the two apart.
        EXPECT_FALSE(USER->loggedIn()) << "no game clock runs";
        EXPECT_THAT(built, IsEmpty());
        EXPECT_EQ(pushes.size(), pushesBefore);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].options["buttons"]["1"]["title"], "T:reconnect");
    }
}

TEST_F(LoginGuardsTest, AccountAnswersWhoseAccountIsNotTextAreRefusedAndStoreNothing) {
    struct Case {
        const char* handler;
        json p;
        const char* question;
    };
    const Case cases[] = {
        {"changeProfile", {{"email", nullptr}, {"password", "new-pass"}}, "T:popupChangeProfileNotSuccessfulQuestion"},
        {"changeAccount", {{"email", "new@brenvale"}, {"password", 1234}}, "T:popupChangeAccountNotSuccessfulQuestion"},
        {"newAccount", {{"email", "new@brenvale"}}, "T:popupChangeProfileNotSuccessfulQuestion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        popups.clear();
        bootAndLogIn();
        const std::string storedBefore = storedCredentials.at("auto_config");
        const size_t logins = sent("auth").size();
        deliver(c.handler, {{"f", c.handler}, {"p", c.p}});
        // A relogin sends its request one second after it is asked for, so counting the logins any
        // earlier would miss one started by mistake.
        loop.advance(clock, 1000);
        EXPECT_EQ(storedCredentials.at("auto_config"), storedBefore);
        EXPECT_EQ(USER->password, "pw-71c2e8");
        EXPECT_EQ(sent("auth").size(), logins);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].options["question"], c.question);
        EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"],
                  std::string("NetworkClass.responses[\"") + c.handler + "\"]");
    }
}

TEST_F(LoginGuardsTest, UnreadableStoredCredentialsAreKeptAsideBeforeTheGuestLogin) {
    // The text breaks off inside the password, without the closing quote and brace, so it cannot
    // be parsed as JSON.
    const std::string unreadable = R"({"email":"lost@brenvale","password":"secret-77)";
    storedCredentials["auto_config"] = unreadable;
    bootAndLogIn();
    // The guest login stores its own account under auto_config, as checked below, so the old text
    // has to be copied to the second name before that.
    EXPECT_EQ(storedCredentials.at("auto_config.unreadable"), unreadable);
    EXPECT_EQ(sent("auth").front()->body["autoConfigData"], json::object()) << "a new guest";
    EXPECT_EQ(json::parse(storedCredentials.at("auto_config"))["email"], "guest57@brenvale");
    // A decoding error that quoted its input would carry the password into the report or the log,
    // so both are searched for it.
    for (const std::string& text : reportedErrors()) EXPECT_THAT(text, Not(HasSubstr("secret-77")));
    for (const std::string& line : logLines) EXPECT_THAT(line, Not(HasSubstr("secret-77")));
    EXPECT_THAT(reportedErrors(), Contains(HasSubstr("could not be decoded")));
}

TEST_F(LoginGuardsTest, OneQueueFetchIsOpenAtATimeAndSignalsMeanwhileFetchOnceMore) {
    bootAndLogIn();
    loop.advance(clock, 1000);  // the clock's first tick fetches
    ASSERT_EQ(sent("checkUpdatesQueueOnServer").size(), 1u);
    // Three signals arrive while the first fetch is still open. They are remembered as one pending
    // fetch, not three, and nothing is sent until the open one ends.
    for (int signal = 0; signal < 3; ++signal) {
        push().arriving.push_back(encodePushFrame(R"({"p":0})"));
        loop.advance(clock, 100);
    }
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 1u);
    failTransport(last("checkUpdatesQueueOnServer"), "timed out");  // an expiry ends it like an answer
    // The pending fetch goes out as soon as the open one fails, without the clock moving.
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 2u) << "one more for the signals that came meanwhile";
    answerQueueFetches();
    loop.advance(clock, 500);
    // The pending mark was used up by the second fetch, so its answer starts no third one; that
    // takes a new signal.
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 2u);
    push().arriving.push_back(encodePushFrame(R"({"p":0})"));
    loop.advance(clock, 100);
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 3u);

    // A fetch the old session left open does not hold back the next session's first.
    network->relogin();
    loop.advance(clock, 1000);
    answer(last("auth"), json{{"f", "authorization"}, {"p", loginReply()}});
    // One millisecond passes until the login answer is handled, then 1000 until the first tick of
    // the new game clock fetches. The third fetch was never answered, so a mark left over from the
    // old session would keep the count at 3.
    loop.advance(clock, 1001);
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 4u);
}

TEST_F(LoginGuardsTest, TheLogTellsTheLoginThePushConnectionReloginsAndTransportErrors) {
    bootAndLogIn();
    push().lostByPeer = true;
    loop.advance(clock, 100);
    network->send({{"route", "getRatings"}, {"p", json::object()}});
    failTransport(last("getRatings"), "Connection refused");
    // Presses button 1 of the popup that the transport error opened, which is the reconnect that
    // the last info line tells of.
    press(0, "1");
    EXPECT_THAT(doubles.lines(engine::Log::Level::info),
                ElementsAre("logged in as 57", "push connection to 127.0.0.1:20051 opened",
                            "push connection lost; the game clock fetches the queue until the next login",
                            "logging in again (reconnect after a network error)"));
    EXPECT_THAT(doubles.lines(engine::Log::Level::warning),
                Contains("transport error on \"getRatings\": Connection refused"));
}

}  // namespace
}  // namespace client::testing
