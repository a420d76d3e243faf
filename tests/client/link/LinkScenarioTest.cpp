// The server link inside the whole client, on the manual clock against the scripted server.
#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "engine/input/Input.h"
#include "support/ClientHarness.h"

using namespace client;
using nlohmann::json;
using support::ScriptedReply;

namespace {

bool errorPopupShown() { return platform().stage->root().findByName("popup").alive(); }

TEST(LinkScenario, TheNetworkErrorPopupShowsAgainAfterATearDownRemovedIt) {
    support::ClientHarness client;
    client.server.onRoute("auth", ScriptedReply::failure("connection refused"));
    // The link reports each failure through this route too, so it needs an answer of its own. The
    // bare number 404 calls no handler and raises no further report.
    client.server.onRoute("makeClientsErrorLogs", json(404));
    client.boot();
    client.advance(1100);
    ASSERT_TRUE(errorPopupShown());

    client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
    EXPECT_FALSE(errorPopupShown()) << "the tear-down removed it";
    // While this flag is set a transport error shows no popup, so the tear-down has to clear it
    // along with removing the popup.
    EXPECT_FALSE(networkManager->networkErrorListenerFlag);
    client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
    client.advance(1100);
    ASSERT_EQ(client.server.requestsTo("auth").size(), 2u);
    EXPECT_TRUE(errorPopupShown()) << "the next transport error offers reconnect again";
}

TEST(LinkScenario, ALoginWithoutAUsableAnswerOffersReconnect) {
    struct Case {
        const char* name;
        ScriptedReply reply;
    };
    ScriptedReply serverError = ScriptedReply::withText("<html><body>502 Bad Gateway</body></html>");
    serverError.status = 502;
    ScriptedReply redirect = ScriptedReply::withText("");
    redirect.status = 302;
    redirect.header("Location", "/auth");
    // The body is a complete login answer, so the status 500 alone must be enough to refuse it.
    ScriptedReply goodBodyBadStatus = ScriptedReply::withJson(support::ClientHarness::loginAnswer());
    goodBodyBadStatus.status = 500;
    // Each reply must end the same way: no session, the popup, and a report that names the network
    // listener. The last one is a well-formed envelope, but for another handler than the login's.
    const Case cases[] = {
        {"an HTML error page", serverError},
        {"an empty body", ScriptedReply::withText("")},
        {"a body that is not JSON", ScriptedReply::withText("Service Unavailable")},
        {"a redirect", redirect},
        {"an error status", goodBodyBadStatus},
        {"the number 404", ScriptedReply::withJson(json(404))},
        {"another answer", ScriptedReply::envelope("changeAccount", {{"email", "a@b.c"}, {"password", "p"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case keeps the popup and player record of one case out of the
        // next.
        support::ClientHarness client;
        client.server.onRoute("auth", c.reply);
        client.server.onRoute("makeClientsErrorLogs", json(404));
        client.boot();
        client.advance(1100);
        EXPECT_FALSE(USER && USER->loggedIn());
        ASSERT_TRUE(errorPopupShown());
        const auto* report = client.server.lastRequest("makeClientsErrorLogs");
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->json["functionName"], "NetworkClass:networkListener.NetworkError");

        // The good answers must be in place before the tap, because reconnecting sends a new login
        // request. The 1200 ms cover the one second the link waits before that request, and the
        // handling of its answer.
        client.answerLoginsAndQueues();
        ASSERT_TRUE(client.stage.input().tapNamed("button1"));
        client.advance(1200);
        EXPECT_TRUE(USER && USER->loggedIn()) << "reconnect logs in";
    }
}

}  // namespace
