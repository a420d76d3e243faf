/*
 * Accepts an address only if it begins with a listed scheme and none of its bytes is a space or
 * ASCII control character.
 */
#include "engine/services/Browser.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool Browser::isAllowedUrl(std::string_view url) {
    static constexpr std::array<std::string_view, 5> schemes{"http://", "https://", "market://", "itms-apps://",
                                                             "itms://"};
    auto hasScheme = [&](std::string_view scheme) {
        // Needs something after the scheme, and keeps std::equal from reading past the end of url.
        if (url.size() <= scheme.size()) return false;
        // Lowers only the address's side, so the listed schemes must stay lower case.
        return std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (std::none_of(schemes.begin(), schemes.end(), hasScheme)) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace engine
