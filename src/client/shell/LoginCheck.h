#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace client {

// A king's name as typed (the rename window, the tutorial's name form): trimmed of white space at both ends, cut to its first 15 UTF-8 characters.
inline constexpr std::size_t maxLoginChars = 15;
std::string trimmedLogin(const std::string& typed);
std::size_t utf8Length(const std::string& text);

// The check of a king's name while it is typed: every edit sends one check; only the answer to the
// latest check counts, and the accept button sends exactly the text last checked once it was found free.
class LoginCheck {
public:
    // An edit: gives the text to send with "checkLoginUnique", or nothing when it is empty.
    std::optional<std::string> edited(const std::string& typed);
    // An answer to "checkLoginUnique"; answers to earlier checks only count down.
    void answered(bool free);
    // The text the accept button may send; nothing while a check is out, the text is empty or taken.
    std::optional<std::string> applicable() const;
    const std::string& text() const { return text_; }
    int charsLeft() const { return static_cast<int>(maxLoginChars - utf8Length(text_)); }
    bool unique() const { return unique_; }
    int pending() const { return pending_; }

private:
    std::string text_;
    int pending_ = 0;
    bool unique_ = true;
};

}  // namespace client
