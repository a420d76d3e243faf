/*
 * Draws the game menu as a column of entries and, over it, two inner windows: one with switches
 * and one with the account form. A tap goes through runEntry, which opens another menu, ends the
 * program or leads to an inner window; the account window comes only after a choice popup has
 * named its type. Each inner window keeps its widgets in a member record that is replaced when the
 * window is made anew and emptied in dropped. What is typed or switched takes effect only through
 * applySettings or sendAccount, which read those records back.
 */
#include "client/quests/SettingsMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestRules.h"
#include "client/quests/QuestScreenParts.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/loop/EventLoop.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using namespace quests;


// A missing user type counts as 1, so without a player record, for which player() gives an empty
// object, the answer is true as well.
bool guest() { return records::number(records::at(player(), "userType"), 1) == 1; }

// Each key is at once the entry's text key, part of its row's name and the word runEntry decides
// by, so a new entry needs a branch there too.
constexpr const char* entries[] = {"ratings", "account", "support", "settings", "exit"};
// These serve both as keys of CONSTANT->settings and as text keys for the labels.
constexpr const char* switchKeys[] = {"music", "effects", "notification", "saveBuyByGoldPopup"};

}  // namespace

SettingsMenuClass::SettingsMenuClass() : MenuBase({.headerTitle = textKey("menu"), .background = WindowBackground::lightBlue}) {}

void SettingsMenuClass::build(Window& window, const json&) {
    guard("SettingsMenuClass:show", [&] { createMainWindow(window); });
}

// Assigning fresh records lets go of the widget handles and discards switch changes that were not
// applied.
void SettingsMenuClass::dropped() {
    mainScroll = {};
    settingsWindow = SettingsWindow{};
    accountWindow = AccountWindow{};
}

void SettingsMenuClass::createMainWindow(Window& window) {
    guard("SettingsMenuClass:createMainWindow", [&] {
        mainScroll = createScrollView({.left = 0, .top = window.top, .width = W(), .height = std::max(1.0, H() - window.top),
                                       .hideBackground = true, .horizontalScrollDisabled = true});
        if (!mainScroll) return;
        mainScroll->name = "mainScroll";
        window.group->insert(mainScroll);
        const double height = W() * 0.15;
        double y = 0;
        for (const char* key : entries) {
            // Each row is built under a guard of its own. y moves on outside it, so the next row's
            // place does not depend on how far this one got.
            guard("SettingsMenuClass:createMainWindowOneButton", [&] {
                auto row = stage().newGroup(nullptr);
                row->name = std::string(key) + "Entry";
                row->y = y;
                mainScroll->insert(row);
                const std::string entry = key;
                auto panel = createBluePanel({.x = W() / 2, .y = height / 2, .xScale = W(), .yScale = height,
                                              .onEvent = bound([this, entry](const engine::TouchEvent& event) {
                                                  // The list gets the touch first: once it has taken a
                                                  // drag over, the entry must not run when the finger
                                                  // lifts.
                                                  if (mainScroll && mainScroll->handOverWhenDragged(event)) return;
                                                  if (!kit::tapped(event)) return;
                                                  services().port<Sound>().playSound("buttonClick");
                                                  runEntry(entry);
                                              })});
                if (panel) {
                    panel->name = "button";
                    row->insert(panel);
                }
                createTitle({.group = row, .x = W() * 0.06, .y = height / 2, .anchor_x = 0, .color = Colour{1, 1, 1},
                             .txt = translate(key), .txt_size = 34 * textScale()});
                createImage({.group = row, .x = W() * 0.93, .y = height / 2, .scale = W() * 0.05, .scaleType = "x",
                             .file = "images/buildingMenu/arrow.png"});
            });
            y += height;
        }
        // y has now passed all the rows and equals their total height: five entries of 96 give 480
        // at a width of 640.
        mainScroll->setScrollHeight(y);
    });
}

// A key that matches no branch does nothing.
void SettingsMenuClass::runEntry(const std::string& key) {
    guard("SettingsMenuClass:runEntry", [&] {
        if (key == "ratings") {
            services().port<Navigation>().openUniqueMenu("ratingsMenu", json::object());
        } else if (key == "account") {
            createAccountPopup();
        } else if (key == "support") {
            services().port<Navigation>().openUniqueMenu("mailMenu", {{"addresseeId", 1}});
        } else if (key == "settings") {
            createSettingsWindow();
        } else if (key == "exit") {
            // The application's own loop ends, on every platform, and the application with it.
            loop().quit();
        }
    });
}

// Opens a window with the menu's own title and background over this one. The frame may be empty,
// so both callers check it before adding anything.
engine::Handle<WindowInterface> SettingsMenuClass::createInnerWindow(const char* name) {
    auto frame = openOver({.headerTitle = textKey("menu"), .background = WindowBackground::lightBlue}, {}).frame;
    if (frame) frame->name = name;
    return frame;
}

// --- settings ------------------------------------------------------------------------------------------

void SettingsMenuClass::createSettingsWindow() {
    guard("SettingsMenuClass:createSettingsWindow", [&] {
        // CONSTANT is checked once here because the code below reads its settings and its button
        // sheet without asking again.
        if (!showFlag || !window.group || !CONSTANT) return;
        // Opening again replaces the window. The old frame has to be removed first, since the next
        // line drops the handle to it along with any switch changes not applied.
        if (auto old = settingsWindow.frame.lock()) old->removeSelf();
        settingsWindow = SettingsWindow{};
        SettingsWindow& settings = settingsWindow;
        int position = 0;
        // The list is filled before any checkbox is made, so nothing is added while the loop below
        // holds references into it. A setting that is missing reads as 0 and its box starts off.
        for (const char* key : switchKeys)
            settings.switches.push_back({++position, key, records::number(records::at(CONSTANT->settings, key), 0)});
        settings.frame = createInnerWindow("settingsWindow");
        if (!settings.frame) return;
        double y = headerHeight() + W() * 0.05;
        createTitle({.group = settings.frame, .x = W() / 2, .y = y, .color = Colour{0, 0, 0}, .txt = translate("settings"),
                     .txt_size = 30 * textScale()});
        y += W() * 0.07;
        const double line = W() * 0.12;
        // The panel grows with the number of switches: four lines of 0.12 plus 0.04 of padding
        // make 0.52 of the width. The 0.02 added to y afterwards is the upper half of that
        // padding.
        if (auto div = createBlueDiv({.width = W() * 0.94, .height = line * settings.switches.size() + W() * 0.04})) {
            div->x = W() * 0.03;
            div->y = y;
            settings.frame->insert(div);
        }
        y += W() * 0.02;
        for (Switch& entry : settings.switches) {
            // A long label wraps before the box rather than running under it.
            entry.label = createTitle({.group = settings.frame, .x = W() * 0.08, .y = y + line / 2, .anchor_x = 0,
                                       .color = Colour{1, 1, 1}, .txt = translate(entry.key), .txt_size = 28 * textScale(),
                                       .width = W() * 0.74});
            // The handler keeps the key rather than a reference to entry, because settingsWindow
            // is replaced when the window is made again; it searches the switches that exist at
            // the time of the touch.
            const std::string key = entry.key;
            entry.box = createCheckbox({.group = settings.frame, .x = W() * 0.88, .y = y + line / 2, .type = "1",
                                        .isOn = entry.value == 1,
                                        .onRelease = bound([this, key](const engine::TouchEvent&) {
                                            // The box's state goes into the window's record only,
                                            // as 1 or 0. CONSTANT->settings stays as it is until
                                            // applySettings.
                                            for (Switch& s : settingsWindow.switches)
                                                if (s.key == key && s.box) s.value = s.box->isOn ? 1 : 0;
                                            // This marks that a box was used, not that a value
                                            // differs: switching one off and on again still lets
                                            // applySettings write.
                                            settingsWindow.changed = true;
                                        })});
            if (entry.box) entry.box->name = key + "Checkbox";
            y += line;
        }
        y += W() * 0.12;
        settings.apply = createButton(looks::applyButton({.group = settings.frame, .x = W() / 2, .y = y, .scale = W() * 0.5,
                                                          .scaleType = "x", .sheet = CONSTANT->buttonsImageSheet1,
                                                          .title = translate("apply"), .fontSize = labelSize(26),
                                                          .onEvent = bound(kit::onTap([this] {
                                                              services().port<Sound>().playSound("buttonClick");
                                                              applySettings();
                                                          }))}));
        if (settings.apply) settings.apply->name = "applyButton";
    });
}

void SettingsMenuClass::applySettings() {
    guard("SettingsMenuClass:applySettings", [&] {
        if (!settingsWindow.changed || !CONSTANT) return;
        // A copy taken before the loop overwrites the settings. It limits the volume update to a
        // change of music itself, say from 1 to 0; changing only effects does not trigger it.
        const json musicBefore = records::at(CONSTANT->settings, "music");
        for (const Switch& entry : settingsWindow.switches)
            if (CONSTANT->settings.contains(entry.key)) CONSTANT->settings[entry.key] = entry.value;
        // Called after the loop, when every switch value the settings have a key for is in place.
        CONSTANT->setSettings();
        if (records::at(CONSTANT->settings, "music") != musicBefore) services().port<Sound>().changeBackGroundVolume();
    });
}

// --- account -------------------------------------------------------------------------------------------

void SettingsMenuClass::createAccountPopup() {
    guard("SettingsMenuClass:createAccountPopup", [&] {
        // Nothing is opened here directly: the window is made in the popup's callback, from the
        // type field of the choice.
        services().port<Popups>().openChoicePopup(translate("account"), "sap", json::object(),
                                                  bound([this](const json& choice) {
                                                      createAccountWindow(records::idText(records::at(choice, "type")));
                                                  }));
    });
}

void SettingsMenuClass::createAccountWindow(const std::string& type) {
    guard("SettingsMenuClass:createAccountWindow", [&] {
        if (!showFlag || !window.group) return;
        // Any other type, an empty one included, opens nothing. The check also protects
        // texts.at(type) below, which throws for a key it does not hold.
        if (type != "changeProfile" && type != "changeAccount" && type != "newAccount") return;
        if (auto old = accountWindow.frame.lock()) old->removeSelf();
        accountWindow = AccountWindow{};
        AccountWindow& account = accountWindow;
        account.type = type;
        account.frame = createInnerWindow("accountWindow");
        if (!account.frame) return;
        double y = headerHeight() + W() * 0.05;
        createTitle({.group = account.frame, .x = W() / 2, .y = y, .color = Colour{0, 0, 0}, .txt = translate("account"),
                     .txt_size = 30 * textScale()});
        y += W() * 0.06;
        if (auto div = createBlueDiv({.width = W() * 0.94, .height = W() * 0.5})) {
            div->x = W() * 0.03;
            div->y = y;
            account.frame->insert(div);
        }
        // The two flags are exact opposites: a registered player changing a profile or account
        // gets the stored values, while a guest or a new account gets hints in empty fields.
        const bool placeholders = guest() || type == "newAccount";
        const bool filled = !guest() && type != "newAccount";
        // Builds either field at the given height. The lambda captures by reference, which holds
        // because it is called only inside this function; the listener it installs lives longer
        // and therefore captures by value.
        auto field = [&](bool isPassword, double at) {
            InputOptions options{.group = account.frame, .x = W() / 2, .y = at, .width = W() * 0.8, .retranslator = true,
                                 .type = isPassword ? "default" : "email", .isSecure = isPassword};
            if (placeholders) options.placeholder = translate(isPassword ? "password" : "email");
            // watch() gives a token that is tested before this is used, so an event arriving after
            // the token has expired is dropped.
            options.listener = [this, isPassword, alive = watch()](const engine::TextFieldEvent& event) {
                if (!alive.expired()) fieldEdited(isPassword, event);
            };
            TextInput input = createInput(options);
            if (auto node = input.field.lock()) {
                node->name = isPassword ? "passwordField" : "emailField";
                account.frame->insert(node);
            }
            if (filled && USER) {
                std::string stored = isPassword ? USER->password.value_or("") : records::idText(records::at(player(), "email"));
                // The player record's email comes first, and USER->email fills in when the record
                // has none.
                if (!isPassword && stored.empty()) stored = USER->email.value_or("");
                if (auto text = input.textField()) text->setText(stored);
                // The mirror gets the same text and is hidden, the state fieldEdited also leaves
                // it in when editing ends.
                if (auto* mirror = input.retranslator.get()) {
                    mirror->setText(stored);
                    mirror->hide();
                }
            }
            return input;
        };
        account.email = field(false, y + W() * 0.1);
        // Made without text, because the number it shows depends on the password field, which is
        // built after it.
        account.counter = createTitle({.group = account.frame, .x = W() * 0.1, .y = y + W() * 0.24, .anchor_x = 0,
                                       .color = Colour{1, 1, 1}, .txt = "", .txt_size = 22 * textScale()});
        if (account.counter) account.counter->name = "charsLimit";
        account.password = field(true, y + W() * 0.36);
        // Read back from the field so that a stored password is counted: with 8 bytes in it, 30 -
        // 8 = 22 are left. An empty or missing field starts at the full 30.
        const std::string typed = account.password.textField() ? account.password.textField()->text() : "";
        if (account.counter)
            account.counter->setText(translate("charsLimit") + " " + std::to_string(bytesLeft(typed, passwordByteLimit)));
        // Gives each type its button label and its sentence at the bottom of the window. A type
        // added to the check at the top needs a row here as well.
        static const std::map<std::string, std::pair<const char*, const char*>> texts = {
            {"changeProfile", {"settingsChangeProfile", "settingsAccountBottomTitleChangeProfile"}},
            {"changeAccount", {"settingsChangeAccount", "settingsAccountBottomTitleChangeAccount"}},
            {"newAccount", {"settingsNewAccount", "settingsAccountBottomTitleNewAccount"}}};
        const auto& [buttonKey, bottomKey] = texts.at(type);
        // The action's text is a sentence: the button spans the panel and its label takes two lines
        // (the label's width and size are in the button picture's units, before its scale).
        account.action = createButton(looks::applyButton({.group = account.frame, .x = W() / 2, .y = y + W() * 0.62,
                                                          .scale = W() * 0.9, .scaleType = "x",
                                                          .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                          .title = translate(buttonKey),
                                                          .labelWidth = pictureShare(0.55, looks::applyButton.defaultFrame),
                                                          .fontSize = labelSize(14),
                                                          .onEvent = bound(kit::onTap([this] {
                                                              services().port<Sound>().playSound("buttonClick");
                                                              sendAccount();
                                                          }))}));
        if (account.action) account.action->name = "accountButton";
        createTitle({.group = account.frame, .x = W() / 2, .y = H() - W() * 0.15, .color = Colour{0, 0, 0},
                     .txt = translate(bottomKey), .txt_size = 22 * textScale(), .width = W() * 0.9, .align = "center"});
    });
}

// Handles the events of both fields: holds the text to its byte limit, then brings the counter and
// the mirror in line with what was kept.
void SettingsMenuClass::fieldEdited(bool isPassword, const engine::TextFieldEvent& event) {
    // The label names the field, never what it holds.
    guard(isPassword ? "SettingsMenuClass:passwordListener" : "SettingsMenuClass:emailListener", [&] {
        TextInput& input = isPassword ? accountWindow.password : accountWindow.email;
        const std::size_t limit = isPassword ? passwordByteLimit : emailByteLimit;
        // The cut is made in every phase and never splits a character: 29 one-byte letters and a
        // two-byte one make 31 bytes, so a password keeps 29 and the counter shows 1.
        const std::string kept = cutToBytes(event.text, limit);
        // The field is written only when something was cut, so ordinary typing causes no setText.
        if (kept != event.text)
            if (auto field = input.textField()) field->setText(kept);
        if (event.phase == "editing") {
            if (isPassword && accountWindow.counter)
                accountWindow.counter->setText(translate("charsLimit") + " " + std::to_string(bytesLeft(kept, limit)));
            if (auto* mirror = input.retranslator.get()) mirror->setText(kept);
        } else if (event.phase == "ended" || event.phase == "submitted") {
            // Finishing the edit, by leaving the field or submitting it, clears the keyboard focus
            // if the platform has one; the mirror then takes the final text and is hidden.
            if (platform().keyboard) platform().keyboard->clear();
            if (auto* mirror = input.retranslator.get()) {
                mirror->setText(kept);
                mirror->hide();
            }
        }
    });
}

void SettingsMenuClass::sendAccount() {
    guard("SettingsMenuClass:sendAccount", [&] {
        AccountWindow& account = accountWindow;
        if (!account.frame) return;
        // A missing text field gives an empty text, which accountFormValid rejects, so that case
        // ends in the popup and not in a request.
        const std::string email = account.email.textField() ? account.email.textField()->text() : "";
        const std::string password = account.password.textField() ? account.password.textField()->text() : "";
        // On failure nothing is sent and the window keeps its texts, so the player can correct
        // them and tap again.
        if (!accountFormValid(email, password)) {
            services().port<Popups>().showPopup(
                {{"mainTitle", translate("information")}, {"question", translate("popupChangeAccountNotSuccessfulQuestion")}}, {});
            return;
        }
        json p = {{"autoConfigData", {{"email", email}, {"password", password}}}};
        // This has to come before the send, which moves p away. For the other two types p holds
        // just the email and the password.
        if (account.type == "newAccount" && USER) USER->addRegistrationDataToArray(p);
        // The window's type is also the request's route, so the three type names accepted in
        // createAccountWindow are part of what the server receives and cannot be renamed on this
        // side alone.
        if (networkManager) networkManager->send({{"route", account.type}, {"p", std::move(p)}});
    });
}

}  // namespace client
