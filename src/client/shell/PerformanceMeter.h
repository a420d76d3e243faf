#pragma once

namespace client {

// A developer's aid shown only with the debug switch on: the frame rate in a corner of the screen.
class PerformanceMeter {
public:
    // Makes the meter on the current stage (the tear-down destroys it with the stage).
    static void show();
};

}  // namespace client
