#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using HttpRequestId = uint64_t;

struct HttpRequest {
    static constexpr int64_t kDefaultMaxBodyBytes = 32 * 1024 * 1024;

    std::string method = "POST";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
    // Asks for "began" (with the response headers) and "progress" events before the final one.
    bool wantProgress = false;
    // A larger answer aborts the transfer and ends in an error event.
    int64_t maxBodyBytes = kDefaultMaxBodyBytes;
};

enum class HttpPhase { began, progress, ended };
// "began", "progress", "ended": for logs and failure reports.
const char* httpPhaseName(HttpPhase phase);

// One event of one request. Per request: with wantProgress, one "began" once the response headers
// are in and "progress" events as the body arrives; then exactly one final event, either "ended"
// carrying the body or an error (isError, errorMessage, phase "ended"). Nothing follows the final one.
struct HttpEvent {
    HttpRequestId requestId = 0;
    std::string url;
    bool isError = false;
    std::string errorMessage;
    HttpPhase phase = HttpPhase::ended;
    long status = 0;    // the HTTP status; 0 when no answer came
    int64_t bytesTransferred = 0;
    int64_t bytesEstimated = 0;  // the announced body length; 0 when the server gave none
    std::map<std::string, std::string> responseHeaders;  // names lower-cased
    std::string response;                                // the body, on the "ended" event only

    bool isFinal() const { return isError || phase == HttpPhase::ended; }
    // The event for failure reports, without the body and the headers (which may carry cookies):
    // {"url":"…","isError":true,"errorMessage":"…","phase":"ended","status":0,"bytesTransferred":0,…}
    nlohmann::json describe() const;
};

using HttpListener = std::function<void(const HttpEvent&)>;

// Asynchronous HTTP. The listener is called on the event loop only, never from inside request()
// or cancel(); it may start new requests and cancel any request, its own included.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpRequestId request(HttpRequest request, HttpListener listener) = 0;
    // After cancel() the request's listener is never called again; unknown or finished ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    virtual size_t inFlight() const = 0;
};

}  // namespace engine
