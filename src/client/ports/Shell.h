#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/link/LinkConfig.h"
#include "client/link/PushConnection.h"

namespace client {

// The shell as the server link and the player record use it: the settings, the texts, the start
// screen, the tear-down, the game data's version rule and the device facts. The shell installs its
// object at start-up; the defaults report themselves missing and do nothing.
class Shell {
public:
    virtual ~Shell() = default;

    // `CONSTANT.settings.globalDataVersion`: the game data version the device holds (0: none).
    virtual int settingsGlobalDataVersion();
    // The text of `key` in the player's language, the key itself when there is none.
    virtual std::string translate(const std::string& key);
    // The suspend's tear-down; removes USER as well.
    virtual void tearDown();
    virtual void removeLocalNotifications();
    // The start screen's bar (0 to 100), nothing while there is no start screen.
    virtual std::optional<double> startScreenBar();
    virtual void startScreenProgress(int step);
    virtual void removeStartScreen();
    // Installs DATA from the login reply by the version rule; false when it came out absent or empty.
    virtual bool getGlobalData(nlohmann::json& reply);
    // The same with the login answer's text (when there is one), from which a new game data cache is
    // written without copying DATA. By default the text is not used.
    virtual bool getGlobalDataFromAnswer(nlohmann::json& reply, const std::shared_ptr<const std::string>& answerText);
    virtual void updateFromServer(const nlohmann::json& reply);
    virtual void goToWebStore(const std::string& url);
    // A fresh push connection for one login (nullptr when the platform has no sockets).
    virtual std::unique_ptr<PushConnection> makePushConnection();
    virtual RegistrationInfo registration();
    // The push registration's token, empty until the platform gave one.
    virtual std::string deviceToken();
};

}  // namespace client
