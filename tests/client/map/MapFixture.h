/*
 * Sets up a world map for tests on top of the town fixture, with popups that record what happens
 * to them instead of drawing. SetUp installs the recorder and registers the map's answer handlers,
 * but makes no map: a test fills in its user data first and then calls openMap. From there it
 * drives the map through call (a server answer) and dragBy (a finger), and reads the results from
 * the view, areaRequests and the kept popups.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../town/TownFixture.h"
#include "client/Globals.h"
#include "client/link/AnswerContext.h"
#include "client/map/MapAnswers.h"
#include "client/map/MapClass.h"
#include "client/map/PerlinClass.h"
#include "client/ports/Popups.h"

namespace client::testing {

// A popup the map keeps, recorded: what it opened with and whether it was closed or rebuilt.
struct KeptPopupRecord : KeptPopup {
    KeptPopupOptions options;
    bool open = true;
    int rebuilt = 0;
    // -1 means that no progress has been set yet, so a test can tell this from a progress of 0.
    double progressCurrent = -1, progressMaximum = -1;
    bool isOpen() const override { return open; }
    void close() override { open = false; }
    bool transparent() const override { return options.bgAlpha == 0; }
    void rebuildBody() override { ++rebuilt; }
    void setProgress(double current, double maximum) override {
        progressCurrent = current;
        progressMaximum = maximum;
    }
};
struct MapPopups : RecordingPopups {
    // Shares ownership with the map, so a popup's record can still be read after the map has let
    // go of it.
    std::vector<std::shared_ptr<KeptPopupRecord>> kept;
    std::shared_ptr<KeptPopup> openKeptPopup(KeptPopupOptions options) override {
        auto popup = std::make_shared<KeptPopupRecord>();
        popup->options = std::move(options);
        kept.push_back(popup);
        return popup;
    }
};

// The town's logged-in player with his castle at 1000, 1000, the map's answers registered and a
// world map made on the 640 x 1136 stage (`view`, also the global `map`).
class MapFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;
    // The base must run first: it provides the network, services and user data used below.
    void SetUp() override {
        TownFixture::SetUp();
        services().install<Popups>(popups);
        // Made only when absent and not reset in TearDown, so later tests in the same process
        // reuse it.
        if (!perlinNoise) perlinNoise = std::make_shared<PerlinClass>();
        registerMapAnswers(AnswerContext(network->responses, *network));
        user()["castle"] = {{"X", 1000}, {"Y", 1000}};
        user()["queuesRange"]["marchesQueue"] = 2;
    }
    // The view is removed while the services still stand. Both `view` and the global `map` hold a
    // reference, so both are reset before the base tears down.
    void TearDown() override {
        if (view) view->remove();
        view.reset();
        client::map.reset();
        services().install<Popups>(doubles.popups);
        TownFixture::TearDown();
    }
    // A failed ASSERT leaves only this method; the calling test goes on.
    void openMap() {
        view = MapClass::create();
        ASSERT_TRUE(view);
        client::map = view;
    }
    // Every area request so far, in order.
    std::vector<std::string> areaRequests() const {
        std::vector<std::string> areas;
        for (const auto* request : sent("getAreasInfo")) areas.push_back(request->body["areaId"].get<std::string>());
        return areas;
    }
    void call(const std::string& handler, json p) { network->responses.call(handler, p); }
    // Sends no "ended", so the finger stays down and the caller must release it: dragBy(-200,
    // -120, 6) stops at 120, 448.
    void dragBy(double dx, double dy, int steps = 10) {
        double x = 320, y = 568;
        touch("began", x, y);
        for (int i = 1; i <= steps; ++i) {
            loop.advance(clock, 16);
            touch("moved", x + dx * i / steps, y + dy * i / steps);
        }
    }

    std::shared_ptr<MapPopups> popups = std::make_shared<MapPopups>();
    std::shared_ptr<MapClass> view;
};

}  // namespace client::testing
