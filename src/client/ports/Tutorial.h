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

    // The tutorial's own world map (`tutorialMap`), which takes the tutorial's march (type 9) as the
    // world map takes the others. It exists only during the tutorial's map phases; without it nothing
    // happens.
    // Draws a march that was just stored (its `createMarchResponse`).
    virtual void mapCreateMarchResponse(const nlohmann::json& march);
    // A march changed: turned home, re-timed ({marchId, restartProgressFlag}) or ended (its
    // `checkMarchEndResponse`).
    virtual void mapCheckMarchEndResponse(const nlohmann::json& change);
};

}  // namespace client
