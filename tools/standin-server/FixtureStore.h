#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace standin {

// The answers on file, read once at start so that a broken fixture stops the server before a client sees it.
// A file "<route>.json" answers that route as it stands; "auth.json", "auth-refused.json" and
// "checkUpdatesQueueOnServer.json" are the templates of the answers the server fills in itself.
class FixtureStore {
public:
    // Throws std::runtime_error naming the file that is missing or is not JSON.
    FixtureStore(const std::filesystem::path& directory, const std::filesystem::path& gameDataFile);

    const nlohmann::json& loginAnswer() const { return login; }
    const nlohmann::json& refusedLoginAnswer() const { return refusedLogin; }
    const nlohmann::json& queueAnswer() const { return queue; }
    const nlohmann::json& gameData() const { return data; }

    // The answer kept for a route, when the route is a plain name and has a file.
    std::optional<std::string> routeAnswer(const std::string& route) const;

    static bool isRouteName(const std::string& route);
    // A fixture file's JSON; throws std::runtime_error naming the file that is missing or is not JSON.
    static nlohmann::json readJson(const std::filesystem::path& file);

private:
    nlohmann::json login;
    nlohmann::json refusedLogin;
    nlohmann::json queue;
    nlohmann::json data;
    std::map<std::string, std::string> byRoute;
};

}  // namespace standin
