#pragma once
#include <map>
#include <string>

#include "engine/loop/EventLoop.h"
#include "engine/services/Notifications.h"

namespace engine {

// Notifications where the system shows none: the schedule, the badge and the chrome are kept in
// memory (a local notification leaves the schedule when it is due) and every change is passed to
// note(), which the desktop writes to the log. The base of the desktop and the test notifications.
class KeptNotifications : public Notifications {
public:
    struct Scheduled {
        LocalNotification notification;
        int64_t dueMs = 0;  // on the loop's monotonic clock
        TimerId timer = 0;
    };

    explicit KeptNotifications(EventLoop& loop) : loop_(loop) {}
    ~KeptNotifications() override;

    NotificationId scheduleLocal(const LocalNotification& notification) override;
    void cancel(NotificationId id) override;
    void cancelAll() override;
    void setBadge(int number) override;
    int badge() const override { return badge_; }
    void registerForRemote() override;
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void setStatusBarVisible(bool visible) override;
    bool statusBarVisible() const override { return statusBarVisible_; }
    void setIdleTimerEnabled(bool enabled) override;
    bool idleTimerEnabled() const override { return idleTimerEnabled_; }

    const std::map<NotificationId, Scheduled>& scheduled() const { return scheduled_; }
    bool registrationRequested() const { return registrationRequested_; }

protected:
    virtual void note(const std::string& event) {}
    const Listener& listener() const { return listener_; }

private:
    EventLoop& loop_;
    std::map<NotificationId, Scheduled> scheduled_;
    NotificationId nextId_ = 1;
    int badge_ = 0;
    bool registrationRequested_ = false;
    bool statusBarVisible_ = true;
    bool idleTimerEnabled_ = true;
    Listener listener_;
};

}  // namespace engine
