#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace client {

// What the world map view takes from the answers on the world: the map offers it while it is the
// view, and the answers deliver it there (AnswerContext::deliverMap) after settling the player record.
// Each redraws only the view; none changes the record.
struct WorldMapTopic {
    virtual ~WorldMapTopic() = default;
    // {"areaId":"20101","cells":{…},"mapMarches":{…}}
    virtual void updateArea(nlohmann::json& p) = 0;
    // {"x":13,"y":14,"areaId":"102","k":1,"info":{…}}
    virtual void showCellInfo(nlohmann::json& p) = 0;
    // [{"type":"a","x":5,"y":3,"objectType":2,"objectId":"1","objectLevel":3}]
    virtual void resourcePlaceChange(nlohmann::json& records) = 0;
    virtual void npcPlaceChange(nlohmann::json& records) = 0;
    // {"areaId":"102","x":13,"y":14,"shieldFlag":1}
    virtual void updateCellObject(const nlohmann::json& record) = 0;
    // {"type":"a","x":1001,"y":1000,"areaId":"19901","userId":"5",…}: the player's own castle
    // centres the map on its new cell.
    virtual void castlePlaceChange(nlohmann::json& record) = 0;
    // A march the player record holds, or another player's march, as the answer gave it.
    virtual void createMarchResponse(nlohmann::json& record) = 0;
    virtual void checkMarchEndResponse(const nlohmann::json& answer) = 0;
    // A march that reached its resource place and gathers there.
    virtual void hideMarch(const nlohmann::json& record) = 0;
    // {"marchId":"77","remainingTime":12,"retrieveMarchFlag":0}: the army walks on in the new time.
    virtual void marchAccelerated(const std::string& marchId, const nlohmann::json& record) = 0;
};

// The scouting report of a march (a unique menu): a march that ended closes the report it shows.
struct MarchReportTopic {
    virtual ~MarchReportTopic() = default;
    // Whether it shows the march `marchId` (ids compared as numbers: "17" and 17 are one march).
    virtual bool showsMarch(const std::string& marchId) const = 0;
};

}  // namespace client
