#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// One request as the server link hands it to the HTTP service.
struct HttpRequest {
    std::string method;
    std::string url;
    std::string body;
    bool progress = false;  // ask for download-progress events too
};

// One event of one request: progress events carry no body, the last one carries it (or an error).
struct HttpEvent {
    bool isError = false;
    std::string errorText;
    long status = 0;  // the HTTP status; 0 when unknown
    int64_t bytesTransferred = 0;
    std::map<std::string, std::string> responseHeaders;
    std::optional<std::string_view> response;  // valid during the listener's call only
};

using HttpListener = std::function<void(const HttpEvent&)>;

}  // namespace client
