#pragma once
#include <nlohmann/json_fwd.hpp>

namespace client {

// The town's topics that answers deliver to the shown menu (see Topics.h).

// The completion answer of a building's construction or upgrade.
struct ConstructionTopic {
    virtual ~ConstructionTopic() = default;
    virtual void buildUpgradeBuildingResponseListner(nlohmann::json& p) = 0;
};

// Allied units were sent home ({userUnitsIds}), or the stationed ones changed (a help march to the
// player ended); the alliance house redraws its reinforcements.
struct AllianceHouseTopic {
    virtual ~AllianceHouseTopic() = default;
    virtual void removeHelpUnits(const nlohmann::json& p) = 0;
    virtual void addHelpUnits() = 0;
};

// A crystal was worn in a slot or taken off it, or a slot choice was answered without a change: the
// castle menu's slot board shows it and its crystal slot window closes.
struct CastleCrystalsTopic {
    virtual ~CastleCrystalsTopic() = default;
    // {slotId, crystalId (type), crystalLevel}
    virtual void crystalWornOn(const nlohmann::json& crystal) = 0;
    // {slotId}
    virtual void crystalWornOff(const nlohmann::json& slot) = 0;
    virtual void closeCrystalSlotWindow() = 0;
};

}  // namespace client
