#pragma once
#include <string>
#include <string_view>

namespace engine {

// Opens a web or store page outside the application.
class Browser {
public:
    virtual ~Browser() = default;
    // False when the address is refused (see isAllowedUrl) or the opener could not be started.
    virtual bool openUrl(const std::string& url) = 0;

    // http and https pages and the phone stores' pages ("market://", "itms-apps://", "itms://");
    // an address with white space or control characters is refused.
    static bool isAllowedUrl(std::string_view url);
};

}  // namespace engine
