#pragma once
#include <array>
#include <functional>
#include <string_view>

namespace client {

// The session objects an accepted login makes, in the order they are made (each lies on top of the
// ones before it).
enum class SessionStep {
    makeLayers,              // globalGroup 0 to 4
    makeTutorial,            // TM
    makeMusic,               // musicManager, then its background music
    makeToasts,              // NManager
    makeLocalNotifications,  // localNotificationManager
    makeProcessPanel,        // progressTimersMenu
    makeTown,                // farmManager
    makeHeader,              // headerManager
    makeGoldButton,          // buyGoldButton
    makeGoldStore,           // PM
    makeBottomMenu,          // bottomMenuManager, which makes every menu
    createAllianceHelpProcessButton,  // needs the bottom bar
    setBonusItemsCounter,    // bonuses in effect: process rows of type "10"
    startTutorial,           // TM:start
    count
};

std::string_view sessionStepName(SessionStep step);

// Who makes each session object: the owning subsystem sets its step; a step nobody set is reported
// missing once and left out.
//
//   services().sessionSteps.set(SessionStep::makeTown, [] { farmManager = FarmClass::create(); });
class SessionSteps {
public:
    using Step = std::function<void()>;

    void set(SessionStep step, Step make) { steps_[index(step)] = std::move(make); }
    bool has(SessionStep step) const { return static_cast<bool>(steps_[index(step)]); }
    // Runs the step; a failure throws through to the caller (the login's assembly stops there).
    void run(SessionStep step) const;

private:
    static size_t index(SessionStep step) { return static_cast<size_t>(step); }
    std::array<Step, static_cast<size_t>(SessionStep::count)> steps_;
};

}  // namespace client
