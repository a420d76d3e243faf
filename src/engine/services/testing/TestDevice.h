/*
 * Answers device queries from public fields read at each call, so a test can change a field at any
 * time and the next query sees it.
 */
#pragma once
#include "engine/services/Device.h"

namespace engine {

// A device whose answers the test sets.
class TestDevice final : public Device {
public:
    // A test that sets nothing gets these values, whatever machine it runs on.
    std::string platform = "linux";
    std::string environmentName = "simulator";
    std::string id = "0123456789abcdef0123456789abcdef";
    std::string modelName = "Test Device";
    std::string processor = "x86_64";
    std::string version = "6.1.0";
    std::string language = "en";

    std::string platformName() const override { return platform; }
    std::string environment() const override { return environmentName; }
    std::string deviceId() const override { return id; }
    std::string model() const override { return modelName; }
    std::string architecture() const override { return processor; }
    std::string systemVersion() const override { return version; }
    std::string locale() const override { return language; }
};

}  // namespace engine
