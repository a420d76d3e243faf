#pragma once
#include <string>
#include <vector>

#include "engine/services/Browser.h"

namespace engine {

// Records the addresses it would open; refuses the same ones as the desktop.
class RecordingBrowser final : public Browser {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;

    bool openUrl(const std::string& url) override {
        (isAllowedUrl(url) ? opened : refused).push_back(url);
        return isAllowedUrl(url);
    }
};

}  // namespace engine
