#pragma once
#include <string>

namespace client {

// The device facts a login request and a new account carry.
struct RegistrationInfo {
    std::string uid;
    std::string langLocale;
    std::string device;  // "apple", "android", "mac" or "win"
    std::string deviceSystemVersion;
    std::string deviceModel;
    std::string processorInfo;
    double width = 0;  // usable screen size
    double height = 0;
};

}  // namespace client
