#include "client/uikit/KitConstants.h"

#include <algorithm>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"

namespace client::kit {

double textScale() { return config_data._W / 640; }
double headerHeight() { return config_data._W * 0.121; }
double indentBetweenDivs() { return config_data._W * 0.01; }
double leftProgressBarPosition() { return config_data._W * 0.325; }
double rightProgressButtonPosition() { return config_data._W * 0.804; }
double inputRetranaltorHeight() { return config_data._W * 0.0875; }

std::shared_ptr<engine::ImageSheet> buttonsImageSheet1() {
    static const std::vector<engine::SheetFrame> frames = {
        {0, 0, 301, 66},     {301, 0, 140, 66},   {0, 66, 301, 66},    {301, 66, 140, 66},  {0, 132, 301, 66},
        {301, 132, 140, 66}, {0, 198, 382, 66},   {0, 264, 382, 66},   {0, 330, 382, 66},   {0, 396, 382, 66},
        {0, 462, 210, 48},   {210, 462, 210, 48}, {382, 198, 220, 66}, {382, 264, 220, 66}, {382, 330, 220, 66},
        {382, 396, 220, 66}, {420, 462, 210, 48}};
    return stage().newImageSheet("images/buttons/buttonSheet1.png", frames);
}

int saveBuyByGoldPopup() { return 1; }

void replaceTitleWithDots(engine::Text& text, double width) {
    if (text.width() <= width) return;
    auto n = static_cast<long long>(string::length(text.text()));
    const std::string whole = text.text();
    while (text.width() > width && n > 1) {
        --n;
        text.setText(string::cut(whole, n));
    }
    text.setText(string::cut(whole, std::max(1LL, n - 3)) + "...");
}

std::string translate(const std::string& key) {
    if (!T) return key;
    return T->translate(key).value_or(key);
}

}  // namespace client::kit
