#pragma once
#include <string>

namespace client {

// Sound and music as others use them (`musicManager`).
class Sound {
public:
    virtual ~Sound() = default;

    // One of the manager's named sounds ("buttonClick", …).
    virtual void playSound(const std::string& name);
    // The incoming-attack alarm, unless it runs.
    virtual void startMarchAlarm();
    // The background tracks playing take the music setting's volume now.
    virtual void changeBackGroundVolume();
};

}  // namespace client
