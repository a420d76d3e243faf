#include "client/uikit/KitButton.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"

namespace client {

void KitButton::setColor(const nlohmann::json& colour) {
    guard("GameDesignClass:createButton:setColor", [&] {
        const engine::Color tint = colourFromList(colour);
        for (const auto& child : children()) child->setFillColor(tint.r, tint.g, tint.b, child->fill.a);
    });
}

void KitButton::enable(bool flag) {
    guard("GameDesignClass:createButton:enable", [&] {
        if (flag) {
            setColor(nlohmann::json{1, 1, 1});
            engine::Color labelColour = colourFromList(_labelColor.value("default", nlohmann::json::array()));
            labelColour.a = 1;
            for (const auto& child : children())
                if (child->kind() == engine::NodeKind::Text) child->fill = labelColour;
        } else {
            setColor(nlohmann::json{0.5, 0.5, 0.5});
            for (const auto& child : children())
                if (child->kind() == engine::NodeKind::Text) child->fill.a = 1;
        }
        setEnabled(flag);
    });
}

void KitButton::createPriceGroup(const nlohmann::json& options) {
    guard("GameDesignClass:createButton:createPriceGroup", [&] {
        KitOptions price(options.is_object() ? options : nlohmann::json::object());
        const std::string text = price.text("price", " ");
        const std::string type = price.text("type", "gold");
        const double startX = price.number("startX", 185.2);
        auto* view = _view.get();
        const double viewX = view ? view->x : 0, viewY = view ? view->y : 0;
        auto& stage = client::stage();

        auto icon = newKitImage(this, "images/itemDiv/" + type + "PriceImage.png");
        const double natural = icon->width();
        icon->xScale = icon->yScale = natural > 0 ? config_data._W * 0.068 / natural : 1;
        icon->anchorX = 1;
        icon->x = viewX + startX;
        icon->y = viewY;
        priceImage = icon;

        engine::TextOptions label;
        label.text = text;
        label.font = config_data.gameFont;
        label.fontSize = 29;
        auto title = stage.newText(this, label);
        title->setFillColor(0, 0, 0);
        title->anchorX = 1;
        title->x = icon->x - 47;
        title->y = viewY;
        priceTitle = title;
    });
}

void KitButton::changePriceGroup(const nlohmann::json& options) {
    guard("GameDesignClass:createButton:changePriceGroup", [&] {
        KitOptions price(options.is_object() ? options : nlohmann::json::object());
        if (auto* title = priceTitle.get()) title->setText(price.text("price", " "));
    });
}

}  // namespace client
