#pragma once
// The town over a logged-in player with the shipped game data on the headless renderer: every
// place built at level 1, and a fling that starts a glide.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "ShippedGameData.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/town/FarmClass.h"
#include "client/town/InstallTown.h"
#include "engine/input/Input.h"

namespace bench {

using nlohmann::json;

// Every place built at level 1, resources half way to what the next levels ask, one free slot.
inline std::string townLoginAnswer(const json& gameData) {
    json resources, growth, buildings;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 300}, {"maxValue", 5000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    for (const auto& [id, building] : gameData["buildings"].items())
        buildings["2" + id] = {{"buildingId", id}, {"level", 1}, {"userBuildingId", "2" + id}, {"slotId", id},
                               {"inBuildFlag", false}};
    return authorization({{"resources", resources},
                                 {"resourcesGrowth", growth},
                                 {"bonuses", {{"buildingBuildSpeed", {{"value", 10}}}}},
                                 {"queuesRange", {{"buildingsQueue", 1}}},
                                 {"farm", {{"buildings", buildings}, {"units", json::object()}}},
                                 {"researches", json::object()},
                                 {"items", json::object()},
                                 {"crystals", json::object()}},
                                gameData);
}

struct TownScene : LoggedInClient {
    static constexpr int kScreenW = 640, kScreenH = 1136;
    std::shared_ptr<client::FarmClass> farm;
    std::vector<std::shared_ptr<client::BuildingMenuClass>> windows;
    std::shared_ptr<client::HeaderClass> header;
    std::shared_ptr<client::BottomMenuClass> bar;
    bool flingLeft = true;

    explicit TownScene(int width = kScreenW, int height = kScreenH) : LoggedInClient(width, height, townLoginAnswer(shippedGameData())) {}
    ~TownScene() {
        if (bar) bar->remove();
        bar.reset();
        client::bottomMenuManager.reset();
        if (header) header->remove();
        header.reset();
        for (auto& window : windows) window->remove();
        windows.clear();
        if (farm) farm->remove();
        farm.reset();
        client::farmManager.reset();
    }

    bool makeTown() {
        client::installTown();  // the town port the header sets the building marks through
        farm = client::FarmClass::create();
        client::farmManager = farm;
        return farm && farm->buildings.size() == 16;
    }
    // The header and the bottom bar over the town, as after login.
    bool addHud() {
        header = client::HeaderClass::create();
        client::services().install<client::Header>(header);
        bar = client::BottomMenuClass::create();
        client::bottomMenuManager = bar;
        client::services().install<client::Navigation>(bar);
        return header && bar;
    }
    bool openEveryBuildWindow() {
        for (const auto& [id, building] : client::DATA["buildings"].items()) {
            auto window = client::BuildingMenuClass::create(id);
            if (!window) return false;
            window->show({{"id", id}, {"showUpdateBuildingMenu", true}});
            if (!window->updateBuildInterface) return false;
            windows.push_back(window);
        }
        return windows.size() == 16;
    }

    // A drag of 90 px over two frames and the release: the glide runs for a few dozen frames.
    void fling() {
        const double x = kScreenW / 2.0, y = kScreenH / 2.0, step = flingLeft ? -45 : 45;
        auto& input = stage.input();
        input.injectTouch(engine::TouchPhase::began, x, y);
        loop.advance(clock, 33);
        input.injectTouch(engine::TouchPhase::moved, x + step, y);
        loop.advance(clock, 33);
        input.injectTouch(engine::TouchPhase::moved, x + 2 * step, y);
        input.injectTouch(engine::TouchPhase::ended, x + 2 * step, y);
        flingLeft = !flingLeft;
    }

    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
    // Past the first clock tick (its one-time work: the first update-queue request) with glides
    // each way, so every place and name has been drawn once and the scaled copies' entries have
    // grown to what glides one after the other need.
    void settle() {
        for (int i = 0; i < 40; ++i) frame();
        for (int glide = 0; glide < 4; ++glide) {
            fling();
            while (farm && farm->gliding()) frame();
        }
    }
};

}  // namespace bench
