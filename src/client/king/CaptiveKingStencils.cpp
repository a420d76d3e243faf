// The captive king popups: "he" executes a captive of the prison with the execution item (bought
// with gold when none is owned), "sr" offers silver to whoever frees the player's own king.
#include "client/king/CaptiveKingStencils.h"
#include "client/uikit/ScreenMeasures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/Navigation.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::number;
using engine::records::numberText;
using nlohmann::json;

// Reads the player's record afresh on every call, so code that runs each frame sees the current
// amount; a resource with no readable value counts as 0.
double resourceHeld(const char* id) { return number(at(cell::userField("resources"), id, "value"), 0); }

// The execution item: the bonus item of type 11.
std::pair<std::string, const json*> executionItem() {
    // The pointer returned leads into DATA itself rather than to a copy, so it may be used only
    // while that entry stays in place. If several items had type 11, the first one met would win.
    for (const auto& [id, item] : at(DATA, "bonusesItems").items())
        if (number(at(item, "bonusType"), 0) == 11) return {id, &item};
    // Throwing here lets the caller dereference the pointer without a null check.
    throw std::runtime_error("no execution item in bonusesItems");
}

// {"captiveId": "31", "executeClothesCount": 3, …the captive's prison record}
void createPopupStencil_he(PopupClass& popup) {
    // The popup is built from top to bottom with popup.contentY as a running cursor: each block is
    // placed at it and then moves it on by its own height plus an indent.
    const double W = config_data._W, textScale = client::textScale();
    const auto [itemId, item] = executionItem();
    // This number alone picks the button below: above 0 an item is used up, while 0, also the
    // result of a missing record, leads to the purchase.
    const double owned = number(at(cell::userField("bonusesItems"), itemId, "count"), 0);
    const double pictureWidth = W * 0.2, left = popup.borderScale, top = popup.contentY;
    auto picture = cell::outsidePicture(popup, "images/items/bonusesItems/" + idText(at(*item, "imageId")) + ".png",
                                        left + pictureWidth / 2, top + pictureWidth / 2, pictureWidth);
    if (auto* drawn = picture.get()) drawn->name = "executionItem";
    auto count = popup.createTitle({.group = popup.body(), .x = left + pictureWidth / 2, .y = top + pictureWidth,
                                    .anchor_y = 0, .txt = translate("my") + numberText(owned),
                                    .txt_size = 22 * textScale});
    if (auto* drawn = count.get()) drawn->name = "ownedCount";
    const double textLeft = left + pictureWidth + popup.interlineIndent;
    // The text keeps to the narrower of two widths, so it never runs past the right border. With a
    // popup 600 wide, a picture of 128, a border of 20 and an indent of 10, the first gives 0.8 *
    // 472 = 377.6 and the second 600 - 158 - 20 = 422, so 377.6 is used. The second wins once the
    // border and indent grow large.
    auto explanation = popup.createTitle(
        {.group = popup.body(), .x = textLeft, .y = top, .anchor_x = 0, .anchor_y = 0,
         .txt = translate("executionPopupTitle", {at(*popup.data, "executeClothesCount")}),
         .txt_size = 22 * textScale, .width = std::min(0.8 * (popup.width - pictureWidth), popup.width - textLeft - popup.borderScale)});
    if (auto* drawn = explanation.get()) drawn->name = "executionText";
    // The next block starts below whichever column is taller: the picture with its count, or the
    // explanation, which grows with the translation.
    double bottom = top + pictureWidth + (count ? count->height() : 0);
    if (explanation) bottom = std::max(bottom, top + explanation->height());
    popup.contentY = bottom + popup.interlineIndent;

    // The captive's id is fixed here, while the popup is built. The action below carries its own
    // copy of the request, because it runs long after this function has returned.
    json p = {{"itemId", itemId}, {"itemType", "bonusesItems"},
              {"additionalData", {{"captiveId", idText(at(*popup.data, "captiveId"))}}}};
    const double price = number(at(*item, "goldPrice"), 0);
    // Both buttons share this one request, so using an owned item and using a freshly bought one
    // send the same message.
    auto use = [p] { cell::send("useItem", p); };
    engine::Handle<KitButton> button;
    if (owned > 0) {
        const auto& constants = kit::constants();
        ButtonOptions options = looks::applyButton({.group = popup.body(), .x = popup.width / 2, .y = popup.contentY,
                                                    .anchor_y = 0,
                              .scale = constants.longButtonScale, .scaleType = "x",
                              .sheet = constants.buttonsImageSheet1, .title = translate("apply"), .fontSize = 25});
        options.onEvent = popup.releaseAction("PopupClass:he", use);
        button = popup.createButton(options);
        if (!button) throw std::runtime_error("the execution button could not be made");
        button->name = "apply";
    } else {
        button = stencil::buyAndApplyButton(popup, popup.contentY, price, use);
    }
    // height() does not include the scaling applied to reach the wanted width, so it is multiplied
    // by yScale to get the height as drawn.
    popup.contentY += button->height() * button->yScale + popup.interlineIndent;
}

// The reward popup's own controls and the amount chosen (0 to the silver held).
struct RewardControls {
    // This is what the player adds on top of the reward already offered, not the new total.
    double rewardValue = 0;
    engine::Handle<engine::Text> yourSilver, offer;
    engine::Handle<engine::Slider> slider;
    engine::Handle<KitButton> setButton;
};

// {"reward": 1500, …the player's king record}
void createPopupStencil_sr(PopupClass& popup) {
    const double W = config_data._W;
    const auto& constants = kit::constants();
    // The arrows, the slider, the button and the frame listener all read or change this one state
    // after the function has returned, so each holds a shared pointer to it.
    auto state = std::make_shared<RewardControls>();
    const double reward = number(at(*popup.data, "reward"), 0);

    state->yourSilver = stencil::centredText(popup, translate("yourSilver", {client::string::numberFormat(resourceHeld(ids::resource::silver))}), looks::popupQuestion());
    if (auto* text = state->yourSilver.get()) text->name = "yourSilver";
    stencil::centredText(popup, translate("setRewardSize"), looks::popupHint());

    // Arrows and slider on one row.
    const double arrowWidth = W * 0.08, rowY = popup.contentY + arrowWidth / 2;
    // An arrow changes the amount by one unit, for fine steps the slider's percentages can't
    // reach. It touches no text itself; the frame listener below redraws everything from
    // rewardValue.
    auto arrow = [&](bool right) {
        ButtonOptions options{.group = popup.body(), .x = right ? popup.width - popup.buttonIndent - arrowWidth / 2
                                                               : popup.buttonIndent + arrowWidth / 2,
                              .y = rowY, .scale = arrowWidth, .scaleType = "x",
                              .defaultFile = right ? "images/buttons/ra.png" : "images/buttons/la.png",
                              .overFile = right ? "images/buttons/ra_pressed.png" : "images/buttons/la_pressed.png",
                              .needLabel = true};
        options.onEvent = popup.bound([state, right](const engine::TouchEvent& event) {
            if (!kit::tapped(event)) return;
            const double next = state->rewardValue + (right ? 1 : -1);
            // A step that would leave the range is ignored: at 0 the left arrow does nothing, and
            // with 250 silver held the right arrow stops at 250.
            if (next >= 0 && next <= resourceHeld(ids::resource::silver)) state->rewardValue = next;
        });
        auto made = popup.createButton(options);
        if (!made) throw std::runtime_error("an arrow could not be made");
        made->name = right ? "rightArrow" : "leftArrow";
    };
    arrow(false);
    arrow(true);
    // The slider fills what the two arrows leave free. With a popup 600 wide, a button indent of
    // 20, arrows of 50 and an interline indent of 10, it gets 600 - 2 * 80 = 440.
    SliderOptions slider{.x = popup.width / 2, .y = rowY,
                         .width = popup.width - 2 * (popup.buttonIndent + arrowWidth + popup.interlineIndent),
                         .value = 0,
                         .sheet = stage().newImageSheet("images/buildingMenu/barracks/sliderSheet2.png",
                                                        {{1, 0, 8, 15}, {23, 0, 1, 15}, {41, 0, 8, 15}, {18, 0, 1, 15}, {0, 16, 50, 50}}),
                         .leftFrame = 1, .middleFrame = 2, .rightFrame = 3, .fillFrame = 4, .handleFrame = 5,
                         .frameWidth = 8, .frameHeight = 15, .handleWidth = 50, .handleHeight = 50};
    slider.listener = popup.bound([state](const engine::SliderEvent& event) {
        // The slider works in percent of the silver held at that moment, rounded down to whole
        // units: 25 of 2000 gives 500, and 33 of 50 gives 16.
        state->rewardValue = std::floor(resourceHeld(ids::resource::silver) * event.value / 100);
    });
    state->slider = popup.createSlider(slider);
    if (!state->slider) throw std::runtime_error("the slider could not be made");
    state->slider->name = "rewardSlider";
    // Unlike the buttons and texts, the slider is given no group in its options, so it has to be
    // put into the body by hand.
    popup.body()->insert(state->slider);
    popup.contentY = rowY + arrowWidth / 2 + popup.interlineIndent;

    // The set-reward button with the offer after the change under its label.
    ButtonOptions set = looks::applyButton({.group = popup.body(), .x = popup.width / 2, .y = popup.contentY,
                                            .anchor_y = 0,
                      .scale = constants.longButtonScale, .scaleType = "x", .sheet = constants.buttonsImageSheet1,
                      .title = translate("setReward"), .labelY = -15,
                      .fontSize = 25});
    // The amount is read when the button is released, so the latest choice is sent. Only the
    // addition goes out, while the label shows it summed with the old reward.
    set.onEvent = popup.releaseAction("PopupClass:sr", [state] { cell::send("setReward", {{"reward", state->rewardValue}}); });
    state->setButton = popup.createButton(set);
    if (!state->setButton) throw std::runtime_error("the set-reward button could not be made");
    state->setButton->name = "setReward";
    auto* button = state->setButton.get();
    const double buttonHeight = button->height();
    // The offer and its coin are placed relative to the button's inner view, so that they line up
    // with its label; without a view the button's own origin serves.
    const double viewX = button->_view ? button->_view->x : 0, viewY = button->_view ? button->_view->y : 0;
    state->offer = popup.createTitle({.group = state->setButton.as<engine::Group>(), .x = viewX,
                                      .y = viewY + buttonHeight * 0.2, .txt = numberText(reward),
                                      .txt_size = looks::popupSmallText()});
    if (auto* text = state->offer.get()) text->name = "rewardOffer";
    auto icon = popup.createImage({.group = state->setButton.as<engine::Group>(), .x = viewX,
                                   .y = viewY + buttonHeight * 0.2, .anchor_x = 0, .scale = buttonHeight * 0.3,
                                   .scaleType = "y", .file = "images/resources/5.png"});
    popup.contentY += button->height() * button->yScale + popup.interlineIndent;
    cell::button(popup, cell::Width::wide, "getSilver", popup.width / 2, popup.contentY, true, true, [] {
        services().port<Navigation>().openUniqueMenu("resourcesPacksMenu", {{"updateSrcollFlag", true}, {"resourceId", ids::idNumber(ids::resource::silver)}});
    }, 8);
    popup.contentY += button->height() * button->yScale + popup.interlineIndent;

    // Follows the silver held, which grows every second and may be spent elsewhere.
    popup.body()->enterFrameListener = [state, reward, icon, viewX, self = popup.weak_from_this()] {
        auto popup = self.lock();
        if (!popup || !popup->isOpen()) return;
        const double held = resourceHeld(ids::resource::silver);
        // Silver spent elsewhere can drop below the chosen amount, which is then pulled down to
        // what is left. The lower bound keeps it from going negative.
        if (state->rewardValue > held) state->rewardValue = std::max(0.0, held);
        if (auto* offer = state->offer.get()) {
            offer->setText(numberText(reward + state->rewardValue));
            if (auto* silver = icon.get()) {
                // Text and coin are centred as one line around viewX. With a text 60 wide and a
                // coin of 20, the line is 80: the text's centre goes to viewX - 10, it ends at
                // viewX + 20, and the coin, anchored at its left edge, starts there.
                const double line = offer->width() + silver->width() * silver->xScale;
                offer->x = viewX - line / 2 + offer->width() / 2;
                silver->x = offer->x + offer->width() / 2;
            }
        }
        if (auto* text = state->yourSilver.get())
            text->setText(translate("yourSilver", {client::string::numberFormat(held - state->rewardValue)}));
        // The handle follows changes made by the arrows and by the silver held: 500 chosen of 2000
        // gives 25. The check on held avoids a division by zero.
        if (auto* slider = state->slider.get())
            slider->setValue(held > 0 ? static_cast<int>(std::floor(100 * state->rewardValue / held)) : 0);
        if (held <= 0) popup->removeEnterFrame();
    };
    // Called once by hand so that, if the popup already counts as open, the texts, coin and slider
    // are in place before the first frame.
    popup.body()->enterFrameListener();
    popup.addEnterFrame();
}

}  // namespace

// These keys are the names callers pass as the popup's stencil; "sr" is what
// HeroMenuClass::createSetRewardPopup asks for, so the two must stay the same.
void registerCaptiveKingPopupStencils(PopupStencilTable& table) {
    table.add("he", createPopupStencil_he);
    table.add("sr", createPopupStencil_sr);
}

}  // namespace client
