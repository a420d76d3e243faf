/*
 * Builds the header's plate button, the king's avatar button and the bonus items button. Sizes and
 * positions are mostly fractions of the stage width, so the buttons grow with the screen. The
 * king's button reads USER and DATA again on each update, while the bonus button keeps its number
 * in its own badge. Taps leave through the Navigation port or through the action the caller passed
 * in.
 */
#include "client/hud/HeaderButtons.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitConstants.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/services/Files.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

namespace header {

// On a stage of 640 by 960, slot 0 is at 117 and each further slot adds 69.12 + 5, so slot 1 is at
// 191.12 and slot 6 at 561.72.
double columnY(int slot) {
    const double W = stage().width(), H = stage().height();
    return std::round(0.183 * W) + slot * (0.108 * W + std::round(0.005 * H));
}

PlateButton plateButton(GameDesignClass& kit, engine::Group& parent, double x, double y, const std::string& icon,
                        std::function<void()> action) {
    const double W = stage().width();
    auto button = kit.createGroup();
    parent.insert(button);
    button->x = x;
    button->y = y;
    ButtonOptions plate{.group = button, .scale = 0.168 * W, .scaleType = "x",
                        .defaultFile = "images/headerMenu/bg.png", .overFile = "images/headerMenu/bg_pressed.png",
                        .needLabel = true};
    // The listener keeps its own copy of the action, because it runs after this call has returned.
    plate.onEvent = kit.bound([action](const engine::TouchEvent& event) {
        guard("HeaderClass:button", [&] {
            if (kit::tapped(event)) action();
        });
    });
    kit.createButton(plate);
    auto picture = kit.createImage({.group = button, .scale = 0.168 * W, .scaleType = "x", .file = icon});
    return {button, picture};
}

}  // namespace header

namespace {

// Without USER the result is a static null record, so the returned reference stays valid and the
// readers fall back to their defaults.
const json& heroRecord() {
    static const json none;
    return USER ? records::at(USER->fields, "hero") : none;
}

double shownHeight(const engine::DisplayObject* object) { return object ? object->height() * object->yScale : 0; }

}  // namespace

// The button's box: W × 0.191 wide with its top edge at the group's origin, centred on x = 0.
HeroButton::HeroButton(engine::Group& parent) {
    // The centre at 0.9047 W plus half the width, 0.0955 W, puts the right edge at the edge of the
    // stage. Later inserts lie over earlier ones, so the order below is the stacking: background,
    // avatar, captivity bars, level plate, experience bar.
    const double W = stage().width();
    const double side = 0.191 * W, inset = 0.002 * W;
    group = createGroup();
    parent.insert(group);
    group->x = 0.9047 * W;
    ButtonOptions back{.group = group, .anchor_y = 0, .scale = side, .scaleType = "x",
                       .defaultFile = "images/headerMenu/heroAndUserPowerButtonBack.png",
                       .overFile = "images/headerMenu/heroAndUserPowerButtonBack_pressed.png", .needLabel = true};
    back.onEvent = bound([](const engine::TouchEvent& event) {
        guard("HeaderClass:heroButton", [&] {
            if (kit::tapped(event)) services().port<Navigation>().openMenu("heroMenu", heroRecord());
        });
    });
    background = createButton(back);
    const double height = background ? shownHeight(background.get()) : side;

    // The avatar has a group of its own so that a replacement made later stays under the bars and
    // the level plate instead of landing on top of them.
    headGroup = createGroup();
    group->insert(headGroup);
    updateHead();
    bars = createImage({.group = group, .x = side / 2, .y = 0, .anchor_x = 1, .anchor_y = 0, .scale = side,
                        .scaleType = "x", .file = "images/headerMenu/kingBars.png"});
    levelBg = createImage({.group = group, .x = -side / 2 + inset, .y = inset, .anchor_x = 0, .anchor_y = 0,
                           .scale = 0.045 * W, .scaleType = "x", .file = "images/headerMenu/kingLevelBg.png"});
    const double plate = levelBg ? shownHeight(levelBg.get()) : 0.045 * W;
    levelText = createTitle({.group = group, .x = -side / 2 + inset + 0.0225 * W, .y = inset + plate / 2,
                             .color = Colour{1, 1, 1}, .txt = "1", .txt_size = looks::badgeNumber()});
    guard("HeaderClass:createHeroButton:kingExp", [&] { createKingExp(); });
    if (kingExp) {
        // The bar goes just right of the level plate, its origin half its own height plus the
        // inset above the background's lower edge: with a height of 190, an inset of 2 and a bar
        // of 10, y is 183.
        const double barHeight = shownHeight(kingExp->interface.back.get());
        kingExp->interface.group->x = -side / 2 + inset + 0.046 * W;
        kingExp->interface.group->y = height - inset - barHeight / 2;
    }
    update();
}

void HeroButton::createKingExp() {
    kingExp = ProgressBarClass::create({.newProgress = NewProgress::mini,
                                        .backScale = 0.092,
                                        .frontScale = 0.077,
                                        .back = "images/progressBar/miniBack.png",
                                        .front = "images/progressBar/miniFront.png",
                                        .progress = "images/progressBar/miniProgress.png",
                                        .mask = "images/progressBar/miniMask.png"});
    if (kingExp) group->insert(kingExp->interface.group);
}

void HeroButton::update() {
    guard("HeaderClass:heroButton.update", [&] {
        const json& hero = heroRecord();
        const std::string level = records::idText(records::at(hero, "heroLevel"));
        if (levelText) {
            levelText->setText(level);
            // Two digits or more still sit on the plate.
            fitTextWidth(*levelText, 0.041 * stage().width());
        }
        // The level shown is also the key into the levels table, so a level missing there has a
        // maximum of 0. The test on maxExp then gives an empty bar instead of a division by zero;
        // 50 of 200 gives 0.25.
        const double exp = records::number(records::at(hero, "exp"), 0);
        const double maxExp =
            records::number(records::at(DATA, "heroesInfo", "levelsTable", level, "maxExp"), 0);
        if (kingExp) {
            kingExp->maxValue = maxExp;
            kingExp->currentValue = exp;
            kingExp->setValue(maxExp > 0 ? exp / maxExp : 0);
        }
        // Any status, 0 included, is a captivity record.
        if (bars) bars->isVisible = hero.is_object() && hero.contains("status");
    });
}

// Takes the id from USER's record. Without a king the id is empty, which leads to the grey box but
// to no error report.
void HeroButton::updateHead() {
    guard("HeaderClass:heroButton.updateHead", [&] { updateHead(records::idText(records::at(heroRecord(), "heroId"))); });
}

void HeroButton::updateHead(const std::string& heroId) {
    guard("HeaderClass:heroButton.updateHead", [&] {
        // The old avatar goes first, so at most one picture is in the group. The handle is tested
        // because there is none on the first call.
        if (head.alive()) head->removeSelf();
        head = {};
        const double side = 0.191 * stage().width();
        const std::string path = "images/heroes/avatars/" + heroId + ".png";
        // The id comes from the server: one that is not a plain name never reaches a file.
        if (engine::Files::isPlainName(heroId) && stage().assets().resolve(path)) {
            head = createImage({.group = headGroup, .x = side / 2, .y = 0, .anchor_x = 1, .anchor_y = 0,
                                .scale = side, .scaleType = "x", .file = path});
        } else {
            // A record without a king has nothing to name; any other id that fails is the server's.
            if (!heroId.empty())
                reportError("HeaderClass:heroButton.updateHead", "a king avatar named by the server was refused");
            // The box has the same anchor, place and width as an avatar, so the bars and the level
            // plate fit over either.
            auto box = createRect({.group = headGroup, .x = side / 2, .y = 0, .anchor_x = 1, .anchor_y = 0,
                                   .color = Colour{0.5, 0.5, 0.5}, .width = side, .height = side});
            head = box;
        }
        // While the constructor runs there is no experience bar yet, and this step is skipped.
        if (kingExp && kingExp->interface.group) kingExp->interface.group->toFront();
    });
}

BonusesItemsButton::BonusesItemsButton(engine::Group& parent) {
    const double W = stage().width();
    // The tap shows the loading overlay at once and opens the list half a second later, which
    // leaves the overlay time to be drawn.
    auto button = header::plateButton(*this, parent, 0.9 * W, header::columnY(1), "images/headerMenu/bonus.png", [this] {
        if (L) L->loading(true);
        // The list hides the overlay once it is shown.
        after(500, [this] {
            if (!group) return;  // the session ended meanwhile
            services().port<Navigation>().openUniqueMenu(
                "bonusesItemsMenu", {{"updateSrcollFlag", true}, {"bonusesItemsTypesArray", json::array({3, 4})}});
        });
    });
    group = button.group;
    image = button.icon;
    counter = createCounter();
    if (counter) {
        group->insert(counter);
        // The badge sits inside the plate's top right corner.
        const double badge = 0.067 * W, height = image ? image->height() * image->yScale : 0.108 * W;
        // With W = 1000 and a plate 108 high the badge's centre is at (50.5, -20.5), half a badge
        // in from the right and top edges.
        counter->x = 0.168 * W / 2 - badge / 2;
        counter->y = -height / 2 + badge / 2;
    }
    setValue(0);
}

// The number goes to the badge even when it is then hidden, so getValue() can still read it. A
// value that is not a number counts as 0 for the visibility.
void BonusesItemsButton::setValue(const json& n) {
    guard("HeaderClass:bonusesItemsButton.setValue", [&] {
        if (!counter) return;
        counter->setValue(n);
        counter->isVisible = records::number(n, 0) > 0;
    });
}

// Without a badge, or with one that holds no number, the result is 0, so a caller can add a change
// to it without a check.
double BonusesItemsButton::getValue() const {
    return guard("HeaderClass:bonusesItemsButton.getValue", [&] {
        return counter ? counter->getValue().value_or(0) : 0.0;
    });
}

}  // namespace client
