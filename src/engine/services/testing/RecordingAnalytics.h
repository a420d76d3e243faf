/*
 * Keeps the key of each start() call in order, repeats included, and counts as started from the
 * first one.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

class RecordingAnalytics final : public Analytics {
public:
    std::vector<std::string> startedWithKeys;

    void start(const std::string& applicationKey) override { startedWithKeys.push_back(applicationKey); }
    bool started() const override { return !startedWithKeys.empty(); }
};

}  // namespace engine
