#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/services/LateLibrary.h"

namespace engine {

namespace {
// libcurl and the few dozen libraries it needs (TLS, name lookup, compression…) are opened at the
// first request, not at process start, so the first frame does not wait for them.
#define CURL_FUNCTIONS(F) \
    F(globalInit, curl_global_init) \
    F(multiInit, curl_multi_init) \
    F(multiCleanup, curl_multi_cleanup) \
    F(multiAddHandle, curl_multi_add_handle) \
    F(multiRemoveHandle, curl_multi_remove_handle) \
    F(multiPerform, curl_multi_perform) \
    F(multiInfoRead, curl_multi_info_read) \
    F(easyInit, curl_easy_init) \
    F(easyCleanup, curl_easy_cleanup) \
    F(easySetopt, curl_easy_setopt) \
    F(easyGetinfo, curl_easy_getinfo) \
    F(easyStrerror, curl_easy_strerror) \
    F(slistAppend, curl_slist_append) \
    F(slistFreeAll, curl_slist_free_all)
struct Curl {
    CURL_FUNCTIONS(LATE_LIBRARY_FIELD)
};

LateLibrary<Curl> curlLibrary("libcurl.so.4", [](LateSymbols& find, Curl& api) {
    CURL_FUNCTIONS(LATE_LIBRARY_BIND)
});

// The library, started once; nullptr (and why, in `problem`) when it cannot be used.
const Curl* startedCurl(std::string& problem) {
    static std::once_flag once;
    static bool started = false;
    const Curl* curl = curlLibrary.get();
    if (!curl) {
        problem = "libcurl is unavailable: " + curlLibrary.problem();
        return nullptr;
    }
    std::call_once(once, [curl] { started = curl->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!started) problem = "libcurl failed to start";
    return started ? curl : nullptr;
}

// Only called for handles made through a started library.
const Curl& curl() { return *curlLibrary.get(); }
}  // namespace

struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpListener listener;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::map<std::string, std::string> responseHeaders;
    bool headersComplete = false;
    bool beganSent = false;
    std::string body;
    int64_t reportedBytes = 0;
    bool overCap = false;

    bool done = false;  // libcurl let go of it; only its final event is left
    CURLcode result = CURLE_OK;

    ~Transfer() {
        if (headerList) curl().slistFreeAll(headerList);
        if (easy) curl().easyCleanup(easy);
    }
};

namespace {

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

size_t CurlHttpClient::onHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    const std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an interim answer ("100 Continue") or a redirect came before it.
        transfer.responseHeaders.clear();
        transfer.headersComplete = false;
    } else if (trimmed(line).empty()) {
        transfer.headersComplete = true;
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        auto name = lowerCased(trimmed(line.substr(0, colon)));
        auto value = trimmed(line.substr(colon + 1));
        auto [it, inserted] = transfer.responseHeaders.emplace(name, value);
        if (!inserted) it->second += ", " + value;
    }
    return length;
}

size_t CurlHttpClient::onBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (static_cast<int64_t>(transfer.body.size() + length) > transfer.request.maxBodyBytes) {
        transfer.overCap = true;
        return 0;  // anything but `length` makes libcurl abort the transfer
    }
    transfer.body.append(data, length);
    return length;
}

CurlHttpClient::CurlHttpClient(EventLoop& loop) : CurlHttpClient(loop, Options{}) {}

CurlHttpClient::CurlHttpClient(EventLoop& loop, Options options) : loop_(loop), options_(options) {
    poller_ = loop_.addPoller([this] { poll(); });
}

CurlHttpClient::~CurlHttpClient() {
    loop_.removePoller(poller_);
    for (auto& [id, transfer] : transfers_)
        if (!transfer->done) curl().multiRemoveHandle(static_cast<CURLM*>(multi_), transfer->easy);
    transfers_.clear();
    if (multi_) curl().multiCleanup(static_cast<CURLM*>(multi_));
}

bool CurlHttpClient::startTransfers(std::string& problem) {
    if (multi_) return true;
    const Curl* started = startedCurl(problem);
    if (!started) return false;
    multi_ = started->multiInit();
    if (!multi_) problem = "libcurl could not make a transfer set";
    return multi_ != nullptr;
}

HttpRequestId CurlHttpClient::request(HttpRequest request, HttpListener listener) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->request = std::move(request);
    transfer->listener = std::move(listener);
    const HttpRequest& r = transfer->request;
    const HttpRequestId id = transfer->id;

    std::string problem;
    if (!startTransfers(problem)) {
        // Reported like any transport failure, on the next poll.
        fmt::format_to_n(transfer->errorBuffer, sizeof transfer->errorBuffer - 1, "{}", problem);
        transfer->done = true;
        transfer->result = CURLE_FAILED_INIT;
        transfers_.emplace(id, std::move(transfer));
        return id;
    }
    CURL* easy = curl().easyInit();
    if (!easy) throw std::runtime_error("libcurl could not make a transfer");
    transfer->easy = easy;
    curl().easySetopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl().easySetopt(easy, CURLOPT_URL, r.url.c_str());
    curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
    curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeoutMs));
    curl().easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easySetopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallTimeoutSeconds));
    curl().easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl().easySetopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl().easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());

    // libcurl sends a request again, unasked, on a new connection when a reused one closes before
    // any byte of the answer; the server may have acted on the first copy. A request that may change
    // the server's state therefore never rides a kept-alive connection: it opens its own and closes
    // it after the answer, so a connection that dies is a transport error of that request alone.
    if (r.method != "GET" && r.method != "HEAD") {
        curl().easySetopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl().easySetopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    if (r.method == "POST") {
        curl().easySetopt(easy, CURLOPT_POST, 1L);
    } else if (r.method == "GET") {
        curl().easySetopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl().easySetopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (r.method != "GET" || !r.body.empty()) {
        curl().easySetopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    // Only the headers the caller asks for: libcurl would otherwise hold a large body back for a "100
    // Continue" most servers never send, call every body a form and add an Accept.
    for (const char* unwanted : {"Expect:", "Content-Type:", "Accept:"})
        transfer->headerList = curl().slistAppend(transfer->headerList, unwanted);
    for (const auto& [name, value] : r.headers)
        transfer->headerList = curl().slistAppend(transfer->headerList, (name + ": " + value).c_str());
    curl().easySetopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl().multiAddHandle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // Reported like any transport failure, on the next poll.
        transfer->done = true;
        transfer->result = CURLE_FAILED_INIT;
    }
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::cancel(HttpRequestId id) {
    const auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (!it->second->done) curl().multiRemoveHandle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlHttpClient::poll() {
    if (transfers_.empty()) return;
    if (!multi_) {  // only failed requests, no library
        std::vector<HttpEvent> events;
        for (auto& [id, transfer] : transfers_) collectEvents(*transfer, events);
        deliver(std::move(events));
        return;
    }
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl().multiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl().multiInfoRead(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* owner = nullptr;
        curl().easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto* transfer = static_cast<Transfer*>(owner);
        transfer->done = true;
        transfer->result = message->data.result;
        curl().multiRemoveHandle(multi, message->easy_handle);
    }

    std::vector<HttpEvent> events;
    for (auto& [id, transfer] : transfers_) collectEvents(*transfer, events);
    deliver(std::move(events));
}

void CurlHttpClient::collectEvents(Transfer& transfer, std::vector<HttpEvent>& out) {
    const auto event = [&](HttpPhase phase) {
        HttpEvent e;
        e.requestId = transfer.id;
        e.url = transfer.request.url;
        e.phase = phase;
        e.bytesTransferred = static_cast<int64_t>(transfer.body.size());
        e.responseHeaders = transfer.responseHeaders;
        if (transfer.easy) curl().easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &e.status);
        curl_off_t announced = -1;
        if (transfer.easy) curl().easyGetinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        e.bytesEstimated = announced > 0 ? static_cast<int64_t>(announced) : 0;
        return e;
    };

    if (transfer.request.wantProgress) {
        if (!transfer.beganSent && (transfer.headersComplete || (transfer.done && transfer.result == CURLE_OK))) {
            transfer.beganSent = true;
            out.push_back(event(HttpPhase::began));
        }
        const auto received = static_cast<int64_t>(transfer.body.size());
        if (transfer.beganSent && received > transfer.reportedBytes) {
            transfer.reportedBytes = received;
            out.push_back(event(HttpPhase::progress));
        }
    }
    if (!transfer.done) return;

    HttpEvent last = event(HttpPhase::ended);
    if (transfer.overCap) {
        last.isError = true;
        last.errorMessage =
            fmt::format("the answer is larger than the limit of {} bytes", transfer.request.maxBodyBytes);
    } else if (transfer.result != CURLE_OK) {
        last.isError = true;
        last.errorMessage = transfer.errorBuffer[0] ? transfer.errorBuffer : curl().easyStrerror(transfer.result);
    } else {
        last.response = std::move(transfer.body);
    }
    out.push_back(std::move(last));
}

void CurlHttpClient::deliver(std::vector<HttpEvent> events) {
    for (auto& event : events) {
        // A listener called earlier in this batch may have cancelled this request.
        const auto it = transfers_.find(event.requestId);
        if (it == transfers_.end()) continue;
        if (event.isFinal()) {
            auto transfer = std::move(it->second);
            transfers_.erase(it);
            transfer->listener(event);
        } else {
            auto listener = it->second->listener;  // the listener may cancel its own request
            listener(event);
        }
    }
}

}  // namespace engine
