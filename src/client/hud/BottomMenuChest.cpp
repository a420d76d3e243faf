// The free chest above the left end of the bar: a countdown to the next gift, then a tap for it.
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/hud/BottomMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Shop.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "client/ports/Town.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/records/Bounded.h"

namespace client {

namespace {

using nlohmann::json;
namespace records = engine::records;

// The key of the countdown's entry in timers. armCountdown and countdownTick both find the running
// timer by it, so at most one chest countdown ticks at a time.
constexpr const char* kTimerName = "commonChestTimer";

// {typeOfProgress "commonChest", id 1, endTime}: 0 or less cancels it.
void scheduleChestNotification(double seconds) {
    // The type and id are the same in every note; only the time and the title differ. The title is
    // set just for a positive time, since a cancelling note has nothing to show.
    json note = {{"typeOfProgress", "commonChest"}, {"id", 1}, {"endTime", seconds}};
    if (seconds > 0) note["title"] = translate("lNTemporaryChestEndTitle");
    services().port<LocalNotifications>().add(note);
}

}  // namespace

void BottomMenuClass::createCasinoCoinObjects() {
    guard("BottomMenuClass:createCasinoCoinObjects", [&] {
        // A chest is built once: later calls return here. The group must exist first, which is why
        // createBar makes casinoCoinGroup before it calls this.
        if (commonChest || !casinoCoinGroup) return;
        const double W = stage().width(), H = stage().height();
        // The parts are gathered in a local and stored only when all of them exist, because the
        // timer, touch and response methods take a set commonChest as leave to work on it.
        CommonChest chest;
        // Nine frames of 113 x 198 side by side, opening in 800 ms; the countdown shows the first.
        auto sheet = stage().newImageSheet("images/bottomMenu/commonChest.png", 113, 198, 9);
        chest.commonChestImage = stage().newSprite(casinoCoinGroup.get(), sheet, {{"start", 1, 9, {}, 800, 0}});
        // The picture stands on y with its bottom edge and the timer plate hangs from the same y
        // with its top edge, so the two meet at H - 0.328 W whatever their heights.
        chest.commonChestImage->anchorY = 1;
        // A 113-wide frame is drawn 0.1015625 W wide: with W = 640 that is 65 units, a scale of
        // about 0.575.
        chest.commonChestImage->xScale = chest.commonChestImage->yScale = 0.1015625 * W / 113;
        chest.commonChestImage->x = 0.097 * W;
        chest.commonChestImage->y = H - 0.328 * W;
        ImageOptions timerBack{.group = casinoCoinGroup, .anchor_y = 0, .scale = 0.133 * W, .scaleType = "x",
                               .file = "images/headerMenu/competitionBg.png"};
        chest.commonChestTimerBg = createImage(timerBack);
        chest.commonChestTimerBg->x = 0.097 * W;
        chest.commonChestTimerBg->y = H - 0.328 * W;
        const double chestHeight = chest.commonChestImage->height() * chest.commonChestImage->yScale;
        const double backHeight = chest.commonChestTimerBg->height() * chest.commonChestTimerBg->yScale;
        // One nearly invisible rectangle takes the touches for chest and plate together. With a
        // chest 114 high and a plate 30 high its centre lies 42 above the line where they meet, so
        // it reaches from 114 above that line to 30 below it.
        RectOptions area{.group = casinoCoinGroup, .x = 0.097 * W,
                         .y = H - 0.328 * W + backHeight - (chestHeight + backHeight) / 2, .alpha = 0.01,
                         .width = 0.133 * W, .height = chestHeight + backHeight};
        chest.commonChestBg = createRect(area);
        chest.commonChestBg->name = "commonChest";
        chest.commonChestBg->addTouchListener([this](const engine::TouchEvent& e) { return commonChestTouch(e); });
        TitleOptions value{.group = casinoCoinGroup, .x = 0.097 * W, .y = H - 0.328 * W + backHeight / 2,
                           .color = Colour{1, 1, 1}, .txt = " ", .txt_size = looks::badgeNumber()};
        chest.commonChestTimerValue = createTitle(value);
        commonChest = chest;
        // Must follow the assignment above: armCountdown and showChestReady use commonChest
        // without testing it.
        commonChestCreateTimer();
    });
}

void BottomMenuClass::commonChestCreateTimer() {
    guard("BottomMenuClass.commonChestCreateTimer", [&] {
        const json& chest = records::at(USER->fields, "temporaryChest");
        // The remaining time is the difference of two times from the same record, so the device
        // clock plays no part. A missing field counts as 0, and without the record the result is 0
        // and the chest shows as ready.
        const double left = records::number(records::at(chest, "endTime"), 0) -
                            records::number(records::at(chest, "currentTime"), 0);
        if (left > 0) {
            scheduleChestNotification(left);
            // Rounded up so that the countdown does not end early: 59.5 seconds left start it at
            // 60.
            armCountdown(records::clampedInteger<int>(std::ceil(left)));
        } else
            showChestReady();
    });
}

void BottomMenuClass::armCountdown(int seconds) {
    // The old timer goes first; with two running, the time would drop by two each second.
    // commonChest must be set by the caller.
    if (auto running = timers.find(kTimerName); running != timers.end()) {
        loop().cancel(running->second);
        timers.erase(running);
    }
    commonChest->enable = false;
    commonChest->time = seconds;
    if (auto& text = commonChest->commonChestTimerValue) {
        text->setText(string::timeFormat(seconds));
        // showChestReady may have shrunk this text to fit the plate, so the scale is put back
        // before the digits are shown.
        text->xScale = text->yScale = 1;
    }
    // A countdown that has already run out asks the server at once instead of never.
    if (seconds <= 0) return sendChestRequest("checkTemporaryChest");
    timers[kTimerName] = every(1000, [this](int) {
        guard("self.interface.commonChestTimerValue:timer", [&] { countdownTick(); });
    });
}

void BottomMenuClass::countdownTick() {
    if (!commonChest) return;
    commonChest->time -= 1;
    if (commonChest->commonChestTimerValue)
        commonChest->commonChestTimerValue->setText(string::timeFormat(commonChest->time));
    // Reaching zero does not make the chest ready by itself. The timer is dropped and the server
    // is asked; checkTemporaryChestResponse then either shows the chest ready or starts another
    // countdown.
    if (commonChest->time > 0) return;
    if (auto running = timers.find(kTimerName); running != timers.end()) {
        loop().cancel(running->second);
        timers.erase(running);
    }
    sendChestRequest("checkTemporaryChest");
}

void BottomMenuClass::sendChestRequest(const std::string& route) {
    if (networkManager) networkManager->send({{"route", route}, {"p", {{"type", "commonChest"}}}});
}

// Sets enable, the flag commonChestTouch needs before it asks for the prize. Like armCountdown, it
// expects commonChest to be set.
void BottomMenuClass::showChestReady() {
    commonChest->enable = true;
    if (auto& picture = commonChest->commonChestImage) {
        picture->setSequence("start");
        picture->play();
    }
    if (auto& text = commonChest->commonChestTimerValue) {
        text->setText(translate("getTrophy"));
        // "Забрать награду" is wider than the plate under the chest: it is scaled into it.
        if (auto& plate = commonChest->commonChestTimerBg) fitTextWidth(*text, 0.95 * plate->width() * plate->xScale);
    }
}

bool BottomMenuClass::commonChestTouch(const engine::TouchEvent& event) {
    guard("BottomMenuClass:createCasinoCoinObjects", [&] {
        if (!commonChest) return;
        auto& input = stage().input();
        if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
            input.setFocus(event.target, event.id);
            // While the finger stays near its starting point the chest keeps the focus. Past the
            // hand-off distance the touch is a drag: the focus is given up and, if there is a
            // town, the drag goes on there.
            if (!kit::beyondHandOff(event.xStart, event.yStart, event.x, event.y)) return;
            input.releaseFocus(event.id);
            if (farmManager) services().port<Town>().takeDrag(event);
        } else if (event.phase == engine::TouchPhase::ended) {
            input.releaseFocus(event.id);
            services().port<Sound>().playSound("getTrophy");
            // The sound has already played, so a tap during the countdown is heard but sends
            // nothing.
            if (!commonChest->enable) return;
            // Cleared before the request goes out, so a second tap before the answer does not ask
            // for the prize twice.
            commonChest->enable = false;
            sendChestRequest("getTemporaryChestPrize");
        }
    });
    return true;
}

void BottomMenuClass::checkTemporaryChestResponse(const json& p) {
    guard("BottomMenuClass.checkTemporaryChestResponse", [&] {
        if (!commonChest) return;
        // A restartTimerTime that is present and not null means the gift is not due yet, and its
        // value in seconds becomes the new countdown. Otherwise the chest is ready.
        if (p.contains("restartTimerTime") && !p["restartTimerTime"].is_null())
            return armCountdown(records::clampedInteger<int>(std::ceil(records::requireNumber(p, "restartTimerTime"))));
        showChestReady();
        services().port<Toasts>().create({{"title", translate("getTemporaryChestTitle")},
                                   {"desc", ""},
                                   {"icon", "images/notifications/icons/19.png"}});
        scheduleChestNotification(0);
    });
}

void BottomMenuClass::getTemporaryChestPrizeResponse(const json& p) {
    guard("BottomMenuClass.getTemporaryChestPrizeResponse", [&] {
        if (!commonChest) return;
        const json& chest = records::at(p, "temporaryChest");
        const double left = records::requireNumber(chest, "endTime") - records::requireNumber(chest, "currentTime");
        if (auto& picture = commonChest->commonChestImage) {
            // Stops the opening animation and returns to the first frame, the picture that goes
            // with a countdown.
            picture->pause();
            picture->setFrame(1);
        }
        // The notification gets the exact time and the countdown the rounded one. If nothing is
        // left, the notification is cancelled and armCountdown asks the server at once.
        scheduleChestNotification(left);
        armCountdown(records::clampedInteger<int>(std::ceil(left)));
        // The prize goes into the player's stores and its popup opens: the item folder's use function.
        services().port<Shop>().temporaryChestsUseFunction(p);
    });
}

}  // namespace client
