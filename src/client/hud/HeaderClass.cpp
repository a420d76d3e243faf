#include "client/hud/HeaderClass.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/town/FarmClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using nlohmann::json;
namespace records = engine::records;

// Column slot k (1 to 6) under the chat button: y = round(0.183 W) + k × (0.108 W + round(0.005 H)).
double columnY(int slot) {
    const double W = stage().width(), H = stage().height();
    return std::round(0.183 * W) + slot * (0.108 * W + std::round(0.005 * H));
}

// A resource slot i (0 to 5) from the bar's centre: six slots 0.089 W wide in seven equal gaps.
double slotX(int index) {
    const double W = stage().width();
    const double gap = (0.616 * W - 6 * 0.089 * W) / 7;
    return -0.308 * W + 0.0445 * W + index * 0.089 * W + (index + 1) * gap;
}

bool pressed(const engine::TouchEvent& event) {
    if (event.phase != engine::TouchPhase::ended) return false;
    services().sound->playSound("buttonClick");
    return true;
}

}  // namespace

std::shared_ptr<HeaderClass> HeaderClass::create() {
    return guard("HeaderClass:new", [] { return std::make_shared<HeaderClass>(); });
}

HeaderClass::HeaderClass() {
    group = createGroup();
    engine::Group* layer = globalGroup[0] ? globalGroup[0].get() : &stage().root();
    layer->insert(group);
    rightButtonsGroup = createGroup();
    group->insert(rightButtonsGroup);
    guard("HeaderClass:createUserPowerButton", [&] { createUserPowerButton(); });
    guard("HeaderClass:createResourceGroup", [&] { createResourceGroup(); });
    guard("HeaderClass:createMapButtons", [&] { createMapButtons(); });
    showHideRightMapButtons(false);
    frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
}

void HeaderClass::createUserPowerButton() {
    const double W = stage().width();
    userPowerButton = createGroup();
    group->insert(userPowerButton);
    userPowerButton->x = 0.0953 * W;
    ImageOptions back{.group = userPowerButton, .anchor_y = 0, .scale = 0.191 * W, .scaleType = "x",
                      .file = "images/headerMenu/heroAndUserPowerButtonBack.png"};
    auto plate = createImage(back);
    ImageOptions icon{.group = userPowerButton, .anchor_y = 0, .scale = 0.191 * W, .scaleType = "x",
                      .file = "images/headerMenu/power.png"};
    createImage(icon);
    ImageOptions valueBack{.group = userPowerButton, .y = 0.1 * W, .anchor_y = 0, .scale = 0.191 * W,
                           .scaleType = "x", .file = "images/headerMenu/powerBg.png"};
    auto valuePlate = createImage(valueBack);
    const double plateHeight = valuePlate ? valuePlate->height() * valuePlate->yScale : 0;
    TitleOptions value{.group = userPowerButton, .y = 0.1 * W + plateHeight / 2, .color = Colour{1, 1, 1}, .txt = "0",
                       .txt_size = 18 * kit::constants().textScale};
    powerValue = createTitle(value);
    if (plate)
        plate->addTouchListener([this](const engine::TouchEvent& event) {
            guard("HeaderClass:createUserPowerButton", [&] {
                if (!pressed(event)) return;
                if (networkManager) networkManager->send({{"route", "getUserRating"}, {"p", json::object()}});
                // The own statistics at once; the places of the answer show on its next frame.
                services().popups->openUserPowerMenu(nullptr);
            });
            return true;
        });
}

void HeaderClass::createResourceGroup() {
    const double W = stage().width();
    resourceGroup = createGroup();
    group->insert(resourceGroup);
    resourceGroup->x = 0.5 * W;
    resourceGroup->y = std::round(0.183 * W);
    ImageOptions back{.group = resourceGroup, .scale = 0.616 * W, .scaleType = "x",
                      .file = "images/headerMenu/resourceBg.png"};
    auto bar = createImage(back);
    const double barHeight = bar ? bar->height() * bar->yScale : 0.1 * W;
    auto slot = [&](int index, const std::string& iconFile, std::function<void()> action) {
        RectOptions area{.group = resourceGroup, .x = slotX(index), .y = 0, .alpha = 0.01, .color = Colour{0, 0, 0},
                         .width = 0.616 * W / 6, .height = barHeight};
        auto touch = createRect(area);
        const double plateY = -0.12 * barHeight;
        ImageOptions plate{.group = resourceGroup, .x = slotX(index), .y = plateY, .scale = 0.089 * W,
                           .scaleType = "x", .file = "images/resources/bg.png"};
        auto plateImage = createImage(plate);
        ImageOptions icon{.group = resourceGroup, .x = slotX(index), .y = plateY, .scale = 0.089 * W,
                          .scaleType = "x", .file = iconFile};
        createImage(icon);
        const double plateHeight = plateImage ? plateImage->height() * plateImage->yScale : 0.089 * W;
        TitleOptions amount{.group = resourceGroup, .x = slotX(index), .y = plateY + 0.45 * plateHeight,
                            .anchor_y = 0, .color = Colour{1, 1, 1}, .txt = "0",
                            .txt_size = 18 * kit::constants().textScale};
        auto text = createTitle(amount);
        if (touch)
            touch->addTouchListener([action](const engine::TouchEvent& event) {
                guard("HeaderClass:resourceListener", [&] {
                    if (pressed(event)) action();
                });
                return true;
            });
        return text;
    };
    int index = 0;
    for (const auto& [id, resource] : records::asMap(records::at(USER->fields, "resources")).items()) {
        if (id == "6" || index >= 5) continue;
        const double number = records::number(json(id));
        resourceValue[id] = slot(index++, "images/resources/" + id + ".png", [number] {
            services().navigation->openUniqueMenu("resourcesPacksMenu",
                                                  {{"updateSrcollFlag", true}, {"resourceId", number}});
        });
    }
    unitsValue = slot(index, "images/resources/u.png",
                      [] { services().navigation->openMenu("buildingMenu8", {{"id", "8"}}); });
}

engine::Handle<engine::Group> HeaderClass::createColumnButton(int slot, const std::string& icon,
                                                             std::function<void()> action) {
    const double W = stage().width();
    auto button = createGroup();
    rightButtonsGroup->insert(button);
    button->x = 0.9 * W;
    button->y = columnY(slot);
    ImageOptions plate{.group = button, .scale = 0.168 * W, .scaleType = "x", .file = "images/headerMenu/bg.png"};
    auto back = createImage(plate);
    ImageOptions picture{.group = button, .scale = 0.168 * W, .scaleType = "x", .file = icon};
    createImage(picture);
    if (back)
        back->addTouchListener([action](const engine::TouchEvent& event) {
            guard("HeaderClass:mapButton", [&] {
                if (pressed(event)) action();
            });
            return true;
        });
    return button;
}

void HeaderClass::createMapButtons() {
    marksListButton = createColumnButton(4, "images/headerMenu/marksListButton.png",
                                         [] { services().navigation->openUniqueMenu("mapNotesMenu", nullptr); });
    searchCellButton = createColumnButton(5, "images/headerMenu/searchCellButton.png", [] {
        services().popups->openPopup(kit::translate("enterCoordinates"), "msc", json::object(), nullptr);
    });
    returnToCastleButton = createColumnButton(6, "images/headerMenu/returnToCastleButton.png", [this] {
        if (!map) return;
        if (L) L->loading(true);
        after(500, [] {
            if (!map || !USER) return;
            const json& castle = records::at(USER->fields, "castle");
            services().worldMap->goToCell(records::number(records::at(castle, "X")),
                                          records::number(records::at(castle, "Y")));
        });
    });
}

void HeaderClass::showHideRightMapButtons(bool visible) {
    guard("HeaderClass:showHideRightMapButtons", [&] {
        for (const auto* button : {&marksListButton, &searchCellButton, &returnToCastleButton})
            if (*button) (*button)->alpha = visible ? 1 : 0;
    });
}

void HeaderClass::mapAnimateRightButtons(bool visible) {
    guard("HeaderClass:mapAnimateRightButtons", [&] {
        if (!rightButtonsGroup) return;
        // A new fade replaces the running one, so the column ends where the last call asked.
        if (mapShowHideRightButtonsTransition && platform().loop)
            loop().transitions().cancel(*mapShowHideRightButtonsTransition);
        mapShowHideRightButtonsTransition =
            transition(rightButtonsGroup.lock(), {{engine::TweenProperty::Alpha, visible ? 1.0 : 0.0}}, {.timeMs = 700});
    });
}

void HeaderClass::showRightButtons() {
    guard("HeaderClass:showRightButtons", [&] {
        if (mapShowHideRightButtonsTransition && platform().loop)
            loop().transitions().cancel(*mapShowHideRightButtonsTransition);
        mapShowHideRightButtonsTransition.reset();
        if (rightButtonsGroup) rightButtonsGroup->alpha = 1;
    });
}

void HeaderClass::updateResourcesValue() {
    guard("HeaderClass:updateResourcesValue", [&] {
        int index = 0;
        for (const auto& [id, resource] : records::asMap(records::at(USER->fields, "resources")).items()) {
            auto text = resourceValue.find(id);
            if (id == "6" || text == resourceValue.end() || !text->second) continue;
            text->second->setText(string::numberFormat(records::at(resource, "value")));
            text->second->x = slotX(index++);
        }
    });
}

void HeaderClass::updateUnitsValue() {
    guard("HeaderClass:updateUnitsValue", [&] {
        if (unitsValue) unitsValue->setText(records::numberText(USER->getActiveUnitsCount()));
    });
}

void HeaderClass::updateUserPower() {
    guard("HeaderClass:userPowerButton.update", [&] {
        const json& count = records::at(USER->fields, "counters", "power", "count");
        if (powerValue) powerValue->setText(count.is_null() ? "0" : records::numberText(records::number(count)));
    });
}

void HeaderClass::enterFrame() {
    guard("HeaderClass:enterFrame", [&] {
        if (!group || !USER || !USER->isPresent()) {
            if (frameListener_ && platform().loop) loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        updateResourcesValue();
        updateUnitsValue();
        updateUserPower();
        if (auto* town = dynamic_cast<FarmClass*>(farmManager.get())) town->checkBuildingUpdateAnchors();
    });
}

}  // namespace client
