#pragma once
#include <nlohmann/json_fwd.hpp>

namespace client {

// The king's topic that the player record and the answers deliver to the shown menu (see Topics.h):
// the king's profile and the screens that show the hero.
struct HeroTopic {
    virtual ~HeroTopic() = default;
    // A king status record, or {heroLevel, exp}.
    virtual void updateHeroInfo(nlohmann::json& p) {}
    virtual void updateHeroInPrison() {}
    // {heroId}, {login}, or null when nothing changed.
    virtual void updateHeroLoginAvatar(nlohmann::json& p) {}
    // The king's profile re-checks the login answer's `loginUnique` while it is open.
    virtual void checkLoginUnique(nlohmann::json& p) {}
};

}  // namespace client
