// The Sound port's defaults: what services().port<Sound>() gives while no subsystem installed one.
#include "client/ports/Sound.h"

#include "client/Services.h"

namespace client {

void Sound::playSound(const std::string& name) { reportMissing("musicManager:playSound(" + name + ")"); }
void Sound::startMarchAlarm() { reportMissing("musicManager:startMarchAlarm"); }
void Sound::changeBackGroundVolume() { reportMissing("musicManager:changeBackGroundVolume"); }

}  // namespace client
