#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "support/StandinServer.h"

namespace support {

// A new guest logged in to a stand-in of its own over real HTTP on loopback: `post` sends a route
// with the session's fields and gives back its JSON answer (null when nothing came back, a discarded
// value when the body is not JSON, as for a refusal's bare status page).
class StandinSessionTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    // `arguments` go on the stand-in's command line (`--fixtures <folder>`).
    explicit StandinSessionTest(std::vector<std::string> arguments = {}) : server{0, std::move(arguments)} {}

    support::StandinServer server;
    httplib::Client http{"127.0.0.1", server.httpPort};
    json session, credentials, data;

    void SetUp() override {
        ASSERT_TRUE(server.running());
        const json login = post("auth", {{"autoConfigData", json::object()}, {"globalDataVersion", 1000}});
        ASSERT_TRUE(login.is_object()) << "no login answer";
        session = {{"userId", login["p"]["userId"]}, {"verifyHash", login["p"]["verifyHash"]}};
        credentials = login["p"]["autoConfigData"];
        data = login["p"]["data"];
    }
    json post(const std::string& route, json p) {
        for (const auto& [key, value] : session.items()) p[key] = value;
        auto response = http.Post("/" + route, p.dump(), "application/json");
        if (!response) return nullptr;
        return json::parse(response->body, nullptr, false);
    }
    // The new reports waiting in the update queue (fetching it empties it).
    json newReports() {
        json found = json::array();
        const json queue = post("checkUpdatesQueueOnServer", json::object());
        for (const json& entry : queue["p"])
            if (entry["functionName"] == "newReportResponse")
                for (const json& report : entry["data"]) found.push_back(report);
        return found;
    }
    // A new session of the same account: the town answers only its newest session.
    json logInAgain() {
        const json login = post("auth", {{"autoConfigData", credentials}, {"globalDataVersion", 1000}});
        session["verifyHash"] = login["p"]["verifyHash"];
        return login["p"]["data"];
    }
};

}  // namespace support
