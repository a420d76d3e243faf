#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/uikit/ScreenMeasures.h"

// The king's profile's decisions as functions of records, and its sizes.
namespace client::hero {

double headerBlockHeight();  // the name, level and experience block under the top bar
double pictureHeight();      // the king's picture: 0.563 of the screen height

// The player's king record (empty without a player).
const nlohmann::json& kingRecord();
// `maxExp` of a level of the level table; 0 without one.
double maxExp(const std::string& level);
// "images/heroes/heroes/" + id + ".png", or the placeholder after a report under `label`.
std::string heroPicture(const char* label, const std::string& heroId);
// The slot table by slot id in ascending numeric order.
std::vector<std::pair<std::string, nlohmann::json>> slotsInOrder();
// What the workshop button opens buildingMenu12 with.
nlohmann::json workshopMenuData();
// The king's bonuses window: (bonus name, "+n%") per bonus key the worn clothes give, by key.
std::vector<std::pair<std::string, std::string>> kingPowerTable(const nlohmann::json& clothes);

// The wardrobe's grid: worn clothes first (the one worn in `slotId` first of all), then by `endTime`
// latest first; only clothes of the category and not in production.
std::vector<std::string> wardrobeOrder(const nlohmann::json& clothes, const nlohmann::json& catalog,
                                       const std::string& slotId, const std::string& categoryId);

// One row of the comparison: the selected cloth's bonus and the change putting it on would bring.
struct Colored {
    std::string text;
    bool green = false, red = false;
};
struct BonusCells {
    Colored cloth, change;
};
// S: the selected cloth's bonuses at its level, W: those of the cloth worn in the slot (null: none).
BonusCells compareBonus(const nlohmann::json& S, const nlohmann::json& W, bool selectedWorn, const std::string& key);

// The wardrobe's buttons for the selected cloth.
struct WardrobeButtons {
    bool on = false, off = false;
};
WardrobeButtons wardrobeButtons(const nlohmann::json& selected, const nlohmann::json& catalogCloth,
                                const std::string& selectedId, const std::string& wornInSlot, double heroLevel);

// The trophies newest first (`getTime` as numbers).
std::vector<std::string> trophyOrder(const nlohmann::json& executeClothes);
// The pictures of `heroes` of `heroesInfo` by `order`: their ids.
std::vector<std::string> avatarOrder(const nlohmann::json& heroes);
// The first bonus item of type 14 whose `data` has `field` ("login" or "avatar"); "" when none.
std::string changeItemId(const nlohmann::json& catalog, const std::string& field);

}  // namespace client::hero
