#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/map/MapClass.h"
#include "client/ports/TutorialMap.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Handle.h"

namespace client {

// The tutorial's own world map (`tutorialMap`), where the march lesson runs: the world map's window,
// drag, glide and march drawing, with the player's castle and one resource field beside it made up
// on the client. Its first window asks the server nothing; an area a drag brings in is asked as on
// the world map, and its answer goes to the world map only (this view is never `map`). It draws only
// the tutorial march it is handed, and a tap on that army shows its line instead of a popup.
class TutorialMapClass : public MapClass {
public:
    TutorialMapClass();
    // `new`: centred on the castle in display layer 0; nothing after a failure.
    static std::shared_ptr<TutorialMapClass> create();

    // The field's picture where it is drawn (the pointing arrow's target); empty while out of view.
    engine::Handle<engine::DisplayObject> fieldPicture();

    long long tutorialResourceX = 0, tutorialResourceY = 0;
    // The two records the client makes: {x, y, objectType 1, objectId 2, objectLevel 1, objectName
    // login, userId 0, marchId 0, id 1} and {x, y, objectType 2, objectId "1", objectLevel 1, …, id 2}.
    nlohmann::json castleRecord, fieldRecord;

protected:
    void beforeFirstWindow() override;
    void showWindowCell(CellClass& cell, const std::string& key) override;
    void cellPlaced(CellClass& cell, const std::string& key) override;

private:
    std::string castleKey_, fieldKey_;
};

// The one tutorial map while the lesson shows it.
inline std::shared_ptr<TutorialMapClass> tutorialMap;

// The tutorial's port onto `tutorialMap`.
std::shared_ptr<TutorialMap> makeTutorialMapPort();

}  // namespace client
