#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace client {

// The six-digit prefix and the longest body it can announce.
inline constexpr size_t kLargestPushFrame = 6 + 999'999;

// A push frame: six zero-padded ASCII digits giving the body's byte length, then the body (JSON text).
//   000017{"p":0,"x":"ab"}
std::string encodePushFrame(std::string_view body);

// Collects the bytes of the push connection across polls and hands out one whole frame at a time.
class PushFrameReader {
public:
    void append(std::string_view bytes) { buffer_.append(bytes); }
    // The next whole frame's body, or nothing while it is incomplete. A prefix that is not six decimal
    // digits throws; the bytes stay, so the connection is not read further by this reader.
    std::optional<std::string> next();
    void clear() { buffer_.clear(); }
    size_t buffered() const { return buffer_.size(); }

private:
    std::string buffer_;
};

}  // namespace client
