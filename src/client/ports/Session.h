#pragma once

namespace client {

// The player record as the shell makes and removes it (the player folder installs it).
class Session {
public:
    virtual ~Session() = default;

    // A new `USER`, whose login request goes out after `delayMs` (0: at once).
    virtual void makePlayerRecord(int delayMs);
    // The tear-down's step for the record: its clock and its login's push connection stop with it.
    virtual void removePlayerRecord();
};

}  // namespace client
