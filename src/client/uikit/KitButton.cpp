/*
 * Recolours, enables and prices a button by walking its current children, so a price icon and text
 * inside it are tinted too. createPriceGroup stores the text's handle, and changePriceGroup works
 * through it, doing nothing while it is empty.
 */
#include "client/uikit/KitButton.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"

namespace client {

void KitButton::setColor(const engine::Color& tint) {
    guard("GameDesignClass:createButton:setColor", [&] {
        for (const auto& child : children()) child->setFillColor(tint.r, tint.g, tint.b, child->fill.a);
    });
}

void KitButton::enable(bool flag) {
    guard("GameDesignClass:createButton:enable", [&] {
        if (flag) {
            setColor({1, 1, 1});
            // Must follow setColor, which has just painted the texts white as well; the reverse
            // order would lose the label colour.
            engine::Color labelColour = _labelColor.normal;
            labelColour.a = 1;
            for (const auto& child : children())
                if (child->kind() == engine::NodeKind::Text) child->fill = labelColour;
        } else {
            setColor({0.5, 0.5, 0.5});
            // setColor kept each alpha, so a half-transparent text is made opaque here.
            for (const auto& child : children())
                if (child->kind() == engine::NodeKind::Text) child->fill.a = 1;
        }
        setEnabled(flag);
    });
}

void KitButton::createPriceGroup(const PriceOptions& options) {
    guard("GameDesignClass:createButton:createPriceGroup", [&] {
        const std::string& text = options.price;
        const std::string& type = options.type;
        const double startX = options.startX;
        auto* view = _view.get();
        const double viewX = view ? view->x : 0, viewY = view ? view->y : 0;
        auto& stage = client::stage();

        auto icon = newKitImage(this, "images/itemDiv/" + type + "PriceImage.png");
        const double natural = icon->width();
        // Makes the icon 6.8 % of _W wide: with _W 640 and a natural width of 100, 43.52 / 100 =
        // 0.4352. Without a positive width the scale stays 1, avoiding division by zero.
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
        // Both are anchored at their right edges, so the text ends 47 units left of the icon's
        // right edge.
        title->x = icon->x - 47;
        title->y = viewY;
        priceTitle = title;
    });
}

void KitButton::changePriceGroup(const PriceOptions& options) {
    guard("GameDesignClass:createButton:changePriceGroup", [&] {
        if (auto* title = priceTitle.get()) title->setText(options.price);
    });
}

}  // namespace client
