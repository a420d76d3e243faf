#pragma once
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Handle.h"

namespace client {

// The tutorial's own world map (`TutorialMapClass`, the global `tutorialMap`) as the tutorial reaches
// it: a variant of the world map owned by the map's folder, made in place of the town view for the
// march lesson and removed when the lesson ends. The defaults stand in while the map's folder has not
// installed it: nothing exists, `create` fails and every operation is logged as missing.
class TutorialMap {
public:
    virtual ~TutorialMap() = default;

    // `new`: the map in display layer 0, centred on the castle, its layer sent to the back so the
    // header stays in front. Only when none exists; false when none could be made.
    virtual bool create();
    // Whether `tutorialMap` exists.
    virtual bool exists();
    // Leaving the lesson: "closeGlobalMap", `remove`, cleared.
    virtual void closeAndRemove();
    // The application's tear-down (suspend, a new login): `remove` and cleared, nothing sent.
    virtual void remove();
    // `tutorialResourceX`, `tutorialResourceY`: the cell of the field beside the castle.
    virtual std::optional<std::pair<int, int>> fieldCell();
    // The area id (text) of the field's cell, as its records carry it; empty without the map.
    virtual std::string fieldAreaId();
    // The field's picture on its pooled cell, where the pointing arrow goes; empty while not in view.
    virtual engine::Handle<engine::DisplayObject> fieldPicture();
    // `showCellInfo`: the pooled cell at the record's x, y opens its information popup with it.
    virtual void showCellInfo(nlohmann::json& info);
    // The tutorial march (type 9): stored (`createMarchResponse`), turned home, re-timed
    // ({marchId, restartProgressFlag}) or ended (`checkMarchEndResponse`).
    virtual void createMarchResponse(nlohmann::json& march);
    virtual void checkMarchEndResponse(const nlohmann::json& change);
};

}  // namespace client
