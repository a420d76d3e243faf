/*
 * Builds the profile screen of the player's king and keeps it in step with the king record.
 * build() stores the id, level and experience, fillMainWindow() draws the parts from top to
 * bottom, and updateHeroInfo() then sets the state, as it does again for later updates. The
 * drawing steps depend on each other: the header, picture, slots and panel pass on positions
 * through heroGroup and slotSide. king::panelFor() chooses between the free and the captivity
 * panel, and bottomMenuFlag records which is drawn so that an update rebuilds it only on a change.
 * Screen nodes are held by handles that are checked before later use, while tiles and the progress
 * bar are owned here and removed in dropped().
 */
#include "client/king/HeroMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/ItemPictures.h"
#include "client/link/NetworkClass.h"
#include "client/link/PopupRequest.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/king/HeroMenuParts.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace hero;

namespace {
// A kit button's fontSize and labelWidth are in the units of its picture, and the picture is scaled to
// the button's width, which follows the screen's: a size meant for the screen is turned into picture
// units here, or the label would shrink twice on the narrow screen (8 px labels at 480 × 800).
double inPictureUnits(double onScreen, double buttonWidth, int frame) {
    // Without CONSTANT, the sheet or a usable width the size comes back unchanged, so the label is
    // still drawn and nothing is divided by zero.
    const auto& sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
    const double frameWidth = sheet ? sheet->frame(frame).width : 0;
    // With a frame 300 units wide on a button 96 px wide, a label meant to be 12 px high becomes
    // 12 × 300 / 96 = 37.5 picture units, which the button's own scaling brings back to 12 px.
    return frameWidth > 0 && buttonWidth > 0 ? onScreen * frameWidth / buttonWidth : onScreen;
}
}  // namespace

HeroMenuClass::HeroMenuClass() : MenuBase({.headerTitle = textKey("heroInfo"), .background = WindowBackground::building}) {}

std::shared_ptr<HeroMenuClass> HeroMenuClass::create() {
    // The constructor is private, so std::make_shared cannot reach it; the object is made with new
    // inside this member instead.
    return guard("HeroMenuClass:new",
                 [&]() -> std::shared_ptr<HeroMenuClass> { return std::shared_ptr<HeroMenuClass>(new HeroMenuClass()); });
}

double HeroMenuClass::top() const { return headerHeight(); }

void HeroMenuClass::build(Window& window, const json& data) {
    guard("HeroMenuClass:show", [&] {
        // These values come from the data the menu was opened with. updateHeroInfo() below then
        // replaces exp with the one in the king record, and the level too if the record has one.
        heroId = records::idText(records::at(data, "heroId"));
        heroLevel = records::idText(records::at(data, "heroLevel"));
        exp = records::number(records::at(data, "exp"));
        heroMenu = window.frame;
        fillMainWindow();
        // updateHeroInfo() takes a modifiable reference, so it is given a local variable. It has
        // to follow fillMainWindow(), because it writes into the titles, bar and panel made there.
        json king = kingRecord();
        updateHeroInfo(king);
    });
}

void HeroMenuClass::dropped() {
    guard("HeroMenuClass:hide", [&] {
        stopCountdown();
        // Tiles are shared objects with nodes of their own, so each is told to remove itself
        // before the maps let go of it; clearing the maps alone would rely on the destructor for
        // that.
        for (auto& [id, slot] : slots)
            if (slot.heroMenuCloth) slot.heroMenuCloth->remove();
        for (auto* tiles : {&cCWTiles, &iMTiles}) {
            for (auto& [key, tile] : *tiles) tile->remove();
            tiles->clear();
        }
        slots.clear();
        if (progress) progress->remove();
        progress.reset();
        // The windows laid over the profile are closed with it. Any of them may never have been
        // opened or may already be gone, hence the lock before each removal.
        for (auto* window : {&kingPowerWindow, &clothCategoryWindow, &trophyClothesWindow, &changeLoginAvatarMenu})
            if (auto node = window->lock()) node->removeSelf();
        // With the handle empty, a late call of fillMainWindow() returns at its first check
        // instead of drawing into a closed window.
        heroMenu = {};
        heroId.clear();
        heroLevel.clear();
        exp = 0;
    });
}

void HeroMenuClass::fillMainWindow() {
    guard("HeroMenuClass:fillMainWindow", [&] {
        if (!heroMenu) return;
        // The order matters. createHeroImage() makes heroGroup, whose y places the slots, the bars
        // and the bottom panel, and createClothesSlotsPanels() sets slotSide, from which
        // createChangeKingButton() takes its size and place.
        createMainWindowHeader();
        createHeroImage();
        createClothesSlotsPanels();
        createHeroBars();
        if (king::panelFor(kingRecord()) == king::Panel::captivity)
            createCaptivityButtons();
        else
            createButtons();
        createChangeKingButton();
    });
}

void HeroMenuClass::createMainWindowHeader() {
    guard("HeroMenuClass:createMainWindowHeader", [&] {
        const double W = client::W();
        mainWindowHeaderGroup = stage().newGroup(heroMenu.get());
        mainWindowHeaderGroup->y = top();
        const double height = headerBlockHeight();
        if (auto panel = createBlueDiv({.width = W, .height = height})) mainWindowHeaderGroup->insert(panel);
        setKingName();
        crownImage = createImage({.group = mainWindowHeaderGroup, .x = W * 0.09, .y = height * 0.62,
                                  .scale = W * 0.1, .scaleType = "x", .file = "images/heroes/crown.png"});
        heroLevelTitle = createTitle({.group = mainWindowHeaderGroup, .x = W * 0.09, .y = height * 0.64,
                                      .color = Colour{1, 1, 1}, .txt = heroLevel, .txt_size = looks::smallText(),
                                      .align = "center"});
        ProgressBarOptions bar;
        // The floor of 1 keeps the divisor above zero when maxExp() gives 0 for a level. With 150
        // of 600 points the ratio handed to setValue() further down is 0.25.
        bar.maxValue = std::max(1.0, maxExp(heroLevel));
        bar.currentValue = exp;
        bar.needRatio = true;
        bar.newProgress = NewProgress::hero;  // the ratio in white on the bar
        bar.scale = 0.5;  // a share of the screen width
        bar.back = "images/progressBar/back1.png";
        bar.front = "images/progressBar/front3.png";
        bar.progress = "images/progressBar/progress3.png";
        bar.mask = "images/progressBar/mask3.png";
        progress = ProgressBarClass::create(bar);
        if (progress && progress->interface.group) {
            mainWindowHeaderGroup->insert(progress->interface.group);
            progress->interface.group->x = W * 0.47;
            progress->interface.group->y = height * 0.62;
            progress->setValue(exp / bar.maxValue);
        }
        // The label is three quarters of the small popup text, converted to picture units for a
        // button a fifth of the screen wide. Touch events that are not a finished tap are ignored,
        // so one press opens the bonuses menu once.
        expButton = createButton(looks::actionButton(
            {.group = mainWindowHeaderGroup, .x = W * 0.86, .y = height * 0.62, .scale = W * 0.2, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("exp"),
             .fontSize = inPictureUnits(looks::popupSmallText() * 0.75, W * 0.2, looks::actionButton.defaultFrame),
             .onEvent = bound([](const engine::TouchEvent& event) {
                 if (!kit::tapped(event)) return;
                 services().port<Navigation>().openUniqueMenu("bonusesItemsMenu", {{"bonusesItemsTypesArray", {2}}});
             })}));
        captorNameTitle = createTitle({.group = mainWindowHeaderGroup, .x = W * 0.05, .y = height * 0.62,
                                       .anchor_x = 0, .color = Colour{1, 1, 1},
                                       .txt = translate("captorName") + ": " + records::idText(records::at(kingRecord(), "captorName")),
                                       .txt_size = looks::listText()});
        // The captor's name shares its line with the crown, level, bar and button, so it starts
        // hidden and showExperience() swaps the two sets.
        if (captorNameTitle) captorNameTitle->isVisible = false;
        const json& status = records::at(kingRecord(), "status");
        // A record with no status keeps the experience line, and so does status 3; other values
        // show the captor's name instead. This is the first state only, as updateHeroInfo()
        // decides again from king::statusLine().
        if (!status.is_null() && records::number(status, -1) != 3) showExperience(false);
    });
}

// The experience parts and the captor's name are exclusive: both sit at 0.62 of the header's
// height and would overlap. Parts that were not created, or are already gone, are skipped.
void HeroMenuClass::showExperience(bool shown) {
    if (progress && progress->interface.group) progress->interface.group->isVisible = shown;
    for (auto* node : std::initializer_list<engine::DisplayObject*>{crownImage.get(), heroLevelTitle.get(), expButton.get()})
        if (node) node->isVisible = shown;
    if (auto captor = captorNameTitle.lock()) captor->isVisible = !shown;
}

void HeroMenuClass::setKingName() {
    guard("HeroMenuClass:createMainWindowHeader.setKingName", [&] {
        // The name is the player's own text: drawn as plain text, never read as markup.
        const std::string shown = USER ? records::idText(records::at(USER->fields, "login")) : std::string();
        // The first call creates the title and later ones only change its text, so a rename does
        // not stack a second name over the old one. Without a USER the name is empty.
        if (auto name = kingName.lock()) {
            name->setText(shown);
            return;
        }
        kingName = createTitle({.group = mainWindowHeaderGroup, .x = W() / 2, .y = headerBlockHeight() * 0.25,
                                .color = Colour{1, 1, 1}, .txt = shown, .txt_size = looks::panelTitle(),
                                .align = "center"});
    });
}

void HeroMenuClass::createHeroImage() {
    guard("HeroMenuClass:createHeroImage", [&] {
        // Both pictures are scaled by height to fill the block between header and bottom panel, so
        // their widths follow from their own proportions and not from the screen.
        const double W = client::W(), height = pictureHeight();
        heroGroup = stage().newGroup(heroMenu.get());
        heroGroup->y = top() + headerBlockHeight();
        heroImageBg = createImage({.group = heroGroup, .x = W / 2, .y = 0, .anchor_y = 0, .scale = height,
                                   .scaleType = "y", .file = "images/heroes/bg/2.jpg"});
        heroImage = createImage({.group = heroGroup, .x = W / 4, .y = 0, .anchor_x = 0, .anchor_y = 0, .scale = height,
                                 .scaleType = "y", .file = heroPicture("HeroMenuClass:createHeroImage", heroId)});
    });
}

void HeroMenuClass::createClothesSlotsPanels() {
    guard("HeroMenuClass:createClothesSlotsPanels", [&] {
        const double W = client::W(), height = pictureHeight();
        // The side follows the screen's height, as the rows do: 800 px gives about 113 px. The
        // worn clothes and the change button reuse this value, so it must be set before either is
        // placed.
        slotSide = H() * 0.1408;
        const json& farm = USER ? records::at(USER->fields, "farm", "buildings") : records::emptyObject();
        for (const auto& [slotId, slot] : slotsInOrder()) {
            const double number = records::number(records::at(slot, "number"));
            Slot spot;
            spot.number = records::idText(records::at(slot, "number"));
            spot.categoryId = records::idText(records::at(slot, "categoryId"));
            const king::SlotCheck check = king::checkSlot(slot, farm);
            spot.open = check.open;
            // Numbers up to 4 stand against the left edge and the rest against the right; x is the
            // centre, half a side in from the edge.
            spot.x = number <= 4 ? slotSide / 2 : W - slotSide / 2;
            // Rows count from 0 in each column. Slot 6 gives (6 - 1) % 4 = 1, the second row on
            // the right, and with a picture 400 px high its centre lies 100 × 1.5 = 150 px below
            // the top of the picture.
            const int row = static_cast<int>(engine::records::smallInteger(number - 1) % 4);
            spot.y = heroGroup->y + height / 4 * (row + 0.5);
            spot.heroMenuSlot = createImage({.group = heroMenu, .x = spot.x, .y = spot.y, .scale = slotSide,
                                             .scaleType = "x", .file = "images/items/slots/free.png"});
            const std::string picture =
                check.open ? pictures::inFolderOrPlaceholder("HeroMenuClass:createClothesSlotsPanels", "images/items/slots/",
                                                             records::idText(records::at(slot, "image")))
                           : std::string("images/buildingMenu/lock.png");
            spot.heroMenuSlotImage = createImage({.group = heroMenu, .x = spot.x, .y = spot.y,
                                                  .scale = slotSide * (check.open ? 0.8 : 0.5), .scaleType = "x",
                                                  .file = picture});
            // The id is copied into the listener, since the loop variable is gone by the time the
            // slot is tapped.
            if (spot.heroMenuSlot)
                spot.heroMenuSlot->addTouchListener(ItemsClass::slotListener(watch(), [this, id = slotId] { openSlot(id); }));
            // The slot must be in the map before createHeroMenuClothImage() is called below,
            // because that method looks it up by id and returns if it is not found.
            slots[slotId] = spot;
            // A locked slot keeps its padlock and gets no clothes tile.
            if (!check.open) continue;
            const std::string worn = getUserClothIdBySlotId(slotId);
            // "0" stands for nothing worn in this slot.
            if (worn != "0") {
                const json& cloth = records::at(USER->fields, "clothes", worn);
                createHeroMenuClothImage({{"slotId", slotId},
                                          {"clothId", records::idText(records::at(cloth, "clothId"))},
                                          {"clothLevel", records::idText(records::at(cloth, "clothLevel"))}});
            }
        }
    });
}

void HeroMenuClass::openSlot(const std::string& slotId) {
    guard("HeroMenuClass:openSlot", [&] {
        auto found = slots.find(slotId);
        if (found == slots.end()) return;
        const json& slot = records::at(DATA, "clothesInfo", "slots", slotId);
        const json& farm = USER ? records::at(USER->fields, "farm", "buildings") : records::emptyObject();
        // The requirement is checked again on each tap, not read from the stored open flag, so the
        // answer follows the buildings USER holds now and not those at the time of drawing.
        const king::SlotCheck check = king::checkSlot(slot, farm);
        if (check.open) {
            createClothCategoryWindow(slotId, found->second.categoryId);
            return;
        }
        const std::string buildingId = records::idText(records::at(check.unmet, "buildingId"));
        const std::string name = gameName(records::at(DATA, "buildings", buildingId));
        PopupActions actions;
        // The key "1" ties this action to the button of the same key in the popup's data. The
        // action is empty because the note has nothing more to do.
        actions.buttons["1"] = [] {};
        services().port<Popups>().showPopup(
            {{"mainTitle", translate("note")},
             {"question", translate("closeSlotQuestion", {name, records::idText(records::at(check.unmet, "buildingLevel"))})},
             {"buttons", {{"1", {{"title", translate("ok")}}}}}},
            std::move(actions));
    });
}

void HeroMenuClass::createHeroMenuClothImage(const json& p) {
    guard("HeroMenuClass:createHeroMenuClothImage", [&] {
        // Answers can arrive when the menu is not on show, and they are dropped here. The method
        // also runs during build(), so interface and showFlag must be set by then or the worn
        // clothes would not appear.
        if (!interface || !showFlag) return;
        const std::string slotId = records::idText(records::at(p, "slotId"));
        auto found = slots.find(slotId);
        if (found == slots.end()) return;
        // The old tile goes first, or replacing the pointer would leave two tiles on one slot.
        // Removal makes the frame and picture visible again, so they can be hidden only after it.
        removeHeroMenuClothImage({{"slotId", slotId}});
        Slot& spot = found->second;
        for (auto* part : {&spot.heroMenuSlot, &spot.heroMenuSlotImage})
            if (auto node = part->lock()) node->isVisible = false;
        // The tile covers the slot and so carries its own listener, which opens the same slot as
        // the frame beneath it.
        auto tile = ItemsClass::create({.clothId = records::idText(records::at(p, "clothId")),
                                        .level = records::idText(records::at(p, "clothLevel")),
                                        .listnerFunction = ItemsClass::slotListener(watch(), [this, slotId] { openSlot(slotId); }),
                                        .scale = slotSide,
                                        .scaleType = "y"});
        if (!tile) return;
        tile->createCloth();
        if (auto frame = tile->backGroundImage.lock()) frame->alpha = 0.6f;
        // The slot's x and y are its centre, while the tile's group is placed by its top left
        // corner, hence the shift by half a side. In the left column this gives x = 0.
        tile->interface->group->x = spot.x - slotSide / 2;
        tile->interface->group->y = spot.y - slotSide / 2;
        heroMenu->insert(tile->interface->group);
        spot.heroMenuCloth = tile;
    });
}

void HeroMenuClass::removeHeroMenuClothImage(const json& p) {
    guard("HeroMenuClass:removeHeroMenuClothImage", [&] {
        if (!interface || !showFlag) return;
        auto found = slots.find(records::idText(records::at(p, "slotId")));
        if (found == slots.end()) return;
        Slot& spot = found->second;
        // A slot without clothes is left as it is, so a repeated removal changes nothing.
        if (!spot.heroMenuCloth) return;
        spot.heroMenuCloth->remove();
        spot.heroMenuCloth.reset();
        if (auto frame = spot.heroMenuSlot.lock()) {
            frame->isVisible = true;
            frame->alpha = 0.5f;
        }
        if (auto picture = spot.heroMenuSlotImage.lock()) picture->isVisible = true;
    });
}

void HeroMenuClass::createHeroBars() {
    guard("HeroMenuClass:createHeroBars", [&] {
        heroBars = createImage({.group = heroGroup, .x = W() / 2, .y = 0, .anchor_y = 0, .scale = pictureHeight(),
                                .scaleType = "y", .file = "images/heroes/bg/bars.png"});
        if (!heroBars) return;
        heroBars->addTouchListener([](const engine::TouchEvent&) { return true; });
        // The bars start hidden; updateHeroInfo() shows them in captivity and hides them again
        // when the king is free.
        heroBars->isVisible = false;
    });
}

engine::Handle<KitButton> HeroMenuClass::panelButton(const engine::Handle<engine::Group>& group, double x, double y,
                                                     const std::string& key, std::function<void()> act) {
    // Three buttons of this width fit side by side: centred at 0.17, 0.5 and 0.83 of the screen
    // they leave gaps of 0.03 between them.
    const double width = W() * 0.3;
    const int frame = looks::actionButton.defaultFrame;
    return createButton(looks::actionButton({.group = group, .x = x, .y = y, .scale = width, .scaleType = "x",
                                             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                             // a long label wraps inside the button
                                             .title = translate(key), .labelWidth = inPictureUnits(width * 0.85, width, frame),
                                             .fontSize = inPictureUnits(looks::popupSmallText() * 0.75, width, frame),
                                             .onEvent = bound([act = std::move(act)](const engine::TouchEvent& event) {
                                                 if (kit::tapped(event)) act();
                                             })}));
}

void HeroMenuClass::createButtons() {
    guard("HeroMenuClass:createButtons", [&] {
        const double W = client::W();
        // The previous bottom panel is removed first, as this method also runs when the king comes
        // free and a panel is already there.
        if (auto old = bottomMenu.lock()) old->removeSelf();
        bottomMenu = stage().newGroup(heroMenu.get());
        bottomMenu->y = heroGroup->y + pictureHeight();
        // The panel takes whatever height is left below the picture. On a screen 800 px high with
        // the panel starting at 620 it is 180 px, and the buttons sit 63 px down.
        const double height = H() - bottomMenu->y;
        if (auto panel = createBlueDiv({.width = W, .height = height})) bottomMenu->insert(panel);
        bottomMenuFlag = 1;
        const double y = height * 0.35;
        trophyClothesButton = panelButton(bottomMenu, W * 0.17, y, "trophyClothes", [this] { createTrophyClothesInterface(); });
        kingsPowerButton = panelButton(bottomMenu, W * 0.5, y, "kingsPower", [this] { createKingPowerWindow(); });
        royalWorkshopButton = panelButton(bottomMenu, W * 0.83, y, "royalWorkshop", [] {
            services().port<Navigation>().openMenu("buildingMenu12", workshopMenuData());
        });
    });
}

void HeroMenuClass::createKingPowerWindow() {
    guard("HeroMenuClass:createKingPowerWindow", [&] {
        kingPowerWindow = overWindow();
        if (!kingPowerWindow) return;
        const double W = client::W();
        auto scroll = createScrollView({.left = 0, .top = top(), .width = W, .height = H() - top(), .hideBackground = true});
        if (!scroll) return;
        kingPowerWindow->insert(scroll);
        auto list = stage().newGroup(nullptr);
        scroll->insert(list);
        // y is a running cursor that ends as the scroll height. The title takes it to 0.14 of the
        // width and each row adds 0.08, so ten rows give 0.94 of the width.
        double y = W * 0.04;
        createTitle({.group = list, .x = W / 2, .y = y, .anchor_y = 0, .color = Colour{0, 0, 0},
                     .txt = translate("kingsPower"), .txt_size = looks::sectionTitle(), .align = "center"});
        y += W * 0.1;
        // Without a USER the table is worked out from an empty set of clothes.
        kingPowerRows = kingPowerTable(USER ? records::at(USER->fields, "clothes") : records::emptyObject());
        for (const auto& [name, value] : kingPowerRows) {
            createTitle({.group = list, .x = W * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0, .color = Colour{0, 0, 0},
                         .txt = name, .txt_size = looks::infoLine()});
            createTitle({.group = list, .x = W * 0.95, .y = y, .anchor_x = 1, .anchor_y = 0, .color = Colour{0, 0, 0},
                         .txt = value, .txt_size = looks::infoLine()});
            y += W * 0.06;
            createRect({.group = list, .x = W / 2, .y = y, .color = Colour{0.7, 0.7, 0.7}, .width = W * 0.9, .height = 1});
            y += W * 0.02;
        }
        scroll->setScrollHeight(y);
    });
}

engine::Handle<WindowInterface> HeroMenuClass::overWindow() {
    // Its back button only removes it; its close button closes the whole menu.
    return openOver({.headerTitle = textKey("heroInfo"), .background = WindowBackground::building}, {}).frame;
}

void HeroMenuClass::createChangeKingButton() {
    guard("HeroMenuClass:createChangeKingButton", [&] {
        auto sheet = stage().newImageSheet("images/buttons/bottomMenu/bottomMenuButtonsSheet.png", 106, 119, 14);
        // The button stands just right of the first slot on the left: its centre is at 1.5 slot
        // sides and its width 0.8, so it spans 1.1 to 1.9 and leaves the slot's own area free.
        changeAvatarLoginButton = createButton(
            {.group = heroMenu, .x = slotSide * 1.5, .y = top() + headerBlockHeight() + slotSide / 2, .scale = slotSide * 0.8,
             .scaleType = "x", .sheet = sheet, .defaultFrame = 11, .overFrame = 12, .needLabel = true,
             .onEvent = bound([this](const engine::TouchEvent& event) {
                 if (!kit::tapped(event)) return;
                 KeptPopupOptions options;
                 options.mainTitle = translate("changeKing");
                 options.stencil = "hck";
                 options.data = std::make_shared<json>(json::array(
                     {{{"name", "changeLogin"}, {"title", translate("changeName")}},
                      {{"name", "changeAvatar"}, {"title", translate("changeAvatar")}}}));
                 // The action keys must match the "name" values in the data above, which is how a
                 // chosen row finds its action.
                 options.dataActions["changeLogin"] = bound([this] { createChangeLoginMenu(); });
                 options.dataActions["changeAvatar"] = bound([this] { createChangeAvatarMenu(); });
                 services().port<Popups>().openKeptPopup(std::move(options));
             })});
    });
}

void HeroMenuClass::updateHeroInfo(json& p) {
    guard("HeroMenuClass.updateHeroInfo", [&] {
        if (!interface || !showFlag) return;
        // A missing level keeps the one already shown, while exp is overwritten on every call, so
        // the caller has to supply it each time.
        const json& level = records::at(p, "heroLevel");
        if (!level.is_null()) heroLevel = records::idText(level);
        exp = records::number(records::at(p, "exp"));
        if (auto title = heroLevelTitle.lock()) title->setText(heroLevel);
        if (progress) {
            // The level is updated before this point because the bar's maximum depends on it, and
            // the maximum is set before the ratio is worked out from it.
            progress->maxValue = std::max(1.0, maxExp(heroLevel));
            progress->currentValue = exp;
            progress->setValue(exp / progress->maxValue);
        }
        // The panel is chosen from the king record and not from p, so the record must already hold
        // the new status when this is called.
        const json& king = kingRecord();
        const king::StatusLine line = king::statusLine(king);
        if (king::panelFor(king) == king::Panel::captivity) {
            // The captivity panel is built only if the free one is still up; further updates keep
            // it and just refresh its status. fillStatus() therefore comes after the possible
            // rebuild.
            if (bottomMenuFlag == 1) createCaptivityButtons();
            fillStatus();
            showExperience(line.experienceShown);
            if (auto captor = captorNameTitle.lock())
                captor->setText(translate("captorName") + ": " + records::idText(records::at(king, "captorName")));
            if (!line.experienceShown)
                if (auto captor = captorNameTitle.lock()) captor->isVisible = true;
            if (auto bars = heroBars.lock()) bars->isVisible = true;
            // When the rules no longer allow rewards, both buttons are switched off and an open
            // reward popup is closed with them.
            if (!line.rewardButtonsEnabled) {
                for (auto* button : {&setRewardButton, &rescueMarchButton})
                    if (auto node = button->lock()) node->enable(false);
                if (setRewardPopup && setRewardPopup->isOpen()) setRewardPopup->close();
            }
        } else {
            // A free king reverses the captivity state: experience back, bars hidden, popup closed
            // and countdown stopped. createButtons() sets the flag to 1, so the next update does
            // not rebuild the panel.
            showExperience(true);
            if (auto bars = heroBars.lock()) bars->isVisible = false;
            if (setRewardPopup && setRewardPopup->isOpen()) setRewardPopup->close();
            stopCountdown();
            if (bottomMenuFlag == 0) createButtons();
        }
        // An open wardrobe is closed instead of redrawn, and it comes first: the trophy list is
        // refreshed only when no wardrobe is open.
        if (clothCategoryWindow)
            closeClothCategoryWindow();
        else if (trophyClothesWindow)
            updateTrophyClothesScroll();
    });
}

void HeroMenuClass::closeClothCategoryWindow() {
    guard("HeroMenuClass:closeClothCategoryWindow", [&] {
        // The tiles are removed while their window still exists, and the bonus rows are dropped
        // because their text handles belong to it.
        for (auto& [key, tile] : cCWTiles) tile->remove();
        cCWTiles.clear();
        cCWBonusRows.clear();
        if (auto window = clothCategoryWindow.lock()) window->removeSelf();
        // The emptied handle is what tells updateHeroInfo() that no wardrobe is open. A second
        // call finds nothing to lock and empty maps, and does no harm.
        clothCategoryWindow = {};
    });
}

}  // namespace client
