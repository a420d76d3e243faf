#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

// The topics of items, the shop and the gold store that answers deliver to an open screen (see
// Topics.h). A screen offers one by deriving from it.

// {itemType, itemId, count}: the shop's item count changed.
struct ItemCountTopic {
    virtual ~ItemCountTopic() = default;
    virtual void updateItemCount(nlohmann::json& p) = 0;
};

// {talants} or {itemType, itemId, count, talants | loyalty}: the alliance stock or the talants changed.
struct AllianceItemCountTopic {
    virtual ~AllianceItemCountTopic() = default;
    virtual void allianceUpdateItemCount(nlohmann::json& p) = 0;
};

// An item was used: null, or {checkCrystal} from the crystal answers. Delivered to the shown menu,
// and also to the shown unique menu.
struct UseItemTopic {
    virtual ~UseItemTopic() = default;
    virtual void useItemListner(nlohmann::json& p) = 0;
};

// The speed-up list (`acceleratorsListMenu`) for one process.
struct SpeedUpListTopic {
    virtual ~SpeedUpListTopic() = default;
    // Whether it shows the process (type, id), compared as numbers.
    virtual bool showsProcess(double typeOfProgress, double id) = 0;
    // The free speed-up becomes available in `seconds` (its card counts down).
    virtual void freeAcceleratorRetimed(double seconds) {}
    // Its process came within the free speed-up's window.
    virtual void enableFreeAccelerator() {}
    // The card of item `acceleratorId` shows `count` owned; with `goldPrice`, the card offers the item
    // at that price and shows its "buyAndApply" button (the last one was spent).
    virtual void updateAcceleratorCard(const std::string& acceleratorId, double count,
                                       std::optional<double> goldPrice) {}
};

}  // namespace client
