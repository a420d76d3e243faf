// The Session port's defaults: what services().port<Session>() gives while no subsystem installed one.
#include "client/ports/Session.h"

#include "client/Services.h"

namespace client {

void Session::makePlayerRecord(int) { reportMissing("session:makePlayerRecord"); }
void Session::removePlayerRecord() { reportMissing("session:removePlayerRecord"); }

}  // namespace client
