/*
 * Builds the header and keeps its figures in step with USER. The constructor puts one group into
 * display layer 0, fills it part by part and registers a frame listener; each frame compares the
 * resources, units and power with what the labels show and rewrites a label only on a difference.
 * The king's button, the bonus count and the alliance help change when other code calls their
 * methods. The buttons in rightButtonsGroup fade together, while the king's button, the power
 * plate and the resource bar lie outside it and keep their alpha.
 */
#include "client/hud/HeaderClass.h"
#include "client/uikit/ScreenMeasures.h"
#include <algorithm>

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Topics.h"
#include "client/hud/BottomMenuClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Town.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using nlohmann::json;
namespace records = engine::records;

using header::columnY;
// A resource slot i (0 to 5) from the bar's centre: six slots 0.089 W wide in seven equal gaps.
double slotX(int index) {
    // With W = 1000 a gap is 82 / 7 = 11.71, so slot 0 is at -251.8 and slot 5 at 251.8: the row
    // is symmetric about the bar's centre.
    const double W = stage().width();
    const double gap = (0.616 * W - 6 * 0.089 * W) / 7;
    return -0.308 * W + 0.0445 * W + index * 0.089 * W + (index + 1) * gap;
}

// The registry's alliance menu, if made.
ScreenClass* allianceMenu() {
    // The cast gives null when there is no manager or it is of another class. The lookup uses find
    // because operator[] would add an empty menu to the registry. The registry owns the menu, so
    // callers fetch the pointer again each time instead of keeping it.
    auto* registry = dynamic_cast<BottomMenuClass*>(bottomMenuManager.get());
    if (!registry) return nullptr;
    auto menu = registry->menus.find("allianceMenu");
    return menu == registry->menus.end() ? nullptr : menu->second.get();
}

}  // namespace

std::shared_ptr<HeaderClass> HeaderClass::create() {
    return guard("HeaderClass:new", [] { return std::make_shared<HeaderClass>(); });
}

// USER must be set before this runs, since the resource bar and the gods' help button read its
// fields while they are built. rightButtonsGroup has to exist before the builders that insert into
// it.
HeaderClass::HeaderClass() {
    group = createGroup();
    engine::Group* layer = globalGroup[0] ? globalGroup[0].get() : &stage().root();
    layer->insert(group);
    rightButtonsGroup = createGroup();
    rightButtonsGroup->name = "rightButtonsGroup";
    group->insert(rightButtonsGroup);
    // Each part is built under a guard and label of its own. The update methods test the handles
    // before use, as a part may be absent.
    guard("HeaderClass:createHeroButton", [&] { createHeroButton(); });
    guard("HeaderClass:createUserPowerButton", [&] { createUserPowerButton(); });
    guard("HeaderClass:createGodsHelpButton", [&] { createGodsHelpButton(); });
    guard("HeaderClass:createResourceGroup", [&] { createResourceGroup(); });
    guard("HeaderClass:createChatButton", [&] { createChatButton(); });
    guard("HeaderClass:createBonusesItemsButton", [&] { createBonusesItemsButton(); });
    guard("HeaderClass:createMapButtons", [&] { createMapButtons(); });
    // The three map buttons start transparent. This has to follow createMapButtons(), because
    // before it the handles are empty and the call would change nothing.
    showHideRightMapButtons(false);
    // Registered last, when the labels it refreshes are in place. The id is kept so that
    // enterFrame() can take the listener out again.
    frameListener_ = everyFrame([this](int64_t) { enterFrame(); });
}

// The centre at 0.0953 W with a width of 0.191 W puts the left edge at the stage's left edge,
// mirroring the king's button on the right. The images share the top edge as their origin, and the
// value plate hangs 0.1 W below it.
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
    // The height on screen is the natural height times the scale. Half of it centres the number on
    // its plate; without the plate image the number sits at the plate's top line.
    const double plateHeight = valuePlate ? valuePlate->height() * valuePlate->yScale : 0;
    TitleOptions value{.group = userPowerButton, .y = 0.1 * W + plateHeight / 2, .color = Colour{1, 1, 1}, .txt = "0",
                       .txt_size = looks::plateValue()};
    powerValue = createTitle(value);
    if (plate)
        plate->addTouchListener([this](const engine::TouchEvent& event) {
            guard("HeaderClass:createUserPowerButton", [&] {
                if (!kit::tapped(event)) return;
                // The request goes out before the menu opens. Its answer is handled by
                // getUserRatingResponse, which stores the places in USER.
                if (networkManager) networkManager->send({{"route", "getUserRating"}, {"p", json::object()}});
                // The own statistics at once; the places of the answer show on its next frame.
                services().port<Popups>().openUserPowerMenu(nullptr);
            });
            return true;
        });
}

void HeaderClass::createResourceGroup() {
    const double W = stage().width();
    resourceGroup = createGroup();
    resourceGroup->name = "resourceGroup";
    group->insert(resourceGroup);
    resourceGroup->x = 0.5 * W;
    // The same height as columnY(0), so the bar is in line with the gods' help and chat buttons.
    resourceGroup->y = std::round(0.183 * W);
    ImageOptions back{.group = resourceGroup, .scale = 0.616 * W, .scaleType = "x",
                      .file = "images/headerMenu/resourceBg.png"};
    auto bar = createImage(back);
    const double barHeight = bar ? bar->height() * bar->yScale : 0.1 * W;
    // Builds one slot and returns its amount label, which is what the later updates write to. The
    // action is copied into the listener, since the lambda and its arguments are gone when a tap
    // comes.
    auto slot = [&](int index, const std::string& iconFile, std::function<void()> action, const char* plateName = "") {
        // The touch area is practically invisible and a sixth of the bar wide. With W = 1000 that
        // is 102.7 against a slot step of 100.7, so there is no dead strip between neighbours.
        RectOptions area{.group = resourceGroup, .x = slotX(index), .y = 0, .alpha = 0.01, .color = Colour{0, 0, 0},
                         .width = 0.616 * W / 6, .height = barHeight};
        auto touch = createRect(area);
        // The plate sits 12% of the bar's height above the centre, which leaves room below for the
        // amount. The amount's top edge starts 45% of a plate height under the plate's centre, so
        // it slightly overlaps the plate's lower end.
        const double plateY = -0.12 * barHeight;
        ImageOptions plate{.group = resourceGroup, .x = slotX(index), .y = plateY, .scale = 0.089 * W,
                           .scaleType = "x", .file = "images/resources/bg.png"};
        auto plateImage = createImage(plate);
        if (plateImage && *plateName) plateImage->name = plateName;
        ImageOptions icon{.group = resourceGroup, .x = slotX(index), .y = plateY, .scale = 0.089 * W,
                          .scaleType = "x", .file = iconFile};
        createImage(icon);
        const double plateHeight = plateImage ? plateImage->height() * plateImage->yScale : 0.089 * W;
        TitleOptions amount{.group = resourceGroup, .x = slotX(index), .y = plateY + 0.45 * plateHeight,
                            .anchor_y = 0, .color = Colour{1, 1, 1}, .txt = "0",
                            .txt_size = looks::plateValue()};
        auto text = createTitle(amount);
        if (touch)
            touch->addTouchListener([action](const engine::TouchEvent& event) {
                guard("HeaderClass:resourceListener", [&] {
                    if (kit::tapped(event)) action();
                });
                return true;
            });
        return text;
    };
    int index = 0;
    // Gold has no slot, and at most five others get one, which leaves the sixth for the units. The
    // index grows only for a resource that is shown, so skipping gold leaves no hole.
    for (const auto& [id, resource] : records::asMap(records::at(USER->fields, "resources")).items()) {
        if (id == ids::resource::gold || index >= 5) continue;
        // The record's key is a string, while the packs menu is given the id as a number. It is
        // converted here, once, and captured by value.
        const double number = records::number(json(id));
        resourceValue[id] = slot(index++, "images/resources/" + id + ".png", [number] {
            services().port<Navigation>().openUniqueMenu("resourcesPacksMenu",
                                                  {{"updateSrcollFlag", true}, {"resourceId", number}});
        });
    }
    // The units take the slot right after the last resource: slot 5 after five resources, slot 3
    // after three.
    unitsValue = slot(index, "images/resources/u.png",
                      [] { services().port<Navigation>().openMenu("buildingMenu8", {{"id", "8"}}); }, "unitsBg");
}

// Returns the group alone, so these buttons can be faded later but their icon cannot be exchanged
// through the result.
engine::Handle<engine::Group> HeaderClass::createColumnButton(int slot, const std::string& icon,
                                                             std::function<void()> action) {
    return header::plateButton(*this, *rightButtonsGroup, 0.9 * stage().width(), columnY(slot), icon, std::move(action))
        .group;
}

void HeaderClass::createHeroButton() {
    heroButton = std::make_shared<HeroButton>(*group);
}

// Although it stands at the left edge, this button belongs to rightButtonsGroup and so fades with
// the column on the map.
void HeaderClass::createGodsHelpButton() {
    const double W = stage().width();
    auto button = header::plateButton(*this, *rightButtonsGroup, 0.096 * W, std::round(0.183 * W),
                                      "images/headerMenu/ghOff.png",
                                      [] { services().port<Navigation>().openMenu("godsHelpMenu", nullptr); });
    godsHelpButton = button.group;
    ghOff = button.icon;
    // The lit icon lies exactly over the unlit one from plateButton(), and updateGodsHelpButton()
    // shows one of the two. The level is created after both, so it stays readable over either.
    ghOn = createImage({.group = godsHelpButton, .scale = 0.168 * W, .scaleType = "x",
                        .file = "images/headerMenu/ghOn.png"});
    const double plate = ghOff ? ghOff->height() * ghOff->yScale : 0.108 * W;
    godsHelpValue = createTitle({.group = godsHelpButton, .y = plate * 0.25, .color = Colour{1, 1, 1}, .txt = "0",
                                 .txt_size = 20 * textScale()});
    // Comes last because it sets both icons and the level text, which must exist by then.
    updateGodsHelpButton();
}

void HeaderClass::createChatButton() {
    const double W = stage().width();
    chatButton = header::plateButton(*this, *rightButtonsGroup, 0.904 * W, std::round(0.183 * W),
                                     "images/headerMenu/chat.png",
                                     [] { services().port<Navigation>().openUniqueMenu("chatMenu", nullptr); })
                     .group;
}

void HeaderClass::createBonusesItemsButton() {
    bonusesItemsButton = std::make_shared<BonusesItemsButton>(*rightButtonsGroup);
}

void HeaderClass::updateHeroButton() {
    guard("HeaderClass:heroButton.update", [&] {
        if (heroButton) heroButton->update();
    });
}

// Shows the avatar of the given id without writing it to USER. A later updateHead() without an id
// returns to the one in USER's record.
void HeaderClass::changeHeroAvatar(const std::string& heroId) {
    guard("HeaderClass:heroButton.updateHead", [&] {
        if (heroButton) heroButton->updateHead(heroId);
    });
}

void HeaderClass::setBonusesItemsCounter(double count) {
    guard("HeaderClass:bonusesItemsButton.setValue", [&] {
        if (bonusesItemsButton) bonusesItemsButton->setValue(count);
    });
}

// The badge itself holds the running count: it is read, changed and written back. From 1 a delta
// of -2 gives 0, and the badge disappears.
void HeaderClass::changeBonusesItemsCounter(int delta) {
    guard("HeaderClass:bonusesItemsButton.setValue", [&] {
        // A count of bonuses in effect never goes below none, whatever ends twice.
        if (bonusesItemsButton) bonusesItemsButton->setValue(std::max(0.0, bonusesItemsButton->getValue() + delta));
    });
}

void HeaderClass::updateGodsHelpButton() {
    guard("HeaderClass:updateGodsHelpButton", [&] {
        const json& godsHelp = records::at(USER->fields, "godsHelp");
        const bool on = records::isSet(records::at(godsHelp, "godsHelpFlag"));
        if (ghOn) ghOn->isVisible = on;
        if (ghOff) ghOff->isVisible = !on;
        if (godsHelpValue) godsHelpValue->setText(records::numberText(records::number(records::at(godsHelp, "currentGodsHelpLevel"), 0)));
    });
}

// May be called again at any time: the former group is removed with its contents and a new one is
// built. The constructor does not call it, so until the first call the handles are empty and
// updateAllianceHelpProcessButton() skips the button's own part.
void HeaderClass::createAllianceHelpProcessButton() {
    guard("HeaderClass:createAllianceHelpProcessButton", [&] {
        if (!rightButtonsGroup) return;
        if (allianceHelpProcessGroup.alive()) allianceHelpProcessGroup->removeSelf();
        const double W = stage().width(), H = stage().height();
        const double height = 0.061 * H, badge = 0.067 * W;
        allianceHelpProcessGroup = createGroup();
        rightButtonsGroup->insert(allianceHelpProcessGroup);
        allianceHelpProcessGroup->x = 0.9 * W;
        allianceHelpProcessGroup->y = columnY(3);
        // Hidden from the start, so that leaving early for a user outside an alliance keeps the
        // button out of sight.
        allianceHelpProcessGroup->isVisible = false;
        // Sized by the stage's height, unlike the other column buttons, which are sized by its
        // width. The plate's width therefore has to be measured after it is made.
        ButtonOptions plate{.group = allianceHelpProcessGroup, .scale = height, .scaleType = "y",
                            .defaultFile = "images/headerMenu/bg.png",
                            .overFile = "images/headerMenu/bg_pressed.png", .needLabel = true};
        plate.onEvent = bound([this](const engine::TouchEvent& event) {
            guard("HeaderClass:allianceHelpProcessButton", [&] {
                if (!kit::tapped(event)) return;
                // Until the alliance menu offers the help to all, the tap says the feature is coming.
                if (auto* alliance = offered<AllianceMenuTopic>(allianceMenu()))
                    alliance->giveProcessHelpToAll();
                else
                    inDevelopingPopup();
            });
        });
        allianceHelpProcessButton = createButton(plate);
        // The measured width places the badge in the top right corner. On a stage of 640 by 960
        // the plate is 58.56 high and the badge 42.88, so the badge's y is -29.28 + 21.44 = -7.84.
        const double side = allianceHelpProcessButton ? allianceHelpProcessButton->width() *
                                                            allianceHelpProcessButton->xScale
                                                      : height;
        allianceHelpProcessIcon = createImage({.group = allianceHelpProcessGroup, .scale = height, .scaleType = "y",
                                               .file = "images/headerMenu/help.png"});
        allianceHelpProcessCounterBg =
            createImage({.group = allianceHelpProcessGroup, .x = side / 2 - badge / 2, .y = -height / 2 + badge / 2,
                         .scale = badge, .scaleType = "x", .file = "images/bottomMenu/counterBg.png"});
        allianceHelpProcessCounterTitle =
            createTitle({.group = allianceHelpProcessGroup, .x = side / 2 - badge / 2, .y = -height / 2 + badge / 2,
                         .color = Colour{1, 1, 1}, .txt = "0", .txt_size = looks::plateValue()});
        if (!records::isSet(records::at(USER->fields, "alliance", "inAllianceFlag"))) return;
        allianceHelpProcessGroup->isVisible = true;
        // Decides the visibility again from the count, so the button stays in view only when there
        // is a request to help with.
        updateAllianceHelpProcessButton();
    });
}

void HeaderClass::updateAllianceHelpProcessButton() {
    guard("HeaderClass:updateAllianceHelpProcessButton", [&] {
        const bool inAlliance = records::isSet(records::at(USER->fields, "alliance", "inAllianceFlag"));
        // Outside an alliance the count is 0 without asking USER. The rest still runs, so leaving
        // an alliance hides the button and also clears the badge in the bottom bar.
        const double count = inAlliance ? USER->checkAllianceProcess() : 0;
        if (allianceHelpProcessGroup) {
            allianceHelpProcessGroup->alpha = 1;
            allianceHelpProcessGroup->isVisible = inAlliance && count > 0;
            if (allianceHelpProcessCounterTitle)
                allianceHelpProcessCounterTitle->setText(records::numberText(count));
        }
        // The alliance badge "ac" is recounted, never moved by steps: the helpable requests plus the
        // join requests the alliance keeps count of; its two cases show the same two counts.
        auto* topic = offered<AllianceMenuTopic>(allianceMenu());
        const double joinRequests = inAlliance && topic ? topic->joinRequestCount() : 0;
        auto* registry = dynamic_cast<BottomMenuClass*>(bottomMenuManager.get());
        // Three helpable requests and two join requests show 5. Each count is raised to at least 0
        // first, so a negative one cannot eat into the other. The key is tested beforehand because
        // at() throws for a missing button.
        if (registry && registry->buttons.count("alliance"))
            registry->buttons.at("alliance")->setCounterValue(
                {{"name", "ac"}, {"value", std::max(0.0, count) + std::max(0.0, joinRequests)}});
        ScreenClass* menu = inAlliance ? allianceMenu() : nullptr;
        // The menu's own counters are written only while it is on show. The topic is tested before
        // showFlag, which also ensures that the menu pointer is not null.
        if (auto* alliance = offered<AllianceMenuTopic>(menu); alliance && menu->showFlag) {
            alliance->updateAllianceMenuCounter({{"count", count}, {"name", "allianceHelpProcess"}});
            alliance->updateAllianceMenuCounter({{"count", joinRequests}, {"name", "allianceSettings"}});
        }
    });
}

// These take slots 4 to 6, below the bonus button in slot 1 and the alliance help in slot 3. They
// are created opaque; showHideRightMapButtons() sets their alpha.
void HeaderClass::createMapButtons() {
    marksListButton = createColumnButton(4, "images/headerMenu/marksListButton.png",
                                         [] { services().port<Navigation>().openUniqueMenu("mapNotesMenu", nullptr); });
    searchCellButton = createColumnButton(5, "images/headerMenu/searchCellButton.png", [] {
        services().port<Popups>().openPopup(translate("enterCoordinates"), "msc", json::object(), nullptr);
    });
    returnToCastleButton = createColumnButton(6, "images/headerMenu/returnToCastleButton.png", [this] {
        if (!map) return;
        if (L) L->loading(true);
        after(500, [] {
            // The map or the user may have gone during the half second, so both are tested again.
            // The castle's cell is read only now, so a move made meanwhile is respected.
            if (!map || !USER) return;
            const json& castle = records::at(USER->fields, "castle");
            services().port<WorldMap>().goToCell(records::number(records::at(castle, "X")),
                                          records::number(records::at(castle, "Y")));
        });
    });
}

// Sets the alpha of the three buttons themselves, apart from the fade of the whole column in
// mapAnimateRightButtons(). A button is seen only when both its own alpha and the group's are
// above 0.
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
        // The id is stored so that the next fade or showRightButtons() can cancel this one. The
        // fade starts from the alpha the group has now, so turning back halfway does not jump.
        mapShowHideRightButtonsTransition =
            transition(rightButtonsGroup.lock(), {{engine::TweenProperty::Alpha, visible ? 1.0 : 0.0}}, {.timeMs = 700});
    });
}

void HeaderClass::showRightButtons() {
    guard("HeaderClass:showRightButtons", [&] {
        // The fade is cancelled before the alpha is set; a running one would go on changing it and
        // could leave the column hidden.
        if (mapShowHideRightButtonsTransition && platform().loop)
            loop().transitions().cancel(*mapShowHideRightButtonsTransition);
        mapShowHideRightButtonsTransition.reset();
        if (rightButtonsGroup) rightButtonsGroup->alpha = 1;
    });
}

// Remembers the new value as soon as it reports a change, so the caller must follow a true result
// with set(). The flag `first` makes the first call report a change even when the value equals the
// initial one.
bool HeaderClass::Shown::changed(const engine::Text& text, const json& now) {
    // The label may have been set from elsewhere meanwhile: it is written again then.
    if (!first && now == value && text.text() == label) return false;
    first = false;
    value = now;
    return true;
}

// Keeps the exact string given to the label, which changed() compares with the label's text on
// later frames. The string is moved only after the label has received it.
void HeaderClass::Shown::set(engine::Text& text, std::string shown) {
    text.setText(shown);
    label = std::move(shown);
}

void HeaderClass::updateResourcesValue() {
    guard("HeaderClass:updateResourcesValue", [&] {
        int index = 0;
        for (const auto& [id, resource] : records::asMap(records::at(USER->fields, "resources")).items()) {
            auto text = resourceValue.find(id);
            // Gold, and a resource for which no slot was built, are passed over before the index
            // moves. The labels thus keep the places createResourceGroup() gave them.
            if (id == ids::resource::gold || text == resourceValue.end() || !text->second) continue;
            const json& value = records::at(resource, "value");
            Shown& shown = shownResources_[id];
            // The number is formatted only after a change, which spares the work on most frames.
            // The position, by contrast, is set on each pass.
            if (shown.changed(*text->second, value)) shown.set(*text->second, string::numberFormat(value));
            text->second->x = slotX(index++);
        }
    });
}

void HeaderClass::updateUnitsValue() {
    guard("HeaderClass:updateUnitsValue", [&] {
        if (!unitsValue) return;
        // The count walks every unit record: counted again only when the records may have changed.
        const uint64_t serial = loop().changeSerial();
        // A recount is due when nothing was counted yet, when USER is another object, or when the
        // loop's change serial has moved. The stored pointer serves for this comparison alone and
        // is not followed.
        if (!unitsCount_ || USER.get() != unitsUser_ || serial != unitsSerial_) {
            unitsCount_ = USER->getActiveUnitsCount();
            unitsUser_ = USER.get();
            unitsSerial_ = serial;
        }
        if (shownUnits_.changed(*unitsValue, *unitsCount_))
            shownUnits_.set(*unitsValue, records::numberText(*unitsCount_));
    });
}

void HeaderClass::updateUserPower() {
    guard("HeaderClass:userPowerButton.update", [&] {
        const json& count = records::at(USER->fields, "counters", "power", "count");
        // A missing count is compared as null, so it is written as "0" once and not again on each
        // frame.
        if (powerValue && shownPower_.changed(*powerValue, count))
            shownPower_.set(*powerValue, count.is_null() ? "0" : records::numberText(records::number(count)));
    });
}

void HeaderClass::enterFrame() {
    guard("HeaderClass:enterFrame", [&] {
        // When the group or the user is gone the listener takes itself out and the frame ends
        // before anything reads USER. Only the constructor registers it, so the updates do not
        // resume for this header.
        if (!group || !USER || !USER->isPresent()) {
            if (frameListener_ && platform().loop) loop().removeFrameListener(*frameListener_);
            frameListener_.reset();
            return;
        }
        updateResourcesValue();
        updateUnitsValue();
        updateUserPower();
        // The marks follow the records only: set again when they may have changed or the town did.
        if (farmManager && (farmManager.get() != marksTown_ || loop().changeSerial() != marksSerial_)) {
            // The town and the serial are noted before the call. Should the call itself move the
            // serial, the next frame sees a difference and sets the marks once more.
            marksTown_ = farmManager.get();
            marksSerial_ = loop().changeSerial();
            services().port<Town>().checkBuildingUpdateAnchors();
        }
    });
}

}  // namespace client
