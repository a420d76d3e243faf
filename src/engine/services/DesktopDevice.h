#pragma once
#include "engine/services/Device.h"

namespace engine {

class Files;

// The desktop as a device. The id is made once, at random, and kept in the documents file "deviceId".
class DesktopDevice final : public Device {
public:
    explicit DesktopDevice(Files& files, std::string environment = "device");

    std::string platformName() const override { return "linux"; }
    std::string environment() const override { return environment_; }
    std::string deviceId() const override { return deviceId_; }
    std::string model() const override { return model_; }
    std::string architecture() const override { return architecture_; }
    std::string systemVersion() const override { return systemVersion_; }
    std::string locale() const override { return locale_; }

    // The language of a POSIX locale name: "ru_RU.UTF-8" gives "ru"; "", "C" and "POSIX" give "en".
    static std::string languageOf(const std::string& localeName);

private:
    std::string environment_;
    std::string deviceId_;
    std::string model_;
    std::string architecture_;
    std::string systemVersion_;
    std::string locale_;
};

}  // namespace engine
