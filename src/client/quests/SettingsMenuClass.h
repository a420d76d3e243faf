#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/Checkbox.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "client/uikit/Retranslator.h"
#include "client/uikit/ScrollView.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/TextField.h"

namespace client {

// The game menu ("settingsMenu"): the ratings, the account, support, the settings and exit. The
// settings window writes its four switches to the settings file; the account window sends the
// account's e-mail and password for one of the three account routes. The password lives in the
// form's field and the request only: it is never written to a text, a log or a file here.
class SettingsMenuClass : public MenuBase {
public:
    SettingsMenuClass();

    engine::Handle<ScrollView> mainScroll;

    struct Switch {
        int position = 0;
        std::string key;
        double value = 0;
        engine::Handle<Checkbox> box;
        engine::Handle<engine::Text> label;
    };
    struct SettingsWindow {
        engine::Handle<WindowInterface> frame;  // "settingsWindow"
        std::vector<Switch> switches;
        bool changed = false;
        engine::Handle<KitButton> apply;
    } settingsWindow;

    struct AccountWindow {
        engine::Handle<WindowInterface> frame;  // "accountWindow"
        std::string type;
        TextInput email, password;
        engine::Handle<engine::Text> counter;
        engine::Handle<KitButton> action;
    } accountWindow;

    void createSettingsWindow();
    void applySettings();
    void createAccountPopup();
    void createAccountWindow(const std::string& type);
    void sendAccount();
    // The entry's action, as a release on its row runs it.
    void runEntry(const std::string& key);

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void createMainWindow(Window& window);
    void fieldEdited(bool isPassword, const engine::TextFieldEvent& event);
    engine::Handle<WindowInterface> createInnerWindow(const char* name);
};

}  // namespace client
