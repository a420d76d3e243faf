#include "support/LanguageFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "client/languages/LanguageTable.h"

namespace support {

void addShippedLanguageFiles(engine::MemoryFiles& files) {
    for (const auto code : client::languages::shippedLanguages) {
        const std::string path = "languages/" + std::string(code) + ".json";
        std::ifstream in(std::string(BRENVALE_DEFAULT_ASSETS) + "/" + path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::stringstream text;
        text << in.rdbuf();
        files.resources[path] = text.str();
    }
}

}  // namespace support
