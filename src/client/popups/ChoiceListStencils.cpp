// Short lists of choices that hand the choice back to the screen that opened them: the account
// actions ("sap"), the king actions ("hck") and the ratings filter ("rf"). None sends a request itself.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/QuestTopics.h"
#include "client/ports/Topics.h"
#include "client/player/UserClass.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/Navigation.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/ScreenClass.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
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
    if (blackLabel) options.labelColor = looks::darkLabel;
    options.onEvent = popup.releaseAction("PopupClass:choice", std::move(action));
    auto made = popup.createButton(options);
    if (!made) throw std::runtime_error("a choice button could not be made");
    return made;
}

// The account's name over the actions the player may take; the chosen one goes to `func`.
//   func({"type": "changeAccount"})
void createPopupStencil_sap(PopupClass& popup) {
    const auto& constants = kit::constants();
    const bool guest = number(cell::userField("userType"), 0) == 1;
    std::string account = idText(cell::userField(guest ? "login" : "email"));
    if (!guest && account.empty() && USER && USER->email) account = *USER->email;
    if (auto name = stencil::centredText(popup, account, 28 * textScale())) {
        name->name = "accountName";
        // An e-mail address is one word: a long one is set smaller rather than cut across two lines.
        shrinkFontToKeepWords(*name, 12 * textScale());
    }
    const double step = constants.inputRetranaltorHeight;
    double centre = popup.contentY - popup.interlineIndent + step;
    for (const char* action : {"changeProfile", "changeAccount", "newAccount"}) {
        if (guest && std::string(action) == "newAccount") continue;
        auto button = longButton(popup, translate(action), centre, 0.5, 9, false,
                                 [action, func = popup.dataFunctions["func"]] {
                                     if (func) func({{"type", action}});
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

// The rating kinds of the game data by their `position`, the one the ratings screen shows ticked; a
// tap on another kind switches the screen to it, a tap on the shown one only closes.
//   {"currentRating": "power"}   (the ratings screen's own data record)
void createPopupStencil_rf(PopupClass& popup) {
    const double W = config_data._W, H = config_data._H;
    const auto& constants = kit::constants();
    auto list = popup.createScrollView({.left = 0, .top = popup.contentY, .width = popup.width, .height = H * 0.5,
                                        .hideBackground = true, .horizontalScrollDisabled = true,
                                        .hideScrollBar = false});
    if (!list) throw std::runtime_error("the filter list could not be made");
    list->name = "ratingsFilter";
    popup.body()->insert(list);

    std::vector<std::pair<double, std::string>> kinds;
    for (const auto& [kind, rating] : engine::records::asMap(at(DATA, "ratings")).items())
        kinds.emplace_back(number(at(rating, "position"), 0), kind);
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string current = idText(at(*popup.data, "currentRating"));
    const Colour grey{constants.lightGreyTextColor[0], constants.lightGreyTextColor[1], constants.lightGreyTextColor[2]};
    double centre = W * 0.05, bottom = 0;
    for (const auto& entry : kinds) {
        const std::string kind = entry.second;
        auto box = popup.createCheckbox({.x = popup.width - 2 * popup.borderScale, .y = centre, .anchor_x = 1,
                                         .type = "1", .isOn = kind == current});
        if (!box) throw std::runtime_error("the filter box of \"" + kind + "\" could not be made");
        box->name = kind + "Filter";
        box->onRelease = popup.bound([&popup, kind, current](const engine::TouchEvent&) {
            guard("PopupClass:ratingsFilter", [&] {
                const auto self = popup.shared_from_this();
                if (kind != current)
                    if (auto* ratings =
                            offered<RatingsTopic>(services().port<Navigation>().registeredUniqueMenu("ratingsMenu")))
                        ratings->setRatingsFilter(kind);
                popup.close();
            });
        });
        list->insert(box);
        const double boxHeight = box->height() * box->yScale;
        auto name = popup.createTitle({.x = 2 * popup.borderScale, .y = centre, .anchor_x = 0, .color = Colour{0, 0, 0},
                                       .txt = translate(kind), .txt_size = looks::popupText()});
        if (name) {
            name->name = kind + "FilterTitle";
            list->insert(name);
        }
        auto rule = popup.createRect({.x = popup.width / 2, .y = centre + boxHeight / 2, .color = grey,
                                      .width = popup.width - 4 * popup.borderScale, .height = 2});
        if (rule) list->insert(rule);
        bottom = centre + boxHeight / 2 + 1;
        centre = bottom + boxHeight / 2 + W * 0.01;
    }
    list->setScrollHeight(bottom);
    popup.contentY += H * 0.5 + popup.interlineIndent;
}

}  // namespace

void registerChoiceListPopupStencils(PopupStencilTable& table) {
    table.add("sap", createPopupStencil_sap);
    table.add("hck", createPopupStencil_hck);
    table.add("rf", createPopupStencil_rf);
}

}  // namespace client
