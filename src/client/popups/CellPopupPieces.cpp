/*
 * Supplies the building blocks that map-cell popups are assembled from: access to the cell record
 * and the player's fields, a request sender, text fitting, and ready-made pictures, rows and
 * buttons. Most functions take the popup, add their pieces to its body and read its shared data
 * record, both while building and later from tap handlers. Vertical positions hang together
 * through the title: rows and the picture column add the same shift computed from its height, so
 * the title has to exist before they are laid out. The remaining helpers answer questions about
 * the player's alliance and research from the global player record.
 */
#include "client/player/GameIds.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/popups/CellPopupPieces.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client::cell {

using engine::records::idText;
using engine::records::number;

// The returned reference points into the popup's own record, so writes through it are seen by
// everything else that reads that record. A record or `info` of another JSON type is replaced by
// an empty object, which drops its old value.
nlohmann::json& info(PopupClass& popup) {
    auto& data = *popup.data;
    if (!data.is_object()) data = nlohmann::json::object();
    auto& record = data["info"];
    if (!record.is_object()) record = nlohmann::json::object();
    return record;
}

// Returns a reference, not a copy: either into the player's fields or to one shared static null.
// Callers can chain further lookups on it without first checking that a player exists, but should
// not keep it past a change of those fields.
const nlohmann::json& userField(const char* name) {
    static const nlohmann::json none;
    if (!USER) return none;
    const auto found = USER->fields.find(name);
    return found == USER->fields.end() ? none : *found;
}

std::string userIdText() { return USER ? idText(USER->userId) : std::string(); }

void send(const std::string& route, nlohmann::json p) {
    if (!networkManager) {
        reportMissing("networkManager:send(" + route + ")");
        return;
    }
    networkManager->send({{"route", route}, {"p", std::move(p)}});
}

engine::Handle<engine::DisplayObject> outsidePicture(GameDesignClass& kit, const engine::Handle<engine::Group>& group,
                                                     const std::string& path, double x, double y, double width) {
    // A path that resolves can still yield no image, so both failures fall through to the same
    // report and placeholder. The box is square because only the width is known.
    if (stage().assets().resolve(path)) {
        auto image = kit.createImage({.group = group, .x = x, .y = y, .scale = width, .scaleType = "x", .file = path});
        if (image) return image;
    }
    reportError("PopupClass:picture", "a picture named by the server was refused");
    auto box = kit.createRect({.group = group, .x = x, .y = y, .width = width, .height = width});
    if (auto* shape = box.get()) shape->setFillColor(0.5, 0.5, 0.5);
    return box;
}

engine::Handle<engine::DisplayObject> outsidePicture(PopupClass& popup, const std::string& path, double x, double y,
                                                     double width) {
    return outsidePicture(popup, popup.body(), path, x, y, width);
}

void fitOneLine(engine::Text& line, const std::string& text, double room) {
    line.setText(text);
    if (line.width() <= room) return;
    // The longest start that fits with its "…", found by halving, since a name from outside may be long.
    long long fits = 1, low = 2, high = static_cast<long long>(string::length(text)) - 1;
    while (low <= high) {
        const long long n = low + (high - low) / 2;
        line.setText(string::cut(text, n) + "…");
        if (line.width() <= room) {
            fits = n;
            low = n + 1;
        } else {
            high = n - 1;
        }
    }
    // Needed because the last width tried may have been a failing one, which would otherwise stay
    // on screen.
    line.setText(string::cut(text, fits) + "…");
}

// W × 0.13 is where row 0 starts when nothing is shifted. With W = 1000, a title ending at 160 and
// an indent of 10, the shift is 40; a title ending at 120 or higher up gives 0.
double columnShift(const PopupClass& popup) {
    const auto* title = popup.ui.mainTitle.get();
    if (!title) return 0;
    return std::max(0.0, title->y + title->height() * title->yScale + popup.interlineIndent - config_data._W * 0.13);
}

void setRowText(PopupClass& popup, engine::Text& row, const std::string& text) {
    fitOneLine(row, text, popup.width - row.x - popup.borderScale);
}

engine::Handle<engine::Text> infoRow(PopupClass& popup, int row, const std::string& icon, const std::string& text,
                                     const char* name) {
    const double W = config_data._W;
    const double y = W * 0.13 + row * W * 0.05625 + columnShift(popup);
    auto picture = popup.createImage({.group = popup.body(), .x = W * 0.3, .y = y, .anchor_y = 0, .scale = W * 0.05625,
                                      .scaleType = "y", .file = icon});
    if (auto* image = picture.get()) image->name = std::string(name) + "Icon";
    // Created empty, since the cut depends on the row's own x and measured width. The y offset is
    // half the icon's height, which centres the text on it.
    auto made = popup.createTitle({.group = popup.body(), .x = W * 0.34375, .y = y + W * 0.028125, .anchor_x = 0,
                                   .txt = "", .txt_size = looks::popupText()});
    if (auto* t = made.get()) {
        t->name = name;
        setRowText(popup, *t, text);
    }
    return made;
}

engine::Handle<KitButton> notesButton(PopupClass& popup, bool startGreyed) {
    const double W = config_data._W;
    ButtonOptions options{.group = popup.body(), .x = popup.borderScale, .y = popup.borderScale, .anchor_x = 0,
                          .anchor_y = 0, .scale = W * 0.072, .scaleType = "x",
                          .defaultFile = "images/popup/plusButton.png",
                          .overFile = "images/popup/plusButton_pressed.png", .needLabel = true};
    // The handler is built before the button it has to grey, so both share this holder, filled
    // once the button is made.
    auto made = std::make_shared<engine::Handle<KitButton>>();
    options.onEvent = popup.bound([&popup, made](const engine::TouchEvent& event) {
        if (!kit::tapped(event)) return;
        const auto& notes = userField("mapNotes");
        const double limit = CONSTANT ? number(CONSTANT->serverConstant("usersMapNotesCount"), 0) : 0;
        // A JSON null has size 0, so without the null check an absent notes record would count as
        // no notes used. With a limit of 10, 9 notes still send and 10 open the popup; without
        // constants the limit is 0 and nothing is sent.
        if (!notes.is_null() && static_cast<double>(notes.size()) < limit) {
            const auto& data = *popup.data;
            send("addMapNotes", {{"x", data.value("x", nlohmann::json())},
                                 {"y", data.value("y", nlohmann::json())},
                                 {"title", popup.mainTitle}});
            // Greyed at once, without waiting for a reply, so a second tap does not repeat the
            // request.
            if (auto* button = made->get()) button->enable(false);
            return;
        }
        services().port<Popups>().openPopup(translate("noFreeMapsNotesPopupTitle"), "",
                                     {{"question", translate("noFreeMapsNotesPopupDesc")}}, {});
    });
    *made = popup.createButton(options);
    if (auto* button = made->get()) {
        button->name = "notesButton";
        if (startGreyed) button->enable(false);
    }
    return *made;
}

void pictureColumn(PopupClass& popup, const std::string& background, const std::string& picture, bool withInfo) {
    const double W = config_data._W;
    const double size = W * 0.215625, cx = W * 0.14375, cy = W * 0.2296875 + columnShift(popup);
    popup.createImage({.group = popup.body(), .x = cx, .y = cy, .scale = size, .scaleType = "x",
                                   .file = background});
    outsidePicture(popup, picture, cx, cy, size);
    ButtonOptions infoButton{.group = popup.body(), .x = cx + size / 2, .y = cy - size / 2, .anchor_x = 1,
                             .anchor_y = 0, .scale = W * 0.06, .scaleType = "x",
                             .defaultFile = "images/buttons/info.png", .overFile = "images/buttons/info_pressed.png",
                             .needLabel = true};
    infoButton.onEvent = popup.bound([&popup](const engine::TouchEvent& event) {
        if (!kit::tapped(event)) return;
        // Looked up at tap time, so a listener attached after the column is built still runs.
        const auto found = popup.dataActions.find("infoListener");
        if (found != popup.dataActions.end() && found->second) found->second();
    });
    if (withInfo)
        if (auto made = popup.createButton(infoButton)) made->name = "infoButton";
    const auto& data = *popup.data;
    auto line = popup.createTitle({.group = popup.body(), .x = cx, .y = cy + size / 2, .anchor_y = 0,
                                   .txt = "X: " + idText(data.value("x", nlohmann::json())) +
                                          ", Y: " + idText(data.value("y", nlohmann::json())),
                                   .txt_size = 18 * textScale()});
    if (auto* text = line.get()) text->name = "coordinates";
    popup.contentY = cy + size / 2 + (line ? line->height() : 0);
}

// `key` serves as translation key, object name and error label. A `frame` of 0 picks the default
// look for the width, 9 or 15. The result is never null, as a failed creation throws.
engine::Handle<KitButton> button(PopupClass& popup, Width width, const char* key, double x, double top, bool centred,
                                 bool closes, std::function<void()> action, int frame) {
    const auto& constants = kit::constants();
    const bool wide = width == Width::wide;
    ButtonOptions options{.group = popup.body(), .x = x, .y = top, .anchor_x = centred ? 0.5 : 0.0, .anchor_y = 0,
                          .scale = wide ? constants.longButtonScale : constants.smallButtonScale, .scaleType = "x",
                          .sheet = constants.buttonsImageSheet1, .defaultFrame = frame ? frame : (wide ? 9 : 15),
                          .overFrame = wide ? 7 : 13, .title = translate(key), .fontSize = 25};
    if (closes) {
        options.onEvent = popup.releaseAction(key, std::move(action));
    } else {
        options.onEvent = popup.bound([action = std::move(action)](const engine::TouchEvent& event) {
            if (!kit::tapped(event)) return;
            if (action) action();
        });
    }
    auto made = popup.createButton(options);
    if (!made) throw std::runtime_error(std::string("button \"") + key + "\" could not be made");
    made->name = key;
    return made;
}

double leftX(const PopupClass& popup) { return popup.buttonIndent; }
double rightX(const PopupClass& popup) {
    return popup.buttonIndent + kit::constants().smallButtonScale + popup.interlineIndent;
}

void openMarchMenu(PopupClass& popup, bool monsterCamp) {
    // The flags are written into the popup's own record and stay there after the call.
    auto& data = *popup.data;
    data["commonMarchFlag"] = true;
    if (monsterCamp) data["objectType"] = 7;
    services().port<Navigation>().openUniqueMenu("marchMenu", data);
}

}  // namespace client::cell

namespace client::cell {

using engine::records::at;

bool checkComrade(const nlohmann::json& allianceId) {
    const auto& alliance = userField("alliance");
    if (!engine::records::isSet(at(alliance, "inAllianceFlag"))) return false;
    // Missing ids become NaN, which equals nothing, so two absent ids do not make comrades.
    const double mine = number(at(alliance, "allianceId"), std::nan(""));
    return !std::isnan(mine) && mine == number(allianceId, std::nan(""));
}

bool checkCreateAllianceInvite() {
    const auto& alliance = userField("alliance");
    // A missing rank counts as 0 and fails; 3 is the lowest whole rank that passes.
    return engine::records::isSet(at(alliance, "inAllianceFlag")) && number(at(alliance, "userInfo", "rang"), 0) > 2;
}

double scoutingLevel() { return number(at(userField("researches"), "1", "level"), 0); }

}  // namespace client::cell
