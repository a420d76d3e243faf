#pragma once
#include <memory>

#include "app/AppOptions.h"
#include "client/Platform.h"

namespace engine {
class Renderer;
class SdlEventTranslator;
}  // namespace engine

namespace app {

// Owns the desktop implementation of every engine service and hands the client its Platform.
class DesktopPlatform {
public:
    explicit DesktopPlatform(const AppOptions& options);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    const client::Platform& services() const { return services_; }
    engine::EventLoop& loop();
    engine::Renderer& renderer();
    bool headless() const { return headless_; }
    // Whether the window was closed.
    bool quitRequested() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    client::Platform services_;
    bool headless_;
};

}  // namespace app
