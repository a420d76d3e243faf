/*
 * Queues toast records and shows them one at a time as a banner in display layer 4. create()
 * filters a record and queues it, show() builds the banner for the front record and slides it in,
 * and the hold timer or a tap leads through hide() to hideListener(), which pops the record and
 * shows the next. A record stays at the front while its banner is on screen, so a queue of one
 * right after a push means nothing was showing. emergencyFlag marks a banner already on its way
 * out.
 */
#include "client/hud/NotificationClass.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/loop/Clock.h"
#include "engine/records/Records.h"

namespace client {

namespace {
using nlohmann::json;

// A field of another type, such as null or a number, counts as absent, so get() is reached only
// for a string.
std::string textField(const json& note, const char* name, const char* fallback) {
    auto found = note.find(name);
    return found != note.end() && found->is_string() ? found->get<std::string>() : fallback;
}
}  // namespace

std::shared_ptr<NotificationClass> NotificationClass::create() {
    return guard("NotificationClass:__construct", [] { return std::make_shared<NotificationClass>(); });
}

NotificationClass::NotificationClass() {
    width = config_data._W;
    // The banner keeps one shape at any screen width: 640 wide gives 150 high.
    height = config_data._W * 0.234375;
    group = createGroup();
    if (globalGroup[4].alive()) globalGroup[4]->insert(group);
    group->x = config_data._W / 2;
    group->y = config_data._H / 2;
    interface = Interface{group};
}

void NotificationClass::create(const json& note) {
    guard("NotificationClass:create", [&] {
        // The presence of the key is what counts here, whatever its value.
        if (USER && USER->fields.contains("tutorialFlag")) return;
        if (!CONSTANT || engine::records::number(CONSTANT->settings.value("notification", json(1))) != 1) return;
        // With the player record gone the session was torn down, and the toast layer with it: its
        // queue and any late toast are dropped.
        if (!USER) {
            queue.clear();
            params = nullptr;
            return;
        }
        const int64_t now = platform().clock ? platform().clock->wallSeconds() : 0;
        const std::string desc = textField(note, "desc", "");
        const bool keep = desc != lastNote.d || now - lastNote.t >= 3;
        // Dropped records renew the time too, so a steady repeat stays silent: shown at 100, then
        // 102 and 104 are both dropped, while 107 passes.
        lastNote = {desc, now};
        if (!keep) return;
        queue.push_back(note);
        if (queue.size() == 1) show();
    });
}

void NotificationClass::show() {
    const bool shown = guard("NotificationClass:show", [&] {
        services().port<Sound>().playSound("notification");
        params = {{"title", textField(queue.front(), "title", "")},
                  {"desc", textField(queue.front(), "desc", "")},
                  {"icon", textField(queue.front(), "icon", "images/notifications/icons/7.png")}};
        if (!group.alive()) throw std::runtime_error("the toast layer is gone");
        auto banner = group->insert(std::make_shared<engine::Group>());
        notificationsGroup = banner;
        const double textScale = client::textScale();
        // Laid out around the banner's centre, like the rest of it.
        auto back = createRect({.group = banner, .x = 0, .y = 0, .alpha = 0.8, .color = Colour{0, 0, 0}, .width = width, .height = height});
        if (!back.alive()) throw std::runtime_error("the toast's banner could not be made");
        // The icon is centred in a square of side `height` at the left end: for 640 by 150 its
        // centre is at -245 and its scale 135.
        auto icon = createImage({.group = banner, .x = -width / 2 + height / 2, .scale = height * 0.9,
                                 .file = params["icon"].get<std::string>()});
        auto title = createTitle({.group = banner, .x = height / 2, .y = -height / 2, .anchor_y = 0, .color = Colour{1, 1, 1},
                                  .txt = params["title"].get<std::string>(), .txt_size = 29 * textScale,
                                  .width = width - height, .align = "center"});
        // The description starts below the title as laid out, so a title that wraps pushes it down
        // instead of being overdrawn.
        const double titleBottom = title.alive() ? -height / 2 + title->localBounds().height() : -height / 4;
        auto desc = createTitle({.group = banner, .x = -width / 2 + height, .y = titleBottom, .anchor_x = 0, .anchor_y = 0,
                                 .color = Colour{1, 1, 1}, .txt = params["desc"].get<std::string>(),
                                 .txt_size = 18 * textScale, .width = width - 1.05 * height});
        // Starts one screen width left of its resting x, which is 0 because the parent group is
        // centred.
        banner->x = -config_data._W;
        banner->y = config_data._H / 2 - config_data._W * 0.40625;
        banner->addTouchListener([this](const engine::TouchEvent& event) { return notificationListener(event); });
        // Must be cleared for each banner, or the previous one's flag would make taps on this one
        // do nothing.
        emergencyFlag = false;
        slide = transition(banner.lock(), {{engine::TweenProperty::X, 0}},
                           {.timeMs = 1000, .onComplete = [this, banner] {
                                // The hold ends with the banner too, so it never outlives a tear-down.
                                timer = loop().after(2500, bound([this] { hide(); }), banner->watch());
                            }});
        return true;
    });
    // A banner that cannot be shown must not hold up the toasts behind it.
    if (!shown && !queue.empty()) {
        // Each failing call pops one record before it calls show() again, so the recursion ends
        // with a banner shown or an empty queue.
        if (notificationsGroup.alive()) notificationsGroup->removeSelf();
        queue.pop_front();
        params = nullptr;
        if (!queue.empty()) show();
    }
}

void NotificationClass::hide() {
    guard("NotificationClass:hide", [&] {
        // After a tear-down the banner went with the stage: nothing is left to move.
        if (!notificationsGroup.alive()) return;
        // From here a tap no longer starts a second slide-out.
        emergencyFlag = true;
        slide = transition(notificationsGroup.lock(), {{engine::TweenProperty::X, -config_data._W}},
                           {.timeMs = 500, .onComplete = [this] { hideListener(); }});
    });
}

bool NotificationClass::notificationListener(const engine::TouchEvent& event) {
    guard("NotificationClass.notificationListener", [&] {
        engine::Input& input = stage().input();
        if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
            input.setFocus(notificationsGroup.get(), event.id);
            return;
        }
        if (event.phase != engine::TouchPhase::ended) return;
        input.releaseFocus(event.id);
        // The click sounds even when the banner is already leaving, since the flag is tested after
        // it.
        services().port<Sound>().playSound("buttonClick");
        if (emergencyFlag) return;
        emergencyFlag = true;
        // A hold timer left running would call hide() again during the slide-out.
        if (timer) loop().cancel(*timer);
        timer.reset();
        loop().transitions().cancel(slide);  // it slides out from where it is
        hide();
    });
    return true;
}

void NotificationClass::hideListener() {
    guard("NotificationClass.hideListener", [&] {
        if (notificationsGroup.alive()) notificationsGroup->removeSelf();
        // The shown record goes before show() runs, because show() reads the front of the queue.
        if (!queue.empty()) queue.pop_front();
        params = nullptr;
        if (!queue.empty()) show();
    });
}

}  // namespace client
