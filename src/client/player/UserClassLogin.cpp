/*
 * Logs the user in with stored credentials. create makes the object and construct starts the read;
 * getAutoConfig sorts the outcome into decoded, missing, undecodable or failed, and calls back
 * with a JSON object or with nothing. Given an object, construct adds the data version and device
 * fields and sends the body on the "auth" route, at once or after a delay; given nothing, it tells
 * the network's error listener and sends no login. setAutoConfig goes the other way, writing
 * credentials as text under the name that getAutoConfig reads.
 */
#include <algorithm>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/LinkPlatform.h"
#include "client/link/NetworkClass.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "client/shell/Guard.h"

namespace client {

namespace {
const std::string kCredentialsName = "auto_config";
// Where stored credentials that no longer decode are kept, so the account can still be recovered.
const std::string kUnreadableCredentialsName = "auto_config.unreadable";
}  // namespace

// Returns nullptr when construct itself fails. A failure inside the credential callback is caught
// by that callback's own guard, so a non-null user is no sign that a login was sent.
std::unique_ptr<UserClass> UserClass::create(NetworkClass& link, const nlohmann::json& options) {
    auto user = std::make_unique<UserClass>(link);
    const bool made = guard("UserClass:__construct", [&] {
        user->construct(options);
        return true;
    });
    if (!made) return nullptr;
    return user;
}

void UserClass::construct(const nlohmann::json& options) {
    // The read may finish after the user is gone, so the callback holds this watch and checks it
    // before touching a member.
    const engine::LifeToken::Watch alive = life_.watch();
    getAutoConfig([this, alive, options](std::optional<nlohmann::json> stored) {
        guard("UserClass:__construct", [&] {
            if (alive.expired()) return;
            // Logging in as a new guest here would replace the account the store could not read.
            if (!stored) {
                link_.networkErrorListener();
                return;
            }
            nlohmann::json credentials = std::move(*stored);
            // A missing or non-string entry leaves the member as it was. Both entries must be read
            // before credentials is moved into the body below.
            if (auto stored = credentials.find("email"); stored != credentials.end() && stored->is_string())
                email = stored->get<std::string>();
            if (auto stored = credentials.find("password"); stored != credentials.end() && stored->is_string())
                password = stored->get<std::string>();

            const int settingsVersion = services().port<Shell>().settingsGlobalDataVersion();
            // The higher of the two versions is sent: settings 12 and config 15 give 15.
            nlohmann::json body = {{"autoConfigData", std::move(credentials)},
                                   {"globalDataVersion", std::max(settingsVersion, config_data._GLOBAL_DATA_VERSION)}};
            addRegistrationDataToArray(body);

            auto delay = options.find("performWithDelay");
            if (delay != options.end() && delay->is_number()) {
                // Made before the request leaves: the delayed request carries userId 0 and verifyHash "".
                made_ = true;
                link_.loop().after(
                    delay->get<int64_t>(),
                    guarded("UserClass:__construct", [this, body]() mutable { sendLogin(std::move(body)); }), alive);
            } else {
                sendLogin(std::move(body));
                made_ = true;
            }
        });
    });
}

void UserClass::sendLogin(nlohmann::json body) {
    nlohmann::json envelope = {{"route", "auth"}, {"p", std::move(body)}};
    loginRequestSerial_ = link_.send(envelope);
}

void UserClass::getAutoConfig(std::function<void(std::optional<nlohmann::json> credentials)> done) {
    // The callback takes the link, not this, so it touches no member of a user that may be gone;
    // checking that is left to done.
    NetworkClass& link = link_;
    readCredentials(kCredentialsName, [&link, done = std::move(done)](const engine::Credentials::Result& stored) {
        using Status = engine::Credentials::Status;
        nlohmann::json credentials = nlohmann::json::object();
        if (stored.status == Status::failed) {
            reportError("UserClass:getAutoConfig", "the credential service could not read the stored credentials");
            done(std::nullopt);
            return;
        }
        // A missing entry is created with empty text, and the login goes on with an empty object,
        // as it does for an entry that is already empty.
        if (stored.status == Status::missing) {
            storeTextOnly(link, "");
        } else if (!stored.value.empty()) {
            auto decoded = engine::records::parseJson(stored.value);
            if (decoded && decoded->is_object()) {
                credentials = std::move(*decoded);
            } else {
                // The new guest's credentials would overwrite them: they are kept aside first, and the
                // report names where, never what. Should that fail, no guest login goes out.
                reportError("UserClass:getAutoConfig", "the stored credentials could not be decoded; they are kept as \"" +
                                                           kUnreadableCredentialsName + "\"");
                guard("UserClass:getAutoConfig", [&] {
                    writeCredentials(kUnreadableCredentialsName, stored.value, [done](bool kept) {
                        if (!kept) reportError("UserClass:getAutoConfig", "the unreadable credentials could not be kept");
                        done(kept ? std::optional<nlohmann::json>(nlohmann::json::object()) : std::nullopt);
                    });
                });
                return;
            }
        }
        done(std::move(credentials));
    });
}

void UserClass::setAutoConfig(const nlohmann::json& credentials) { storeAutoConfig(link_, credentials); }

void UserClass::storeAutoConfig(NetworkClass& link, const nlohmann::json& credentials) {
    std::string text;
    // When encoding fails nothing is written, and the stored entry stays as it was.
    const bool encoded = guard("UserClass:setAutoConfig", [&] {
        try {
            text = credentials.dump();
        } catch (const std::exception&) {
            // dump throws on text that is not valid UTF-8 and quotes the byte in its message. This
            // exception carries a fixed text instead, so no part of the credentials goes along.
            throw std::runtime_error("the credentials could not be encoded");
        }
        return true;
    });
    if (encoded) storeTextOnly(link, text);
}

void UserClass::storeTextOnly(NetworkClass& link, const std::string& text) {
    guard("UserClass:setAutoConfig", [&] {
        writeCredentials(kCredentialsName, text);
    });
}

// Fills the body in place and returns the same object. If the shell fails midway, the body keeps
// the fields set so far, and construct sends it all the same.
nlohmann::json& UserClass::addRegistrationDataToArray(nlohmann::json& body) {
    guard("UserClass:data", [&] {
        Shell& shell = services().port<Shell>();
        const RegistrationInfo device = shell.registration();
        body["uid"] = device.uid;
        body["langLocale"] = device.langLocale;
        body["device"] = device.device;
        body["deviceSystemVersion"] = device.deviceSystemVersion;
        body["deviceToken"] = shell.deviceToken();
        body["resolution"] = fmt::format("{}x{}", device.width, device.height);
        body["clientVersion"] = config_data._CLIENTVERSION;
        body["deviceModel"] = device.device == "android" ? device.deviceModel : device.processorInfo;
    });
    return body;
}

}  // namespace client
