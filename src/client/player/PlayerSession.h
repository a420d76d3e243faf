#pragma once
#include "client/ports/Session.h"

namespace client {

// The player record as the shell makes and removes it: `USER` on `networkManager`. Start-up installs
// it with `services().adopt<Session>(std::make_shared<PlayerSession>())`.
class PlayerSession final : public Session {
public:
    void makePlayerRecord(int delayMs) override;
    void removePlayerRecord() override;
};

}  // namespace client
