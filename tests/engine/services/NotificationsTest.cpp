/*
 * Drives local and remote notifications from a ManualClock, so due times can be met to the
 * millisecond. TestNotifications exposes its schedule, badge and event list and plays the remote
 * side when told to. DesktopNotifications is judged by the log lines it writes.
 */
#include <gtest/gtest.h>

#include "engine/loop/Clock.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/testing/TestNotifications.h"

namespace engine {
namespace {

TEST(NotificationsTest, TheScheduleKeepsEachUntilDueOrCancelled) {
    ManualClock clock;
    EventLoop loop(clock);
    TestNotifications notifications(loop);
    auto chest = notifications.scheduleLocal({60, "The chest is ready", 1, "sounds/sounds/notification.mp3"});
    auto build = notifications.scheduleLocal({120, "Construction finished", 1, ""});
    auto train = notifications.scheduleLocal({300, "Training finished", 1, ""});
    EXPECT_EQ(notifications.scheduled().size(), 3u);
    // The delay is given in seconds and kept as a due time in milliseconds: 60 becomes 60'000.
    EXPECT_EQ(notifications.scheduled().at(chest).dueMs, 60'000);

    notifications.cancel(build);
    // A repeated cancel and an unknown id are both harmless; chest and train stay scheduled.
    notifications.cancel(build);
    notifications.cancel(9999);
    // One millisecond short of its time the chest still waits; the next one brings the clock to
    // 60'000 and takes it out.
    loop.advance(clock, 59'999);
    EXPECT_EQ(notifications.scheduled().count(chest), 1u);
    loop.advance(clock, 1);
    EXPECT_EQ(notifications.scheduled().count(chest), 0u) << "a due notification leaves the schedule";
    EXPECT_EQ(notifications.scheduled().count(train), 1u);

    notifications.cancelAll();
    EXPECT_TRUE(notifications.scheduled().empty());
    // Runs past the 120 s and 300 s of the two cancelled ones, so the single due event is the
    // chest's.
    loop.advance(clock, 400'000);
    EXPECT_EQ(std::count_if(notifications.events.begin(), notifications.events.end(),
                            [](const std::string& e) { return e.find("due") != std::string::npos; }),
              1);
}

TEST(NotificationsTest, BadgeChromeAndPushesReachTheirListeners) {
    ManualClock clock;
    EventLoop loop(clock);
    TestNotifications notifications(loop);
    std::string token;
    std::vector<std::string> pushes;
    notifications.setListener({[&](const std::string& t) { token = t; },
                               [&](const Notifications::RemoteNotification& n) { pushes.push_back(n.alert); }});
    notifications.registerForRemote();
    EXPECT_TRUE(notifications.registrationRequested());
    // Registering just notes the request; the token comes when deliverToken plays the answer.
    EXPECT_EQ(token, "");
    notifications.deliverToken("a1b2c3");
    notifications.deliverRemote({"Your castle is under attack", {}});
    EXPECT_EQ(token, "a1b2c3");
    EXPECT_EQ(pushes, std::vector<std::string>{"Your castle is under attack"});

    notifications.setBadge(1);
    EXPECT_EQ(notifications.badge(), 1);
    notifications.setStatusBarVisible(false);
    notifications.setIdleTimerEnabled(false);
    EXPECT_FALSE(notifications.statusBarVisible());
    EXPECT_FALSE(notifications.idleTimerEnabled());
}

TEST(NotificationsTest, TheDesktopLogsTheSchedule) {
    ManualClock clock;
    EventLoop loop(clock);
    // Declared before the notifications, so it is destroyed after them and still holds the log
    // while they go.
    LogCapture log;
    DesktopNotifications notifications(loop);
    auto id = notifications.scheduleLocal({30, "Research finished", 1, "sounds/sounds/notification.mp3"});
    notifications.cancel(id);
    EXPECT_NE(log.text.find("in 30 s, badge 1"), std::string::npos) << log.text;
    EXPECT_NE(log.text.find("Research finished"), std::string::npos);
    EXPECT_NE(log.text.find("cancelled"), std::string::npos);
}

}  // namespace
}  // namespace engine
