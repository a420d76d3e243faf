// The king's captivity panel and the windows that change his name and picture.
#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/shell/ItemPictures.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/HeroMenuParts.h"
#include "client/link/NetworkClass.h"
#include "client/link/PopupRequest.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/TextField.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace hero;

namespace {

// Shows a notice with a single "ok" button. The key "1" ties the button's description to its
// action, which is empty because there is nothing to do but acknowledge.
void notePopup(const char* title, const char* question) {
    PopupActions actions;
    actions.buttons["1"] = [] {};
    services().port<Popups>().showPopup({{"mainTitle", translate(title)},
                                  {"question", translate(question)},
                                  {"buttons", {{"1", {{"title", translate("ok")}}}}}},
                                 std::move(actions));
}

// Together with the execution process id this names the player's own row in the process panel.
// Without a loaded user it is empty.
std::string ownUserId() { return USER ? records::idText(USER->userId) : std::string(); }

}  // namespace

// --- captivity panel -------------------------------------------------------------------------------

void HeroMenuClass::createCaptivityButtons() {
    // Builds the panel with blank texts only; fillStatus writes the status, the reward and the
    // coin's final position. Calling it again replaces the old panel instead of stacking a second
    // one.
    guard("HeroMenuClass:createCaptivityButtons", [&] {
        const double W = client::W();
        if (auto old = bottomMenu.lock()) old->removeSelf();
        bottomMenu = stage().newGroup(heroMenu.get());
        bottomMenu->y = heroGroup->y + pictureHeight();
        // The panel takes all the room from the bottom of the king's picture to the bottom of the
        // screen, and the rows inside are fractions of that height.
        const double height = H() - bottomMenu->y;
        if (auto panel = createBlueDiv({.width = W, .height = height})) bottomMenu->insert(panel);
        bottomMenuFlag = 0;
        const double y = height * 0.25;
        setRewardButton = panelButton(bottomMenu, W * 0.17, y, "setReward", [this] { createSetRewardPopup(); });
        // The king's record is read when the button is pressed, not when the panel is built, so
        // the letter goes to the captor named at that time.
        toDialogButton = panelButton(bottomMenu, W * 0.5, y, "toDialog", [] {
            services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", records::at(kingRecord(), "captorId")}});
        });
        rescueMarchButton = panelButton(bottomMenu, W * 0.83, y, "rescueMarch", [] {
            // As with the letter, the captor's position is looked up on the press, so the march
            // gets the coordinates the record holds then.
            const json& king = kingRecord();
            services().port<Navigation>().openUniqueMenu("marchMenu", {{"x", records::at(king, "captorX")},
                                                                {"y", records::at(king, "captorY")},
                                                                {"commonMarchFlag", true},
                                                                {"name", records::at(king, "captorName")},
                                                                {"objectType", 1}});
        });
        const auto line = [&](double x, double lineY, double anchor) {
            return createTitle({.group = bottomMenu, .x = x, .y = lineY, .anchor_x = anchor, .color = Colour{1, 1, 1},
                                .txt = " ", .txt_size = looks::listText()});
        };
        // Title and value share the point W / 2: the title is anchored by its right edge and the
        // value by its left. They meet in the middle whatever their lengths, so a new countdown
        // text never shifts the title.
        statusTitle = line(W / 2, height * 0.55, 1);
        statusValue = line(W / 2, height * 0.55, 0);
        captiveRewardTitle = line(W / 2, height * 0.75, 1);
        captiveReward = line(W / 2, height * 0.75, 0);
        captiveRewardCoin = createImage({.group = bottomMenu, .x = W * 0.7, .y = height * 0.75, .scale = W * 0.06,
                                         .scaleType = "x", .file = "images/resources/5.png"});
    });
}

// Can be called again whenever the king's record changes: it rewrites the texts in place and
// starts or stops the countdown to fit the new state.
void HeroMenuClass::fillStatus() {
    guard("HeroMenuClass:fillStatus", [&] {
        const json& king = kingRecord();
        const king::StatusLine line = king::statusLine(king);
        // A state without a title has no status line, so the texts and the countdown are left as
        // they were.
        if (!line.titleKey) return;
        if (auto title = statusTitle.lock()) title->setText(translate(line.titleKey) + line.suffix);
        std::string value;
        // The time left comes from the process panel's row, which may be absent; the value then
        // stays empty and is drawn as a blank.
        if (line.countdown)
            if (auto row = services().port<ProcessPanel>().progressRow(ids::process::execution, ownUserId()))
                value = string::timeFormat(row->timeLeft());
        if (auto shown = statusValue.lock()) shown->setText(value.empty() ? " " : value);
        if (auto title = captiveRewardTitle.lock()) title->setText(translate("reward") + ": ");
        if (auto reward = captiveReward.lock()) {
            reward->setText(records::numberText(records::number(records::at(king, "reward"))));
            // The coin follows the end of the number. It is 0.06 W wide and placed by its centre,
            // so 0.04 W leaves a gap of 0.01 W between the two.
            if (auto coin = captiveRewardCoin.lock()) coin->x = reward->x + reward->width() + W() * 0.04;
        }
        // The listener is registered only if none is running; a second one would overwrite the id
        // of the first, which could then no longer be removed.
        if (line.countdown && !countdown) countdown = everyFrame([this](int64_t) { enterFrameListener(); });
        if (!line.countdown) stopCountdown();
    });
}

// Runs each frame while the countdown is on and only refreshes the time; it ends itself as soon as
// its reason is gone.
void HeroMenuClass::enterFrameListener() {
    guard("HeroMenuClass.enterFrameListener", [&] {
        const auto row = services().port<ProcessPanel>().progressRow(ids::process::execution, ownUserId());
        // The menu may have been closed, the king's state may have changed or the row may have
        // vanished since the last frame. In each case the listener removes itself, and a later
        // fillStatus can start it again.
        if (!interface || !showFlag || !king::statusLine(kingRecord()).countdown || !row) {
            stopCountdown();
            return;
        }
        if (auto shown = statusValue.lock()) shown->setText(string::timeFormat(row->timeLeft()));
        // The text is written before this check, so the last value of a finished process is still
        // shown.
        if (row->currentValue >= row->maxValue) stopCountdown();
    });
}

// Harmless when nothing is running: an id of 0 means no listener. It must be reset to 0, since
// fillStatus starts a new countdown only then.
void HeroMenuClass::stopCountdown() {
    if (countdown) loop().removeFrameListener(countdown);
    countdown = 0;
}

void HeroMenuClass::createSetRewardPopup() {
    guard("HeroMenuClass:createSetRewardPopup", [&] {
        KeptPopupOptions options;
        options.mainTitle = translate("setReward");
        options.stencil = "sr";
        // The popup gets its own copy of the king's record, so the reward it starts from stays
        // fixed while it is open, even if the record changes.
        options.data = std::make_shared<json>(kingRecord());
        setRewardPopup = services().port<Popups>().openKeptPopup(std::move(options));
    });
}

// --- the change windows ----------------------------------------------------------------------------

void HeroMenuClass::createChangeLoginAvatarMenu(const std::string& hintTitle, const std::string& itemType) {
    // Builds the part that the name and picture windows share: the hint and the button that uses
    // or buys the change item. The caller then adds its own controls below contentHeight and sets
    // changeListener, which does the actual change.
    guard("HeroMenuClass:createChangeLoginAvatarMenu", [&] {
        if (auto old = changeLoginAvatarMenu.lock()) old->removeSelf();
        // The cells belong to the window just removed, so they go with it.
        avatarCells.clear();
        const double W = client::W();
        changeLoginAvatarMenu = overWindow();
        if (!changeLoginAvatarMenu) return;
        loginUniqueFlag = true;
        // Clears the action of the previous window. Until the caller sets a new one, pressing the
        // button can't run the old change.
        changeListener = {};
        // contentHeight is the running lower edge of the window. The hint adds 0.22 W + 0.03 W,
        // the button's centre lies 0.06 W further down and 0.08 W follow it, so the caller starts
        // at top() + 0.39 W.
        contentHeight = top();
        const double hintHeight = W * 0.22;
        auto hint = stage().newGroup(changeLoginAvatarMenu.get());
        hint->y = contentHeight;
        if (auto div = createBlueDiv({.width = W, .height = hintHeight})) hint->insert(div);
        createTitle({.group = hint, .x = W / 2, .y = hintHeight / 2, .color = Colour{1, 1, 1}, .txt = translate(hintTitle),
                     .txt_size = looks::popupSmallText(), .width = W * 0.9, .align = "center"});
        contentHeight += hintHeight + W * 0.03;

        itemId = changeItemId(records::at(DATA, "bonusesItems"), itemType);
        const json& item = records::at(DATA, "bonusesItems", itemId);
        const double held = USER ? records::number(records::at(USER->fields, "bonusesItems", itemId, "count")) : 0;
        const double price = records::number(records::at(item, "goldPrice"));
        const double buttonY = contentHeight + W * 0.06;
        // held and price are copied when the window is built and match the button's label, while
        // the gold is read on the press. changeListener is also looked up only then, which is why
        // the caller may set it after this method returns.
        auto act = [this, held, price] {
            if (held > 0) {
                if (changeListener) changeListener();
                return;
            }
            const double gold = USER ? records::number(records::at(USER->fields, "resources", ids::resource::gold, "value")) : 0;
            if (gold < price) {
                services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, {});
                return;
            }
            // With enough gold the player is asked first, and the change runs only from the
            // callback. It is the same listener as for an owned item, so the checks on the name or
            // picture come after the confirmation.
            createAskBuyByGoldPopup({.goldPrice = price, .func = [this] {
                                         if (changeListener) changeListener();
                                     }});
        };
        const std::string title = held > 0 ? translate("apply") + "\n" + translate("my") + records::numberText(held)
                                           : translate("buyAndApply") + " " + records::numberText(price);
        changeButton = createButton((held > 0 ? looks::applyButton : looks::buyButton)(
            {.group = changeLoginAvatarMenu, .x = W / 2, .y = buttonY, .scale = W * 0.5, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = title,
             .fontSize = labelSize(looks::popupSmallText), .onEvent = bound([act](const engine::TouchEvent& event) {
                 if (kit::tapped(event)) act();
             })}));
        // Without a change item in the game data there is nothing to use or buy.
        if (auto button = changeButton.lock(); button && itemId.empty()) button->enable(false);
        contentHeight = buttonY + W * 0.08;
    });
}

void HeroMenuClass::createChangeLoginMenu() {
    guard("HeroMenuClass:createChangeLoginMenu", [&] {
        createChangeLoginAvatarMenu("changeLoginMenuHint", "login");
        // The shared part returns early when no window could be opened; nothing below may run
        // then.
        if (!changeLoginAvatarMenu) return;
        const double W = client::W();
        // Starts from a fresh check, so neither a text nor a verdict from an earlier window
        // carries over.
        loginCheck = king::LoginCheck{};
        auto lower = stage().newGroup(changeLoginAvatarMenu.get());
        lower->y = contentHeight;
        if (auto div = createBlueDiv({.width = W, .height = H() - contentHeight})) lower->insert(div);
        double y = W * 0.06;
        createTitle({.group = lower, .x = W * 0.05, .y = y, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = translate("currentLoginTitle") + ": ", .txt_size = looks::listText()});
        // The player's own text: plain text, never markup.
        currentLogin = createTitle({.group = lower, .x = W * 0.55, .y = y, .anchor_x = 0, .color = Colour{1, 1, 0.6},
                                    .txt = USER ? records::idText(records::at(USER->fields, "login")) : std::string(),
                                    .txt_size = looks::listText()});
        y += W * 0.08;
        nameLimit = createTitle({.group = lower, .x = W * 0.05, .y = y, .anchor_x = 0, .color = Colour{1, 1, 1},
                                 .txt = translate("charsLimit") + " " + std::to_string(king::maxLoginChars),
                                 .txt_size = looks::listText()});
        y += W * 0.1;
        InputOptions options{.group = lower, .x = W * 0.45, .y = y, .width = W * 0.7, .retranslator = true,
                             .placeholder = translate("loginPlaceHolder")};
        options.listener = [this, alive = watch()](const engine::TextFieldEvent& event) {
            // A text field event can arrive after the menu has been destroyed. The watch is tested
            // before anything touches this.
            if (alive.expired()) return;
            guard("HeroMenuClass:inputListener", [&] {
                if (event.phase == "editing") loginEdited(event.text);
                if (event.phase == "ended" || event.phase == "submitted") {
                    // Leaving the field or submitting only puts away the keyboard and the mirror
                    // of the text; the name is sent from the change button alone.
                    if (platform().keyboard) platform().keyboard->clear();
                    if (auto* mirror = loginInput.retranslator.get()) mirror->hide();
                }
            });
        };
        loginInput = createInput(options);
        if (auto field = loginInput.field.lock()) {
            field->name = "name";
            changeLoginAvatarMenu->insert(field);
        }
        createImage({.group = lower, .x = W * 0.88, .y = y, .scale = W * 0.1, .scaleType = "x",
                     .file = "images/alliance/interface/bg.png"});
        // Both marks lie on the same spot, and showLoginMarks shows one of them at a time. The
        // cross comes first, because an empty field holds no name that could be used.
        loginUniqueYes = createImage({.group = lower, .x = W * 0.88, .y = y, .scale = W * 0.07, .scaleType = "x",
                                      .file = "images/buildingMenu/infoLineImages/true.png"});
        loginUniqueNo = createImage({.group = lower, .x = W * 0.88, .y = y, .scale = W * 0.07, .scaleType = "x",
                                     .file = "images/buildingMenu/infoLineImages/false.png"});
        if (loginUniqueYes) loginUniqueYes->isVisible = false;
        changeListener = [this] { applyLogin(); };
    });
}

// Runs on each edit: loginCheck takes the typed text, and the field, the mirror, the counter and
// the marks are then brought in line with it.
void HeroMenuClass::loginEdited(const std::string& typed) {
    const auto check = loginCheck.edited(typed);
    const std::string& kept = loginCheck.text();
    // A text cut to the limit goes back into the field; blanks at the ends of a shorter one stay
    // there while the player types, but are never kept, checked or sent.
    if (king::utf8Length(typed) > king::maxLoginChars)
        if (auto field = loginInput.textField()) field->setText(kept);
    // The mirror copies the field after a possible cut, so it shows what the field really holds,
    // blanks at the ends included.
    if (auto* mirror = loginInput.retranslator.get()) mirror->setText(loginInput.textField() ? loginInput.textField()->text() : kept);
    if (auto limit = nameLimit.lock()) limit->setText(translate("charsLimit") + " " + std::to_string(loginCheck.charsLeft()));
    // There is a value here only when the edit calls for a question to the server;
    // checkLoginUniqueResponse takes the answer.
    if (check)
        sendToServer("checkLoginUnique", {{"login", *check}});
    showLoginMarks();
}

// The tick needs all three: a name reported as unique, no question still open and a text that
// isn't empty. While an answer is awaited the cross is shown, so a verdict on an earlier text
// can't pass for the new one.
void HeroMenuClass::showLoginMarks() {
    loginUniqueFlag = loginCheck.unique();
    const bool free = loginUniqueFlag && loginCheck.pending() == 0 && !loginCheck.text().empty();
    if (auto yes = loginUniqueYes.lock()) yes->isVisible = free;
    if (auto no = loginUniqueNo.lock()) no->isVisible = !free;
}

void HeroMenuClass::checkLoginUniqueResponse(const json& p) {
    guard("HeroMenuClass:checkLoginUniqueResponse", [&] {
        if (!changeLoginAvatarMenu || !interface || !showFlag) return;
        // A missing result or one that isn't a boolean counts as not unique. The type test must
        // come first, since reading an absent key from a const json object is undefined.
        loginCheck.answered(records::at(p, "result").is_boolean() && p["result"].get<bool>());
        showLoginMarks();
    });
}

void HeroMenuClass::applyLogin() {
    guard("HeroMenuClass:applyLogin", [&] {
        // loginCheck decides whether there is a name that may be sent; without one the player gets
        // a notice and no item is used.
        const auto login = loginCheck.applicable();
        if (!login) {
            notePopup("information", "popupChangeAccountNotSuccessfulQuestion");
            return;
        }
        // The window stays open after sending. It is closed by updateHeroLoginAvatar once an
        // update containing the login arrives.
        sendToServer("useItem", {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"additionalData", {{"login", *login}}}});
    });
}

void HeroMenuClass::createChangeAvatarMenu() {
    guard("HeroMenuClass:createChangeAvatarMenu", [&] {
        // "0" stands for no choice. It is set before the window is built, so applyAvatar refuses
        // to send anything if the list turns out empty.
        cLMCheckedHero = "0";
        createChangeLoginAvatarMenu("changeLoginMenuHint", "avatar");
        if (!changeLoginAvatarMenu) return;
        const double W = client::W();
        auto scroll = createScrollView({.left = 0, .top = contentHeight, .width = W, .height = H() - contentHeight,
                                        .hideBackground = true});
        if (!scroll) return;
        changeLoginAvatarMenu->insert(scroll);
        auto list = stage().newGroup(nullptr);
        scroll->insert(list);
        // Four cells and five gaps fill a row: 4 * 0.215 + 5 * 0.0275 = 0.9975 of the width. A
        // change to one of the numbers needs a matching change to the other or to the 4 below.
        const double cell = W * 0.215, gap = W * 0.0275;
        const json& heroes = records::at(DATA, "heroesInfo", "heroes");
        const double present = records::number(records::at(kingRecord(), "heroId"));
        int n = 0;
        // Heroes are gathered by their own id, or by their key when they have none, because
        // avatarOrder gives only ids. It also sets the order of the cells; this map is just for
        // lookup.
        std::map<std::string, json> byId;
        for (const auto& [key, hero] : records::asMap(heroes).items()) {
            const std::string id = records::idText(records::at(hero, "id"));
            byId[id.empty() ? key : id] = hero;
        }
        for (const auto& id : avatarOrder(heroes)) {
            // Cells fill row by row. The sixth one, n = 5, gets column 1 and row 1, so both its
            // coordinates are 0.215 W + 2 * 0.0275 W = 0.27 W.
            const int c = n % 4, r = n / 4;
            AvatarCell spot;
            spot.group = stage().newGroup(list.get());
            spot.group->x = c * cell + (c + 1) * gap;
            spot.group->y = r * cell + (r + 1) * gap;
            createImage({.group = spot.group, .x = cell / 2, .y = cell / 2, .scale = cell, .scaleType = "x",
                         .file = "images/popup/avatars/avatarBg.png"});
            createImage({.group = spot.group, .x = cell / 2, .y = cell / 2, .scale = cell * 0.9, .scaleType = "x",
                         .file = pictures::inFolderOrPlaceholder("HeroMenuClass:createChangeAvatarMenu", "images/popup/avatars/",
                                                                 records::idText(records::at(byId[id], "imageId")))});
            // The id is text and the king's heroId is read as a number, so they are compared as
            // numbers. The tick marks the present picture and is independent of the halo, which
            // marks the choice.
            if (records::number(json(id)) == present)
                spot.tick = createImage({.group = spot.group, .x = cell * 0.85, .y = cell * 0.85, .scale = cell * 0.25,
                                         .scaleType = "x", .file = "images/buildingMenu/infoLineImages/true.png"});
            spot.oreolImage = createImage({.group = spot.group, .x = cell / 2, .y = cell / 2, .alpha = 0, .scale = cell,
                                           .scaleType = "x", .file = "images/items/levels/oreol.png"});
            spot.group->addTouchListener(ItemsClass::listListener(watch(), scroll, [this, id] {
                // The halo of the previous choice is put out before the new one is lit, so one
                // cell at most is highlighted. find is used because operator[] would add an empty
                // cell for an id that has none.
                if (auto old = avatarCells.find(cLMCheckedHero); old != avatarCells.end())
                    if (auto halo = old->second.oreolImage.lock()) halo->alpha = 0;
                cLMCheckedHero = id;
                if (auto halo = avatarCells[id].oreolImage.lock()) halo->alpha = 1;
            }));
            avatarCells[id] = spot;
            // The first cell is chosen from the start, so the change button has a choice to act on
            // without a tap.
            if (n == 0) {
                cLMCheckedHero = id;
                if (auto halo = spot.oreolImage.lock()) halo->alpha = 1;
            }
            ++n;
        }
        const double border = CONSTANT ? CONSTANT->shopBackgroundBorderHeightAndWidth : 0;
        // (n + 3) / 4 rounds the number of rows up: 9 heroes give 12 / 4 = 3 rows, hence 3 *
        // 0.2425 W + 0.0275 W = 0.755 W, plus five borders of room at the end.
        scroll->setScrollHeight(((n + 3) / 4) * (cell + gap) + gap + 5 * border);
        changeListener = [this] { applyAvatar(); };
    });
}

void HeroMenuClass::applyAvatar() {
    guard("HeroMenuClass:applyAvatar", [&] {
        // Choosing the present picture would use up an item and change nothing, so it gets a
        // notice instead. This also happens when the preselected first cell is the present one and
        // the player applies at once.
        if (cLMCheckedHero == "0" ||
            records::number(json(cLMCheckedHero)) == records::number(records::at(kingRecord(), "heroId"))) {
            notePopup("note", "changeAvatarMenuSameKing");
            return;
        }
        sendToServer("useItem", {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"additionalData", {{"heroId", cLMCheckedHero}}}});
    });
}

void HeroMenuClass::showHeroPicture(const std::string& id) {
    guard("HeroMenuClass:showHeroPicture", [&] {
        if (!interface || !showFlag) return;
        heroId = id;
        if (auto old = heroImage.lock()) {
            // The new picture is made before the old one is removed, because it takes over that
            // one's position.
            heroImage = createImage({.group = heroGroup, .x = old->x, .y = old->y, .anchor_x = 0, .anchor_y = 0,
                                     .scale = pictureHeight(), .scaleType = "y",
                                     .file = heroPicture("HeroMenuClass:showHeroPicture", heroId)});
            // Moving the picture to position 1 puts it low in the group's drawing order, so that
            // what comes after it in the group is drawn over it.
            if (heroImage && heroGroup) heroGroup->insertAt(1, heroImage);
            old->removeSelf();
        }
    });
}

// Takes the update that follows a successful change. The picture or the name is redrawn for the
// key that is present, and other updates leave the menu as it is.
void HeroMenuClass::updateHeroLoginAvatar(json& p) {
    guard("HeroMenuClass.updateHeroLoginAvatar", [&] {
        if (!interface || !showFlag || !p.is_object()) return;
        if (p.contains("heroId")) showHeroPicture(records::idText(p["heroId"]));
        if (p.contains("login")) setKingName();
        // Either key means the change has gone through, so the window has done its job. The cells
        // are dropped along with it, and the handle is emptied so that a late uniqueness answer is
        // ignored.
        if (p.contains("heroId") || p.contains("login")) {
            avatarCells.clear();
            if (auto window = changeLoginAvatarMenu.lock()) window->removeSelf();
            changeLoginAvatarMenu = {};
        }
    });
}

}  // namespace client
