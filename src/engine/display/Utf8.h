#pragma once
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Bytes of the character that starts at `text[at]`; a stray byte counts as one character.
inline size_t charLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size()) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

inline size_t countChars(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += charLength(text, at)) ++count;
    return count;
}

}  // namespace engine::utf8
