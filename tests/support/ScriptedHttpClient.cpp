/*
 * Plays the server's part in memory, with a log of requests, a map of listeners and an outbox of
 * events. request() only records; a reply given by hand or by a rule becomes events in the outbox
 * through queueReply, and poll(), run by the loop, hands them to the listeners. Rules are asked at
 * the start of a poll, so their replies go out in that same turn. The log and the listeners are
 * separate: a request counts as in flight for as long as its listener is kept, whatever its status
 * says.
 */
#include "ScriptedHttpClient.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace support {

namespace {

// The path after "scheme://host:port/", or after the first "/" of a URL without a scheme.
std::string routeOf(const std::string& url) {
    const auto scheme = url.find("://");
    const auto hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    // Searching from behind the scheme keeps its own slashes from being taken for the start of the
    // path. "h/a/b" gives "a/b", and "h" alone gives an empty route. A query string stays part of
    // the route.
    const auto slash = url.find('/', hostStart);
    return slash == std::string::npos ? std::string() : url.substr(slash + 1);
}

std::string lowerCased(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold, hence the
    // unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

ScriptedReply ScriptedReply::withJson(const nlohmann::json& body) { return withText(body.dump()); }

ScriptedReply ScriptedReply::withText(std::string body) {
    ScriptedReply reply;
    reply.body = std::move(body);
    return reply;
}

// The presence of transportError is what marks a failure; queueReply then ignores the body,
// headers and status.
ScriptedReply ScriptedReply::failure(std::string message) {
    ScriptedReply reply;
    reply.status = 0;
    reply.transportError = std::move(message);
    return reply;
}

ScriptedReply ScriptedReply::envelope(const std::string& handler, const nlohmann::json& payload) {
    return withJson({{"f", handler}, {"p", payload}});
}

ScriptedReply& ScriptedReply::header(const std::string& name, const std::string& value) {
    headers[name] = value;
    return *this;
}

ScriptedReply& ScriptedReply::chunks(int count) {
    progressChunks = count;
    return *this;
}

ScriptedHttpClient::ScriptedHttpClient(engine::EventLoop& loop)
    : loop_(loop), poller_(loop.addPoller([this] { poll(); })) {}

// The poller captures `this`, so it has to go before the object does, and the loop must outlive
// both.
ScriptedHttpClient::~ScriptedHttpClient() { loop_.removePoller(poller_); }

engine::HttpRequestId ScriptedHttpClient::request(engine::HttpRequest request, engine::HttpListener listener) {
    // Growing a deque at its end leaves existing elements in place, so pointers to earlier
    // requests that a test holds stay good.
    ScriptedRequest& recorded = requests_.emplace_back();
    recorded.id = nextId_++;
    recorded.method = request.method;
    recorded.url = request.url;
    recorded.route = routeOf(request.url);
    recorded.headers = std::move(request.headers);
    recorded.body = std::move(request.body);
    // The false turns exceptions off. An empty body also ends up discarded, since it is not valid
    // JSON.
    recorded.json = nlohmann::json::parse(recorded.body, nullptr, false);
    recorded.wantProgress = request.wantProgress;
    recorded.maxBodyBytes = request.maxBodyBytes;
    listeners_.emplace(recorded.id, std::move(listener));
    // A rule has to exist when the request is made. One added later does not pick up requests that
    // are already pending.
    if (rules_.count(recorded.route)) awaitingRule_.push_back(recorded.id);
    return recorded.id;
}

void ScriptedHttpClient::cancel(engine::HttpRequestId id) {
    // Removing the listener is what stops delivery: poll() skips queued events that have none. A
    // request already answered but not yet delivered is silenced too, yet keeps the status
    // answered.
    if (!listeners_.erase(id)) return;
    if (ScriptedRequest* request = find(id); request && request->pending())
        request->status = ScriptedRequest::Status::cancelled;
}

size_t ScriptedHttpClient::inFlight() const { return listeners_.size(); }

std::vector<const ScriptedRequest*> ScriptedHttpClient::requestsTo(const std::string& route) const {
    std::vector<const ScriptedRequest*> out;
    for (const auto& request : requests_)
        if (request.route == route) out.push_back(&request);
    return out;
}

std::vector<const ScriptedRequest*> ScriptedHttpClient::pendingRequests() const {
    std::vector<const ScriptedRequest*> out;
    for (const auto& request : requests_)
        if (request.pending()) out.push_back(&request);
    return out;
}

const ScriptedRequest* ScriptedHttpClient::lastRequest(const std::string& route) const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->route == route) return &*it;
    return nullptr;
}

const ScriptedRequest* ScriptedHttpClient::lastRequest() const {
    return requests_.empty() ? nullptr : &requests_.back();
}

// Pointers into the log die here. The listeners stay, so inFlight() does not drop, and events
// queued earlier still arrive.
void ScriptedHttpClient::clearRequests() { requests_.clear(); }

ScriptedRequest* ScriptedHttpClient::find(engine::HttpRequestId id) {
    for (auto& request : requests_)
        if (request.id == id) return &request;
    return nullptr;
}

void ScriptedHttpClient::answer(const ScriptedRequest& request, const ScriptedReply& reply) {
    // The lookup goes by id, so a copy of the logged request serves as well as the entry itself.
    ScriptedRequest* recorded = find(request.id);
    if (!recorded) throw std::logic_error("answer: the request is not one of this server's");
    if (recorded->status == ScriptedRequest::Status::answered)
        throw std::logic_error(fmt::format("answer: the request to \"{}\" was answered already", recorded->route));
    if (recorded->status == ScriptedRequest::Status::cancelled) return;
    queueReply(*recorded, reply);
}

void ScriptedHttpClient::answer(const ScriptedRequest& request, const nlohmann::json& body) {
    answer(request, ScriptedReply::withJson(body));
}

void ScriptedHttpClient::fail(const ScriptedRequest& request, const std::string& message) {
    answer(request, ScriptedReply::failure(message));
}

void ScriptedHttpClient::onRoute(const std::string& route, const ScriptedReply& reply) {
    setRule(route, [reply](const ScriptedRequest&) { return std::optional<ScriptedReply>(reply); });
}

void ScriptedHttpClient::onRoute(const std::string& route, const nlohmann::json& body) {
    onRoute(route, ScriptedReply::withJson(body));
}

// The events the real client would give for this reply, in its order.
void ScriptedHttpClient::queueReply(ScriptedRequest& request, const ScriptedReply& reply) {
    // Set when the reply is queued, not when it is delivered, so a second answer throws even
    // before the loop has turned.
    request.status = ScriptedRequest::Status::answered;
    engine::HttpEvent base;
    base.requestId = request.id;
    base.url = request.url;
    base.status = reply.status;
    for (const auto& [name, value] : reply.headers) base.responseHeaders[lowerCased(name)] = value;
    base.bytesEstimated = static_cast<int64_t>(reply.body.size());
    const auto push = [&](engine::HttpEvent event) { outbox_.push_back({request.id, std::move(event)}); };

    // A transport failure is a single final event, with no began or progress before it even if
    // progress was wanted.
    if (reply.transportError) {
        engine::HttpEvent error;
        error.requestId = request.id;
        error.url = request.url;
        error.isError = true;
        error.errorMessage = *reply.transportError;
        error.phase = engine::HttpPhase::ended;
        push(std::move(error));
        return;
    }
    const auto size = static_cast<int64_t>(reply.body.size());
    // A body of exactly maxBodyBytes still passes.
    const bool overCap = size > request.maxBodyBytes;
    if (request.wantProgress) {
        engine::HttpEvent began = base;
        began.phase = engine::HttpPhase::began;
        push(began);
        const int chunks = std::max(reply.progressChunks, 0);
        for (int k = 1; k <= chunks; ++k) {
            engine::HttpEvent progress = base;
            progress.phase = engine::HttpPhase::progress;
            // A body of 10 bytes in 4 chunks reports 2, 5, 7 and 10. With a limit of 6 it reports
            // 2, 5 and 6, and the loop then stops.
            progress.bytesTransferred = std::min(size * k / chunks, request.maxBodyBytes);
            push(progress);
            if (progress.bytesTransferred >= request.maxBodyBytes && overCap) break;
        }
    }
    engine::HttpEvent ended = base;
    ended.phase = engine::HttpPhase::ended;
    if (overCap) {
        // The event keeps the reply's status and headers, but its response is left unfilled.
        ended.isError = true;
        ended.errorMessage = fmt::format("the answer is larger than the limit of {} bytes", request.maxBodyBytes);
        ended.bytesTransferred = request.maxBodyBytes;
    } else {
        ended.bytesTransferred = size;
        ended.response = reply.body;
    }
    push(std::move(ended));
}

void ScriptedHttpClient::poll() {
    // Rules run here rather than in request(), so a rule may look at the whole request log.
    auto awaiting = std::exchange(awaitingRule_, {});
    for (const auto id : awaiting) {
        ScriptedRequest* request = find(id);
        // Since it was recorded, the request may have been cancelled, answered by hand or cleared
        // from the log.
        if (!request || !request->pending()) continue;
        const auto rule = rules_.find(request->route);
        if (rule == rules_.end()) continue;
        auto ruleCopy = rule->second;  // the rule may replace itself
        // Each request is offered to its rule once: after std::nullopt it stays pending and is not
        // put back in awaitingRule_. The rule must not clear the log, because `request` points
        // into it and is used afterwards.
        if (auto reply = ruleCopy(*request)) queueReply(*request, *reply);
    }

    // Only the events queued before this turn: what listeners cause now arrives on the next one.
    auto batch = std::exchange(outbox_, {});
    for (auto& outgoing : batch) {
        // Looked up anew for each event, as a listener called earlier in this batch may have
        // cancelled this request.
        const auto it = listeners_.find(outgoing.id);
        if (it == listeners_.end()) continue;  // cancelled
        if (outgoing.event.isFinal()) {
            auto listener = std::move(it->second);
            // Erased before the call, so inFlight() no longer counts the request while its final
            // event is handled.
            listeners_.erase(it);
            listener(outgoing.event);
        } else {
            // Copied because the listener may cancel its own request, which would destroy the
            // stored function while it runs.
            auto listener = it->second;
            listener(outgoing.event);
        }
    }
}

}  // namespace support
