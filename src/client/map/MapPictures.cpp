/*
 * Turns server values into picture paths and gives placeholder ground a readable colour.
 */
#include "client/map/MapPictures.h"

#include <algorithm>

#include "client/shell/Guard.h"

namespace client::mapart {

std::optional<std::string> pictureFrom(const char* label, const std::string& prefix, const std::string& value,
                                       const std::string& suffix) {
    // One to 64 ASCII characters; a slash or dot fails, so the value cannot add a folder or
    // extension of its own.
    const bool plain = !value.empty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (plain) return prefix + value + suffix;
    reportError(label, "a picture name from the server was refused");
    return std::nullopt;
}

engine::Color groundTint(const engine::Image& ground, int frame) {
    if (!ground.isPlaceholder()) return {1, 1, 1, 1};
    // Frame 10 gives shade 0.75 and so {0.3375, 0.75, 0.3}; frames beyond 1 to 20 take the nearest
    // end.
    const double shade = 0.55 + 0.02 * std::clamp(frame, 1, 20);
    return {0.45 * shade, shade, 0.4 * shade, 1};
}

}  // namespace client::mapart
