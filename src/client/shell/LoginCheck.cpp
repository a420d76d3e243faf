/*
 * Cleans a typed name and tracks whether its latest check found it free. Each non-empty edit
 * raises pending_ and each answer lowers it; the name is released by applicable only at zero, with
 * a favourable last answer.
 */
#include "client/shell/LoginCheck.h"

namespace client {

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string trimmedLogin(const std::string& typed) {
    const char* blanks = " \t\n\r\f\v";
    const auto first = typed.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const auto last = typed.find_last_not_of(blanks);
    std::string text = typed.substr(first, last - first + 1);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut falls on the first byte of the sixteenth character, so no multi-byte character
        // is split.
        if (chars == maxLoginChars) {
            text.resize(i);
            // a cut may leave blanks at the end: what is kept is trimmed too
            const auto end = text.find_last_not_of(blanks);
            text.resize(end == std::string::npos ? 0 : end + 1);
            break;
        }
        ++chars;
    }
    return text;
}

std::optional<std::string> LoginCheck::edited(const std::string& typed) {
    text_ = trimmedLogin(typed);
    if (text_.empty()) {
        unique_ = false;
        return std::nullopt;
    }
    ++pending_;
    unique_ = false;
    return text_;
}

void LoginCheck::answered(bool free) {
    if (pending_ > 0) --pending_;
    // With two checks out, the first answer takes pending_ from 2 to 1 and decides nothing; the
    // second decides.
    if (pending_ == 0) unique_ = free && !text_.empty();
}

std::optional<std::string> LoginCheck::applicable() const {
    if (pending_ > 0 || !unique_ || text_.empty()) return std::nullopt;
    return text_;
}

}  // namespace client
