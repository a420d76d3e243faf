#pragma once
#include <map>
#include <string>

#include "engine/services/Credentials.h"

namespace engine {

class EventLoop;

// Credentials kept for this process only: the desktop's fallback without a Secret Service, and
// the test implementation. Callbacks come on a later turn of the loop, as from a real store.
class MemoryCredentials final : public Credentials {
public:
    explicit MemoryCredentials(EventLoop& loop) : loop_(loop) {}

    void load(const std::string& key, LoadCallback done) override;
    void store(const std::string& key, const std::string& value, DoneCallback done = {}) override;
    void erase(const std::string& key, DoneCallback done = {}) override;
    std::string backendName() const override { return "memory"; }

    // For tests: what is stored, and a switch that makes every operation fail.
    const std::map<std::string, std::string>& values() const { return values_; }
    bool failing = false;

private:
    EventLoop& loop_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
