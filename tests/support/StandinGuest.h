#pragma once
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/StandinServer.h"

namespace support {

// A new guest logged in to a stand-in server over real HTTP: `post` sends a route with the guest's
// session fields, `data` is the login's player record. Bodies that are no JSON read as discarded,
// a failed request as null.
class StandinGuest {
public:
    explicit StandinGuest(int httpPort) : http_("127.0.0.1", httpPort) {
        const nlohmann::json login =
            post("auth", {{"autoConfigData", nlohmann::json::object()}, {"globalDataVersion", 1000}});
        if (!login.is_object()) return;
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        data = login["p"]["data"];
    }
    nlohmann::json post(const std::string& route, nlohmann::json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http_.Post("/" + route, p.dump(), "application/json");
        if (!response) return nullptr;
        return nlohmann::json::parse(response->body, nullptr, false);
    }
    bool loggedIn() const { return session.contains("verifyHash"); }

    nlohmann::json session = nlohmann::json::object(), data;

private:
    httplib::Client http_;
};

// A test against its own stand-in (started with `arguments`) with one guest logged in.
class StandinGuestTest : public ::testing::Test {
protected:
    explicit StandinGuestTest(std::vector<std::string> arguments = {}) : server{0, std::move(arguments)} {}
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(guest.loggedIn());
    }
    nlohmann::json post(const std::string& route, nlohmann::json p) { return guest.post(route, std::move(p)); }

    StandinServer server;
    StandinGuest guest{server.httpPort};
    nlohmann::json& session = guest.session;
    nlohmann::json& data = guest.data;
};

}  // namespace support
