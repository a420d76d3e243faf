// Short lists of choices that hand the choice back to the screen that opened them: the account
// actions ("sap") and the king actions ("hck"). Neither sends a request itself.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::number;
using nlohmann::json;

engine::Handle<KitButton> longButton(PopupClass& popup, const std::string& label, double y, double anchorY, int frame,
                                     bool blackLabel, std::function<void()> action) {
    const auto& constants = kit::constants();
    ButtonOptions options{.group = popup.body(), .x = popup.width / 2, .y = y, .anchor_y = anchorY,
                          .scale = constants.longButtonScale, .scaleType = "x", .sheet = constants.buttonsImageSheet1,
                          .defaultFrame = frame, .overFrame = 7, .title = label, .fontSize = 25};
    if (blackLabel) options.labelColor = LabelColor{{0, 0, 0, 1}, engine::Color{0, 0, 0, 0.5}};
    options.onEvent = popup.releaseAction("PopupClass:choice", std::move(action));
    auto made = popup.createButton(options);
    if (!made) throw std::runtime_error("a choice button could not be made");
    return made;
}

// The account's name over the actions the player may take; the chosen one goes back as `type` in the
// shared data record, then `func` runs.
//   {"type": "changeAccount"}   (written by the popup before `func`)
void createPopupStencil_sap(PopupClass& popup) {
    const auto& constants = kit::constants();
    const bool guest = number(cell::userField("userType"), 0) == 1;
    std::string account = idText(cell::userField(guest ? "login" : "email"));
    if (!guest && account.empty() && USER && USER->email) account = *USER->email;
    if (auto name = stencil::centredText(popup, account, 28 * constants.textScale)) name->name = "accountName";
    const double step = constants.inputRetranaltorHeight;
    double centre = popup.contentY - popup.interlineIndent + step;
    for (const char* action : {"changeProfile", "changeAccount", "newAccount"}) {
        if (guest && std::string(action) == "newAccount") continue;
        auto button = longButton(popup, kit::translate(action), centre, 0.5, 9, false,
                                 [action, data = popup.data, func = popup.dataActions["func"]] {
                                     (*data)["type"] = action;
                                     if (func) func();
                                 });
        button->name = action;
        const double height = button->height() * button->yScale;
        popup.contentY = centre + height / 2 + popup.interlineIndent;
        centre += height + 0.3 * step;
    }
}

// One button per entry; each runs the action the opener attached under the entry's name.
//   [{"name": "changeLogin", "title": "Сменить имя"}, {"name": "changeAvatar", "title": "Сменить портрет"}]
void createPopupStencil_hck(PopupClass& popup) {
    for (const auto& entry : *popup.data) {
        const std::string name = idText(at(entry, "name"));
        auto listener = popup.dataActions.count(name) ? popup.dataActions[name] : std::function<void()>{};
        auto button = longButton(popup, idText(at(entry, "title")), popup.contentY, 0, 8, true, std::move(listener));
        button->name = name + "Button";
        popup.contentY += button->height() * button->yScale + popup.interlineIndent;
    }
}

}  // namespace

void registerChoiceListPopupStencils(PopupStencilTable& table) {
    table.add("sap", createPopupStencil_sap);
    table.add("hck", createPopupStencil_hck);
}

}  // namespace client
