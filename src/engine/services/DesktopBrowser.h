#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

#include "engine/services/Browser.h"
#include "engine/loop/EventLoop.h"

namespace engine {

// Hands the address to the desktop's opener as its one argument, started directly (no shell);
// the opener's process is reaped from a poller, never waited for.
class DesktopBrowser final : public Browser {
public:
    explicit DesktopBrowser(EventLoop& loop, std::string opener = "xdg-open");
    ~DesktopBrowser() override;
    DesktopBrowser(const DesktopBrowser&) = delete;
    DesktopBrowser& operator=(const DesktopBrowser&) = delete;

    bool openUrl(const std::string& url) override;
    size_t runningOpeners() const { return children_.size(); }

private:
    void reap();

    EventLoop& loop_;
    std::string opener_;
    std::vector<pid_t> children_;
    ListenerId poller_ = 0;
};

}  // namespace engine
