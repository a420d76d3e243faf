/*
 * Draws the gold button and keeps its number in step with the player record. create() builds the
 * group, the button and the text, fills the text once, then registers enterFrame() as a frame
 * listener. Every frame after that passes through updateResourcesValue(), which compares against
 * shownGold_ before it touches the text.
 */
#include "client/shop/BuyGoldButtonClass.h"

#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/shell/Guard.h"
#include "client/shop/PurchaseClass.h"
#include "client/shop/PurchaseRecords.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

std::shared_ptr<BuyGoldButtonClass> BuyGoldButtonClass::create(const nlohmann::json&) {
    return guard("BuyGoldButtonClass:new", [] {
        auto made = std::make_shared<BuyGoldButtonClass>();
        made->create();
        return made;
    });
}

void BuyGoldButtonClass::create() {
    const double W = config_data._W;
    group = stage().newGroup(globalGroup[3] ? globalGroup[3].get() : nullptr);
    group->name = "buyGoldButton";
    interface = Interface{group};
    button = createButton({.group = group, .x = W / 2, .y = 0, .anchor_y = 0, .scale = W * 0.619, .scaleType = "x",
                           .defaultFile = "images/buyGoldButton/button.png",
                           .overFile = "images/buyGoldButton/button_pressed.png", .needLabel = true,
                           .onEvent = bound([](const engine::TouchEvent& event) {
                               // Other touch events reach this handler too; only a completed tap
                               // goes on to the store.
                               if (!kit::tapped(event)) return;
                               auto store = goldStoreObject();
                               if (store && !store->openFlag) store->show(nlohmann::json::object());
                           })});
    if (!button) throw std::runtime_error("the gold button could not be made");
    // The text is centred on the drawn picture: bounds from 0 to 80 put it at y 40. The button's
    // own bounds serve when it has no view.
    const auto picture = button->_view ? button->_view->contentBounds() : button->contentBounds();
    resourceValue6 = createTitle({.group = group, .x = W / 2, .y = (picture.yMin + picture.yMax) / 2, .color = Colour{1, 1, 1},
                                  .txt = "", .txt_size = looks::popupTitle(), .align = "center"});
    updateResourcesValue();
    frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
}

void BuyGoldButtonClass::updateResourcesValue() {
    guard("BuyGoldButtonClass:updateResourcesValue", [&] {
        if (!resourceValue6 || !USER) return;
        const int64_t gold =
            purchase::shownGold(engine::records::number(engine::records::at(USER->fields, "resources", ids::resource::gold, "value")));
        if (gold == shownGold_) return;  // a still number costs nothing per frame
        // The starting value is the lowest int64_t, so the first number is written even when it is
        // 0.
        shownGold_ = gold;
        resourceValue6->setText(std::to_string(gold));
        // Puts the text back on the screen's centre line after its content has changed.
        resourceValue6->x = config_data._W / 2;
    });
}

void BuyGoldButtonClass::enterFrame() {
    guard("BuyGoldButtonClass:enterFrame", [&] {
        // The listener takes itself off once the button or the player is gone. The loop is checked
        // first because it may no longer exist, and the reset makes refreshing() answer false.
        if (isRemoved() || !group || !USER || !USER->isPresent()) {
            if (frameListener_ && platform().loop) loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        updateResourcesValue();
    });
}

}  // namespace client
