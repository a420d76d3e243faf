#include "client/link/NetworkClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "client/Globals.h"
#include "client/link/ProcessAnswers.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/link/LinkPlatform.h"
#include "client/link/Redaction.h"
#include "client/link/SessionAnswers.h"
#include "client/link/UpdateQueueAnswers.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/Shell.h"
#include "client/shell/Guard.h"
#include "engine/records/Bounded.h"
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
    // The link's own families, then those the subsystems' installs added.
    const AnswerContext answers(responses, *this);
    registerSessionAnswers(answers);
    registerUpdateQueueAnswers(answers);
    registerProcessAnswers(answers);
    services().answers.fill(answers);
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
    return services().port<Shell>().translate(key);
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
    // A failure while reporting (the report's own request could not be sent) is kept and reported
    // once more after this report; should that fail the same way, the repeat rule ends the chain.
    if (reporting_) {
        if (!failedReport_) failedReport_.emplace(std::string(functionName), maskedFailure(user(), error));
        return;
    }
    reportOnce(functionName, error);
    for (int again = 0; failedReport_ && again < 2; ++again) {
        auto [label, text] = std::move(*failedReport_);
        failedReport_.reset();
        reportOnce(label, text);
    }
    failedReport_.reset();
}

void NetworkClass::reportOnce(std::string_view functionName, std::string_view error) {
    reporting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reporting_};
    guard("NetworkClass:send_client_error_to_server", [&] {
        // Guarded failures come cut already; a caller's own text is bounded here (with room for the
        // length the cut adds).
        std::string failure =
            engine::records::quoted(maskedFailure(user(), error), 2 * engine::records::kFailureTextBytes);
        // Each distinct text once: a failure that recurs every tick, or several that take turns, must
        // not flood the server. An empty text counts as sent from the start.
        if (failure.empty() || reportedTexts_.count(failure)) return;
        log(fmt::format("error report from {}: {}", functionName, failure));
        if (reportedTexts_.size() >= kReportedTextsKept) {
            reportedTexts_.erase(reportedOrder_.front());
            reportedOrder_.pop_front();
        }
        reportedTexts_.insert(failure);
        reportedOrder_.push_back(failure);
        lastClientError = failure;
        nlohmann::json report = {{"error", std::move(failure)},
                                 {"functionName", std::string(functionName)},
                                 {"clientVersion", config_data._CLIENTVERSION}};
        send({{"route", "makeClientsErrorLogs"}, {"p", std::move(report)}});
    });
}

void NetworkClass::watchAnswer(uint64_t serial) {
    if (serial == 0) return;
    watched_[serial];
    while (watched_.size() > kWatchedAnswers) watched_.erase(watched_.begin());
}

std::optional<int64_t> NetworkClass::answeredAt(uint64_t serial) const {
    auto found = watched_.find(serial);
    return found == watched_.end() ? std::nullopt : found->second;
}

void NetworkClass::networkListener(uint64_t serial, const std::string& route, const HttpEvent& event) {
    const bool final = event.isError || event.response.has_value();
    if (final && serial == queueFetchSerial_) queueFetchEnded();
    if (final)
        if (auto watched = watched_.find(serial); watched != watched_.end() && !watched->second)
            watched->second = loop_.now();
    guard("NetworkClass:networkListener", [&] {
        if (event.isError) {
            engine::Log::warning("transport error on \"{}\": {}", route, event.errorText);
            // A failed report is reported once more; reports of that one failing too would chain for as
            // long as libcurl's texts differ ("after 5 ms", "after 7 ms"), so they wait for a report to
            // get through.
            const bool failedReport = route == "makeClientsErrorLogs";
            if (!(failedReport && reportTransportFailing_)) {
                reportTransportFailing_ = failedReport;
                // Names the request and the failure only: bodies may hold credentials or the session token.
                const nlohmann::json report = {{"route", route}, {"error", event.errorText}};
                send_client_error_to_server("NetworkClass:networkListener.NetworkError", report.dump());
            }
            networkErrorListener();
            return;
        }
        advanceStartScreen(event);
        if (!event.response) return;
        if (route == "makeClientsErrorLogs") reportTransportFailing_ = false;
        // A login that ends without an answer it can use would leave the start screen waiting for ever.
        std::optional<nlohmann::json> decoded;
        if (answersCurrentLogin(serial, route)) {
            if (const std::string why = unusableLoginAnswer(event, decoded); !why.empty()) {
                engine::Log::warning("the login answer cannot be used: {}", why);
                const nlohmann::json report = {{"route", route}, {"error", why}};
                send_client_error_to_server("NetworkClass:networkListener.NetworkError", report.dump());
                networkErrorListener();
                return;
            }
        }
        dispatch(serial, route, *event.response, std::move(decoded));
    });
}

bool NetworkClass::answersCurrentLogin(uint64_t serial, const std::string& route) const {
    return route == "auth" && serial != answeredLoginSerial_ && user() && user()->loginRequestSerial() == serial;
}

std::string NetworkClass::unusableLoginAnswer(const HttpEvent& event, std::optional<nlohmann::json>& decoded) const {
    if (event.status != 0 && (event.status < 200 || event.status > 299))
        return fmt::format("the HTTP status is {}", event.status);
    decoded = engine::records::parseJson(*event.response);
    if (!decoded) return event.response->empty() ? "the body is empty" : "the body is not JSON";
    if (!decoded->is_object() || engine::records::at(*decoded, "f") != "authorization")
        return "the body is not a login answer";
    const nlohmann::json& payload = engine::records::at(*decoded, "p");
    if (!payload.is_object() || payload.empty()) return "the login answer has no record";
    return {};
}

void NetworkClass::advanceStartScreen(const HttpEvent& event) {
    Shell& shell = services().port<Shell>();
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

void NetworkClass::dispatch(uint64_t serial, const std::string& route, std::string_view body,
                            std::optional<nlohmann::json> decoded) {
    if (!decoded) decoded = engine::records::parseJson(body);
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
        // The server answers routes the client never handles ("setDialogReadedResponse"): such an
        // answer is dropped without a report, named only in the debug log.
        engine::Log::debug("dropped an answer with no handler: \"{}\"", handler->get<std::string>());
        return;
    }

    const std::string name = handler->get<std::string>();
    // Only the current login request's own answer may log in: any other would build a second session.
    const bool isLogin = name == "authorization";
    if (isLogin && !answersCurrentLogin(serial, route)) {
        engine::Log::warning("dropped an authorization answer to \"{}\" that answers no current login request",
                             route);
        return;
    }
    auto argument = std::make_shared<nlohmann::json>(std::move(*payload));
    // The login's bytes stay for the game data cache (one copy of the text, not of the record).
    auto text = isLogin ? std::make_shared<const std::string>(body) : nullptr;
    loop_.after(1, [this, serial, route, isLogin, name, argument, text] {
        // A re-login may have begun in the millisecond between.
        if (isLogin && !answersCurrentLogin(serial, route)) {
            engine::Log::warning("dropped the answer to an earlier login request");
            return;
        }
        if (isLogin) answeredLoginSerial_ = serial;  // one session per login request
        loop_.noteActivity();  // what the answer changes shows at the full frame rate
        loop_.noteChange();
        loginAnswerText_ = text;
        answeringSerial_ = serial;
        responses.call(name, *argument);
        answeringSerial_ = 0;
        loginAnswerText_.reset();
    }, life_.watch());
}

namespace {
// Travels inside the popup's actions. The popup service lets go of them whenever the popup goes (a
// button, its close button, a tear-down that removes it), and the flag goes with them, so a later
// transport error can show the popup again.
struct ErrorPopupWatch {
    NetworkClass& link;
    engine::LifeToken::Watch alive;
    uint64_t generation;
    const uint64_t& current;
    ErrorPopupWatch(NetworkClass& owner, engine::LifeToken::Watch watch, uint64_t shown, const uint64_t& latest)
        : link(owner), alive(std::move(watch)), generation(shown), current(latest) {}
    ErrorPopupWatch(const ErrorPopupWatch&) = delete;
    ErrorPopupWatch& operator=(const ErrorPopupWatch&) = delete;
    ~ErrorPopupWatch() {
        if (!alive.expired() && generation == current) link.networkErrorListenerFlag = false;
    }
};
}  // namespace

void NetworkClass::networkErrorListener() {
    guard("NetworkClass:networkErrorListener", [&] {
        if (networkErrorListenerFlag) return;
        if (!services().installed<Popups>()) {
            reportMissing("PopupClass");
            return;
        }
        networkErrorListenerFlag = true;
        const uint64_t generation = ++errorPopupGeneration_;
        auto watch = std::make_shared<ErrorPopupWatch>(*this, life_.watch(), generation, errorPopupGeneration_);
        const nlohmann::json options = {{"mainTitle", text("networkError")},
                                        {"buttons", {{"1", {{"title", text("reconnect")}}}}}};
        PopupActions actions;
        actions.buttons["1"] = guarded("NetworkClass:networkErrorListener", [this, watch] {
            networkErrorListenerFlag = false;
            relogin(kReloginDelayMs, "reconnect after a network error");
        });
        actions.closeFunc = [this, watch] { networkErrorListenerFlag = false; };
        services().port<Popups>().showPopup(options, std::move(actions));
    });
}

void NetworkClass::relogin(int64_t delayMs, std::string_view why) {
    guard("NetworkClass:relogin", [&] {
        engine::Log::info("logging in again ({})", why);
        closeSocket();
        Shell& shell = services().port<Shell>();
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
    relogin(delay, fmt::format("the game data came out empty; the login leaves in {} ms", delay));
}

}  // namespace client

namespace client {

void NetworkClass::fetchUpdateQueue() {
    if (queueFetchSerial_ != 0) {
        queueFetchWanted_ = true;
        return;
    }
    queueFetchWanted_ = false;
    queueFetchSerial_ = send({{"route", "checkUpdatesQueueOnServer"}, {"p", nlohmann::json::object()}});
}

void NetworkClass::queueFetchEnded() {
    queueFetchSerial_ = 0;
    // A fetch asked for while this one was open goes out now, for the session that is logged in.
    if (queueFetchWanted_ && user() && user()->loggedIn()) fetchUpdateQueue();
    queueFetchWanted_ = false;
}

void sendToServer(const std::string& route, nlohmann::json p) {
    if (networkManager) networkManager->send({{"route", route}, {"p", std::move(p)}});
}

}  // namespace client
