#include "client/player/InstallPlayer.h"

#include <memory>

#include "client/Services.h"
#include "client/player/PlayerSession.h"
#include "client/ports/Session.h"

namespace client {

void installPlayer() { services().adopt<Session>(std::make_shared<PlayerSession>()); }

}  // namespace client
