/*
 * Supplies two constant tables of text labels, one per map variant, listing the same operations in
 * the same order. A map reaches its table through `Variant::labels`, which points to the world
 * map's unless a variant says otherwise, and the march methods hand the matching field to `guard`
 * together with the work to run. The tables are filled by position, so the struct's fields and
 * both lists must change together.
 */
#pragma once

namespace client {

// The labels a map's failures are reported under, one per guarded operation: the world map's
// "MapClass:…" and the tutorial map's "TutorialMapClass:…".
struct MapLabels {
    // Field order is what ties a label to its operation: two strings swapped in a table still
    // compile, and a failure is then reported under the wrong name.
    const char* goToCell;
    const char* close;
    const char* updateArea;
    const char* resourcePlaceChange;
    const char* npcPlaceChange;
    const char* castlePlaceChange;
    const char* updateCellObject;
    const char* changeCastleImage;
    const char* showCellInfo;
    const char* closeCellInfoPopup;
    const char* scrollTouch;
    const char* scrollEnterFrame;
    const char* scrollAddCells;
    const char* changeScreenArea;
    const char* createMarches;
    const char* visualizeMarch;
    const char* beginArmyMovement;
    const char* marchAccelerated;
    const char* mapMarchesVisualize;
    const char* createMarchResponse;
    const char* checkMarchEndResponse;
    const char* hideMarch;
    const char* removeMarch;
    const char* updateResourceFieldFlag;
    const char* marchArmyListener;
};

// Being `inline constexpr`, this is one object for the whole program, so the pointer kept in a
// `Variant` stays valid however long the map lives.
inline constexpr MapLabels worldMapLabels{
    "MapClass:goToCell",
    "MapClass:close",
    "MapClass:updateArea",
    "MapClass:resourcePlaceChange",
    "MapClass:npcPlaceChange",
    "MapClass:castlePlaceChange",
    "MapClass:updateCellObject",
    "MapClass:changeCastleImage",
    "MapClass:showCellInfo",
    "MapClass:closeCellInfoPopup",
    "MapClass:scrollView:touch",
    "MapClass:scrollView:enterFrame",
    "MapClass:scrollView:addCells",
    "MapClass:changeScreenArea",
    "MapClass:createMarches",
    "MapClass:visualizeMarch",
    "MapClass:beginArmyMovement",
    "MapClass:marchAccelerated",
    "MapClass:mapMarchesVisualize",
    "MapClass:createMarchResponse",
    "MapClass:checkMarchEndResponse",
    "MapClass:hideMarch",
    "MapClass:removeMarch",
    "MapClass:updateResourceFieldFlag",
    "MapClass.marchArmyListener"};

// A list one entry short would still compile and leave the last field null, so a new operation
// needs its string here as well as above.
inline constexpr MapLabels tutorialMapLabels{
    "TutorialMapClass:goToCell",
    "TutorialMapClass:close",
    "TutorialMapClass:updateArea",
    "TutorialMapClass:resourcePlaceChange",
    "TutorialMapClass:npcPlaceChange",
    "TutorialMapClass:castlePlaceChange",
    "TutorialMapClass:updateCellObject",
    "TutorialMapClass:changeCastleImage",
    "TutorialMapClass:showCellInfo",
    "TutorialMapClass:closeCellInfoPopup",
    "TutorialMapClass:scrollView:touch",
    "TutorialMapClass:scrollView:enterFrame",
    "TutorialMapClass:scrollView:addCells",
    "TutorialMapClass:changeScreenArea",
    "TutorialMapClass:createMarches",
    "TutorialMapClass:visualizeMarch",
    "TutorialMapClass:beginArmyMovement",
    "TutorialMapClass:marchAccelerated",
    "TutorialMapClass:mapMarchesVisualize",
    "TutorialMapClass:createMarchResponse",
    "TutorialMapClass:checkMarchEndResponse",
    "TutorialMapClass:hideMarch",
    "TutorialMapClass:removeMarch",
    "TutorialMapClass:updateResourceFieldFlag",
    "TutorialMapClass.marchArmyListener"};

}  // namespace client
