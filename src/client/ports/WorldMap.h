#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace client {

class RootClass;

// The world map as its neighbours reach it (`MapClass`, the global `map`): the town/map switch makes
// and closes it, the header and the popups move it and close its cells' popups. The defaults stand
// in while the map does not exist: `shown` is false, `create` gives nothing and every operation is
// logged as missing.
class WorldMap {
public:
    virtual ~WorldMap() = default;

    // `new` of MapClass: the map in display layer 0 centred on the castle; nullptr after a failure.
    virtual std::shared_ptr<RootClass> create();
    // `interface.mainMap` of a map that `create` made.
    virtual engine::Handle<engine::Group> mainMap(RootClass& map);
    // Tells the server to stop sending the map's areas ("closeGlobalMap").
    virtual void close(RootClass& map);
    // Whether the map is the current view (the map object exists and is not empty).
    virtual bool shown();
    // Rebuilds the cells around {cellX, cellY} (each absent: the player's castle), centres the map on
    // that cell and hides the busy overlay.
    virtual void goToCell(std::optional<double> cellX, std::optional<double> cellY);
    // The pool index of the cell showing the cell key (x, ".", y), if it is in view.
    virtual std::optional<int> allCellsByCoordinat(const std::string& key);
    // Closes the open popup of the pooled cell `cellId`, if any.
    virtual void closeCellInfoPopup(int cellId);
    // The player's castle finished a level while the map is shown: {level, x, y}. Nothing without a map.
    virtual void changeCastleImage(const nlohmann::json& castle);
    // A march's process was re-timed ("restartProgress" of type 3): its army walks on in the new time.
    virtual void restartMarch(const std::string& marchId);
};

}  // namespace client
