#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/loop/Easing.h"

namespace engine {

enum class TweenProperty { X, Y, Alpha, XScale, YScale, Rotation, Width, Height, MaskX, MaskY, MaskXScale, MaskYScale };

// What a transition can move: display objects implement it.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual double tweenValue(TweenProperty property) const = 0;
    virtual void setTweenValue(TweenProperty property, double value) = 0;
    // A removed object stops its transitions silently.
    virtual bool tweenAlive() const = 0;
};

using TransitionId = uint64_t;

struct TweenGoal {
    TweenProperty property;
    double value;
};

struct TransitionOptions {
    int64_t timeMs = 500;
    int64_t delayMs = 0;
    Easing easing = easing::linear;
    int iterations = 1;  // 0 repeats until cancelled
    std::function<void()> onComplete;
    // Motion of the scenery that goes on by itself (clouds drifting, a name scrolling): a window may
    // show it at a lower frame rate. Any other running transition keeps the full rate.
    bool ambient = false;
};

// Tweens numeric properties from the values they have when the transition starts (after its delay)
// to the goals. Updated once a frame by the event loop.
class Transitions {
public:
    TransitionId to(const std::shared_ptr<Tweenable>& target, std::vector<TweenGoal> goals, TransitionOptions options);
    void cancel(TransitionId id);
    void cancelFor(const Tweenable* target);
    bool isRunning(TransitionId id) const;
    size_t count() const;
    // The last update at which a transition that is not ambient moved something (-1: none yet).
    int64_t lastLivelyMs() const { return lastLivelyMs_; }

    void update(int64_t nowMs);

private:
    struct Running {
        TransitionId id;
        std::weak_ptr<Tweenable> target;
        const Tweenable* identity;
        std::vector<TweenGoal> goals;
        std::vector<double> from;
        TransitionOptions options;
        int64_t createdMs = -1;
        int64_t startMs = -1;
        int iteration = 1;
        bool cancelled = false;
    };
    void begin(Running& running, Tweenable& target, int64_t startMs);

    std::vector<Running> running_;
    std::vector<std::function<void()>> spareCompletions_;  // the completions' room, kept between updates
    TransitionId nextId_ = 1;
    int64_t lastLivelyMs_ = -1;
    int64_t lastNowMs_ = 0;
};

}  // namespace engine
