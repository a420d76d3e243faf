#include "client/player/InstallPlayer.h"

#include <memory>

#include "client/Services.h"
#include "client/player/PlayerSession.h"

namespace client {

void installPlayer() { services().session.adopt(std::make_shared<PlayerSession>()); }

}  // namespace client
