/*
 * Loads the fixtures into memory while the store is constructed and serves them from there, so a
 * lookup never touches the disk. The constructor runs the templates through readEnvelope, checks
 * the player record of the login and the list of the queue, then scans the directory to fill
 * byRoute. An exception from readJson or a check ends the construction. isRouteName decides in
 * that scan which files become routes.
 */
#include "FixtureStore.h"

#include <fmt/core.h>
#include <fmt/std.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace standin {

namespace {

constexpr std::size_t longestRouteName = 64;

nlohmann::json readEnvelope(const std::filesystem::path& file) {
    auto envelope = FixtureStore::readJson(file);
    if (!envelope.is_object() || !envelope.contains("f") || !envelope.contains("p"))
        throw std::runtime_error(fmt::format("{} is not an answer {{\"f\": ..., \"p\": ...}}", file));
    return envelope;
}

}  // namespace

FixtureStore::FixtureStore(const std::filesystem::path& directory, const std::filesystem::path& gameDataFile)
    : login(readEnvelope(directory / "auth.json")),
      refusedLogin(readEnvelope(directory / "auth-refused.json")),
      queue(readEnvelope(directory / "checkUpdatesQueueOnServer.json")),
      data(readJson(gameDataFile)) {
    if (!login["p"].is_object() || !login["p"].contains("data"))
        throw std::runtime_error(fmt::format("{} holds no player record \"data\"", directory / "auth.json"));
    if (!queue["p"].is_array())
        throw std::runtime_error(
            fmt::format("{} holds no list of queue entries", directory / "checkUpdatesQueueOnServer.json"));
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const auto& file = entry.path();
        // The scan does not enter subfolders. The stem "auth-refused" fails isRouteName on its
        // hyphen, so that template gets no route, while "auth" passes and can be asked for like a
        // plain fixture.
        if (file.extension() != ".json" || !isRouteName(file.stem().string())) continue;
        byRoute[file.stem().string()] = readJson(file).dump();
    }
}

nlohmann::json FixtureStore::readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", file));
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& failure) {
        throw std::runtime_error(fmt::format("{} is not JSON: {}", file, failure.what()));
    }
}

std::optional<std::string> FixtureStore::routeAnswer(const std::string& route) const {
    auto found = byRoute.find(route);
    if (found == byRoute.end()) return std::nullopt;
    return found->second;
}

bool FixtureStore::isRouteName(const std::string& route) {
    if (route.empty() || route.size() > longestRouteName) return false;
    // The unsigned type matters: std::isalnum is undefined for a negative value, which a plain
    // char may hold for a byte above 127.
    for (unsigned char c : route)
        if (!std::isalnum(c) && c != '_') return false;
    return true;
}

}  // namespace standin
