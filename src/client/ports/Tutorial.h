#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The guided tutorial as others use it (`TM`).
class Tutorial {
public:
    virtual ~Tutorial() = default;

    // The login answer's `loginUnique` check while the tutorial runs.
    virtual void checkLoginUnique(nlohmann::json& p);
    // Advances the tutorial when it waits for the step just done; also hides the busy overlay.
    virtual void startNewPhase();
    // `TM.phase`, the count of phases done (0 while there is no tutorial).
    virtual int phase();
    virtual void setPhase(int phase);
};

}  // namespace client
