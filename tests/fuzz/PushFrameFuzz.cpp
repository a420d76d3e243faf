// The push frame decoder fed any byte stream in any chunking: the first bytes choose the chunk sizes.
// Whatever the chunking, the frames that come out, what stays buffered and where a bad prefix stops
// the stream must be what the format gives for the whole stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "client/link/PushFrame.h"

namespace {

struct Outcome {
    std::vector<std::string> frames;
    bool refused = false;
    size_t buffered = 0;
};

// Takes every whole frame out; a refused prefix ends the stream as it ends the client's poll.
bool drain(client::PushFrameReader& reader, Outcome& outcome) {
    try {
        while (auto frame = reader.next()) outcome.frames.push_back(std::move(*frame));
    } catch (const std::runtime_error&) {
        outcome.refused = true;
        return false;
    }
    return true;
}

Outcome readChunked(std::string_view stream, std::string_view chunkSizes) {
    Outcome outcome;
    client::PushFrameReader reader;
    size_t turn = 0;
    while (!stream.empty()) {
        // Sizes 1..256, cycling through the chosen ones; none chosen means one byte a poll.
        size_t size = chunkSizes.empty() ? 1 : 1 + static_cast<uint8_t>(chunkSizes[turn++ % chunkSizes.size()]);
        if (size > stream.size()) size = stream.size();
        reader.append(stream.substr(0, size));
        stream.remove_prefix(size);
        if (!drain(reader, outcome)) break;
    }
    outcome.buffered = reader.buffered();
    return outcome;
}

// The format read straight off the whole stream: six decimal digits of length, then that many bytes.
Outcome expected(std::string_view stream) {
    Outcome outcome;
    while (stream.size() >= 6) {
        size_t length = 0;
        for (size_t i = 0; i < 6; ++i) {
            if (stream[i] < '0' || stream[i] > '9') {
                outcome.refused = true;
                return outcome;
            }
            length = length * 10 + static_cast<size_t>(stream[i] - '0');
        }
        if (stream.size() < 6 + length) break;
        outcome.frames.emplace_back(stream.substr(6, length));
        stream.remove_prefix(6 + length);
    }
    outcome.buffered = stream.size();
    return outcome;
}

bool same(const Outcome& a, const Outcome& b) {
    return a.frames == b.frames && a.refused == b.refused && (a.refused || a.buffered == b.buffered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunkCount = data[0] % 16;
    if (size < 1 + chunkCount) return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view chunkSizes = input.substr(1, chunkCount);
    const std::string_view stream = input.substr(1 + chunkCount);

    const Outcome chunked = readChunked(stream, chunkSizes);
    Outcome whole;
    client::PushFrameReader reader;
    reader.append(stream);
    drain(reader, whole);
    whole.buffered = reader.buffered();

    const Outcome wanted = expected(stream);
    if (!same(whole, wanted) || !same(chunked, wanted)) std::abort();
    // Each frame encodes back to the bytes it came from.
    size_t offset = 0;
    for (const auto& frame : whole.frames) {
        const std::string encoded = client::encodePushFrame(frame);
        if (stream.substr(offset, encoded.size()) != encoded) std::abort();
        offset += encoded.size();
    }
    return 0;
}
