#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Credentials.h"
#include "support/ServicesDouble.h"

namespace client::testing {

using nlohmann::json;

struct SentRequest {
    std::string route;
    json body;
    HttpRequest request;
    HttpListener listener;
    bool answered = false;
};

// A push connection whose bytes and reachability the test decides.
class ScriptedPush final : public PushConnection {
public:
    ScriptedPush(engine::EventLoop& loop, bool reachable) : loop_(loop), reachable_(reachable) {}
    void connect(const std::string& host, int port, std::function<void(bool)> done) override {
        this->host = host;
        this->port = port;
        loop_.after(0, [done, reachable = reachable_] { done(reachable); });
    }
    bool send(std::string_view bytes) override {
        sent.emplace_back(bytes);
        return !closed;
    }
    std::string receive() override {
        ++reads;
        if (arriving.empty()) return {};
        std::string bytes = std::move(arriving.front());
        arriving.pop_front();
        return bytes;
    }
    void close() override { closed = true; }

    std::string host;
    int port = 0;
    std::vector<std::string> sent;
    std::deque<std::string> arriving;  // one element per read
    int reads = 0;
    bool closed = false;
    bool lostByPeer = false;

private:
    engine::EventLoop& loop_;
    bool reachable_;
};

// The whole server link on the manual clock, against a scripted server: every request is kept with its
// listener, and the test answers it; popups, credentials, the start screen and the log are recorded.
// The link reaches all of it through `services()`: the platform's HTTP and credential services, the
// harness's shell, and the recording ports of `doubles`.
class SessionHarness : public ::testing::Test {
public:
    SessionHarness();
    ~SessionHarness() override;

    // A guest's accepted login: six resources at 100 of 1000 growing 1 a second, the sample game data.
    static json loginReply();
    static json gameData();

protected:
    support::ServicesDouble doubles;  // first made, last gone
    engine::ManualClock clock;
    engine::EventLoop loop{clock};

    std::deque<SentRequest> requests;  // stable references while answers send more
    std::map<std::string, std::string> storedCredentials;
    bool credentialsFailing = false;
    using ShownPopup = support::ShownPopup;
    std::vector<ShownPopup>& popups = doubles.popups->shown;
    std::vector<std::string>& logLines = doubles.logLines;
    std::vector<std::string> openedPages;
    std::vector<std::string> built;  // session objects made, in order
    std::vector<std::shared_ptr<ScriptedPush>> pushes;
    bool pushReachable = true;
    int tearDowns = 0;
    int notificationRemovals = 0;
    std::optional<double> startScreenBar = 0.0;
    std::vector<int> startScreenSteps;
    int settingsGlobalDataVersion = 0;
    RegistrationInfo device{"device-1", "ru_RU", "win", "12", "Pixel 7", "x86_64", 640, 1136};
    json& DATA = client::DATA;

    std::unique_ptr<NetworkClass> network;
    std::shared_ptr<UserClass>& USER = client::USER;  // goes before the link it was made with

    // Start-up: the link, then the first player record, whose login goes out at once.
    void boot();
    // Boot and accept the first login with `reply` (the default player when empty).
    void bootAndLogIn(json reply = {});


    std::vector<const SentRequest*> sent(const std::string& route) const;
    const SentRequest& last(const std::string& route) const;
    // The bodies sent so far on `route`, without the session's userId and verifyHash.
    std::vector<json> payloads(const std::string& route) const;
    // An answer of the server, straight through the link's table.
    void handle(const std::string& name, json p) { network->responses.call(name, p); }
    void answer(const SentRequest& request, const std::string& body, std::map<std::string, std::string> headers = {});
    void answer(const SentRequest& request, const json& envelope) { answer(request, envelope.dump()); }
    void failTransport(const SentRequest& request, const std::string& error);
    // Answers every open queue fetch with an empty queue, as a server with nothing queued would.
    void answerQueueFetches();
    // Error reports sent so far: their `error` texts.
    std::vector<std::string> reportedErrors() const;
    void press(size_t popup, const std::string& button);
    ScriptedPush& push() { return *pushes.back(); }

private:
    class Http;
    class Credentials;
    class HarnessShell;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Credentials> credentials_;
    std::shared_ptr<HarnessShell> shell_;
};

}  // namespace client::testing
