#pragma once
#include <string>

namespace engine {

// What the platform says about the device, for the login's registration data.
class Device {
public:
    virtual ~Device() = default;
    virtual std::string platformName() const = 0;   // "linux" on the desktop
    virtual std::string environment() const = 0;    // "device", or "simulator"
    virtual std::string deviceId() const = 0;       // stable across runs
    virtual std::string model() const = 0;
    virtual std::string architecture() const = 0;   // processor architecture, "x86_64"
    virtual std::string systemVersion() const = 0;
    virtual std::string locale() const = 0;         // language of the locale preference, "ru"
};

}  // namespace engine
