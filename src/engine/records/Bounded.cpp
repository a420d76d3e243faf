#include "engine/records/Bounded.h"

#include <fmt/format.h>

namespace engine::records {

std::string quoted(std::string_view value, std::size_t limit, std::size_t wholeBytes) {
    if (wholeBytes < value.size()) wholeBytes = value.size();
    if (wholeBytes <= limit) return std::string(value);
    if (value.size() <= limit) return fmt::format("{}… ({} bytes)", value, wholeBytes);
    std::size_t end = limit;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return fmt::format("{}… ({} bytes)", value.substr(0, end), wholeBytes);
}

}  // namespace engine::records
