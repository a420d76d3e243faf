#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Which font file stands for a font name. Every name maps to the regular file unless the table
// names it, or its name says bold (then the bold file). As JSON (assets/font-mapping.json):
//   {"regular": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
//    "bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
//    "fonts": {"SomeGameFont": "/path/to/file.ttf"}}
struct FontMapping {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::map<std::string, std::string> byName;

    std::string fileFor(const std::string& fontName) const;
    // A missing or malformed file keeps the defaults for what it lacks.
    static FontMapping load(const std::filesystem::path& file);
};

}  // namespace engine
