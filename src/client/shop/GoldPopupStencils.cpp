// The two stencils that guard every gold payment: "opm" offers the gold store when the gold is short,
// "abbg" asks before gold is spent and can switch further questions off.
#include "client/shop/GoldPopupStencils.h"
#include "client/uikit/ScreenMeasures.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/GoldStore.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "engine/records/Records.h"

namespace client {
namespace {

constexpr double kPairFontSize = 25;

// "1" yes (frame 14, black label) and "2" no (frame 15, white label) in place of the caller's buttons.
void setYesNoPair(PopupClass& popup, std::function<void()> onYes) {
    popup.buttons.clear();
    popup.buttons["1"] = {translate("yes"), std::move(onYes), 14, engine::Color{0, 0, 0, 1}, kPairFontSize};
    popup.buttons["2"] = {translate("no"), {}, 15, std::nullopt, kPairFontSize};
    popup.createButtons();
}

void createPopupStencil_opm(PopupClass& popup) {
    if (!popup.question.empty()) {
        popup.ui.question = stencil::centredText(popup, popup.question, 28 * textScale());
        if (auto* text = popup.ui.question.get()) text->name = "question";
    }
    setYesNoPair(popup, [] { services().port<GoldStore>().show(); });
}

// The box writes the settings file at once, so the choice survives whatever ends the popup.
void setAskBeforeSpendingGold(bool ask) {
    if (!CONSTANT) throw std::logic_error("CONSTANT does not exist");
    CONSTANT->settings["saveBuyByGoldPopup"] = ask ? 1 : 0;
    CONSTANT->setSettings();
}

void createPopupStencil_abbg(PopupClass& popup) {
    const double textScale = client::textScale();
    stencil::centredText(popup, translate("saveBuyByGoldPopupQuestion"), looks::popupQuestion());

    // The price line, centred as a whole: "<price>" <gold icon> "?".
    const auto& data = *popup.data;
    const nlohmann::json price = data.is_object() && data.contains("goldPrice") ? data["goldPrice"] : nlohmann::json();
    auto line = popup.createGroup();
    popup.body()->insert(line);
    auto amount = popup.createTitle({.group = line, .x = 0, .y = 0, .anchor_x = 0, .anchor_y = 0,
                                     .txt = engine::records::numberText(engine::records::number(price, 0)),
                                     .txt_size = 30 * textScale});
    if (!amount) throw std::runtime_error("the price could not be drawn");
    amount->name = "goldPrice";
    const double lineHeight = amount->height();
    auto icon = popup.createImage({.group = line, .x = amount->width(), .y = 0, .anchor_x = 0, .anchor_y = 0,
                                   .scale = lineHeight, .scaleType = "y",
                                   .file = "images/itemDiv/goldPriceImage.png"});
    const double iconEnd = amount->width() + (icon ? icon->width() * icon->xScale : 0);
    popup.createTitle({.group = line, .x = iconEnd, .y = 0, .anchor_x = 0, .anchor_y = 0, .txt = "?",
                       .txt_size = 30 * textScale});
    line->x = popup.width / 2 - line->contentBounds().width() / 2;
    line->y = popup.contentY;
    popup.contentY += lineHeight + popup.interlineIndent;

    auto pay = popup.dataActions.count("func") ? popup.dataActions["func"] : std::function<void()>{};
    setYesNoPair(popup, std::move(pay));
    double rowHeight = 0;
    if (auto row = popup.ui.buttonsGroup) rowHeight = row->contentBounds().height();
    popup.contentY += rowHeight + 2 * popup.interlineIndent;
    // The box goes under the pair, so the frame's fitting must leave the pair where it stands.
    popup.ui.buttonsGroup = {};

    // "ask no more" and its box, centred as a whole; ticked means "do not ask".
    auto box = popup.createGroup();
    popup.body()->insert(box);
    auto label = popup.createTitle({.group = box, .x = 0, .y = 0, .anchor_x = 0, .anchor_y = 0.5,
                                    .txt = translate("askNoMore"), .txt_size = 24 * textScale});
    const double labelWidth = label ? label->width() : 0;
    auto tick = popup.createCheckbox({.group = box,
                                      .x = labelWidth + popup.interlineIndent,
                                      .y = 0,
                                      .anchor_x = 0,
                                      .type = "1",
                                      .isOn = !kit::askBeforeSpendingGold()});
    if (!tick) throw std::runtime_error("the ask-no-more box could not be made");
    tick->name = "askNoMore";
    tick->onRelease = [box = tick.get()](const engine::TouchEvent&) { setAskBeforeSpendingGold(!box->isOn); };
    const auto extent = box->contentBounds();
    box->x = popup.width / 2 - extent.width() / 2;
    box->y = popup.contentY + extent.height() / 2;
    popup.contentY += extent.height();
}

}  // namespace

void registerGoldPopupStencils(PopupStencilTable& table) {
    table.add("opm", createPopupStencil_opm);
    table.add("abbg", createPopupStencil_abbg);
}

}  // namespace client
