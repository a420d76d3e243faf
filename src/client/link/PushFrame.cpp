/*
 * Encodes and decodes length-prefixed push frames; PushFrameReader::next takes the first whole
 * frame off the front of the buffer and leaves the rest for later calls.
 */
#include "client/link/PushFrame.h"

#include <stdexcept>

#include <fmt/core.h>

namespace client {

namespace {
constexpr size_t kPrefixLength = 6;
constexpr size_t kLargestBody = 999'999;
}  // namespace

std::string encodePushFrame(std::string_view body) {
    // The format's width pads but does not cut: a longer body would get a seventh digit, which
    // next() would read as body.
    if (body.size() > kLargestBody) throw std::length_error("push frame body is too long");
    return fmt::format("{:06d}{}", body.size(), body);
}

std::optional<std::string> PushFrameReader::next() {
    if (buffer_.size() < kPrefixLength) return std::nullopt;
    size_t length = 0;
    for (size_t i = 0; i < kPrefixLength; ++i) {
        const char digit = buffer_[i];
        if (digit < '0' || digit > '9') throw std::runtime_error("push frame prefix is not a decimal number");
        length = length * 10 + static_cast<size_t>(digit - '0');
    }
    if (buffer_.size() < kPrefixLength + length) return std::nullopt;
    std::string body = buffer_.substr(kPrefixLength, length);
    buffer_.erase(0, kPrefixLength + length);
    return body;
}

}  // namespace client
