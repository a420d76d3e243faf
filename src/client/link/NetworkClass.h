#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/link/AnswerTable.h"
#include "client/link/PushFrame.h"
#include "client/link/HttpExchange.h"
#include "client/link/PushConnection.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"

namespace client {

class UserClass;

// The server link `networkManager`: every request leaves through `send`, every answer comes back
// through `networkListener` and reaches its handler in `responses`, every failure of the client is
// reported through `send_client_error_to_server`. It lives for the whole process. What it reaches
// outside its folder goes through `services()`; the player record is `USER`, the game data `DATA`
// and the server's address `config_data`.
class NetworkClass {
public:
    explicit NetworkClass(engine::EventLoop& loop);
    ~NetworkClass();
    NetworkClass(const NetworkClass&) = delete;
    NetworkClass& operator=(const NetworkClass&) = delete;

    // {route, p, requestType}. Writes USER's userId and verifyHash into the caller's `p` when a player
    // record exists. Returns the request's serial number (0 when nothing was sent).
    uint64_t send(nlohmann::json& envelope);
    uint64_t send(nlohmann::json&& envelope) { return send(envelope); }
    void send_client_error_to_server(std::string_view functionName, std::string_view error);
    // The end of a request the caller waits on before it asks again: `watchAnswer(serial)` after
    // `send`, then `answeredAt(serial)` is the loop time its answer (or its transport failure, the
    // time-out included) arrived, empty while it is in flight; `forgetAnswer` drops the entry. At most
    // kWatchedAnswers are kept, the oldest going first.
    void watchAnswer(uint64_t serial);
    std::optional<int64_t> answeredAt(uint64_t serial) const;
    bool watchesAnswer(uint64_t serial) const { return watched_.count(serial) != 0; }
    void forgetAnswer(uint64_t serial) { watched_.erase(serial); }
    static constexpr size_t kWatchedAnswers = 256;
    void networkListener(uint64_t serial, const std::string& route, const HttpEvent& event);
    void networkErrorListener();

    void socketConnection();
    void sockget();
    void closeSocket();

    // Sends "checkUpdatesQueueOnServer" unless a fetch is still open; then one more goes out when it
    // ends (the server answers with the whole queue, so the signals meanwhile lose nothing).
    void fetchUpdateQueue();

    // Tears the session down and makes a new USER whose login goes out after `delayMs`; `why` goes to
    // the log.
    void relogin(int64_t delayMs = kReloginDelayMs, std::string_view why = "reconnect");
    // The re-login after an accepted login whose game data came out empty: each repeat waits twice as
    // long as the one before, up to a minute.
    void reloginAfterEmptyGameData();
    void acceptedLogin() { emptyGameDataRelogins_ = 0; }

    UserClass* user() const;
    // USER present and not empty: its requests carry userId and verifyHash.
    bool hasPlayerRecord() const;
    std::string text(const std::string& key) const;
    void log(std::string_view line) const;

    engine::EventLoop& loop() const { return loop_; }
    // While a handler runs on an answer: the serial number `send` gave that answer's request (0 at
    // any other time), so a handler can tell which of its requests was answered.
    uint64_t answeringSerial() const { return answeringSerial_; }
    // While the login answer's handler runs: the answer as it came, so that the game data cache is
    // written from its bytes instead of a copy of DATA (null at any other time).
    const std::shared_ptr<const std::string>& loginAnswerText() const { return loginAnswerText_; }

    AnswerTable responses;
    std::string lastClientError;
    bool networkErrorListenerFlag = false;

    static constexpr int64_t kReloginDelayMs = 1000;
    static constexpr int64_t kLongestReloginDelayMs = 60'000;
    static constexpr int64_t kPollMs = 100;
    // Distinct failure texts remembered for the repeat rule of the error report.
    static constexpr size_t kReportedTextsKept = 256;

private:
    // `decoded`, when given, is the body already decoded: an answer is decoded once.
    void dispatch(uint64_t serial, const std::string& route, std::string_view body,
                  std::optional<nlohmann::json> decoded = std::nullopt);
    bool answersCurrentLogin(uint64_t serial, const std::string& route) const;
    // Why the answer to the current login request cannot log in (empty when it can); the decoded
    // body is left in `decoded` for the dispatch.
    std::string unusableLoginAnswer(const HttpEvent& event, std::optional<nlohmann::json>& decoded) const;
    void reportOnce(std::string_view functionName, std::string_view error);
    void queueFetchEnded();
    void advanceStartScreen(const HttpEvent& event);
    void armPoll();

    engine::EventLoop& loop_;
    engine::LifeToken life_;
    uint64_t nextSerial_ = 1;
    int emptyGameDataRelogins_ = 0;
    bool reporting_ = false;
    // A failure of the report itself, reported once more when the report is over.
    std::optional<std::pair<std::string, std::string>> failedReport_;
    std::set<std::string> reportedTexts_;
    std::deque<std::string> reportedOrder_;  // oldest first, to forget when the set is full
    uint64_t errorPopupGeneration_ = 0;
    bool reportTransportFailing_ = false;  // an error report's own request failed; no report of it again

    std::map<uint64_t, std::optional<int64_t>> watched_;  // by serial: when the answer came
    uint64_t answeredLoginSerial_ = 0;
    uint64_t answeringSerial_ = 0;
    std::shared_ptr<const std::string> loginAnswerText_;
    uint64_t queueFetchSerial_ = 0;  // the open update queue fetch; 0 when none
    bool queueFetchWanted_ = false;
    bool pushWasOpen_ = false;

    // The current push connection; a new login replaces it.
    std::unique_ptr<PushConnection> client_;
    PushFrameReader frames_;
    std::optional<engine::TimerId> pollTimer_;
    uint64_t socketGeneration_ = 0;
};

// Sends `route` with payload `p` through the client's link (`networkManager`); nothing before start-up
// or after tear-down, when there is no link.
void sendToServer(const std::string& route, nlohmann::json p);

}  // namespace client
