#pragma once
// A logged-in player on a headless stage with the HUD: the header, the bottom bar with the free
// chest and the quest marquee, and the process panel with rows counting down.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "client/Globals.h"
#include "client/Services.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/hud/ProcessPanelView.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "engine/input/Input.h"

namespace bench {

using nlohmann::json;

inline std::string hudLoginAnswer() {
    json resources, growth, queues;
    for (int id = 1; id <= 6; ++id) {
        resources[std::to_string(id)] = {{"value", 100}, {"maxValue", 1000}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    return authorization(
        {{"resources", resources}, {"resourcesGrowth", growth}, {"bonuses", json::object()},
         {"queuesRange", {{"buildingsQueue", 1}}},
         {"hero", {{"heroId", "1"}, {"heroLevel", 3}, {"exp", 40}}},
         {"counters", {{"power", {{"count", 1234}}}}},
         {"temporaryChest", {{"endTime", 100000}, {"currentTime", 100}}},
         {"alliance", {{"inAllianceFlag", true},
                       {"process", {{"1", {{"9", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 5}}}}}}}}}},
        {{"resources", {{"1", {{"variable", "wood"}}}}}, {"heroesInfo", {{"levelsTable", {{"3", {{"maxExp", 900}}}}}}}});
}

// A logged-in player on a headless stage, with the panel of `rows` rows (expanded when it can be),
// and the header and the bottom bar when `withBars`.
struct HudScene : LoggedInClient {
    static constexpr int kScreenW = 640, kScreenH = 1136;
    std::shared_ptr<client::ProgressTimersMenuClass> panel;
    std::shared_ptr<client::HeaderClass> header;
    std::shared_ptr<client::BottomMenuClass> bar;
    double hitX = kScreenW / 2.0, hitY = kScreenH / 2.0;
    int frames = 0;

    explicit HudScene(int rows, bool withBars = false) : LoggedInClient(kScreenW, kScreenH, hudLoginAnswer()) {
        if (withBars) {
            header = client::HeaderClass::create();
            client::services().install<client::Header>(header);
            bar = client::BottomMenuClass::create();
            client::bottomMenuManager = bar;
            client::services().install<client::Navigation>(bar);
            if (header) header->createAllianceHelpProcessButton();
        }
        if (rows > 0) {
            panel = std::make_shared<client::ProgressTimersMenuClass>(*link, client::DATA);
            client::services().install<client::ProcessPanel>(panel);
            for (int i = 0; i < rows; ++i)
                panel->createProgress({{"typeOfProgress", "5"}, {"id", std::to_string(i)}, {"maxValue", 1e6 + i * 60},
                                       {"currentValue", 0}, {"mainDesc", "Treatment"}, {"secondDesc", "12 units"}});
            panel->progressMenuOpenButtonListener();
            loop.advance(clock, 300);
            const auto& parts = panel->view()->rows.begin()->second;
            const auto at = parts.accelerator->contentBounds().centre();
            hitX = at.x;
            hitY = at.y;
        }
        frame();
    }
    ~HudScene() {
        if (panel) panel->remove();
        panel.reset();
        if (bar) bar->remove();
        bar.reset();
        client::bottomMenuManager.reset();
        if (header) header->remove();
        header.reset();
    }

    std::vector<std::shared_ptr<engine::DisplayObject>> hitBuffer;
    size_t frame() {
        // The game clock ticks once a second: one frame in 30 carries the tick.
        if (client::USER && ++frames % 30 == 0) {
            client::USER->globalTimerCorrectiveValue = 1;
            if (panel) panel->updateValues();
        }
        loop.advance(clock, 33);  // the bars' per-frame refresh and the loop's own frame work
        stage.input().objectsAt(hitX, hitY, hitBuffer);  // the buffered form a touch uses
        const size_t hits = hitBuffer.size();
        hitBuffer.clear();
        renderer.renderFrame(stage);
        return hits;
    }
};

}  // namespace bench
