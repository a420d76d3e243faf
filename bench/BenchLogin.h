#pragma once
// What a benchmark needs to log a player in without a server: the login request caught, the
// answer's game data installed as it comes.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Shell.h"
#include "client/shell/ConstantClass.h"
#include "engine/display/Stage.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/services/MemoryCredentials.h"
#include "engine/services/testing/MemoryFiles.h"

namespace bench {

// Keeps the login request's listener; every other request goes nowhere.
class LoginCatcher final : public engine::HttpClient {
public:
    engine::HttpRequestId request(engine::HttpRequest request, engine::HttpListener listener) override {
        if (request.wantProgress) loginListener = std::move(listener);
        return 1;
    }
    void cancel(engine::HttpRequestId) override {}
    size_t inFlight() const override { return 0; }
    engine::HttpListener loginListener;
};

class InstallingShell final : public client::Shell {
public:
    bool getGlobalData(nlohmann::json& reply) override {
        client::DATA = std::move(reply["globalData"]);
        return !client::DATA.empty();
    }
    void updateFromServer(const nlohmann::json&) override {}
    void removeStartScreen() override {}
    std::optional<double> startScreenBar() override { return std::nullopt; }
};

// The accepted login of player 57 with his record `data` and the game data `globalData`.
inline std::string authorization(nlohmann::json data, nlohmann::json globalData) {
    return nlohmann::json{{"f", "authorization"},
                          {"p",
                           {{"globalDataVersion", 19},
                            {"userId", 57},
                            {"verifyHash", "hash"},
                            {"autoConfigData", nlohmann::json::object()},
                            {"data", std::move(data)},
                            {"globalData", std::move(globalData)}}}}
        .dump();
}

// A player logged in with `answer` (an "authorization" envelope) on a headless stage of the given
// size, with the engine services the client reaches; the destructor ends the player and the link
// and empties the process-wide objects again.
struct LoggedInClient {
    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage;
    engine::SurfaceRenderer renderer;
    LoginCatcher http;
    engine::MemoryCredentials credentials{loop};
    engine::MemoryFiles files;
    std::unique_ptr<client::NetworkClass> link;

    LoggedInClient(int width, int height, const std::string& answer)
        : stage(loop, {double(width), double(height)}), renderer(width, height) {
        client::config_data._W = width;
        client::config_data._H = height;
        auto& platform = client::services().platform;
        platform.http = &http;
        platform.credentials = &credentials;
        platform.stage = &stage;
        platform.loop = &loop;
        platform.clock = &clock;
        platform.files = &files;
        client::services().adopt<client::Shell>(std::make_shared<InstallingShell>());
        client::CONSTANT = std::make_shared<client::ConstantClass>(width, height);
        link = std::make_unique<client::NetworkClass>(loop);
        client::USER = client::UserClass::create(*link, nlohmann::json::object());
        loop.advance(clock, 1);
        engine::HttpEvent event;
        event.phase = engine::HttpPhase::ended;
        event.response = answer;
        if (http.loginListener) http.loginListener(event);
        loop.advance(clock, 1);
    }
    ~LoggedInClient() {
        client::USER.reset();
        link.reset();
        client::CONSTANT.reset();
        client::DATA = nlohmann::json::object();
        client::resetServices();
    }
};

}  // namespace bench
