#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/Toasts.h"
#include "client/uikit/GameDesignClass.h"

namespace client {

// `NManager`: toasts, one after another in display layer 4: each slides in from the left in
// 1000 ms, holds 2500 ms and slides out in 500 ms; a tap sends it out at once.
class NotificationClass final : public GameDesignClass, public Toasts {
public:
    static std::shared_ptr<NotificationClass> create();
    NotificationClass();

    // {title, desc, icon}: dropped during the tutorial, with the setting off, and when its
    // description repeats the last one within 3 s (two absent descriptions are equal).
    void create(const nlohmann::json& note) override;

    double width = 0, height = 0;
    std::deque<nlohmann::json> queue;  // the first one is on screen
    struct LastNote {
        std::string d;
        int64_t t = 0;
    } lastNote;
    nlohmann::json params;  // the record on screen with its defaults
    bool emergencyFlag = false;
    engine::Handle<KitGroup> group;               // centred, in layer 4
    engine::Handle<engine::Group> notificationsGroup;  // the banner on screen
    engine::TransitionId slide = 0;
    std::optional<engine::TimerId> timer;

private:
    void show();
    void hide();
    bool notificationListener(const engine::TouchEvent& event);
    void hideListener();
};

}  // namespace client
