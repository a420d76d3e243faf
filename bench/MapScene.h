#pragma once
// The world map over a logged-in player on the headless renderer, its castle at 1000, 1000, every
// area answered from a simple generator (a castle, a field or a camp on one cell in seven).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "ShippedGameData.h"
#include "client/link/AnswerContext.h"
#include "client/Globals.h"
#include "client/link/NetworkClass.h"
#include "client/map/MapAnswers.h"
#include "client/map/MapClass.h"
#include "client/map/PerlinClass.h"
#include "client/player/UserClass.h"
#include "client/map/MapRules.h"
#include "engine/display/Stage.h"
#include "engine/render/SceneDrawer.h"

namespace bench {

using nlohmann::json;

inline json mapAreaAnswer(const std::string& area) {
    const long long id = std::stoll(area);
    json cells = json::object();
    if (id >= 1 && id <= 40000) {
        const long long ax = (id - 1) % 200, ay = (id - 1) / 200;
        for (long long y = ay * 10 + 1; y <= ay * 10 + 10; ++y)
            for (long long x = ax * 10 + 1; x <= ax * 10 + 10; ++x) {
                const long long pick = (x * 31 + y * 17) % 21;
                const std::string key = std::to_string(x) + "." + std::to_string(y);
                if (pick == 0) cells[key] = {{"objectType", 1}, {"objectName", "Ivo"}, {"objectLevel", 1 + x % 20}};
                if (pick == 1) cells[key] = {{"objectType", 2}, {"objectId", "1"}, {"objectLevel", 2}, {"userId", 0}, {"marchId", 0}};
                if (pick == 2) cells[key] = {{"objectType", 3}, {"objectId", "1"}, {"objectLevel", 3}, {"count", 30}};
            }
    }
    return {{"areaId", area}, {"cells", cells}};
}

// {"1": {"value": 300, "maxValue": 5000}, … "6": …}: the player's resources (the game clock counts
// them), or with `growth` their growth {"value": 1}, as a login brings them.
inline json resourcesOf(bool growth) {
    json resources = json::object();
    for (int id = 1; id <= 6; ++id)
        resources[std::to_string(id)] = growth ? json{{"value", 1}} : json{{"value", 300}, {"maxValue", 5000}};
    return resources;
}

struct MapScene : LoggedInClient {
    std::shared_ptr<client::MapClass> view;
    std::shared_ptr<client::NetworkClass> alias;

    MapScene()
        : LoggedInClient(640, 1136,
                         authorization({{"castle", {{"X", 1000}, {"Y", 1000}}},
                                        {"resources", resourcesOf(false)},
                                        {"resourcesGrowth", resourcesOf(true)},
                                        {"farm", {{"buildings", json::object()}, {"units", json::object()}}},
                                        {"marches", json::object()},
                                        {"queuesRange", {{"marchesQueue", 2}}}},
                                       shippedGameData())) {
        alias = std::shared_ptr<client::NetworkClass>(std::shared_ptr<void>(), link.get());
        client::networkManager = alias;
        if (!client::perlinNoise) client::perlinNoise = std::make_shared<client::PerlinClass>();
    }
    ~MapScene() {
        if (view) view->remove();
        view.reset();
        client::map.reset();
        client::networkManager.reset();
    }
    // Answers every area the view asked for since the last call.
    void answerAreas() {
        for (const auto& [area, cached] : view->areasInfo.items())
            if (cached.empty()) {
                json answer = mapAreaAnswer(area);
                view->updateArea(answer);
            }
    }
    bool makeMap() {
        view = client::MapClass::create();
        client::map = view;
        if (!view) return false;
        answerAreas();
        return view->cells.size() == 160;
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
    // Sets the map gliding east (or west) by one cell width per 33 ms frame, after the frame's
    // friction, turning back once the window passes the first or last column given.
    void glideACellAFrame(long long westmost, long long eastmost) {
        if (eastwards && view->maxX > eastmost) eastwards = false;
        if (!eastwards && view->minX < westmost) eastwards = true;
        const double speed = view->geometry.cellWidth / 33.0 / (view->drag.glide.friction * 0.97);
        view->glideWith(eastwards ? -speed : speed, 0);
    }
    bool eastwards = true;
    // A march of the player's from his castle to a castle three cells away, its army walking the
    // line for an hour: the line's pieces are turned pictures, the army a mirrored sprite.
    void addMarch() {
        client::registerMapAnswers(client::AnswerContext(link->responses, *link));
        json marches = json::array({{{"marchId", "77"}, {"marchType", 1}, {"targetType", 1}, {"userId", 57},
                                     {"userName", "Guest"}, {"oponentName", "Ivo"},
                                     {"userCellId", client::world::cellId(1000, 1000)},
                                     {"targetCellId", client::world::cellId(998, 997)}, {"startTime", 0},
                                     {"arrivalTime", 3610}, {"remainingTime", 3600}}});
        link->responses.call("createMarchResponse", marches);
    }
};

}  // namespace bench
