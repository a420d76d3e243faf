#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/alliance/AllianceRankStencils.h"
#include "client/tutorial/TutorialStencils.h"
#include "client/hud/InstallHud.h"
#include "client/king/CaptiveKingStencils.h"
#include "client/map/MapStencils.h"
#include "client/popups/InstallPopups.h"
#include "client/popups/PopupStencils.h"
#include "client/popups/ShowPopup.h"
#include "client/ports/GoldStore.h"
#include "client/ports/Popups.h"
#include "client/ports/WorldMap.h"
#include "client/shop/GoldPopupStencils.h"
#include "engine/net/HttpClient.h"

namespace client::testing {

// Keeps every request as {route, p} and answers none.
struct RecordingHttp : engine::HttpClient {
    std::vector<nlohmann::json>& sent;
    explicit RecordingHttp(std::vector<nlohmann::json>& into) : sent(into) {}
    engine::HttpRequestId request(engine::HttpRequest request, engine::HttpListener) override {
        sent.push_back({{"route", request.url.substr(request.url.rfind('/') + 1)},
                        {"p", nlohmann::json::parse(request.body, nullptr, false)}});
        return sent.size();
    }
    void cancel(engine::HttpRequestId) override {}
    size_t inFlight() const override { return 0; }
};

// The world map and the gold store as the stencils reach them; each call is recorded.
struct WorldMapDouble : WorldMap {
    bool isShown = true;
    std::vector<std::pair<std::optional<double>, std::optional<double>>> cells;
    std::function<void()> onGoToCell;
    std::vector<std::string> closedCellPopups;  // the cell keys whose popups were closed
    bool shown() override { return isShown; }
    // The pool index of a cell in view: its key's position in `keys`, which grows as asked.
    std::optional<int> allCellsByCoordinat(const std::string& key) override {
        keys.push_back(key);
        return static_cast<int>(keys.size()) - 1;
    }
    void closeCellInfoPopup(int cellId) override { closedCellPopups.push_back(keys.at(static_cast<size_t>(cellId))); }
    std::vector<std::string> keys;
    void goToCell(std::optional<double> x, std::optional<double> y) override {
        cells.emplace_back(x, y);
        if (onGoToCell) onGoToCell();
    }
};
struct GoldStoreDouble : GoldStore {
    int shows = 0;
    void show() override { ++shows; }
};

// PopupFixture with every stencil registered, a player record (userId 7), the world
// map and gold store doubles, the real popup service, the requests sent in `sent` ({route, p}) and
// the screens opened by name in `opened` ({menu, data}).
class StencilFixture : public PopupFixture {
protected:
    StencilFixture() {
        // Before the link, which takes their answers: the popups', and the header's that some windows
        // are opened from.
        installPopups();
        installHud();
        // The stencils the map, the gold store, the king, the alliance and the tutorial add from their installs.
        registerFieldPopupStencils(popupStencils());
        registerMapSearchPopupStencils(popupStencils());
        registerGoldPopupStencils(popupStencils());
        registerCaptiveKingPopupStencils(popupStencils());
        registerAllianceRankPopupStencils(popupStencils());
        registerTutorialPopupStencils(popupStencils());
        network = std::make_unique<NetworkClass>(loop);
        networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        recordErrors();
        services().platform.http = &http;
        USER = std::make_shared<UserClass>(*network);
        USER->userId = 7;
        services().install<WorldMap>(map);
        services().install<GoldStore>(store);
        ports.openUniqueMenu = [this](const std::string& name, const nlohmann::json& data) {
            opened.push_back({{"menu", name}, {"data", data}});
        };
        ports.openMenu = ports.openUniqueMenu;
    }
    ~StencilFixture() override {
        services().uninstall<WorldMap>();
        services().uninstall<GoldStore>();
        services().uninstall<Popups>();
        services().answers = {};
        USER.reset();
        networkManager.reset();
        network.reset();
        DATA = nlohmann::json::object();
    }

    std::shared_ptr<PopupClass> openStencil(const std::string& code, nlohmann::json data = nlohmann::json::object(),
                                            std::function<void()> func = {}) {
        PopupOptions options;
        options.mainTitle = code;
        options.stencil = code;
        options.data = std::make_shared<nlohmann::json>(std::move(data));
        if (func) options.dataActions["func"] = std::move(func);
        return open(std::move(options));
    }

    std::vector<nlohmann::json> sent;  // {route, p} of every request
    RecordingHttp http{sent};
    std::shared_ptr<WorldMapDouble> map = std::make_shared<WorldMapDouble>();
    std::shared_ptr<GoldStoreDouble> store = std::make_shared<GoldStoreDouble>();
    std::vector<nlohmann::json> opened;
};

}  // namespace client::testing
