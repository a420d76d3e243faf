#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/loop/EventLoop.h"
#include "engine/net/HttpClient.h"

namespace engine {

// HttpClient on libcurl's multi interface. A poller on the event loop drives the transfers without
// waiting and delivers their events after libcurl has returned, so a listener may freely start or
// cancel requests. https checks the peer's certificate and host name against the system CA bundle.
class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        int64_t connectTimeoutMs = 15'000;
        // A transfer that moves no byte for this long is abandoned (a large download may take longer).
        int64_t stallTimeoutSeconds = 60;
        // Every request ends by this time, answered or not: its expiry is a transport error. Bounds
        // the open connections a server that trickles its answers could pile up.
        int64_t totalTimeoutMs = 120'000;
    };

    explicit CurlHttpClient(EventLoop& loop);
    CurlHttpClient(EventLoop& loop, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId request(HttpRequest request, HttpListener listener) override;
    void cancel(HttpRequestId id) override;
    size_t inFlight() const override { return transfers_.size(); }

private:
    struct Transfer;

    static size_t onHeader(char* data, size_t size, size_t count, void* transfer);
    static size_t onBody(char* data, size_t size, size_t count, void* transfer);

    // Opens libcurl and makes the transfer set at the first request; false (and why) when it cannot.
    bool startTransfers(std::string& problem);
    void poll();
    void collectEvents(Transfer& transfer, std::vector<HttpEvent>& out);
    void deliver(std::vector<HttpEvent> events);

    EventLoop& loop_;
    Options options_;
    void* multi_ = nullptr;  // CURLM*, made at the first request
    ListenerId poller_;
    HttpRequestId nextId_ = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
