#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Shell.h"
#include "client/ports/Tutorial.h"
#include "engine/services/Log.h"

namespace support {

struct ShownPopup {
    nlohmann::json options;
    client::PopupActions actions;
};

class RecordingPopups final : public client::Popups {
public:
    void showPopup(const nlohmann::json& options, client::PopupActions actions) override {
        shown.push_back({options, std::move(actions)});
    }
    std::vector<ShownPopup> shown;
};

// The screen registry with one open menu and one open unique menu the test chooses.
class RecordingNavigation final : public client::Navigation {
public:
    void closeMenu() override { ++menusClosed; }
    client::ScreenClass* shownMenu() override { return openMenu; }
    client::ScreenClass* shownUniqueMenu() override { return openUniqueMenu; }
    int menusClosed = 0;
    client::ScreenClass* openMenu = nullptr;
    client::ScreenClass* openUniqueMenu = nullptr;
};

class RecordingTutorial final : public client::Tutorial {
public:
    void checkLoginUnique(nlohmann::json& p) override { checked.push_back(p); }
    std::vector<nlohmann::json> checked;
};

class RecordingProcessPanel final : public client::ProcessPanel {
public:
    void updateValues() override {
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

// `services()` for one test: recording ports for the popups, the screen registry, the tutorial and the
// process panel, and every log line from debug up. Going away it empties `services()` and forgets what
// was reported missing, so no test sees another's.
class ServicesDouble {
public:
    ServicesDouble();
    ~ServicesDouble();
    ServicesDouble(const ServicesDouble&) = delete;
    ServicesDouble& operator=(const ServicesDouble&) = delete;

    // The lines written at `level`.
    std::vector<std::string> lines(engine::Log::Level level) const;

    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<RecordingTutorial> tutorial = std::make_shared<RecordingTutorial>();
    std::shared_ptr<RecordingProcessPanel> processPanel = std::make_shared<RecordingProcessPanel>();
    std::vector<std::string> logLines;
    std::function<void(std::string_view line)> onLine;  // each line as it is written

private:
    std::vector<std::pair<engine::Log::Level, std::string>> logged_;
    engine::Log::Level levelBefore_;
};

// The shell's own port (`makeShellPort`) with the login reply's game data installed by the test, and
// neither the server's constants nor local notifications touched.
class ShellTakingGameData final : public client::Shell {
public:
    using Install = std::function<bool(nlohmann::json& reply)>;
    explicit ShellTakingGameData(Install install);

    bool getGlobalData(nlohmann::json& reply) override { return install_(reply); }
    void updateFromServer(const nlohmann::json&) override {}
    void removeLocalNotifications() override {}
    int settingsGlobalDataVersion() override { return shell_->settingsGlobalDataVersion(); }
    std::string translate(const std::string& key) override { return shell_->translate(key); }
    void tearDown() override { shell_->tearDown(); }
    std::optional<double> startScreenBar() override { return shell_->startScreenBar(); }
    void startScreenProgress(int step) override { shell_->startScreenProgress(step); }
    void removeStartScreen() override { shell_->removeStartScreen(); }
    void goToWebStore(const std::string& url) override { shell_->goToWebStore(url); }
    std::unique_ptr<client::PushConnection> makePushConnection() override { return shell_->makePushConnection(); }
    client::RegistrationInfo registration() override { return shell_->registration(); }
    std::string deviceToken() override { return shell_->deviceToken(); }

private:
    Install install_;
    std::shared_ptr<client::Shell> shell_;
};

}  // namespace support
