#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace standin {

// The answers to "getCellInfo" ("showCellInfo" with the cell's record), read once from "cells/":
// the table "cells/cells.json" ({cells: [{x, y, answer}], byObjectType: {"1": answer, …}}) names
// the fixture of a few cells; any other cell gets the fixture of the object type the client asks
// about, moved to that cell, and a cell of no known type answers as a free cell. An answer listed
// with "ownedByAsker" is the asking player's own castle. Without the table nothing is answered here.
class CellBook {
public:
    explicit CellBook(const std::filesystem::path& fixturesDirectory);

    bool enabled() const { return !fixtures.empty(); }
    // {"f": "showCellInfo", "p": {x, y, k, areaId, info}} for the request's x and y.
    nlohmann::json answer(const nlohmann::json& request) const;

private:
    std::map<std::string, nlohmann::json> fixtures;  // by answer name
    std::map<std::string, std::string> byCell;       // "x.y" -> answer name
    std::map<std::string, std::string> byObjectType;
    std::map<std::string, bool> ownedByAsker;
};

}  // namespace standin
