#pragma once
#include "engine/services/Analytics.h"
#include "engine/services/Log.h"

namespace engine {

// The desktop sends no analytics; starting only notes that it happened (and whether a key was given).
class DesktopAnalytics final : public Analytics {
public:
    void start(const std::string& applicationKey) override {
        started_ = true;
        Log::info("analytics: started ({})", applicationKey.empty() ? "no application key" : "application key set");
    }
    bool started() const override { return started_; }

private:
    bool started_ = false;
};

}  // namespace engine
