// The world map's resource field ("ri"), free cell ("fli") and monster camp ("ni") popups. Each
// builds its whole body from the cell record and the player's record, since the map refreshes an
// open popup by rewriting the record, emptying the body and building it again.
#include "client/map/MapStencils.h"

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/loop/Clock.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::number;

// Rounds down, not to nearest: 12.9 is shown as "12", so the popup does not promise a unit that is
// not yet complete.
std::string whole(double value) { return engine::records::numberText(std::floor(value)); }

// True once the player has as many notes as the server constant allows: with a limit of 10, the
// tenth note reaches it. An absent notes record counts as below the limit. While `CONSTANT` is not
// set the limit is 0, so any notes record that does exist, even an empty one, is at the limit.
bool notesAtLimit() {
    const auto& notes = cell::userField("mapNotes");
    const double limit = CONSTANT ? number(CONSTANT->serverConstant("usersMapNotesCount"), 0) : 0;
    return !notes.is_null() && static_cast<double>(notes.size()) >= limit;
}

// --- "ri" ----------------------------------------------------------------------------------------

struct FieldTexts {
    // The texts the countdown rewrites. `load` and `time` stay empty handles unless the field is
    // the player's own, and `refreshFieldTexts` skips an empty handle, so one refresh serves every
    // kind of owner.
    engine::Handle<engine::Text> left, load, time;
};

// The field's `value` less what the march has gathered so far, a missing number counting as 0: 500
// with 120 gathered leaves 380. The result keeps its fraction; callers floor it.
double amountLeft(const nlohmann::json& info) {
    return number(info.value("value", nlohmann::json()), 0) - number(info.value("currentResource", nlohmann::json()), 0);
}

// Used both for the first drawing and for each tick, so a row looks the same whether it was just
// built or has been counted down.
void refreshFieldTexts(const nlohmann::json& info, const FieldTexts& texts) {
    if (auto* t = texts.left.get()) t->setText(whole(amountLeft(info)));
    if (auto* t = texts.load.get())
        t->setText(whole(number(info.value("currentResource", nlohmann::json()), 0)) + "/" +
                   whole(number(info.value("capacity", nlohmann::json()), 0)));
    if (auto* t = texts.time.get()) t->setText(string::timeFormat(number(info.value("remainingTime", nlohmann::json()), 0)));
}

// May be called when no countdown runs: the reset after the cancel makes a second call do nothing.
void stopCountdown(PopupClass& popup) {
    if (popup.timer) {
        loop().cancel(*popup.timer);
        popup.timer.reset();
    }
}

// One second of a gathering: the march takes `gatheringSpeed` more; at the end the field is free.
void gatheringResourceTimer(PopupClass& popup, const FieldTexts& texts) {
    // A reference, not a copy: the tick advances the popup's own record, and a body built later
    // starts from these numbers.
    auto& info = cell::info(popup);
    const double remaining = number(info.value("remainingTime", nlohmann::json()), 0);
    // The end is handled on the tick after 0 is reached: with 2 seconds remaining, two ticks bring
    // it to 1 and 0, and the third goes on to free the field.
    if (remaining > 0) {
        info["remainingTime"] = remaining - 1;
        info["currentResource"] = number(info.value("currentResource", nlohmann::json()), 0) +
                                  number(info.value("gatheringSpeed", nlohmann::json()), 0);
        refreshFieldTexts(info, texts);
        return;
    }
    // A `userId` of 0 makes the next build of the body treat the field as free, and a `marchId` of
    // 0 keeps it from starting another countdown.
    info["userId"] = 0;
    info["marchId"] = 0;
    info["allianceId"] = 0;
    // This cancels the timer whose callback is running. `texts` belongs to that callback, so
    // nothing below reads it.
    stopCountdown(popup);
    // Compared after flooring, as the row shows it: a remainder of 0.6 counts as an exhausted
    // field, and the body is then left as it stands.
    if (std::floor(amountLeft(info)) > 0) {
        // The stencil adds its rows to whatever the body holds, so the old ones have to go first
        // or both sets would lie on top of each other.
        RootClass::clearGroup(popup.body());
        popup.fillBody();
    }
}

// Lays out the buttons by `owner`: one wide recall button for "own", one centred attack for
// "free", and attack beside exploration for any other value.
void createResourceInfoButtons(PopupClass& popup, const std::string& owner) {
    const double top = popup.contentY + popup.interlineIndent;
    const double centre = popup.width / 2;
    if (owner == "own") {
        cell::button(popup, cell::Width::wide, "backTotown", centre, top, true, false, [&popup] {
            // Read at the press rather than when the button is built, because a countdown that
            // ended meanwhile has set the id to 0, and then there is no march left to call back.
            const auto marchId = cell::info(popup).value("marchId", nlohmann::json());
            if (number(marchId, 0) == 0) return;
            cell::send("marchCancel", {{"marchId", marchId}});
            popup.close();
        });
        return;
    }
    auto attack = [&popup] { cell::openMarchMenu(popup); };
    if (owner == "free") {
        cell::button(popup, cell::Width::small, "attack", centre, top, true, true, attack);
        return;
    }
    cell::button(popup, cell::Width::small, "attack", cell::leftX(popup), top, false, true, attack);
    cell::button(popup, cell::Width::small, "exploration", cell::rightX(popup), top, false, false,
                 [&popup] { popup.inDevelopingPopup(); });
}

void createPopupStencil_ri(PopupClass& popup) {
    auto& info = cell::info(popup);
    const auto& data = *popup.data;
    cell::notesButton(popup, notesAtLimit() || engine::records::isSet(data.value("tutorialPlusButton", nlohmann::json())));
    const std::string id = idText(info.value("id", nlohmann::json()));
    cell::pictureColumn(popup, "images/popup/mapResource/resourceBg.png", "images/popup/mapResource/" + id + ".png");

    // A record without `userId` falls back to 0, so a missing, empty or zero owner all mean a free
    // field. This is tested before the comparison with the player's own id.
    const std::string userId = idText(info.value("userId", nlohmann::json(0)));
    const std::string allianceId = idText(info.value("allianceId", nlohmann::json()));
    const std::string myAlliance = idText(at(cell::userField("alliance"), "allianceId"));
    std::string owner, flag, name = jsonText(info.value("ownerName", nlohmann::json("")));
    if (userId == "0" || userId.empty()) {
        owner = "free", flag = "g", name = translate("free");
    } else if (userId == cell::userIdText()) {
        owner = "own", flag = "y";
    } else {
        owner = "other";
        // Two empty ids would compare equal, so the emptiness test keeps a player without an
        // alliance from seeing a field without one as allied.
        flag = info.contains("allianceId") && !allianceId.empty() && allianceId == myAlliance ? "b" : "r";
    }
    cell::infoRow(popup, 0, "images/popup/mapResource/" + flag + ".png", name, "owner");
    FieldTexts texts;
    const std::string variable = idText(at(DATA, "resources", id, "variable"));
    // Created with an empty text; `refreshFieldTexts` below fills this row and the two that exist
    // for the player's own field.
    texts.left = cell::infoRow(popup, 1, "images/buildingMenu/infoLineImages/" + variable + ".png", "", "amountLeft");
    if (owner == "own") {
        texts.load = cell::infoRow(popup, 2, "images/shop/resourcesPacksOff.png", "", "load");
        texts.time = cell::infoRow(popup, 3, "images/popup/mapResource/clock.png", "", "timeLeft");
    }
    refreshFieldTexts(info, texts);

    // Runs for any march on the field, not just the player's own, so the amount left also falls
    // while somebody else gathers. The callback copies `texts`, since the local ends with this
    // function. The other branch ends a countdown left from an earlier build.
    if (number(info.value("marchId", nlohmann::json()), 0) != 0)
        popup.startTimer(1000, [&popup, texts] { gatheringResourceTimer(popup, texts); }, 0);
    else
        stopCountdown(popup);
    createResourceInfoButtons(popup, owner);
}

// --- "fli" ---------------------------------------------------------------------------------------

// The teleport: the bonus item of type 10 without `random`; its id and record.
std::pair<std::string, nlohmann::json> teleportItem() {
    // The first matching item wins. Without a match the id is empty, which the caller tests before
    // it draws the picture or offers a button.
    const auto& items = at(DATA, "bonusesItems");
    if (items.is_object())
        for (const auto& [id, item] : items.items())
            if (idText(item.value("bonusType", nlohmann::json())) == "10" &&
                !engine::records::isSet(at(item, "data", "random")))
                return {id, item};
    return {"", nlohmann::json::object()};
}

void createPopupStencil_fli(PopupClass& popup) {
    cell::notesButton(popup, false);
    const auto& data = *popup.data;
    const auto [itemId, item] = teleportItem();
    // Sizes are shares of the screen width: at a width of 640 the picture is 138 across and
    // centred 92 from the left.
    const double size = W() * 0.215625;
    const double top = popup.contentY;
    // Without a teleport item in the game data there is no picture to show either.
    const std::string imageId = idText(item.value("imageId", nlohmann::json()));
    if (!itemId.empty() && !imageId.empty())
        cell::outsidePicture(popup, "images/items/bonusesItems/" + imageId + ".png", W() * 0.14375, top + size / 2, size);
    const double held = number(at(cell::userField("bonusesItems"), itemId, "count"), 0);
    auto count = popup.createTitle({.group = popup.body(), .x = W() * 0.14375, .y = top + size, .anchor_y = 0,
                                    .txt = translate("my") + engine::records::numberText(held),
                                    .txt_size = looks::popupSmallText()});
    if (auto* drawn = count.get()) drawn->name = "ownedCount";
    const std::string x = idText(data.value("x", nlohmann::json())), y = idText(data.value("y", nlohmann::json()));
    std::string question = translate("teleportPopupTitle", {x, y});
    auto text = popup.createTitle({.group = popup.body(), .x = W() * 0.14375 + size / 2 + popup.borderScale, .y = top,
                                   .anchor_x = 0, .anchor_y = 0, .txt = question, .txt_size = looks::popupText(),
                                   .width = 0.8 * (popup.width - size)});
    // The lower end of the two columns, a title that was not created counting as 0 high. With top
    // 100, size 138, a count 20 high and a question 200 high, the columns end at 258 and 300, so
    // the buttons start from 300.
    const double blockBottom = std::max(top + size + (count ? count->height() : 0), top + (text ? text->height() : 0));
    popup.contentY = blockBottom;

    const double price = number(item.value("goldPrice", nlohmann::json()), 0);
    // Shared by both buttons below. The item id is copied into the closure because the press comes
    // after this function has returned; the coordinates are read from the popup's data at that
    // moment.
    auto use = [&popup, itemId = itemId] {
        const auto& cellData = *popup.data;
        cell::send("useItem", {{"itemId", itemId},
                               {"itemType", "bonusesItems"},
                               {"additionalData", {{"x", cellData.value("x", nlohmann::json())},
                                                   {"y", cellData.value("y", nlohmann::json())}}}});
    };
    const double buttonTop = popup.contentY + kit::constants().standartButtonHeight / 2;
    // Game data without a teleport item has nothing to use or sell.
    if (itemId.empty()) return;
    // An owned item is applied directly; with none held, the same action is handed to the button
    // that sells the item first.
    if (held > 0) {
        cell::button(popup, cell::Width::wide, "apply", popup.width / 2, buttonTop, true, true, use);
    } else {
        stencil::buyAndApplyButton(popup, buttonTop, price, use);
    }
}

// --- "ni" ----------------------------------------------------------------------------------------

void createPopupStencil_ni(PopupClass& popup) {
    cell::notesButton(popup, false);
    auto& info = cell::info(popup);
    const std::string id = idText(info.value("id", nlohmann::json()));
    const std::string level = idText(info.value("level", nlohmann::json()));
    cell::pictureColumn(popup, "images/popup/avatars/avatarBg.png",
                        "images/popup/npcAvatars/" + idText(at(DATA, "mapNpc", id, "imageId")) + ".png");
    const double top = popup.contentY + popup.interlineIndent;
    cell::button(popup, cell::Width::small, "attack", cell::leftX(popup), top, false, true,
                 [&popup] { cell::openMarchMenu(popup, true); });
    // Drawn but disabled, hence the empty handler.
    cell::button(popup, cell::Width::small, "allianceHelpAttack", cell::rightX(popup), top, false, false, {})
        ->enable(false);

    // The full strength of this monster at this level comes from the game data, while the record's
    // `count` is what remains of it.
    const double maximum = number(at(DATA, "mapNpc", id, "levels", level, "count"), 0);
    const double count = number(info.value("count", nlohmann::json()), 0);
    ProgressBarOptions bar;
    bar.newProgress = NewProgress::hero;
    bar.needPercents = true;
    bar.maxValue = maximum;
    bar.currentValue = count;
    bar.frontScale = 0.56;
    bar.backScale = 0.589;
    bar.mask = "images/progressBar/mask3.png";
    bar.front = "images/progressBar/front3.png";
    bar.back = "images/progressBar/back1.png";
    bar.progress = "images/progressBar/progress3.png";
    auto progress = ProgressBarClass::create(bar);
    if (progress && progress->interface.group) {
        popup.body()->insert(progress->interface.group);
        // Half of the back's 0.589 scale is added to the left offset of 0.3, which gives 0.5945 of
        // the screen width. A change to `backScale` has to be repeated here.
        progress->interface.group->x = W() * 0.3 + W() * 0.589 / 2;
        progress->interface.group->y = W() * 0.13 + W() * 0.028125 + cell::columnShift(popup);
        progress->interface.group->name = "progress";
        // The bar takes a share: 250 of 1000 gives 0.25. Game data without this level gives a
        // maximum of 0, which must not be divided by.
        progress->setValue(maximum > 0 ? count / maximum : 0);
    }
    popup.progress = progress;
    auto time = cell::infoRow(popup, 1, "images/popup/mapResource/clock.png",
                        string::timeFormat(number(info.value("remainingTime", nlohmann::json()), 0)), "timeLeft");

    // Counted on the wall clock, so a pause of the device is caught up on the next frame.
    auto previous = std::make_shared<std::optional<int64_t>>();
    // `previous` is shared state that outlives this function and carries the last reading from
    // frame to frame. Each build of the body makes a new one, so counting starts afresh from the
    // record.
    popup.body()->enterFrameListener = [&popup, time, previous] {
        auto& record = cell::info(popup);
        double remaining = number(record.value("remainingTime", nlohmann::json()), 0);
        if (remaining <= 0) return;
        const int64_t now = platform().clock->wallSeconds();
        // The first frame just takes the reading and subtracts nothing.
        if (!*previous) *previous = now;
        // With 90 seconds left, a frame coming 15 seconds after the last one leaves 75; with 5
        // left it stops at 0 instead of going negative.
        remaining = std::max(0.0, remaining - static_cast<double>(now - **previous));
        // Written back so that a rebuilt body continues from here and not from the time first
        // received.
        record["remainingTime"] = remaining;
        if (auto* t = time.get()) t->setText(string::timeFormat(remaining));
        *previous = now;
    };
    popup.addEnterFrame();
}

}  // namespace

// The keys are the names under which the popups' bodies are looked up, so they must match the
// names used when opening them.
void registerFieldPopupStencils(PopupStencilTable& table) {
    table.add("ri", createPopupStencil_ri);
    table.add("fli", createPopupStencil_fli);
    table.add("ni", createPopupStencil_ni);
}

}  // namespace client
