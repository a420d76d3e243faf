#pragma once
#include <cstdint>

namespace engine {

// Two time sources: a monotonic one for timers, frames and transitions, and the wall clock in
// whole seconds for game time (which may jump, or even go back, when the user changes it).
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t monotonicMs() const = 0;
    virtual int64_t wallSeconds() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t monotonicMs() const override;
    int64_t wallSeconds() const override;
};

// A clock moved only by the test. advance() moves both times together; setWallSeconds() moves the
// wall clock alone (for example back, as a user changing the device time would).
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t wallStartSeconds = 1'800'000'000, int64_t monotonicStartMs = 0)
        : monotonicMs_(monotonicStartMs), wallMs_(wallStartSeconds * 1000) {}

    int64_t monotonicMs() const override { return monotonicMs_; }
    int64_t wallSeconds() const override { return wallMs_ / 1000; }

    void advance(int64_t ms) {
        monotonicMs_ += ms;
        wallMs_ += ms;
    }
    void setWallSeconds(int64_t seconds) { wallMs_ = seconds * 1000; }

private:
    int64_t monotonicMs_;
    int64_t wallMs_;
};

}  // namespace engine
