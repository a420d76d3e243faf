#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"

namespace client {

class RootClass;

// The world map as the town/map switch and the header reach it (`MapClass`, global `map`).
class WorldMap {
public:
    virtual ~WorldMap() = default;

    // `new` of MapClass: the map in display layer 0 centred on the castle; nullptr after a failure.
    virtual std::shared_ptr<RootClass> create();
    // `interface.mainMap` of a map that `create` made.
    virtual engine::Handle<engine::Group> mainMap(RootClass& map);
    // Tells the server to stop sending the map's areas ("closeGlobalMap").
    virtual void close(RootClass& map);
    // {cellX, cellY}: centres the map on that cell and hides the busy overlay.
    virtual void goToCell(RootClass& map, const nlohmann::json& cell);
};

}  // namespace client
