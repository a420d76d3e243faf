/*
 * Answers what a map cell holds from fixtures read once, at construction. The constructor fills
 * two indexes, by coordinates and by object type, which point to fixtures by name; `answer` looks
 * in them in that order, then adapts a copy to the request.
 */
#include "CellBook.h"

#include "FixtureStore.h"
#include "StandinAnswers.h"

#include <fmt/core.h>
#include <fmt/std.h>

#include <stdexcept>

namespace standin {

namespace {

std::string cellKey(const nlohmann::json& x, const nlohmann::json& y) {
    return StandinAnswers::idText(x) + "." + StandinAnswers::idText(y);
}

}  // namespace

CellBook::CellBook(const std::filesystem::path& fixturesDirectory) {
    const auto directory = fixturesDirectory / "cells";
    // Without the table the indexes stay empty, and each request gets the empty-info answer.
    if (!std::filesystem::exists(directory / "cells.json")) return;
    const auto table = FixtureStore::readJson(directory / "cells.json");
    auto load = [&](const std::string& name) {
        if (fixtures.count(name)) return;
        auto fixture = FixtureStore::readJson(directory / (name + ".json"));
        // `answer` writes into `p`, so a fixture without that object stops construction here.
        if (!fixture.is_object() || !fixture.value("p", nlohmann::json()).is_object())
            throw std::runtime_error(fmt::format("{} is not a cell answer", directory / (name + ".json")));
        fixtures[name] = std::move(fixture);
    };
    const auto cells = table.value("cells", nlohmann::json::array());
    const auto types = table.value("byObjectType", nlohmann::json::object());
    for (const auto& cell : cells) {
        const std::string name = cell.value("answer", "");
        load(name);
        byCell[cellKey(cell.value("x", nlohmann::json()), cell.value("y", nlohmann::json()))] = name;
        // The mark belongs to the fixture name, so it also holds for other cells and object types
        // sharing that answer.
        if (cell.value("ownedByAsker", false)) ownedByAsker[name] = true;
    }
    for (const auto& [type, name] : types.items()) {
        load(name.get<std::string>());
        byObjectType[type] = name.get<std::string>();
    }
}

nlohmann::json CellBook::answer(const nlohmann::json& request) const {
    const auto x = request.value("x", nlohmann::json()), y = request.value("y", nlohmann::json());
    std::string name;
    if (auto listed = byCell.find(cellKey(x, y)); listed != byCell.end())
        name = listed->second;
    else if (auto typed = byObjectType.find(StandinAnswers::idText(request.value("objectType", nlohmann::json())));
             typed != byObjectType.end())
        name = typed->second;
    // This is a copy, so the edits below leave the stored fixture unchanged. `at` finds the name
    // because the constructor loads each fixture before indexing it.
    nlohmann::json answer = name.empty() ? nlohmann::json{{"f", "showCellInfo"},
                                                          {"p", {{"k", 1}, {"info", nlohmann::json::object()}}}}
                                         : fixtures.at(name);
    auto& p = answer["p"];
    // The map hands the answer to the cell it names, so it names the cell asked about.
    p["x"] = x;
    p["y"] = y;
    if (request.contains("areaId")) p["areaId"] = request["areaId"];
    // Replaces the fixture's owner with the asking user, or null when the request has no userId.
    if (ownedByAsker.count(name)) p["info"]["userId"] = request.value("userId", nlohmann::json());
    return answer;
}

}  // namespace standin
