/*
 * Loads every language the client lists as shipped into the in-memory files, keyed by the same
 * relative path as on disk. One unreadable file throws, so a listed language without its file
 * fails the test's setup.
 */
#include "support/LanguageFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "client/languages/LanguageTable.h"
#include "engine/assets/BuiltInAssets.h"

namespace support {

void addShippedLanguageFiles(engine::MemoryFiles& files) {
    for (const auto code : client::languages::shippedLanguages) {
        const std::string path = "languages/" + std::string(code) + ".json";
        std::ifstream in(engine::builtInAssetsDirectory().string() + "/" + path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::stringstream text;
        text << in.rdbuf();
        files.resources[path] = text.str();
    }
}

}  // namespace support
