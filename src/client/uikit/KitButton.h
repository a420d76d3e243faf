#pragma once
#include <string>

#include "client/uikit/ButtonWidget.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace client {

// The kit's button: the button widget with its tint, its enabled look and an optional price group
// (currency icon and price text inside the button, so both scale and grey with it).
class KitButton : public ButtonWidget {
public:
    // Every child gets the fill (r, g, b), keeping its own alpha.
    void setColor(const engine::Color& colour);
    // true: white tint, the label and every text in the label's default colour; false: all grey.
    // Both at full opacity, then the widget's own enabled flag.
    void enable(bool flag);
    struct PriceOptions {
        std::string price = " ";
        std::string type = "gold";  // the currency: "images/itemDiv/<type>PriceImage.png"
        double startX = 185.2;
    };
    void createPriceGroup(const PriceOptions& options);
    // Replaces the price text while it is still shown.
    void changePriceGroup(const PriceOptions& options);

    engine::Handle<engine::Image> priceImage;
    engine::Handle<engine::Text> priceTitle;
};

}  // namespace client
