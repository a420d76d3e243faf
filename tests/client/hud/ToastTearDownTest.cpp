#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/NotificationClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Toasts.h"
#include "client/shell/Guard.h"
#include "engine/input/Input.h"
#include "support/ClientHarness.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;
using nlohmann::json;

// Toasts queued in a session that is then torn down (the application suspended), at each moment of
// a banner's life: sliding in, holding, sliding out.
TEST(ToastTearDownTest, AToastQueuedBeforeATearDownNeverTouchesTheRemovedBanner) {
    for (const int64_t moment : {500, 2000, 3700}) {
        SCOPED_TRACE(moment);
        support::ClientHarness client;
        client.answerLoginsAndQueues();
        client.boot();
        client.advance(1100);
        ASSERT_TRUE(USER && USER->isPresent() && NManager);
        USER->fields.erase("tutorialFlag");  // the tutorial shows no toasts
        std::vector<std::string> failures;
        setErrorReporter([&failures](std::string_view label, std::string_view text) {
            failures.push_back(std::string(label) + ": " + std::string(text));
        });

        const auto old = NManager;
        services().port<Toasts>().create({{"title", "first"}, {"desc", "1"}});
        services().port<Toasts>().create({{"title", "second"}, {"desc", "2"}});
        client.advance(moment);
        const auto banner = old->notificationsGroup;
        ASSERT_TRUE(banner.alive());

        client.stage.input().injectSystem(engine::SystemEventType::applicationSuspend);
        EXPECT_FALSE(banner.alive());
        // A late answer's toast, before the next login makes the toasts anew.
        services().port<Toasts>().create({{"title", "late"}, {"desc", "3"}});
        client.advance(10000);
        EXPECT_THAT(old->queue, IsEmpty()) << "the torn-down session's toasts are dropped";
        EXPECT_FALSE(old->notificationsGroup.alive());

        client.stage.input().injectSystem(engine::SystemEventType::applicationResume);
        client.advance(1300);
        ASSERT_TRUE(USER && NManager && NManager != old);
        USER->fields.erase("tutorialFlag");
        services().port<Toasts>().create({{"title", "after"}, {"desc", "4"}});
        EXPECT_EQ(NManager->params["title"], "after") << "the new session's queue starts empty";
        EXPECT_THAT(failures, IsEmpty());
        setErrorReporter({});
    }
}

}  // namespace
}  // namespace client::testing
