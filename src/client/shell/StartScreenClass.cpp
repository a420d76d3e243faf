/*
 * Builds the picture, logo and progress bar that cover the display, and moves the bar as loading
 * advances. `create` lays everything out from `config_data._W` and `_H`, so the layout step of
 * start-up has to run first. The percentage lives in the bar object: `progress` raises it, and
 * `showValue` turns it into the bar's fill and caption. `remove` takes the parts down, after which
 * the other methods find no bar and do nothing or return 0.
 */
#include "client/shell/StartScreenClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

std::shared_ptr<StartScreenClass> StartScreenClass::create() {
    return guard("StartScreenClass:__construct", [] {
        auto screen = std::make_shared<StartScreenClass>();
        engine::Stage& display = stage();
        const double W = config_data._W, H = config_data._H;
        auto& ui = screen->interface;
        ui.group = display.newGroup();
        ui.group->name = "startScreen";

        // The background fills the height; a screen wider than the picture gets it wider still.
        ui.bg = display.newImage(ui.group.get(), "images/startScreen/logo.jpg");
        ui.bg->name = "startScreenBackground";
        ui.bg->x = W / 2;
        ui.bg->y = H / 2;
        // Fits the height first, then enlarges if the width falls short. With a 1000 x 1000
        // picture on an 800 x 600 display the scale starts at 0.6, giving a width of 600, so it
        // becomes 0.8 and the height runs over. The `max` keeps a zero-sized picture from dividing
        // by zero.
        double scale = H / std::max(1.0, ui.bg->height());
        if (ui.bg->width() * scale < W) scale = W / std::max(1.0, ui.bg->width());
        ui.bg->xScale = ui.bg->yScale = scale;

        // The margin below the logo and bar is a share of the width, not the height: 1000 x 600
        // gives 600 - 41 = 559.
        const double bottom = H - W * 0.041;
        ui.logo = display.newImage(ui.group.get(), "images/startScreen/nameLogo.png");
        ui.logo->name = "startScreenLogo";
        // Makes the logo half as wide as the display whatever the picture's size: 800 wide on a
        // 1000 wide display gives 0.625.
        const double logoScale = W * 0.5 / std::max(1.0, ui.logo->width());
        ui.logo->xScale = ui.logo->yScale = logoScale;
        ui.logo->anchorY = 1;
        ui.logo->x = W / 2;
        ui.logo->y = bottom;

        ui.progress = ProgressBarClass::create({.maxValue = 100,
                                                .currentValue = 0,
                                                .needNumber = true,
                                                .backScale = 0.589,
                                                .frontScale = 0.589,
                                                .back = "images/progressBar/startScreenBack.png",
                                                .front = "images/progressBar/startScreenFront.png",
                                                .progress = "images/progressBar/startScreenProgress.png",
                                                .mask = "images/progressBar/startScreenMask.png"});
        // Throwing inside the guard turns a missing bar into a reported failure, so no half-built
        // screen is returned.
        if (!ui.progress) throw std::runtime_error("the start screen's bar could not be made");
        auto barGroup = ui.progress->interface.group;
        ui.group->insert(barGroup);
        barGroup->name = "startScreenProgress";
        const double barHeight = ui.progress->interface.back ? ui.progress->interface.back->contentBounds().height() : 0;
        barGroup->x = W * 0.5;
        // Raised by half the bar's height so that it ends on the same line as the logo: 559 with a
        // height of 40 gives 539.
        barGroup->y = bottom - barHeight / 2;
        screen->showValue();
        // This class's `interface` hides the member of the same name in `RootClass`. The group is
        // stored there too, because base code such as `clear()` sees only that one.
        screen->RootClass::interface = client::Interface{ui.group};
        screen->showFlag = true;  // it covers the display from the moment it is made
        return screen;
    });
}

double StartScreenClass::currentValue() const { return interface.progress ? interface.progress->currentValue : 0; }

void StartScreenClass::showValue() {
    auto& bar = *interface.progress;
    // The stored value runs from 0 to 100 but `setValue` is given a fraction, so 45 goes in as
    // 0.45.
    bar.setValue(bar.currentValue / 100);
    if (auto* text = bar.interface.timerTitle.get()) {
        const std::string caption = translate("loading:");
        text->setText(caption + engine::records::numberText(bar.currentValue) + "%");
        text->setFontSize(25 * textScale());
        text->setFillColor(1, 1, 1);
        // Anchored at its middle, the caption stays centred as it grows from "0%" to "100%".
        text->anchorX = 0.5;
        text->x = 0;
    }
}

void StartScreenClass::progress(std::optional<double> percent) {
    guard("StartScreenClass:progress", [&] {
        if (!interface.progress) return;
        auto& bar = *interface.progress;
        // A step past the end stops at the cap: 99 plus the default 3 gives 100.
        bar.currentValue = std::min(100.0, bar.currentValue + percent.value_or(3));
        showValue();
    });
}

void StartScreenClass::remove() {
    if (interface.progress) interface.progress->remove();
    if (auto* group = interface.group.get()) group->removeSelf();
    // Dropping the handles lets a repeated call skip both steps above. The base class's `remove`
    // comes last, once the parts this class owns are gone.
    interface = {};
    showFlag = false;
    ScreenClass::remove();
}

}  // namespace client
