#include "TownBook.h"

#include "StandinAnswers.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

double number(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        try {
            return std::stod(value.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

const nlohmann::json& at(const nlohmann::json& record, const std::string& key) {
    static const nlohmann::json none;
    if (!record.is_object()) return none;
    auto found = record.find(key);
    return found == record.end() ? none : *found;
}

}  // namespace

TownBook::TownBook(const std::filesystem::path& fixturesDirectory, const nlohmann::json& gameData)
    : gameData(gameData) {
    std::ifstream in(fixturesDirectory / "town" / "town.json", std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    fixture = nlohmann::json::parse(text.str());
    enabled = fixture.is_object() && fixture.contains("buildings");
    std::ifstream running(fixturesDirectory / "town" / "processes.json", std::ios::binary);
    if (!running) return;
    std::stringstream table;
    table << running.rdbuf();
    processes = nlohmann::json::parse(table.str());
}

namespace {

// The record at `place` inside the player record, made on the way.
nlohmann::json& placeIn(nlohmann::json& data, const nlohmann::json& place) {
    nlohmann::json* at = &data;
    for (const auto& step : place) at = &(*at)[step.get<std::string>()];
    return *at;
}

// "{userId}" in a process record stands for the logged-in player.
nlohmann::json withPlayer(nlohmann::json record, const std::string& userId) {
    for (auto& [key, value] : record.items())
        if (value == "{userId}") value = userId;
    return record;
}

}  // namespace

void TownBook::fillLogin(const std::string& userId, nlohmann::json& data) {
    if (!enabled) return;
    std::lock_guard lock(mutex);
    auto [entry, made] = towns.try_emplace(userId);
    Town& town = entry->second;
    if (made) {
        town.buildings = fixture["buildings"];
        town.resources = at(data, "resources");
        const auto now = Clock::now();
        for (auto& [id, building] : town.buildings.items())
            if (number(at(building, "inBuildFlag")) != 0)
                town.endsAt[id] = now + std::chrono::seconds(static_cast<long>(number(at(building, "endBuiltClient"))));
    }
    const auto now = Clock::now();
    if (processes.is_object()) {
        if (made)
            for (size_t i = 0; i < processes["processes"].size(); ++i)
                town.processesEndAt[i] = now + std::chrono::seconds(processes["processes"][i].value("seconds", 60L));
        data.merge_patch(processes.value("login", nlohmann::json::object()));
        for (const auto& [i, endsAt] : town.processesEndAt) {
            const auto& process = processes["processes"][i];
            nlohmann::json record = withPlayer(process["record"], userId);
            record[process["timeField"].get<std::string>()] =
                std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
            placeIn(data, process["place"]) = std::move(record);
        }
    }
    // A construction's time left is counted from now at every login.
    for (auto& [id, endsAt] : town.endsAt)
        town.buildings[id]["endBuiltClient"] =
            std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
    data["farm"]["buildings"] = town.buildings;
    data["resources"] = town.resources;
}

std::optional<nlohmann::json> TownBook::answer(const std::string& userId, const std::string& route,
                                               const nlohmann::json& request, Clock::time_point now) {
    if (!enabled) return std::nullopt;
    if (route != "startBuildUpgradeBuilding" && route != "checkProgress" && route != "accelerate") return std::nullopt;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end()) return std::nullopt;
    Town& town = found->second;
    if (route == "startBuildUpgradeBuilding") return start(town, request, now);

    // checkProgress or accelerate of a construction: its finish (a check before the end gets none).
    if (StandinAnswers::idText(at(request, "typeOfProgress")) != "1") return settle(town, route, request, now);
    // The client names the building by its userBuildingId.
    std::string id = StandinAnswers::idText(at(request, "userBuildingId"));
    if (id.empty()) id = StandinAnswers::idText(at(request, "id"));
    auto running = town.endsAt.find(id);
    if (running == town.endsAt.end()) return std::nullopt;
    if (route == "checkProgress" && running->second > now) return std::nullopt;
    return nlohmann::json{{"f", "buildUpgradeBuildingResponse"}, {"p", finish(town, id)}};
}

// {buildingId, level, userBuildingId (absent before the first build), forGoldFlag}
std::optional<nlohmann::json> TownBook::start(Town& town, const nlohmann::json& request, Clock::time_point now) {
    const std::string buildingId = StandinAnswers::idText(at(request, "buildingId"));
    const double level = number(at(request, "level"));
    const auto& next = at(at(at(at(gameData, "buildings"), buildingId), "levels"), std::to_string(long(level) + 1));
    if (!next.is_object()) return std::nullopt;
    std::string userBuildingId = StandinAnswers::idText(at(request, "userBuildingId"));
    if (!userBuildingId.empty() && town.endsAt.count(userBuildingId)) return std::nullopt;  // already building

    // The charge the client makes on the answer, so both agree: gold buys what is short.
    const bool forGold = number(at(request, "forGoldFlag")) != 0;
    nlohmann::json resources = town.resources;
    double shortfall = 0;
    for (const auto& [id, amount] : at(next, "needResources").items()) {
        if (id == "6") continue;
        const double held = number(at(at(resources, id), "value"));
        if (held >= number(amount)) {
            resources[id]["value"] = held - number(amount);
        } else if (forGold) {
            shortfall += (number(amount) - held) * number(at(at(at(gameData, "resources"), id), "goldEquivalent"));
            resources[id]["value"] = 0;
        } else {
            return std::nullopt;  // the window does not offer it; a forged request gets nothing
        }
    }
    if (forGold) {
        const double gold = number(at(at(resources, "6"), "value"));
        const double price = number(at(at(next, "needResources"), "6")) + std::ceil(shortfall);
        if (price > gold) return std::nullopt;
        resources["6"]["value"] = gold - price;
    }
    town.resources = resources;

    if (userBuildingId.empty()) userBuildingId = std::to_string(town.nextUserBuildingId++);
    const long seconds = fixture.value("constructionSeconds", 10L);
    nlohmann::json record = {{"buildingId", buildingId},
                             {"level", level},
                             {"userBuildingId", userBuildingId},
                             {"slotId", buildingId},
                             {"inBuildFlag", 1},
                             {"endBuiltClient", seconds}};
    town.buildings[userBuildingId] = record;
    town.endsAt[userBuildingId] = now + std::chrono::seconds(seconds);
    if (forGold) record["forGoldFlag"] = 1;
    return nlohmann::json{{"f", "startBuildUpgradeBuildingResponse"}, {"p", record}};
}

nlohmann::json TownBook::finish(Town& town, const std::string& userBuildingId) {
    town.endsAt.erase(userBuildingId);
    auto& building = town.buildings[userBuildingId];
    building["level"] = number(at(building, "level")) + 1;
    building["inBuildFlag"] = 0;
    building["endBuiltClient"] = 0;
    return {{"buildingId", building["buildingId"]},
            {"level", building["level"]},
            {"userBuildingId", userBuildingId},
            {"slotId", building["slotId"]}};
}

// checkProgress (once over) or accelerate of a running process of the table: its finish, once.
std::optional<nlohmann::json> TownBook::settle(Town& town, const std::string& route, const nlohmann::json& request,
                                               Clock::time_point now) {
    const std::string type = StandinAnswers::idText(at(request, "typeOfProgress"));
    for (auto running = town.processesEndAt.begin(); running != town.processesEndAt.end(); ++running) {
        const auto& process = processes["processes"][running->first];
        if (StandinAnswers::idText(process["typeOfProgress"]) != type) continue;
        if (StandinAnswers::idText(at(request, process["idField"].get<std::string>())) !=
            StandinAnswers::idText(process["id"]))
            continue;
        if (route == "checkProgress" && running->second > now) return std::nullopt;
        town.processesEndAt.erase(running);
        return process["finish"];
    }
    return std::nullopt;
}

nlohmann::json TownBook::finishedEntries(const std::string& userId, Clock::time_point now) {
    auto entries = nlohmann::json::array();
    if (!enabled) return entries;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end()) return entries;
    Town& town = found->second;
    std::vector<std::string> ended;
    for (const auto& [id, endsAt] : town.endsAt)
        if (endsAt <= now) ended.push_back(id);
    for (const auto& id : ended)
        entries.push_back({{"functionName", "buildUpgradeBuildingResponse"}, {"data", finish(town, id)}});
    return entries;
}

}  // namespace standin
