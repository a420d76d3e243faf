#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/loop/Easing.h"
#include "engine/loop/InlineFunction.h"
#include "engine/loop/LifeToken.h"

namespace engine {

enum class TweenProperty { X, Y, Alpha, XScale, YScale, Rotation, Width, Height, MaskX, MaskY, MaskXScale, MaskYScale };
inline constexpr size_t kTweenProperties = size_t(TweenProperty::MaskYScale) + 1;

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

// The goals of one transition, kept in place: at most one per property (a property named again
// takes the later value, which is what tweening it twice in a row showed).
class TweenGoals {
public:
    TweenGoals() = default;
    TweenGoals(std::initializer_list<TweenGoal> goals) {
        for (const auto& goal : goals) set(goal);
    }
    void set(TweenGoal goal) {
        for (size_t i = 0; i < size_; ++i)
            if (goals_[i].property == goal.property) {
                goals_[i].value = goal.value;
                return;
            }
        goals_[size_++] = goal;
    }
    size_t size() const { return size_; }
    const TweenGoal& operator[](size_t i) const { return goals_[i]; }
    const TweenGoal* begin() const { return goals_.data(); }
    const TweenGoal* end() const { return goals_.data() + size_; }

private:
    std::array<TweenGoal, kTweenProperties> goals_{};
    size_t size_ = 0;
};

// A transition's completion: a callable of up to 48 bytes (a few pointers and numbers, or a
// std::function) is kept in the transition's record, so starting one allocates nothing.
using Completion = InlineFunction<void(), 48>;

struct TransitionOptions {
    int64_t timeMs = 500;
    int64_t delayMs = 0;
    Easing easing = easing::linear;
    int iterations = 1;  // 0 repeats until cancelled
    Completion onComplete;
    // Motion of the scenery that goes on by itself (clouds drifting, a name scrolling): a window may
    // show it at a lower frame rate. Any other running transition keeps the full rate.
    bool ambient = false;
};

// Tweens numeric properties from the values they have when the transition starts (after its delay)
// to the goals. Updated once a frame by the event loop. The records of ended transitions keep their
// room, so a transition started in steady play (one restarted from its own completion, a fade that
// follows another) allocates nothing.
class Transitions {
public:
    // With an `owner`, the completion is dropped once the owner ended (the motion itself runs on
    // until its target goes or it is cancelled).
    TransitionId to(const std::shared_ptr<Tweenable>& target, const TweenGoals& goals, TransitionOptions options,
                    LifeToken::Watch owner = {});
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
        TweenGoals goals;
        std::array<double, kTweenProperties> from{};
        TransitionOptions options;
        LifeToken::Watch owner;
        bool owned = false;
        int64_t createdMs = -1;
        int64_t startMs = -1;
        int iteration = 1;
        bool cancelled = false;
    };
    void begin(Running& running, Tweenable& target, int64_t startMs);

    std::vector<Running> running_;
    struct Due {
        Completion completion;
        LifeToken::Watch owner;
        bool owned;
    };
    std::vector<Due> spareCompletions_;  // the completions' room, kept between updates
    TransitionId nextId_ = 1;
    int64_t lastLivelyMs_ = -1;
    int64_t lastNowMs_ = 0;
};

}  // namespace engine
