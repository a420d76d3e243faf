#pragma once
#include <nlohmann/json_fwd.hpp>

namespace client {

// The alliance menu's topic (see Topics.h): delivered to the shown menu, or to the registry's
// "allianceMenu" where the caller names it.
struct AllianceMenuTopic {
    virtual ~AllianceMenuTopic() = default;
    virtual void dailyAllianceUpdateListner() {}
    // One "allianceGiveHelpProcess" for every member process not yet helped.
    virtual void giveProcessHelpToAll() {}
    // {count, name}: the badge of its main-menu case `name`.
    virtual void updateAllianceMenuCounter(const nlohmann::json& p) {}
    // Its war case's icon follows `allianceWarCount` while its main screen is built.
    virtual void updateCountersAndIcons() {}
    // Join requests to the player's alliance not yet answered (0 at login): part of the badge "ac".
    virtual double joinRequestCount() const { return 0; }
    // An invitation was created (the invited player's row record).
    virtual void allianceInviteCreateResponse(nlohmann::json& p) {}
    // {helpUserId}: its resource-help window for that member.
    virtual void createAllianceHelpResourceInterface(const nlohmann::json& p) {}
    // {itemType, itemId, count}: the alliance shop's item count changed.
    virtual void allianceUpdateItemCount(nlohmann::json& p) {}
};

}  // namespace client
