#pragma once
#include <string>

namespace client {

class ScreenClass;

// The screen registry as the alliance reaches it beyond the menus every subsystem opens: its own
// screen whether shown or not (the join requests and the uniqueness checks it keeps count of), and the
// bar's alliance button, which reopens the screen for the player's new standing. Found by type
// (`services().port<AllianceNavigation>()`); the defaults are the stand-in until the registry exists.
struct AllianceNavigation {
    virtual ~AllianceNavigation() = default;
    // The registry's "allianceMenu", shown or not; nullptr when it has none.
    virtual ScreenClass* registeredAllianceMenu();
    // Nothing while the alliance screen is shown, else the busy overlay and the screen 500 ms later.
    virtual void allianceButtonListner();
};

}  // namespace client
