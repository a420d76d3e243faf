/*
 * Checks how the client logs in and how the reply becomes the player's record. Tests prepare the
 * stored credentials, device and settings in the session harness, boot, then read the requests
 * that were sent and the fields of USER. That preparation has to come before the boot, because
 * booting already sends the login request. The later tests cover the reply itself: its user id,
 * its account data, and filling the same record twice.
 */
#include <gmock/gmock.h>

#include "client/link/SessionHarness.h"

namespace client::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class UserClassTest : public SessionHarness {};

TEST_F(UserClassTest, TheLoginRequestCarriesCredentialsDataVersionAndDevice) {
    struct Case {
        int settingsVersion;
        const char* platform;
        int sentVersion;
        const char* model;
    };
    // A stored data version of 25 is sent as it is, while 10 goes out as 18, so a stored version
    // can be too old to be sent unchanged.
    const Case cases[] = {{25, "win", 25, "x86_64"}, {10, "android", 18, "Pixel 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        settingsGlobalDataVersion = c.settingsVersion;
        device.device = c.platform;
        storedCredentials["auto_config"] = R"({"email":"a@brenvale","password":"pw-a1b2"})";
        boot();
        const json& body = last("auth").body;
        EXPECT_EQ(body, (json{{"autoConfigData", {{"email", "a@brenvale"}, {"password", "pw-a1b2"}}},
                              {"globalDataVersion", c.sentVersion},
                              {"uid", "device-1"},
                              {"langLocale", "ru_RU"},
                              {"device", c.platform},
                              {"deviceSystemVersion", "12"},
                              {"deviceToken", ""},
                              {"resolution", "640x1136"},
                              {"clientVersion", "1.2.2"},
                              {"deviceModel", c.model}}));
        EXPECT_EQ(USER->email, "a@brenvale");
    }
}

TEST_F(UserClassTest, UndecodableStoredCredentialsAreReportedWithoutTheirTextAndLogInAsAGuest) {
    // The closing brace is missing, so parsing fails. The error report is itself a request, which
    // is why the password must not appear in its text; the login goes on with an empty
    // autoConfigData.
    storedCredentials["auto_config"] = R"({"email":"a@brenvale","password":"pw-a1b2")";
    boot();
    EXPECT_EQ(last("auth").body["autoConfigData"], json::object());
    ASSERT_EQ(sent("makeClientsErrorLogs").size(), 1u);
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "UserClass:getAutoConfig");
    EXPECT_THAT(last("makeClientsErrorLogs").body["error"].get<std::string>(), Not(HasSubstr("pw-a1b2")));
}

TEST_F(UserClassTest, ACredentialServiceThatFailsLeavesTheReconnectPopupNotANewGuest) {
    storedCredentials["auto_config"] = R"({"email":"a@brenvale","password":"pw-a1b2"})";
    // A failed read says nothing about whether an account exists. Unlike undecodable text it must
    // therefore stop the login, since going on without credentials would log the player in as a
    // guest.
    credentialsFailing = true;
    boot();
    EXPECT_TRUE(sent("auth").empty());
    EXPECT_EQ(last("makeClientsErrorLogs").body["functionName"], "UserClass:getAutoConfig");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].options["buttons"]["1"]["title"], "T:reconnect");

    credentialsFailing = false;
    press(0, "1");
    // The retry needs the loop to run before its login request shows up.
    loop.advance(clock, 1000);
    EXPECT_EQ(last("auth").body["autoConfigData"]["email"], "a@brenvale");
    EXPECT_EQ(storedCredentials["auto_config"], R"({"email":"a@brenvale","password":"pw-a1b2"})");
}

TEST_F(UserClassTest, TheLoginReplyFillsTheRecord) {
    struct Case {
        json userId;  // null: absent
        const char* expected;
    };
    // An id may come as an integer, a double or text, and all three must give "57", never "57.0".
    // A missing id gives "0".
    const Case cases[] = {{57, "57"}, {57.0, "57"}, {"57", "57"}, {nullptr, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userId.dump());
        json reply = loginReply();
        if (c.userId.is_null())
            reply.erase("userId");
        else
            reply["userId"] = c.userId;
        // A field the client doesn't know must still be copied into the record.
        reply["data"]["someFutureField"] = {{"x", 1}};
        reply["autoConfigData"] = json::object();
        storedCredentials["auto_config"] = R"({"email":"kept@brenvale","password":"pw-kept"})";
        bootAndLogIn(reply);
        EXPECT_EQ(USER->userId, c.expected);
        EXPECT_EQ(USER->fields["someFutureField"]["x"], 1);
        EXPECT_EQ(USER->fields["noCompletedEmpireQuestsCount"], 0);
        EXPECT_EQ(USER->password, "pw-kept") << "an empty autoConfigData keeps the stored account";
        EXPECT_EQ(json::parse(storedCredentials["auto_config"])["password"], "pw-kept");
    }
}

TEST_F(UserClassTest, FillingARecordAgainStopsItsFirstClock) {
    bootAndLogIn();
    // This reply names no resources, so the amounts from the first login stay and can show the
    // growth. One of its two quests is not done, hence the count of 1.
    json again = {
        {"data",
         {{"queuesRange", json::object()}, {"empireQuests", {{"1", {{"5", {{"done", 0}}}, {"6", {{"done", 1}}}}}}}}},
        {"userId", 57}};
    ASSERT_TRUE(USER->authorization(again));
    EXPECT_EQ(USER->fields["noCompletedEmpireQuestsCount"], 1);
    // If the first clock were still running, this second could bring growth twice and a second
    // queue fetch.
    loop.advance(clock, 1000);
    EXPECT_DOUBLE_EQ(USER->fields["resources"]["1"]["value"].get<double>(), 101) << "one clock, one second of growth";
    EXPECT_EQ(sent("checkUpdatesQueueOnServer").size(), 1u);
}

}  // namespace
}  // namespace client::testing
