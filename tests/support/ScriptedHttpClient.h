#pragma once
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/loop/EventLoop.h"
#include "engine/net/HttpClient.h"

namespace support {

// One request the client sent, as the scripted server saw it.
struct ScriptedRequest {
    enum class Status { pending, answered, cancelled };

    engine::HttpRequestId id = 0;
    std::string method;
    std::string url;
    std::string route;  // "http://127.0.0.1:20058/auth" -> "auth"
    std::map<std::string, std::string> headers;
    std::string body;
    nlohmann::json json;  // the body parsed; is_discarded() when the body is not JSON
    bool wantProgress = false;
    int64_t maxBodyBytes = 0;
    Status status = Status::pending;

    bool pending() const { return status == Status::pending; }
};

// What the scripted server answers: a body (with headers and a status), or a transport failure.
struct ScriptedReply {
    std::string body;
    std::map<std::string, std::string> headers;
    long status = 200;
    // How many "progress" events a request that asked for them gets before the final one.
    int progressChunks = 4;
    std::optional<std::string> transportError;

    static ScriptedReply withJson(const nlohmann::json& body);
    static ScriptedReply withText(std::string body);
    static ScriptedReply failure(std::string message);
    // The server link's reply envelope: {"f": handler, "p": payload}.
    static ScriptedReply envelope(const std::string& handler, const nlohmann::json& payload);

    ScriptedReply& header(const std::string& name, const std::string& value);
    ScriptedReply& chunks(int count);
};

// An in-process HttpClient standing in for the game server. It records every request, and the test
// answers them by hand or by rules per route. Events reach the listeners from a poller on the loop,
// in the same shape and order as from the real client, so nothing is delivered inside request().
class ScriptedHttpClient : public engine::HttpClient {
public:
    // Answers a request of one route: a JSON body, a ScriptedReply, or std::nullopt to leave it
    // pending for the test to answer by hand.
    using Rule = std::function<std::optional<ScriptedReply>(const ScriptedRequest&)>;

    explicit ScriptedHttpClient(engine::EventLoop& loop);
    ~ScriptedHttpClient() override;
    ScriptedHttpClient(const ScriptedHttpClient&) = delete;
    ScriptedHttpClient& operator=(const ScriptedHttpClient&) = delete;

    engine::HttpRequestId request(engine::HttpRequest request, engine::HttpListener listener) override;
    void cancel(engine::HttpRequestId id) override;
    size_t inFlight() const override;

    // Every request so far, oldest first; the references stay valid for the client's life.
    const std::deque<ScriptedRequest>& requests() const { return requests_; }
    std::vector<const ScriptedRequest*> requestsTo(const std::string& route) const;
    std::vector<const ScriptedRequest*> pendingRequests() const;
    // The newest request of the route (of any route without one); nullptr when there is none.
    const ScriptedRequest* lastRequest(const std::string& route) const;
    const ScriptedRequest* lastRequest() const;
    // Forgets the requests recorded so far (pending ones can no longer be answered by hand).
    void clearRequests();

    // Answers a pending request; its events arrive on the loop's next turn. A request the client
    // cancelled gets nothing; answering one twice is a mistake of the test and throws.
    void answer(const ScriptedRequest& request, const ScriptedReply& reply);
    void answer(const ScriptedRequest& request, const nlohmann::json& body);
    void fail(const ScriptedRequest& request, const std::string& message);

    // Answers every later request of `route` by the rule (a new rule replaces the old one).
    template <typename Function>
        requires std::invocable<Function&, const ScriptedRequest&>
    void onRoute(const std::string& route, Function rule);
    // Answers every later request of `route` the same way.
    void onRoute(const std::string& route, const ScriptedReply& reply);
    void onRoute(const std::string& route, const nlohmann::json& body);
    void removeRoute(const std::string& route) { rules_.erase(route); }

private:
    struct Outgoing {
        engine::HttpRequestId id;
        engine::HttpEvent event;
    };

    ScriptedRequest* find(engine::HttpRequestId id);
    void setRule(const std::string& route, Rule rule) { rules_[route] = std::move(rule); }
    void queueReply(ScriptedRequest& request, const ScriptedReply& reply);
    void poll();

    engine::EventLoop& loop_;
    engine::ListenerId poller_;
    engine::HttpRequestId nextId_ = 1;
    std::deque<ScriptedRequest> requests_;
    std::map<engine::HttpRequestId, engine::HttpListener> listeners_;
    std::map<std::string, Rule> rules_;
    std::vector<engine::HttpRequestId> awaitingRule_;
    std::deque<Outgoing> outbox_;
};

template <typename Function>
    requires std::invocable<Function&, const ScriptedRequest&>
void ScriptedHttpClient::onRoute(const std::string& route, Function rule) {
    using Result = std::invoke_result_t<Function&, const ScriptedRequest&>;
    if constexpr (std::is_same_v<Result, std::optional<ScriptedReply>>) {
        setRule(route, std::move(rule));
    } else if constexpr (std::is_same_v<Result, ScriptedReply>) {
        setRule(route, [rule = std::move(rule)](const ScriptedRequest& r) mutable {
            return std::optional<ScriptedReply>(rule(r));
        });
    } else {
        setRule(route, [rule = std::move(rule)](const ScriptedRequest& r) mutable {
            return std::optional<ScriptedReply>(ScriptedReply::withJson(rule(r)));
        });
    }
}

}  // namespace support
