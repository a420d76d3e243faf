#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The send-march window (`marchMenu`) as the tutorial reaches it while it is the shown unique menu:
// what its send button would send, so that the tutorial can send its own march with them. The
// defaults stand in while the map's folder has not installed it: no window, nothing chosen.
class MarchWindow {
public:
    virtual ~MarchWindow() = default;

    // Whether the send-march window is the shown unique menu.
    virtual bool shown();
    // Its `sendUnits` ({unitId: {count, userUnitId, unitId, level, ownerId}}) and `cellId`.
    virtual nlohmann::json sendUnits();
    virtual long long cellId();
};

}  // namespace client
