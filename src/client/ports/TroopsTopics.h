#pragma once

namespace client {

// The hospital's topic: the end of a march on the player's own castle brought new wounded units,
// and the open hospital lists them anew (its treatment queue and totals stay).
//
//   if (auto* hospital = offered<WoundedUnitsTopic>(services().port<Navigation>().shownMenu()))
//       hospital->updateWoundedUnitsCount();
struct WoundedUnitsTopic {
    virtual ~WoundedUnitsTopic() = default;
    virtual void updateWoundedUnitsCount() = 0;
};

}  // namespace client
