/*
 * Builds one button of the bottom menu: a picture with a caption, number badges and animated
 * icons, all inside one group. The constructor creates the picture first, because badges and icons
 * are placed from its height, then fills the `counters` and `icons` maps by name. Later updates
 * arrive as records with a `name`, find their entry in those maps and change only its visibility
 * or number; unknown names are ignored. Touches go to buttonListner, which runs the supplied
 * function on a tap.
 */
#include "client/hud/BottomMenuButtonClass.h"
#include "client/uikit/ScreenMeasures.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/hud/BottomMenuClass.h"
#include "client/uikit/FitText.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/KitConstants.h"
#include "client/player/UserClass.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {
// While the player's alliance has wars under way, its button keeps the war icon.
bool allianceAtWar() {
    // Read from the player's record at each call, so a later request to hide an icon goes by the
    // count of that moment.
    return USER && engine::records::number(engine::records::at(USER->fields, "alliance", "allianceWarCount")) > 0;
}
}  // namespace

BottomMenuButtonClass::BottomMenuButtonClass(Options options) {
    guard("BottomMenuButtonClass:__construct", [&] {
        // An empty function is replaced by one that does nothing, so a tap can call it unchecked.
        eventFunction = options.func ? std::move(options.func) : [] {};
        const double W = stage().width();
        // A width in screen units, not a ratio: the picture is scaled to it, and the caption and
        // badges are measured against it.
        xScale = 0.165 * W;
        group = createGroup();
        if (options.group) options.group->insert(group);
        group->alpha = options.alpha;
        // The handler holds a plain `this`, so this object must outlive the touches the picture
        // can deliver.
        ButtonOptions picture{.group = group, .x = 0, .y = 0, .scale = xScale, .scaleType = "x",
                              .sheet = BottomMenuClass::buttonsSheet(), .defaultFrame = options.defaultFrame,
                              .overFrame = options.overFrame, .needLabel = true,
                              .onEvent = [this](const engine::TouchEvent& e) { return buttonListner(e); }};
        button = createButton(picture);
        const double textScale = client::textScale();
        TitleOptions caption{.group = group, .x = 0, .y = 0.065 * W, .color = Colour{1, 1, 1},
                             .txt = options.title, .txt_size = 19 * textScale};
        buttonNameTitle = createTitle(caption);
        // Long captions ("Сообщения" on a narrow screen) keep a margin inside the button.
        if (buttonNameTitle) fitTextWidth(*buttonNameTitle, 0.9 * xScale);
        const double buttonHeight = button ? button->height() * button->yScale : 0;
        for (const auto& [name, value] : options.counters) {
            Counter badge;
            badge.group = createGroup();
            group->insert(badge.group);
            badge.group->alpha = 0;
            ImageOptions back{.group = badge.group, .scale = 0.067 * W, .scaleType = "x",
                              .file = "images/bottomMenu/counterBg.png"};
            auto image = createImage(back);
            // Falls back to the intended width when there is no image, so the badge keeps its
            // place.
            const double side = image ? image->width() * image->xScale : 0.067 * W;
            TitleOptions number{.group = badge.group, .x = 0, .y = 0, .color = Colour{1, 1, 1}, .txt = "0",
                                .txt_size = 15 * (image ? image->xScale : 1)};
            badge.text = createTitle(number);
            // Puts the badge inside the top right corner: at W = 1000 a button 165 wide and a
            // badge 67 wide give x = 82.5 - 33.5 = 49.
            badge.group->x = xScale / 2 - side / 2;
            badge.group->y = -buttonHeight / 2 + side / 2;
            counters[name] = badge;
            // The badge must already be in `counters`, since setCounterValue finds it there by
            // name. A starting value of 0 leaves it transparent.
            setCounterValue({{"name", name}, {"value", value}});
        }
        addIcons(options.icons);
    });
}

void BottomMenuButtonClass::addIcons(const std::vector<std::string>& names) {
    guard("BottomMenuButtonClass:addIcons", [&] {
        // The place is the index within this list, so counting starts at 0 again on each call.
        for (size_t place = 0; place < names.size(); ++place) createIcon(names[place], static_cast<int>(place));
    });
}

// The icons stand on the button's top edge, the first at its centre and each next one an icon's
// width (0.055 W) further right: a 4-frame sheet of 40 x 32 px, looping in 800 ms from the start.
void BottomMenuButtonClass::createIcon(const std::string& name, int place) {
    guard("BottomMenuButtonClass:createIcon", [&] {
        const double W = stage().width(), width = 0.055 * W;
        Icon icon;
        icon.group = createGroup();
        group->insert(icon.group);
        // Other icons start hidden until showHideIcon shows them; the war icon starts by the
        // alliance's state.
        icon.group->isVisible = name == "war" && allianceAtWar();
        auto sheet = stage().newImageSheet("images/bottomMenu/icons/" + name + ".png", 40, 32, 4);
        icon.picture = stage().newSprite(icon.group.get(), sheet, {{"anim", 1, 4, {}, 800, 0}});
        // Scales the 40 px frame to the icon's width: at W = 1000 that is 55 / 40 = 1.375.
        icon.picture->xScale = icon.picture->yScale = width / 40;
        const double buttonHeight = button ? button->height() * button->yScale : 0;
        icon.group->x = place * width;
        icon.group->y = -buttonHeight / 2;
        icon.picture->play();
        icons[name] = icon;
    });
}

void BottomMenuButtonClass::showHideIcon(const nlohmann::json& record) {
    guard("BottomMenuButtonClass:showHideIcon", [&] {
        auto found = icons.find(engine::records::requireText(record, "name"));
        if (found == icons.end() || !found->second.group) return;
        // A request to hide is dropped during a war, whichever icon it names. A record without
        // `visible` counts as such a request.
        if (engine::records::isSet(record.value("visible", nlohmann::json(false))))
            found->second.group->isVisible = true;
        else if (!allianceAtWar())
            found->second.group->isVisible = false;
    });
}

void BottomMenuButtonClass::setCounterValue(const nlohmann::json& record) {
    guard("BottomMenuButtonClass:setCounterValue", [&] {
        auto found = counters.find(engine::records::requireText(record, "name"));
        if (found == counters.end() || !found->second.group) return;
        Counter& badge = found->second;
        badge.value = engine::records::number(record.value("value", nlohmann::json(0)));
        if (badge.text) badge.text->setText(engine::records::numberText(badge.value));
        // Zero hides the badge through alpha, while the group and its text stay in place for the
        // next update.
        badge.group->alpha = badge.value == 0 ? 0 : 1;
    });
}

// Gives 0 for an unknown name as well as for a counter that stands at 0.
double BottomMenuButtonClass::counterValue(const std::string& name) const {
    auto found = counters.find(name);
    return found == counters.end() ? 0 : found->second.value;
}

bool BottomMenuButtonClass::buttonListner(const engine::TouchEvent& event) {
    guard("BottomMenuButtonClass.buttonListner", [&] {
        if (!kit::tapped(event)) return;
        eventFunction();
    });
    // Answers true in every touch phase, although the function runs on taps only.
    return true;
}

}  // namespace client
