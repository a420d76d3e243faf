#include "client/link/NetworkClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/link/ProcessAnswers.h"
#include "client/Services.h"
#include "client/link/LinkPlatform.h"
#include "client/link/Redaction.h"
#include "client/link/SessionAnswers.h"
#include "client/link/UpdateQueueAnswers.h"
#include "client/town/ConstructionAnswers.h"
#include "client/player/UserClass.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

namespace {
// The link whose report the guard uses: a newer link takes over, and an older one going away later
// must not uninstall it.
const NetworkClass* reportingLink = nullptr;

// A failure text without the current player's password or session token.
std::string maskedFailure(const UserClass* record, std::string_view text) {
    std::vector<std::string_view> secrets;
    if (record) {
        secrets.emplace_back(record->verifyHash);
        if (record->password) secrets.emplace_back(*record->password);
    }
    return withoutSecrets(text, secrets);
}
}  // namespace

NetworkClass::NetworkClass(engine::EventLoop& loop) : loop_(loop) {
    registerSessionAnswers(responses, *this);
    registerUpdateQueueAnswers(responses, *this);
    registerConstructionAnswers(responses, *this);
    registerProcessAnswers(responses, *this);
    setErrorReporter(
        [this](std::string_view label, std::string_view text) { send_client_error_to_server(label, text); });
    setSecretMask([this](std::string_view text) { return maskedFailure(user(), text); });
    reportingLink = this;
}

NetworkClass::~NetworkClass() {
    if (reportingLink == this) {
        setErrorReporter(nullptr);
        setSecretMask(nullptr);
        reportingLink = nullptr;
    }
    closeSocket();
}

UserClass* NetworkClass::user() const { return USER.get(); }

bool NetworkClass::hasPlayerRecord() const {
    const UserClass* record = user();
    return record && record->isPresent();
}

std::string NetworkClass::text(const std::string& key) const {
    return services().shell->translate(key);
}

void NetworkClass::log(std::string_view line) const {
    engine::Log::debug("{}", line);
}

uint64_t NetworkClass::send(nlohmann::json& envelope) {
    return guard("NetworkClass:send", [&]() -> uint64_t {
        if (!envelope.is_object()) throw std::runtime_error("a request envelope must be a record");
        auto body = envelope.find("p");
        if (body == envelope.end() || body->is_null()) throw std::runtime_error("a request without a body (p)");
        const std::string method = envelope.value("requestType", std::string("POST"));
        const std::string route = envelope.value("route", std::string());
        if (hasPlayerRecord()) {
            const UserClass& record = *user();
            (*body)["userId"] = record.userId;
            (*body)["verifyHash"] = record.verifyHash;
        }
        const std::string& ip = config_data._IP;
        const bool hasScheme = ip.find("://") != std::string::npos;
        HttpRequest request{method,
                            fmt::format("{}{}:{}/{}", hasScheme ? "" : "http://", ip, config_data._PORTLISTTEN, route),
                            body->dump(), route == "auth"};
        const uint64_t serial = nextSerial_++;
        log(fmt::format("request \"{}\" {}", route, debugDump(*body)));
        // A link that is gone by the time its answer arrives hears nothing of it.
        postRequest(request, [this, alive = life_.watch(), serial, route](const HttpEvent& event) {
            if (!alive.expired()) networkListener(serial, route, event);
        });
        return serial;
    });
}

void NetworkClass::send_client_error_to_server(std::string_view functionName, std::string_view error) {
    // A failure while reporting goes to the log only, so a broken report cannot feed itself.
    if (reporting_) {
        log(fmt::format("error report failed in {}", functionName));
        return;
    }
    reporting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reporting_};
    guard("NetworkClass:send_client_error_to_server", [&] {
        std::string failure = maskedFailure(user(), error);
        if (failure == lastClientError) return;
        log(fmt::format("error in {}: {}", functionName, failure));
        lastClientError = failure;
        nlohmann::json report = {{"error", std::move(failure)},
                                 {"functionName", std::string(functionName)},
                                 {"clientVersion", config_data._CLIENTVERSION}};
        send({{"route", "makeClientsErrorLogs"}, {"p", std::move(report)}});
    });
}

void NetworkClass::networkListener(uint64_t serial, const std::string& route, const HttpEvent& event) {
    guard("NetworkClass:networkListener", [&] {
        if (event.isError) {
            // Names the request and the failure only: bodies may hold credentials or the session token.
            const nlohmann::json report = {{"route", route}, {"error", event.errorText}};
            send_client_error_to_server("NetworkClass:networkListener.NetworkError", report.dump());
            networkErrorListener();
            return;
        }
        advanceStartScreen(event);
        if (event.response) dispatch(serial, route, *event.response);
    });
}

void NetworkClass::advanceStartScreen(const HttpEvent& event) {
    Shell& shell = *services().shell;
    const std::optional<double> bar = shell.startScreenBar();
    if (!bar) return;
    double length = 1;
    if (auto header = event.responseHeaders.find("len"); header != event.responseHeaders.end()) {
        try {
            length = std::stod(header->second);
        } catch (const std::exception&) {
            length = 1;
        }
    }
    if (!(length > 0)) length = 1;
    const double share = static_cast<double>(event.bytesTransferred) / length * 100;
    const double step = std::clamp(std::round(std::abs(share - *bar)), 0.0, 100.0);
    shell.startScreenProgress(static_cast<int>(step));
}

void NetworkClass::dispatch(uint64_t serial, const std::string& route, std::string_view body) {
    std::optional<nlohmann::json> decoded = engine::records::parseJson(body);
    if (!decoded || decoded->is_null()) return;
    nlohmann::json& answer = *decoded;
    if (answer.is_number()) {
        if (answer == 404) return;
        throw std::runtime_error("the answer is a bare number");
    }
    if (answer.is_boolean()) throw std::runtime_error("the answer is true or false");
    if (!answer.is_object()) return;
    auto payload = answer.find("p");
    if (payload == answer.end() || !(payload->is_object() || payload->is_array()) || payload->empty()) return;
    auto handler = answer.find("f");
    if (handler == answer.end() || !handler->is_string()) return;
    if (!responses.has(handler->get<std::string>())) {
        // While the screens are being built a missing handler shows in the local log, never in the
        // server's error report.
        reportMissing("answer handler \"" + handler->get<std::string>() + "\"");
        return;
    }

    const bool isLogin = route == "auth";
    auto argument = std::make_shared<nlohmann::json>(std::move(*payload));
    loop_.after(1, [this, serial, isLogin, name = handler->get<std::string>(), argument] {
        // An answer to an earlier login request would build a second session on the new record.
        if (isLogin && !(user() && user()->loginRequestSerial() == serial)) {
            log("dropped the answer to an earlier login request");
            return;
        }
        responses.call(name, *argument);
    }, life_.watch());
}

void NetworkClass::networkErrorListener() {
    guard("NetworkClass:networkErrorListener", [&] {
        if (networkErrorListenerFlag) return;
        if (!services().popups.installed()) {
            reportMissing("PopupClass");
            return;
        }
        networkErrorListenerFlag = true;
        const nlohmann::json options = {{"mainTitle", text("networkError")},
                                        {"buttons", {{"1", {{"title", text("reconnect")}}}}}};
        PopupActions actions;
        actions.buttons["1"] = guarded("NetworkClass:networkErrorListener", [this] {
            networkErrorListenerFlag = false;
            relogin();
        });
        actions.closeFunc = [this] { networkErrorListenerFlag = false; };
        services().popups->showPopup(options, std::move(actions));
    });
}

void NetworkClass::relogin(int64_t delayMs) {
    guard("NetworkClass:relogin", [&] {
        closeSocket();
        Shell& shell = *services().shell;
        shell.tearDown();
        if (USER) {
            USER->remove();
            USER.reset();
        }
        shell.removeLocalNotifications();
        USER = UserClass::create(*this, {{"performWithDelay", delayMs}});
    });
}

void NetworkClass::reloginAfterEmptyGameData() {
    const int doublings = std::min(emptyGameDataRelogins_, 6);
    const int64_t delay = std::min(kReloginDelayMs << doublings, kLongestReloginDelayMs);
    ++emptyGameDataRelogins_;
    log(fmt::format("the game data came out empty; logging in again in {} ms", delay));
    relogin(delay);
}

}  // namespace client
