#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/map/CellClass.h"
#include "client/map/MapLabels.h"
#include "client/map/MapRules.h"
#include "client/ports/Popups.h"
#include "client/ports/WorldMapTopics.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/input/TouchEvent.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/Transitions.h"

namespace client {

// The world map (`map`): 2000 x 2000 cells in staggered rows, dragged and gliding. A fixed pool of
// (cellInRow + 1) x (cellInCol + 1) cells covers the window; as the map moves, the strip that leaves
// the window on one side is re-targeted to the strip that enters on the other. What stands on the
// cells comes area by area from the server and is cached while the view lives. The view also draws
// the marches it learns of (MapMarches.cpp).
//
// The tutorial's map (TutorialMapClass) is this view with a few choices made otherwise: `Variant`
// holds them as data, and the first window's cells go through `showWindowCell`.
class MapClass : public GameDesignClass, public WorldMapTopic, public std::enable_shared_from_this<MapClass> {
public:
    // What a variant of the map draws otherwise; the world map's choices are the defaults.
    struct Variant {
        std::vector<std::string> npcKinds = {"1", "2"};  // one monster sheet per kind
        bool drawsStoredMarches = true;                  // the player's marches drawn at construction
        bool armySheetByTargetType = false;              // else by the march type
        std::string lineCap = "Edge1.png";               // both ends of a march line: colour + this
        bool mirrorFarCap = true;
        bool armyTapOpensPopup = true;                   // else a tap shows the march's line
        const MapLabels* labels = &worldMapLabels;       // what its failures are reported under
    };

    MapClass() = default;
    // `new`: the view in display layer 0 centred on the player's castle; nothing after a failure.
    static std::shared_ptr<MapClass> create();

    void goToCell(std::optional<double> cellX = std::nullopt, std::optional<double> cellY = std::nullopt);
    // Releases the cached areas ("closeGlobalMap").
    void close();
    void updateArea(nlohmann::json& p) override;
    void resourcePlaceChange(nlohmann::json& records) override;
    void npcPlaceChange(nlohmann::json& records) override;
    void castlePlaceChange(nlohmann::json& record) override;
    void updateCellObject(const nlohmann::json& record) override;
    void showCellInfo(nlohmann::json& p) override;
    void closeCellInfoPopup(int cellId);
    // The player's castle reached a new level: {level, x, y}.
    void changeCastleImage(const nlohmann::json& castle);

    // --- marches (MapMarches.cpp) ---------------------------------------------------------------
    void createMarches();
    void visualizeMarch(nlohmann::json& record);
    void mapMarchesVisualize(nlohmann::json& marches);
    void createMarchResponse(nlohmann::json& record) override;
    void checkMarchEndResponse(const nlohmann::json& answer) override;
    void hideMarch(const nlohmann::json& record) override;
    void marchAccelerated(const std::string& marchId, const nlohmann::json& record) override;
    void beginArmyMovement(const std::string& marchId, double remainingTime, double x, double y);
    void removeMarch(const std::string& marchId);
    void updateResourceFieldFlag(nlohmann::json& record);

    // Glides on from the layer's place at this speed (layer units per ms), as after a release.
    void glideWith(double velocityX, double velocityY);

    // The map layer's touch handler; cells and armies hand their drags to it.
    bool touch(const engine::TouchEvent& event);

    // Stops what runs on the view (its glide, its armies' moves), closes the popups it opened, then
    // destroys its display objects.
    void remove() override;

    // --- state ------------------------------------------------------------------------------------
    world::Geometry geometry;
    engine::Handle<engine::Group> mainMap;
    std::map<long long, engine::Handle<engine::Group>> positionsGrpoups;
    std::vector<std::shared_ptr<CellClass>> cells;  // pool index i is cells[i - 1]
    std::unordered_map<std::string, int> allCellsByCoordinat;
    // The entry of a cell leaving the window, taken out and given the cell's new place: a glide's
    // strip re-targets its cells without allocating entries.
    std::unordered_map<std::string, int>::node_type spareCellEntry_;
    long long minX = 0, maxX = 0, minY = 0, maxY = 0;
    nlohmann::json areasInfo = nlohmann::json::object();
    std::shared_ptr<engine::ImageSheet> mapImageSheet, objectsSheet;
    std::map<std::string, std::shared_ptr<engine::ImageSheet>> npcSheets;

    struct DragState {
        double ourDeltaX = 0, ourDeltaY = 0;
        world::DragBounds bounds;
        double startX = 0, startY = 0, prevPosX = 0, prevPosY = 0;
        double deltaX = 0, deltaY = 0;
        world::Glide glide;
    } drag;
    bool gliding() const { return glideListener_.has_value(); }

    // One drawn march: its group, line and army.
    struct Army {
        engine::Handle<engine::Sprite> sprite;
        std::string marchId;
        double beginX = 0, beginY = 0, endX = 0, endY = 0;
        world::Pose direction, antiDirection;
        bool retrieveMarchFlag = false;
        std::string userName, oponentName, objectId, objectLevel;
        int marchType = 0;
    };
    struct March {
        engine::Handle<engine::Group> marchGroup, marchTrajectoryGroup;
        engine::Handle<engine::Image> startCap, middle, endCap;
        Army army;
        std::string targetCellId, userId;
        std::optional<engine::TransitionId> move;
    };
    std::map<std::string, March> marches;
    std::shared_ptr<KeptPopup> marchArmyPopup;

    // The cell showing a key, if it is in the window.
    CellClass* cellAt(const std::string& key);

protected:
    explicit MapClass(Variant variant) : variant_(std::move(variant)) {}
    // The shared construction: sheets, layer, row groups, the first window around the castle.
    void build();
    // Called before the first window is made.
    virtual void beforeFirstWindow() {}
    // A cell of a window built at once (a jump): the world map shows what its area's cache holds,
    // asking for an area it has not cached yet.
    virtual void showWindowCell(CellClass& cell, const std::string& key) { drawFromCache(cell, key); }
    void drawFromCache(CellClass& cell, const std::string& key);
    // A pooled cell was just given the cell of `key`, before it draws what stands there.
    virtual void cellPlaced(CellClass&, const std::string&) {}

    const Variant variant_{};

private:
    // The map layer (`mainMap`) with its touch handler.
    void createSlideGroup();
    void createRowGroups();
    CellClass& placeCell(int index, long long x, long long y);
    void requestArea(const std::string& area);
    void placeChange(nlohmann::json& records);
    void applyMove(double dx, double dy);
    void stripShiftCheck();
    void changeScreenArea(long long oldMinX, long long oldMaxX, long long oldMinY, long long oldMaxY, long long newMinX,
                          long long newMaxX, long long newMinY, long long newMaxY);
    void showCentreCell();
    void startGlide(int64_t now);
    void stopGlide(bool fadeBack);
    void glideFrame(int64_t now);
    bool marchArmyListener(const std::string& marchId, const engine::TouchEvent& event);
    void showPose(Army& army, const world::Pose& pose);

    std::optional<engine::ListenerId> glideListener_;
    bool armyTouchMoved_ = false;
    // Reused at every move of a glide: the cells a strip shift gives new places, and the centre cell
    // the bar shows.
    struct ScreenTarget {
        long long x, y;
    };
    std::vector<ScreenTarget> screenTargets_;
    nlohmann::json centreCell_;
};

}  // namespace client
