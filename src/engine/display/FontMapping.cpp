/*
 * Turns a font name into a font file path. load begins with the built-in defaults and overwrites
 * only what the JSON supplies as strings; fileFor then answers from those values without touching
 * the disk.
 */
#include "engine/display/FontMapping.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

std::string FontMapping::fileFor(const std::string& fontName) const {
    if (auto it = byName.find(fontName); it != byName.end()) return it->second;
    // The table lookup above is case-sensitive; only this fallback ignores case, so an unlisted
    // "Title-BOLD" gets the bold file.
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("bold") != std::string::npos ? bold : regular;
}

FontMapping FontMapping::load(const std::filesystem::path& file) {
    FontMapping mapping;
    std::ifstream in(file);
    if (!in) return mapping;
    // With exceptions off, a syntax error yields a discarded value, which is not an object.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return mapping;
    if (auto it = json.find("regular"); it != json.end() && it->is_string()) mapping.regular = *it;
    if (auto it = json.find("bold"); it != json.end() && it->is_string()) mapping.bold = *it;
    if (auto it = json.find("fonts"); it != json.end() && it->is_object())
        for (const auto& [name, path] : it->items())
            if (path.is_string()) mapping.byName[name] = path.get<std::string>();
    return mapping;
}

}  // namespace engine
