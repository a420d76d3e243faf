#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/input/TouchEvent.h"

namespace client {

class RootClass;

// The town view as its neighbours reach it (`FarmClass`, the global `farmManager`): the town/map
// switch makes it, the header refreshes its upgrade marks every frame and the free chest hands a drag
// over to it. The defaults stand in while the town subsystem is not installed: `create` gives
// nothing and every operation is logged as missing.
class Town {
public:
    virtual ~Town() = default;

    // `new` of FarmClass: the town view with an empty record; nullptr after a failure.
    virtual std::shared_ptr<RootClass> create();
    // `farmGroup` of a town that `create` made.
    virtual engine::Handle<engine::Group> farmGroup(RootClass& town);
    // `checkBuildingUpdateAnchors` of the current town view, if there is one.
    virtual void checkBuildingUpdateAnchors();
    // `updateAnchorsForHospital` of the current town view, if there is one: the hospital's hint
    // follows the wounded units.
    virtual void updateAnchorsForHospital();
    // The drag hand-off: the touch goes on as a drag of the current town's slide group, beginning at
    // `event`'s position.
    virtual void takeDrag(const engine::TouchEvent& event);
    // The current town's quest arrow back over its target building (a research started).
    virtual void showBuildingQuestsHelperArrow();
    // `showBuildingMenu` of the current town's building place `buildingId` (its menu with its level).
    virtual void showBuildingMenu(const std::string& buildingId);
    // The sizes the tutorial slides the current town by: the background `farmBg` and the slide
    // group's `maxWidth` × `maxHeight`; nothing without a town.
    struct SlideFrame {
        double farmBgWidth = 0, farmBgHeight = 0, maxWidth = 0, maxHeight = 0;
    };
    virtual std::optional<SlideFrame> slideFrame();
    // Moves the slide group to (x, y), and the islands and the back picture by their parallax, over
    // `ms`; `done` runs when the slide group arrives (never when the town goes first).
    virtual void slideTo(double x, double y, int64_t ms, std::function<void()> done);
};

}  // namespace client
