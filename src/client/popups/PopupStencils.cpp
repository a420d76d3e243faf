/*
 * Registers the shared stencil families and supplies building blocks for stencil bodies. The
 * blocks draw into the popup's body: centredText advances contentY for whatever follows, while
 * buyAndApplyButton is placed at a given top and leaves contentY to its caller. The button checks
 * the player's gold on release and turns to openOutOfGold when it falls short.
 */
#include "client/player/GameIds.h"
#include "client/popups/PopupStencils.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitOptions.h"
#include "engine/records/Records.h"
#include "client/popups/PopupStencilTable.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitLooks.h"

namespace client {

void registerPopupStencils(PopupStencilTable& table) {
    registerCastlePopupStencils(table);
    registerReceivedItemsPopupStencils(table);
    registerChoiceListPopupStencils(table);
}

namespace stencil {

engine::Handle<engine::Text> centredText(PopupClass& popup, const std::string& text, double size) {
    auto made = popup.createTitle({.group = popup.body(),
                                   .x = popup.width / 2,
                                   .y = popup.contentY,
                                   .anchor_y = 0,
                                   .txt = text,
                                   .txt_size = size,
                                   .width = popup.width - 2 * popup.borderScale,
                                   .align = "center"});
    // With contentY 100, a text 30 high at scale 1 and an interlineIndent of 10, the next block
    // starts at 140. If no text was made, contentY stays put and the caller gets an empty handle.
    if (made) popup.contentY += made->height() * made->yScale + popup.interlineIndent;
    return made;
}

void openOutOfGold() {
    PopupOptions options;
    options.mainTitle = translate("noGold");
    options.question = translate("noGoldQuestion");
    options.stencil = "opm";
    PopupClass::create(std::move(options));
}

engine::Handle<KitButton> buyAndApplyButton(PopupClass& popup, double top, double goldPrice,
                                            std::function<void()> use) {
    const auto& constants = kit::constants();
    ButtonOptions options = looks::buyButton({.group = popup.body(), .x = popup.width / 2, .y = top, .anchor_y = 0,
                                              .scale = constants.longButtonScale, .scaleType = "x", .sheet = constants.buttonsImageSheet1,
                                              .title = translate("buyAndApply"),
                                              .labelWidth = 177.63, .labelX = -77.164, .fontSize = 25,
                                              .labelColor = looks::darkLabel});
    // The price and the action are captured by value because the press comes long after this
    // function has returned.
    options.onEvent = popup.releaseAction("PopupClass:buyAndApply", [goldPrice, use = std::move(use)] {
        // Gold is read at release, so changes made while the popup is open count; a missing amount
        // reads as 0.
        const double gold = engine::records::number(engine::records::at(cell::userField("resources"), ids::resource::gold, "value"), 0);
        // Holding exactly the price is enough: 50 gold passes for a price of 50, 49 does not.
        // Nothing is deducted here.
        if (gold < goldPrice) {
            openOutOfGold();
            return;
        }
        if (use) use();
    });
    auto button = popup.createButton(options);
    if (!button) throw std::runtime_error("the buy-and-apply button could not be made");
    button->name = "buyAndApply";
    // The price group must exist before the label is fitted, since the label's right limit is
    // measured from priceTitle.
    button->createPriceGroup({.price = engine::records::numberText(goldPrice)});
    // The label keeps inside the button, left of the price: a long translation, wrapped in its box, is
    // set smaller until its lines no longer run over the button's top and bottom.
    if (auto* label = button->_label.get(); label && button->_view && button->priceTitle) {
        // The bounds are read afresh on each call because every font change moves them. With the
        // face starting at -100 and the price at 40, the text must lie between -96 and 36.
        // Shrinking goes one unit at a time and stops at size 10, even if the text still does not
        // fit.
        const auto fits = [&] {
            const auto text = label->contentBounds(), face = button->_view->contentBounds();
            const auto price = button->priceTitle->contentBounds();
            return text.xMin >= face.xMin + 4 && text.xMax <= price.xMin - 4 && text.yMin >= face.yMin &&
                   text.yMax <= face.yMax;
        };
        while (!fits() && label->fontSize() > 10) label->setFontSize(label->fontSize() - 1);
    }
    return button;
}

}  // namespace stencil
}  // namespace client
