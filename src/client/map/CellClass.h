#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/map/MapRules.h"
#include "client/ports/Popups.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Handle.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Polygon.h"
#include "engine/display/RoundedRect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/input/TouchEvent.h"
#include "engine/loop/EventLoop.h"

namespace client {

// One cell of the world map: its noise-chosen ground, the castle, resource field or monster camp
// standing on it with its name plate, flags and health, and the touches on it. A map view keeps a
// fixed pool of cells and re-targets them; a cell never makes or destroys a display object after
// its construction: everything it can show exists from the start and is only shown, hidden and moved.
class CellClass : public GameDesignClass {
public:
    struct Options {
        std::string id;
        long long x = 0, y = 0;
        int k = 1;
        std::shared_ptr<engine::ImageSheet> imageSheet, objectsSheet;
        std::map<std::string, std::shared_ptr<engine::ImageSheet>> npcSheets;
        engine::Handle<engine::Group> mainGroup;  // the map layer
        world::Geometry geometry;
        // Where a touch that turned into a drag goes (the map layer's touch handler).
        std::function<void(const engine::TouchEvent&)> handOver;
    };

    // `new`: nothing after a reported failure.
    static std::shared_ptr<CellClass> create(Options options);

    void rebuild(const std::string& id, long long x, long long y, double xScale = 1, double yScale = 1);
    // Draws the object of a cell object record, clearing what the cell showed before.
    void addObject(const nlohmann::json& record);
    void updateCellObject(const nlohmann::json& record);
    // The occupier's flag on a resource field for a march record (or the cell's own record).
    void checkResourceFieldFlag(nlohmann::json& record);
    void removeObject();
    // Opens the information popup of a cell info record (the server's answer or the tutorial's).
    void showInfo(std::shared_ptr<nlohmann::json> record);

    // --- fields others read -----------------------------------------------------------------------
    std::string id;
    long long x = 0, y = 0;
    int k = 1;
    std::string areaId;
    bool empty = true;
    std::string objectId;
    int objectType = 0;
    std::string objectLevel;
    std::string tag;
    std::string objectName;
    int currentBackgroundImage = 0;
    std::shared_ptr<KeptPopup> infoPopup;
    std::shared_ptr<nlohmann::json> infoRecord;  // the shared record of `infoPopup`
    std::optional<engine::TimerId> npcChangeTimer;
    double xScale = 1, yScale = 1;
    bool infoPopupOpen() const { return infoPopup && infoPopup->isOpen(); }

    // --- display objects --------------------------------------------------------------------------
    struct Parts {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> background;  // one ground picture showing frame 1..20
        engine::Handle<engine::Polygon> touchBackground;
        std::map<std::string, engine::Handle<engine::Image>> castles;
        std::map<std::string, engine::Handle<engine::Sprite>> npc;
        std::map<std::string, engine::Handle<engine::Image>> resourcesBuildings;
        std::map<std::string, engine::Handle<engine::Image>> cellObjectFlag;
        engine::Handle<engine::Image> cellObjectShield, cellObjectFire;
        engine::Handle<engine::Group> cellObjectTitleGroup;
        engine::Handle<engine::Text> cellObjectTitle;
        engine::Handle<engine::RoundedRect> cellObjectTitleBg;
        engine::Handle<engine::Image> godsHelpIcon, heroesInPrisonIcon;
        engine::Handle<engine::Group> npcHpGroup;
        engine::Handle<engine::Text> npcHpText;
    } parts;

    void remove() override;

private:
    void createInterface();
    void changeBackground(int groundImage);
    void cleanObject();
    void updateCastleObject(const nlohmann::json& record);
    void updateResourceObject(const nlohmann::json& record);
    void updateNpcObject(const nlohmann::json& record);
    void updateNpcHealth(const nlohmann::json& record);
    void showNpcStrength(const nlohmann::json& count);
    void updateTitleObject(const engine::Color& colour);
    void placeObjects();
    void backgroundTouch(const engine::TouchEvent& event);
    void playTouchAnimation();
    void askInfo();
    void swapSheet();

    Options options_;
    bool touchMoved_ = false;
    float restAlpha_ = 0.01f;  // the rhombus at rest: invisible over art, the ground without it
    std::string npcSequence_;
    engine::Sprite* animatedNpc_ = nullptr;
    // The strength ("count") of the monster drawn, a number or null, for the popup's health mark; the
    // record itself stays in the map's area cache (a copy a cell would cost a glide's frame its heap).
    nlohmann::json npcCount_;
    std::string nameText_;  // a castle's name sent as a number, as text
};

}  // namespace client
