/*
 * Turns a building key into the registry name of its menu, folding the numeric spellings of 2 to 7
 * into one name, and registers menu makers under it.
 */
#include "client/buildings/BuildingMenuName.h"

#include <exception>
#include <optional>

namespace client {

namespace {
std::optional<int> resourceBuildingId(const std::string& key) {
    try {
        size_t used = 0;
        const double id = std::stod(key, &used);
        // The whole key must parse to an integer, so "4a" and "4.5" fail; text stod cannot read
        // throws and also ends as nullopt.
        if (used == key.size() && id >= 2 && id <= 7 && id == static_cast<int>(id)) return static_cast<int>(id);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
}  // namespace

bool isResourceBuilding(const std::string& key) { return resourceBuildingId(key).has_value(); }

std::string buildingMenuName(const std::string& key) {
    if (auto id = resourceBuildingId(key)) return "buildingMenu" + std::to_string(*id);
    return "buildingMenu" + key;
}

void claimBuildingMenu(const std::string& id, ScreenMakers::Maker maker) {
    screenMakers().add(buildingMenuName(id), std::move(maker));
}

}  // namespace client
