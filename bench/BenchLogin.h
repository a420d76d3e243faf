#pragma once
// What a benchmark needs to log a player in without a server: the login request caught, the
// answer's game data installed as it comes.
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/ports/Shell.h"
#include "engine/net/HttpClient.h"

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

}  // namespace bench
